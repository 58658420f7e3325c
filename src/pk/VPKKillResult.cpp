/*
 * Fills the result panel and turns its closing into the signals that carry the PK onward.
 * toSetType does the filling, either directly or through setResult and applyResult when the values
 * have to wait. The countdown and the loss of activation both end in autoClose, which looks at the
 * punishment flag, while closeResult skips that choice. Each way out runs stopAndClose first, and
 * m_closed is set there before the window goes, so the deactivation caused by closing does not
 * start a second round.
 */
#include "VPKKillResult.h"

#include "kxUtility.h"
#include "PixmapUtils.h"
#include "ui_VPKKillResult.h"
#include "VLiveSession.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <array>

namespace {

// The look of a result code: its animation, the rim colour and badge of
// places two and three.
struct PkKillResultLook
{
    const char* flash;
    const char* rim;
    const char* badge;
};

// The result type is the index, so the order of the rows matters. toSetType takes the valid range
// from the array's size: with five rows, type 4 is the last known one and type 5 is unknown.
const std::array<PkKillResultLook, 5> kPkKillResultLooks { {
    { "pksldttc", "202, 17, 7", "live_jiesuan_winner_zg_bg.png" },
    { "pkpjdxtc", "48, 233, 149", "live_jiesuan_draw_zg_bg.png" },
    { "pksbdxtc", "110, 192, 255", "live_jiesuan_fail_zg_bg.png" },
    { "pkzsslctc", "202, 17, 7", "live_jiesuan_winner_zg_bg.png" },
    { "pkzssbstc", "110, 192, 255", "live_jiesuan_fail_zg_bg.png" },
} };

// The texts of a PK value by unit: the anchor's with a full-width colon,
// the contributors' with an ASCII one.
const std::array<const char*, 3> kPkKillResultAnchorTexts { "PK值：%1", "PK值：%1万", "PK值：%1亿" };
const std::array<const char*, 3> kPkKillResultUserTexts { "PK值:%1", "PK值:%1万", "PK值:%1亿" };

// The unit picks the text and the shortened number fills its %1, so formatPkValue has to run
// first. 12345 gives unit 1 and "1.2", hence "PK值:1.2万" with the contributors' texts. The texts
// are UTF-8 literals and need fromUtf8.
QString pkKillResultValueText(const std::array<const char*, 3>& texts, int value)
{
    QString number;
    const int unit = VPKKillResult::formatPkValue(number, value);
    return QString::fromUtf8(texts[size_t(unit)]).arg(number);
}

// A contributor's avatar cut into a circle of `side` pixels; the default
// avatar when the file is missing.
QPixmap pkKillResultAvatar(const QString& path, const char* missingText, int side)
{
    QPixmap picture;
    if (QFileInfo::exists(path)) {
        // The check only decides whether a line is logged; the picture is loaded either way.
        if (!kxUtility::checkImageSize(path, QSize(128, 128)))
            qInfo().noquote() << QString::fromUtf8(missingText) << path;
        picture.load(path);
    } else {
        picture.load(QStringLiteral(":/default.jpg"));
    }
    return generatePixmap(picture, QRect(0, 0, side, side), side, false, 0, Qt::white);
}

QString pkKillResultElided(QLabel* label, const QString& text, int width)
{
    // A font from a style sheet reaches the label only when it is polished, which normally happens
    // on first show. Without this call a label not yet shown would be measured with the wrong font
    // and cut at the wrong place.
    label->ensurePolished();
    return QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, width);
}

} // namespace

VPKKillResult::VPKKillResult(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::VPKKillResult>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The timer has two owners, the shared pointer and its QObject parent. Members are destroyed
    // before the QObject base deletes its children, so the pointer destroys the timer first and
    // the timer leaves the child list by itself.
    m_countdownTimer = QSharedPointer<QTimer>::create(this);
    connect(m_countdownTimer.get(), &QTimer::timeout, this, &VPKKillResult::sltRunTimer);
    m_infoTimer.setSingleShot(true);
    m_infoTimer.setInterval(500);
    connect(&m_infoTimer, &QTimer::timeout, this, &VPKKillResult::sltTimerShowMain);
    // The dialog filters its own events, which is how eventFilter gets to see its
    // WindowDeactivate.
    installEventFilter(this);
}

