/*
 * Shows avatars for six seats numbered 0 to 5, the own room in 0 to 2 and the peer room in 3 to 5;
 * labels, looks and seat records all share that index. setTopThree only stores contributors, while
 * updateSide draws them and uses the stored record where the given list has no avatar path. An
 * image file already on disk is drawn at once. Otherwise the seat gets a default picture, its
 * label is bound to the path, and the finished download reaches the label through that binding.
 */
#include "VpkTopThreeTyrant.h"

#include "E_LoadImageType.h"
#include "kxUtility.h"
#include "PixmapUtils.h"
#include "ui_VpkTopThreeTyrant.h"
#include "VAsynLabelManager.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "vUserImageInfoManager.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFileInfo>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QtPromise>

namespace {

// A seat's avatar size and its three log texts: shown, unusable, arrived.
struct TopThreeSeatLook
{
    int size;
    const char* shown;
    const char* missing;
    const char* arrived;
};

// Must stay in the seat order of seatLabel and m_seats. The peer's second seat, for example, is 3
// + 1 = 4 and gets 26 px.
const std::array<TopThreeSeatLook, 6> kTopThreeSeatLooks { {
    { 36, "我方沙发一图片", "我方沙发一图片不存在", "我方沙发一图片异步" },
    { 26, "我方沙发二图片", "我方沙发二图片不存在", "我方沙发二图片异步" },
    { 26, "我方沙发三图片", "我方沙发三图片不存在", "我方沙发三图片异步" },
    { 36, "对方沙发一图片", "对方沙发一图片不存在", "对方沙发一图片异步" },
    { 26, "对方沙发二图片", "对方沙发二图片不存在", "对方沙发二图片异步" },
    { 26, "对方沙发三图片", "对方沙发三图片不存在", "对方沙发三图片异步" },
} };

// Used for local, default and late pictures alike, so a seat looks the same whichever way its
// image came.
QPixmap topThreeAvatar(const QString& path, int size)
{
    return generatePixmap(QPixmap(path), QRect(0, 0, size, size), size, false, 0, QColor(Qt::white));
}

bool topThreeUsable(const QString& path)
{
    return kxUtility::checkImageSize(path, QSize(128, 128));
}

// A late avatar reaches its label through the path binding only.
void topThreeArrived(const TopThreeSeatLook& look, const QString& path)
{
    if (!topThreeUsable(path)) {
        qInfo().noquote() << QString::fromUtf8(look.missing) << path;
        return;
    }
    qInfo().noquote() << QString::fromUtf8(look.arrived) << path;
    VLiveSession* live = VLiveSession::getInstance();
    // The download may finish after the PK has ended, so the state is checked on arrival and not
    // when the request is made.
    if (!live->isInPkVideo) {
        qInfo().noquote() << QStringLiteral("图片异步被忽略当非PK");
        return;
    }
    live->asynLabelManager->setPixmap(path, topThreeAvatar(path, look.size));
}

} // namespace

VpkTopThreeTyrant::VpkTopThreeTyrant(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VpkTopThreeTyrant>())
{
    ui->setupUi(this);
    hide();
}

VpkTopThreeTyrant::~VpkTopThreeTyrant() = default;

// The index must be 0 to 5; it is not range checked.
QLabel* VpkTopThreeTyrant::seatLabel(int index) const
{
    const std::array<QLabel*, 6> labels { ui->label_myfirstLogo,   ui->label_mysecondLogo,   ui->label_mythirdLogo,
                                          ui->label_peerfirstLogo, ui->label_peersecondLogo, ui->label_peerthirdLogo };
    return labels[size_t(index)];
}

