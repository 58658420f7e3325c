/*
 * Fills one row with the two anchors of a PK and turns a click on either half into a question
 * about entering that anchor's room. initData copies the record, which the click handler reads
 * later, and sends each side through loadAvatar. A cached picture goes straight to its label,
 * while a downloaded one travels through a signal to the slot that sets it. Both the download and
 * the question can outlast the row, so each keeps a QPointer and tests it before touching the row
 * again.
 */
#include "VPkListItem.h"

#include "kxUtility.h"
#include "MyMessageBox.h"
#include "PixmapUtils.h"
#include "ui_VPkListItem.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "vUserImageInfoManager.h"

#include <QDebug>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QtPromise>

namespace {

constexpr int kListAvatarSide = 50;
const QSize kListAvatarCheck(128, 128);

// Falls back to the id for an anchor without a name, then cuts the text with an ellipsis at 99
// pixels, measured in this font and not in the label's own.
QString listItemName(const QString& name, const QString& id)
{
    QFont font(QStringLiteral("微软雅黑"), 10);
    return QFontMetrics(font).elidedText(name.isEmpty() ? id : name, Qt::ElideRight, VPkListItem::kNameWidth,
                                         Qt::TextShowMnemonic);
}

} // namespace

// One side of the row: whose avatar goes where, and the log texts.
struct VPkListItem::Side
{
    QString userId;
    QString avatarUrl;
    QLabel* label;
    // Carries a downloaded picture to the label's slot; a cached one bypasses it.
    void (VPkListItem::*signal)(QPixmap);
    const char* cachedFault;
    const char* downloadFault;
};

VPkListItem::VPkListItem(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VPKListItem>())
{
    ui->setupUi(this);
    // A plain widget paints a style sheet background only with WA_StyledBackground, and WA_Hover
    // repaints it when the pointer enters or leaves.
    for (QWidget* area : { ui->widget_area_left, ui->widget_area_right }) {
        area->setCursor(Qt::PointingHandCursor);
        area->setAttribute(Qt::WA_StyledBackground);
        area->setAttribute(Qt::WA_Hover);
    }
    connect(this, SIGNAL(sigSetInviterAvatar(QPixmap)), this, SLOT(sltSetInviterAvatar(QPixmap)));
    connect(this, SIGNAL(sigSetInviteeAvatar(QPixmap)), this, SLOT(sltSetInviteeAvatar(QPixmap)));
}

VPkListItem::~VPkListItem() = default;

QPixmap VPkListItem::roundAvatar(const QPixmap& picture)
{
    // A null result lets callers test isNull and leave the label as it is.
    if (picture.isNull())
        return {};
    return generatePixmap(picture, QRect(0, 0, kListAvatarSide, kListAvatarSide), kListAvatarSide, false, 0, Qt::white);
}

void VPkListItem::initData(const stFightRoomInfo& info)
{
    // Kept because mouseReleaseEvent takes the room, id and name of the clicked side from it.
    m_info = info;
    loadAvatar({ info.inviterId, info.inviterAvatar, ui->label_logo_left, &VPkListItem::sigSetInviterAvatar,
                 "PK列表项左边图片不存在", "PK列表项左边异步图片不存在" });
    loadAvatar({ info.inviteeId, info.inviteeAvatar, ui->label_logo_right, &VPkListItem::sigSetInviteeAvatar,
                 "PK列表项右边图片不存在", "PK列表项右边异步图片不存在" });
    ui->label_name_left->setText(listItemName(info.inviterName, info.inviterId));
    ui->widget_pklevel_left->setPkLevel(info.inviterMonthLevel);
    ui->label_name_right->setText(listItemName(info.inviteeName, info.inviteeId));
    ui->widget_pklevel_right->setPkLevel(info.inviteeMonthLevel);
}