VPKKillResult::~VPKKillResult() = default;

void VPKKillResult::toSetType(int type, const QList<stFightUser>& users, int pkValue)
{
    m_type = type;
    m_users = users;
    m_pkValue = pkValue;
    const bool known = type >= 0 && type < int(kPkKillResultLooks.size());
    if (!known)
        qInfo() << "VPKKillResult::toSetType unknown type" << type;
    // An unknown type borrows the rim and badge of row 0 but passes an empty animation name, so
    // the index stays inside the array.
    const PkKillResultLook& look = kPkKillResultLooks[known ? size_t(type) : 0];
    const QString flash = known ? QString::fromLatin1(look.flash) : QString();
    ui->widget_flash->playFlash(flash, QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), flash), 0.7f, 1);

    const QString rim = QString::fromLatin1(look.rim);
    ui->label_secondDefault->setStyleSheet(
        QStringLiteral("#label_secondDefault { border: 2px solid rgb(%1); border-radius: 22px; }").arg(rim));
    ui->label_thirdDefault->setStyleSheet(
        QStringLiteral("#label_thirdDefault { border: 2px solid rgb(%1); border-radius: 22px; }").arg(rim));
    const QString badge = QString::fromLatin1(look.badge);
    ui->label_secondDesc->setStyleSheet(QStringLiteral("#label_secondDesc { border-image: url(:/%1); font-size: 11px; "
                                                       "font-family: 微软雅黑; color: rgb(255, 255, 255); }")
                                            .arg(badge));
    ui->label_thirdDesc->setStyleSheet(QStringLiteral("#label_thirdDesc { border-image: url(:/%1); font-size: 11px; "
                                                      "font-family: 微软雅黑; color: rgb(255, 255, 255); }")
                                           .arg(badge));

    fillAnchor(pkValue);
    // value() returns a default-constructed user for a place beyond the list, so a short list
    // fills the remaining places from that instead of reading out of range.
    for (int place = 0; place < 3; ++place)
        fillPlace(place, users.value(place));

    // Texts and avatars come 500 ms after the animation started.
    ui->widget_info->hide();
    // Starting a running timer restarts it, so a second fill within the 500 ms delays the texts
    // again.
    m_infoTimer.start();

    if (const QWidget* parent = parentWidget()) {
        // A panel larger than its parent starts at the parent's edge instead of a negative offset:
        // 800 wide against 1000 gives -100, raised to 0. The panel is a window of its own, so move
        // needs the global position.
        const QPoint corner(std::max(0, (parent->width() - width()) / 2),
                            std::max(0, (parent->height() - height()) / 2));
        move(parent->mapToGlobal(corner));
    }
}

void VPKKillResult::fillAnchor(int pkValue)
{
    // The current room id serves as the user id of the anchor. When no user info is found the name
    // stays empty and the score is still set.
    const QSharedPointer<vUserInfo> anchor
        = vUserInfoManager::getInstance()->getUserInfo(VLiveSession::getInstance()->getCurrentRoomId());
    const QString name = anchor ? anchor->getNickName() : QString();
    ui->label_name->setText(pkKillResultElided(ui->label_name, name, 180));
    ui->label_score->setText(pkKillResultValueText(kPkKillResultAnchorTexts, pkValue));
}

void VPKKillResult::fillPlace(int place, const stFightUser& user)
{
    struct Place
    {
        QLabel* logo;
        QLabel* name;
        QLabel* value;
        int side;
        const char* missingText;
    };
    // The table is built on each call because the labels belong to this instance. The caller must
    // pass a place from 0 to 2, as the index is not checked.
    const std::array<Place, 3> places { {
        { ui->label_firstLogo, ui->label_firstName, ui->label_firstNum, 54, "第一名图片不存在" },
        { ui->label_secondLogo, ui->label_secondName, ui->label_secondNum, 40, "第二名图片不存在" },
        { ui->label_thirdLogo, ui->label_thirdName, ui->label_thirdNum, 40, "第三名图片不存在" },
    } };
    const Place& at = places[size_t(place)];
    // An empty path clears the picture, while a path whose file is missing leads to the default
    // avatar. This comes before the name check, so a place without a name still gets its picture
    // updated.
    if (user.imagePath.isEmpty())
        at.logo->setPixmap(QPixmap());
    else
        at.logo->setPixmap(pkKillResultAvatar(user.imagePath, at.missingText, at.side));
    if (user.userName.isEmpty()) {
        at.name->setText(QStringLiteral("虚位以待"));
        at.value->hide();
        return;
    }
    // Undoes the hide of an earlier fill in which this place was vacant.
    at.value->show();
    at.name->setText(pkKillResultElided(at.name, user.userName, 60));
    at.value->setText(pkKillResultValueText(kPkKillResultUserTexts, user.score));
}