// An empty id is never the own room, even when the configured id is empty too; callers then treat
// it as the peer side.
bool VpkTopThreeTyrant::isOwnRoom(const QString& roomId)
{
    return !roomId.isEmpty() && roomId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

void VpkTopThreeTyrant::clear()
{
    for (int index : { 3, 4, 5, 0, 1, 2 })
        seatLabel(index)->setPixmap(QPixmap());
}

// A cleared path leaves showSeat nothing to fall back on, so old avatars do not return. Entries
// after the third are ignored: a peer list of two writes seats 3 and 4.
void VpkTopThreeTyrant::setTopThree(const QString& roomId, QList<stFightUser> list)
{
    for (stFightUser& seat : m_seats)
        seat.imagePath.clear();
    const int first = isOwnRoom(roomId) ? 0 : 3;
    for (int k = 0; k < 3 && k < list.size(); ++k)
        m_seats[size_t(first + k)] = list.at(k);
}

// The counter rises on each call, even for an empty list.
void VpkTopThreeTyrant::updateSide(const QString& roomId, QList<stFightUser> list)
{
    if (isOwnRoom(roomId)) {
        ++m_ownUpdates;
        showMySeats(list);
    } else {
        ++m_peerUpdates;
        showPeerSeats(list);
    }
}

void VpkTopThreeTyrant::showMySeats(QList<stFightUser> list)
{
    showSeats(0, list);
}

void VpkTopThreeTyrant::showPeerSeats(QList<stFightUser> list)
{
    showSeats(3, list);
}

// Pads a short list with empty users, which makes showSeat turn to the stored record for those
// seats.
void VpkTopThreeTyrant::showSeats(int first, const QList<stFightUser>& list)
{
    for (int k = 0; k < 3; ++k)
        showSeat(first + k, k < list.size() ? list.at(k) : stFightUser());
}

// Draws one seat without storing the candidate. With no path on either side, or with an existing
// but unusable file, the label keeps its present picture.
void VpkTopThreeTyrant::showSeat(int index, const stFightUser& candidate)
{
    const stFightUser& stored = m_seats[size_t(index)];
    const stFightUser& chosen = !candidate.imagePath.isEmpty() ? candidate : stored;
    if (chosen.imagePath.isEmpty())
        return;
    const QString path = chosen.imagePath;
    const TopThreeSeatLook& look = kTopThreeSeatLooks[size_t(index)];
    QLabel* label = seatLabel(index);
    if (QFileInfo::exists(path)) {
        if (!topThreeUsable(path)) {
            qInfo().noquote() << QString::fromUtf8(look.missing) << path;
            return;
        }
        qInfo().noquote() << QString::fromUtf8(look.shown) << path;
        label->setPixmap(topThreeAvatar(path, look.size));
        return;
    }
    label->setPixmap(topThreeAvatar(QStringLiteral(":/default.jpg"), look.size));
    // Bound before the request, because topThreeArrived finds the label by path alone. The
    // callback holds copies of the look and path and does not use this widget.
    VLiveSession::getInstance()->asynLabelManager->bindLabel(path, label);
    vUserImageInfoManager::getInstance()->requestLoadImage(chosen.userId, E_LoadImage_Avatar, true).then([look, path] {
        topThreeArrived(look, path);
    });
}

// Seats without a user id are skipped, so the result can be shorter than three and a position in
// it need not be the seat number.
QList<stFightUser> VpkTopThreeTyrant::topThree(const QString& roomId) const
{
    QList<stFightUser> seats;
    const int first = isOwnRoom(roomId) ? 0 : 3;
    for (int k = 0; k < 3; ++k) {
        if (!m_seats[size_t(first + k)].userId.isEmpty())
            seats.append(m_seats[size_t(first + k)]);
    }
    return seats;
}

int VpkTopThreeTyrant::sideUpdates(const QString& roomId) const
{
    return isOwnRoom(roomId) ? m_ownUpdates : m_peerUpdates;
}

// Only the paths go; the user ids stay, so topThree still lists the contributors after a close.
void VpkTopThreeTyrant::closeEvent(QCloseEvent* event)
{
    for (stFightUser& seat : m_seats)
        seat.imagePath.clear();
    QWidget::closeEvent(event);
}