// A cached picture shows at once; otherwise the default one shows until the
// download arrives (dropped when the row went first).
void VPkListItem::loadAvatar(const Side& side)
{
    if (!side.avatarUrl.isEmpty()) {
        vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
        const QString path = images->getImagePath(side.userId, E_LoadImage_Avatar);
        // The path is only where the picture would be stored, so the file itself decides between
        // cache and download.
        if (QFileInfo::exists(QFileInfo(path).absoluteFilePath())) {
            // A cached picture that fails the size check is logged but still shown, whereas a
            // downloaded one that fails is dropped.
            if (!kxUtility::checkImageSize(path, kListAvatarCheck))
                qInfo() << side.cachedFault << path;
            const QPixmap picture = roundAvatar(QPixmap(path));
            if (!picture.isNull())
                side.label->setPixmap(picture);
            return;
        }
        QPointer<VPkListItem> guard(this);
        // The signal and log text are copied because side is a temporary of initData, gone before
        // the download ends.
        const auto signal = side.signal;
        const QByteArray fault(side.downloadFault);
        images->requestLoadImage(side.userId, E_LoadImage_Avatar, true)
            .then([guard, path, signal, fault] {
                if (!guard)
                    return;
                if (!kxUtility::checkImageSize(path, kListAvatarCheck)) {
                    qInfo() << fault.constData() << path;
                    return;
                }
                const QPixmap picture = roundAvatar(QPixmap(path));
                // Emits through the stored member pointer, so one handler serves both the left and
                // the right label.
                if (!picture.isNull())
                    emit(guard.data()->*signal)(picture);
            })
            .fail([] {});
    }
    // Reached when there is no avatar address, and also right after a download has been requested,
    // to fill the label meanwhile.
    const QPixmap fallback = roundAvatar(QPixmap(QStringLiteral(":/default.jpg")));
    if (!fallback.isNull())
        side.label->setPixmap(fallback);
}

void VPkListItem::sltSetInviterAvatar(const QPixmap& logo)
{
    ui->label_logo_left->setPixmap(logo);
}

void VPkListItem::sltSetInviteeAvatar(const QPixmap& logo)
{
    ui->label_logo_right->setPixmap(logo);
}

// The release is taken here: the row may be gone when the question returns,
// and an ignored event would travel on to its parent through it.
void VPkListItem::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->pos();
    if (ui->widget_area_left->geometry().contains(pos))
        askEnterRoom(m_info.inviterRoomId, m_info.inviterId, m_info.inviterName);
    else if (ui->widget_area_right->geometry().contains(pos))
        askEnterRoom(m_info.inviteeRoomId, m_info.inviteeId, m_info.inviteeName);
}

// The question runs its own event loop, in which a list reply may delete the
// row: it acts only while it lives.
void VPkListItem::askEnterRoom(const QString& roomId, const QString& anchorId, const QString& name)
{
    const QString current = VLiveSession::getInstance()->currentRoomId;
    // An empty current id means no room is open, so it must not match a record whose room id is
    // empty too.
    if (!current.isEmpty() && current == roomId) {
        MyMessageBox::information(parentWidget(), QStringLiteral("提示"), QStringLiteral("已经进入当前房间"), false,
                                  QString());
        return;
    }
    const QPointer<VPkListItem> guard(this);
    // The anchor's name is shown as text.
    const QString text = QStringLiteral("是否进入主播%1的房间").arg(name).toHtmlEscaped();
    // The span is added after the escaping, so it is the only markup here and a name containing
    // tags stays literal.
    const int answer = MyMessageBox::question(parentWidget(), QStringLiteral("提示"),
                                              QStringLiteral("<span>%1</span>").arg(text), QString(), QString());
    // anchorId refers to a string inside m_info, so it too is usable only while the row lives.
    if (answer != QMessageBox::Yes || !guard)
        return;
    VLiveSession::room().enterRoomByPanelExt(anchorId, false, 0);
    emit sigClosePkLevelInfoWidget();
}