void VPKKillResult::setResult(int type, const QList<stFightUser>& users, int pkValue)
{
    m_type = type;
    m_users = users;
    m_pkValue = pkValue;
}

// Replays the values last kept by setResult or toSetType. With neither called before, the defaults
// apply: type 0, no contributors and a value of 0.
void VPKKillResult::applyResult()
{
    toSetType(m_type, m_users, m_pkValue);
}

void VPKKillResult::startCloseCountdown()
{
    m_countdown = 5;
    m_countdownTimer->start(1000);
}

void VPKKillResult::showUnlessParentMinimized()
{
    // When the parent is minimised the panel stays hidden, and a running countdown then ends it on
    // its first tick.
    const QWidget* parent = parentWidget();
    if (!parent || !parent->window()->isMinimized())
        show();
}

void VPKKillResult::setStopForPunishment()
{
    m_stopForPunishment = true;
}

void VPKKillResult::closeResult()
{
    stopAndClose();
    endPk();
}

// Counts digits to find the unit: up to four give 0, five to eight give 1, nine and more give 2.
// The largest int has ten digits, (10 - 5) / 4 + 1 = 2, so the result fits the three-entry text
// tables.
int VPKKillResult::formatPkValue(QString& text, int value)
{
    text = QString::number(value);
    const int length = text.size();
    if (length <= 4)
        return 0;
    const int unit = (length - 5) / 4 + 1;
    // Dots between groups of four digits from the right.
    int position = length;
    // At least five characters are left here, so the first dot lands at position 1 or later.
    // Stopping at 4 or below keeps a dot from landing in front: eight digits reach 4 and stop,
    // nine go 5, then 1.
    do {
        position -= 4;
        text.insert(position, QLatin1Char('.'));
    } while (position > 4);
    // Two decimals of the first group, then trailing zeros dropped.
    const int firstGroup = text.indexOf(QLatin1Char('.'));
    const double shortened = text.left(firstGroup + 3).toDouble();
    // The precision counts significant digits, the first group plus one. 12345 becomes "1.2345",
    // is cut to 1.23 and printed as "1.2"; 123456789 becomes "1.2345.6789" and also ends as "1.2",
    // but with unit 2. 10000 prints as "1".
    text = QString::number(shortened, 'g', firstGroup + 1);
    return unit;
}

bool VPKKillResult::eventFilter(QObject* watched, QEvent* event)
{
    // Hiding the active panel takes its activation too: that is no second close.
    if (watched == this && event->type() == QEvent::WindowDeactivate && !m_closed)
        autoClose();
    return QDialog::eventFilter(watched, event);
}

void VPKKillResult::sltRunTimer()
{
    // The countdown starts at 5, so five ticks bring it to 0 and the sixth closes. A panel that is
    // not visible does not wait for that and closes on the next tick, so the PK still moves on.
    if ((m_countdown < 6 && !isVisible()) || m_countdown <= 0) {
        autoClose();
        return;
    }
    --m_countdown;
}

void VPKKillResult::sltTimerShowMain()
{
    ui->widget_info->show();
}

void VPKKillResult::autoClose()
{
    stopAndClose();
    if (m_stopForPunishment)
        emit sigPKResultStopForPunishment();
    else
        endPk();
}

void VPKKillResult::stopAndClose()
{
    // Must come before close(), which can deliver WindowDeactivate to eventFilter. The flag is not
    // reset, so deactivation is acted on only until the first close.
    m_closed = true;
    m_countdownTimer->stop();
    ui->widget_flash->stopFlash();
    close();
}

void VPKKillResult::endPk()
{
    // The panel has been closed by the time either signal goes out, since both callers run
    // stopAndClose first.
    emit sigClosepkAllWidget();
    emit sigSetPanelStatusInClosePk();
}
