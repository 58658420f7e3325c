/*
 * Runs the PK bar: the two score parts, the shared clock for fight and punishment, the kill moment
 * and both avatars. setPkInfo resets the bar for a pair of anchors, then startFight or
 * startPunishment runs the clock, and setScore splits the bar again through setBarWidths. One
 * timer counts m_seconds and a second one counts m_killSeconds, so a kill moment runs beside the
 * main clock. The form's geometry is read once in the constructor, and later layout is worked out
 * from those values. Avatars come from a local file or a download, whose result is matched against
 * the current ids before it is drawn.
 */
#include "VpkScheduleWidget.h"

#include "E_LoadImageType.h"
#include "kxUtility.h"
#include "PixmapUtils.h"
#include "ui_VpkScheduleWidget.h"
#include "VAsynLabelManager.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VLiveSession.h"
#include "VPKPropBuff.h"
#include "vSignalsMgr.h"
#include "vUiKitRelay.h"
#include "vUserImageInfoManager.h"
#include "WidgetFlash.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QtPromise>
#include <QUrl>

namespace {

// H5 page of the PK rules.
constexpr int kScheduleRulesDefine = 42;
// A side with score keeps at least this much of the bar.
constexpr int kScheduleMinPart = 33;
// Width and left edge of the progress overlay in the form.
constexpr int kScheduleFlashWidth = 671;
constexpr int kScheduleFlashBase = 645;
constexpr int kScheduleFlashX = 15;
constexpr int kScheduleFlashY = 23;
const char kScheduleConnectFlash[] = "djsg11";

QString scheduleFlashFolder(const QString& name)
{
    return QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), name);
}

// A head image as the bar's round 48 px avatar.
QPixmap scheduleAvatar(const QString& path)
{
    return generatePixmap(QPixmap(path), QRect(0, 0, 48, 48), 48, false, 0, Qt::white);
}

QString scheduleLogoPath(const QString& userId)
{
    return vUserImageInfoManager::getInstance()->getImagePath(userId, E_LoadImage_Avatar);
}

bool scheduleLogoUsable(const QString& path)
{
    return kxUtility::checkImageSize(path, QSize(128, 128));
}

} // namespace

VpkScheduleWidget::VpkScheduleWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VpkScheduleWidget>())
    , m_timer(new QTimer(this))
    , m_killTimer(new QTimer(this))
{
    // Must come first: it assigns the widget pointers that the connect for m_rules and the
    // geometry reads below dereference.
    buildForm();
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &VpkScheduleWidget::sltRunTimer);
    m_killTimer->setInterval(1000);
    connect(m_killTimer, &QTimer::timeout, this, &VpkScheduleWidget::sltTimerKillMoment);
    connect(m_rules, &QPushButton::clicked, this, &VpkScheduleWidget::sltOpenPkRulesH5View);

    // These are the form's own positions and widths, taken before anything moves. resizeBar and
    // setBarWidths calculate from them rather than from current positions, so repeated resizing
    // does not add up errors. m_barX serves as the margin on both sides of the bar.
    m_barX = m_myProgress->x();
    m_peerProgressY = m_peerProgress->y();
    m_connectY = m_connect->y();
    m_connectWidth = m_connect->width();
    m_peerLogoY = m_peerLogo->y();
    m_peerLogoWidth = m_peerLogo->width();
    m_peerDescY = m_peerDesc->y();
    m_peerDescWidth = m_peerDesc->width();
    m_peerNumY = m_peerNum->y();
    m_peerNumWidth = m_peerNum->width();
    m_peerNameY = m_peerName->y();
    m_peerNameWidth = m_peerName->width();
    m_redLogoY = m_redLogo->y();
    m_redLogoWidth = m_redLogo->width();
    m_timeY = m_time->y();
    m_timeWidth = m_time->width();
    m_phaseY = m_phase->y();
    m_typeY = m_type->y();
    m_timeValueY = m_timeValue->y();
    m_killIconY = m_killIcon->y();
    m_myPartWidth = m_myProgress->width();
    m_peerPartWidth = m_peerProgress->width();
    hide();
}

VpkScheduleWidget::~VpkScheduleWidget() = default;

void VpkScheduleWidget::buildForm()
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    m_myProgress = ui->label_myProgress;
    m_peerProgress = ui->label_peerProgress;
    m_myLogo = ui->label_myLogo;
    m_peerLogo = ui->label_peerLogo;
    m_greenLogo = ui->label_greenLogo;
    m_redLogo = ui->label_redLogo;
    m_myName = ui->label_myName;
    m_peerName = ui->label_peerName;
    m_myDesc = ui->label_myDesc;
    m_myNum = ui->label_myNum;
    m_peerNum = ui->label_peerNum;
    m_peerDesc = ui->label_peerDesc;
    m_time = ui->label_time;
    m_type = ui->label_type;
    m_phase = ui->label;
    m_timeValue = ui->label_timeValue;
    m_killIcon = ui->label_kill_icon;
    m_killTime = ui->label_kill_time;
    m_connect = ui->widget_connect;
    m_flashProgress = ui->widget_flash_progress;
    m_buffLeft = ui->widget_buffleft;
    m_buffRight = ui->widget_buffright;
    m_rules = ui->btn_showPkRules;
    // At rest no kill moment is shown.
    m_killIcon->hide();
    // This label's hidden flag is also the kill moment's state: isKillMoment reads it, and through
    // it sltRunTimer and placeProgressFlash. Hiding or showing it elsewhere changes their
    // behaviour.
    m_killTime->hide();
}

// Sets the clock's value without starting its timer. sigShowFight goes out first, so a directly
// connected slot still sees the previous names, ids and scores.
void VpkScheduleWidget::setPkInfo(int seconds, const QString& ownId, const QString& ownName, const QString& peerId,
                                  const QString& peerName, bool bPunish)
{
    emit sigShowFight(bPunish);
    m_type->show();
    m_myName->setText(ownName);
    m_peerName->setText(peerName);
    m_ownLogoLoaded = false;
    m_peerLogoLoaded = false;
    // The ids must be stored before loadLogo runs, since onLogoDownloaded drops a picture whose
    // user id does not match them.
    m_ownId = ownId;
    m_peerId = peerId;
    loadLogo(true, ownId, true);
    loadLogo(false, peerId, true);
    m_phase->hide();
    m_phase->clear();
    m_punish = bPunish;
    if (!bPunish)
        m_punishResult = -1;
    leaveKillLook();
    m_ownScore = 0;
    m_peerScore = 0;
    m_myNum->setText(QStringLiteral("0"));
    m_peerNum->setText(QStringLiteral("0"));
    // Both scores are 0 by now, so the bar is split in half.
    setBarWidths(parentBarWidth());
    if (m_punish)
        updatePunishText();
    setTimeText(seconds);
    m_connect->playConfigFlash(QLatin1String(kScheduleConnectFlash), 1.0f);
}

// With keepTimer true, only the remaining seconds are corrected: a running timer goes on from the
// new value, and m_tenSeconds stays set, so the ten-second signal is not sent twice. With false,
// the signal is armed again and a full second passes before the first step.
void VpkScheduleWidget::startFight(int seconds, bool keepTimer)
{
    m_type->show();
    m_phase->hide();
    m_phase->clear();
    m_punish = false;
    m_punishResult = -1;
    setTimeText(seconds);
    if (!keepTimer) {
        m_tenSeconds = false;
        m_timer->start(1000);
    }
}

// A result of 0 or 2 shows the punishment text and 1 the performance text. Any other value lets
// the scores decide and leaves m_punishResult as it was.
void VpkScheduleWidget::startPunishment(int seconds, int result)
{
    m_type->hide();
    m_phase->show();
    m_timeValue->clear();
    m_punish = true;
    if (result == 0 || result == 2)
        m_phase->setText(QStringLiteral("惩罚"));
    else if (result == 1)
        m_phase->setText(QStringLiteral("表演"));
    else
        updatePunishText();
    if (result >= 0 && result <= 2)
        m_punishResult = result;
    leaveKillLook();
    m_seconds = seconds;
    // Takes the first second right away, so 60 seconds show as 59 at once, while startFight shows
    // its full value first. m_punish is already true here, which keeps the step from sending the
    // ten-second signal.
    sltRunTimer();
    m_timer->start(1000);
}

// Goes on from the current m_seconds with an immediate step. As the ten-second signal is armed
// again, a fight resumed at 8 seconds drops to 7 and sends it at once, unless a kill moment is on.
void VpkScheduleWidget::restartCountdown()
{
    m_tenSeconds = false;
    sltRunTimer();
    m_timer->start(1000);
}

void VpkScheduleWidget::stopTimer()
{
    if (m_timer->isActive())
        m_timer->stop();
}

void VpkScheduleWidget::stopCountdown()
{
    if (!m_timer->isActive())
        return;
    m_timer->stop();
    // A value of 1 makes the step below end at 0 and show it. Zero is outside the 1 to 10 range,
    // so no ten-second signal goes out.
    m_seconds = 1;
    sltRunTimer();
}

// A room id other than the configured one counts as the peer's. During a punishment the phase text
// is chosen again from the new scores.
void VpkScheduleWidget::setScore(const QString& roomId, int score)
{
    const bool own = roomId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    (own ? m_ownScore : m_peerScore) = score;
    (own ? m_myNum : m_peerNum)->setText(QString::number(score));
    setBarWidths(parentBarWidth());
    if (m_punish)
        updatePunishText();
}

bool VpkScheduleWidget::scoreIncreased(int ownTotal, int peerTotal) const
{
    return ownTotal > m_ownScore || peerTotal > m_peerScore;
}

// Empty ids or negative totals are stale for any pair. A falling total is stale only for the pair
// now shown: at 50 to 30, an update of 50 to 29 for the same anchors is stale, while 0 to 0 for
// another pair is accepted as a new PK.
bool VpkScheduleWidget::isStaleScore(const QString& ownId, const QString& peerId, int ownTotal, int peerTotal) const
{
    if (ownId.isEmpty() || peerId.isEmpty() || ownTotal < 0 || peerTotal < 0)
        return true;
    return ownId == m_ownId && peerId == m_peerId && (ownTotal < m_ownScore || peerTotal < m_peerScore);
}

// Passing false just restores the plain look. The kill label is shown before placeProgressFlash is
// called, because the overlay's size and place depend on isKillMoment.
void VpkScheduleWidget::startKillMoment(bool start, int seconds)
{
    if (!start) {
        leaveKillLook();
        return;
    }
    m_killIcon->show();
    m_killTime->show();
    m_killSeconds = qMax(seconds, 0);
    // Shows the starting number without waiting a second. With 3 seconds the label reads 3 now,
    // then 2, 1 and 0 on the next ticks, and the fourth tick stops the timer.
    sltTimerKillMoment();
    m_killTimer->start();
    // Raises m_time above the type, phase and clock labels for the kill moment. leaveKillLook puts
    // it beneath them again.
    for (QWidget* under : { m_type, m_phase, m_timeValue })
        under->stackUnder(m_time);
    const QString connectFlash = QStringLiteral("zsskjdtbd022x");
    const QString progressFlash = QStringLiteral("pczsskjdthy02");
    m_connect->playFlash(connectFlash, scheduleFlashFolder(connectFlash), 1.0f, 0);
    m_flashProgress->playFlash(progressFlash, scheduleFlashFolder(progressFlash), 1.0f, 0);
    placeProgressFlash();
}

void VpkScheduleWidget::playKillSuccess()
{
    ++m_killSuccess;
    const QString name = QStringLiteral("pczsskjdthy01");
    m_flashProgress->playFlash(name, scheduleFlashFolder(name), 1.0f, 0);
    // During a kill moment the overlay covers the leading side; otherwise it spans the whole bar.
    placeProgressFlash();
}

void VpkScheduleWidget::setPropBuff(bool ownSide, const QDateTime& endTime, const QString& text)
{
    (ownSide ? m_ownBuff : m_peerBuff) = text;
    (ownSide ? m_ownBuffEnd : m_peerBuffEnd) = endTime;
    (ownSide ? m_buffLeft : m_buffRight)->setBuff(endTime, text);
}

// Meant to be called again while a picture is missing: a side already loaded is skipped, and the
// others are tried without putting the default picture back.
void VpkScheduleWidget::loadLogos(const QString& ownId, const QString& peerId)
{
    if (!m_ownLogoLoaded)
        loadLogo(true, ownId, false);
    if (!m_peerLogoLoaded)
        loadLogo(false, peerId, false);
}

bool VpkScheduleWidget::isPunishmentOver() const
{
    return m_punish && m_seconds <= 0;
}

void VpkScheduleWidget::showPunishFight()
{
    emit sigShowFight(true);
}

// Items on the right are placed from the right edge inwards, so they keep their distance to it at
// any width. With width 600 and m_barX 10, the bar is 580 wide.
void VpkScheduleWidget::resizeBar(int width, int height)
{
    resize(width, height);
    setBarWidths(width - 2 * m_barX);
    // Half the logo's width is subtracted so that its centre lies on the bar's right end. The
    // description then sits 5 px to its left, and the score 8 px left of that.
    const int peerLogoX = width - m_peerLogoWidth / 2 - m_barX;
    m_peerLogo->move(peerLogoX, m_peerLogoY);
    const int peerDescX = peerLogoX - m_peerDescWidth - 5;
    m_peerDesc->move(peerDescX, m_peerDescY);
    m_peerNum->move(peerDescX - m_peerNumWidth - 8, m_peerNumY);
    m_peerName->move(width - m_peerNameWidth - m_barX, m_peerNameY);
    m_redLogo->move(width - m_redLogoWidth / 2 - m_barX, m_redLogoY);
    const int timeX = (width - m_timeWidth) / 2;
    m_time->move(timeX, m_timeY);
    m_phase->move(timeX + 13, m_phaseY);
    m_type->move(timeX + 13, m_typeY);
    m_timeValue->move(timeX + 56, m_timeValueY);
    // Copies the clock label's position, so it has to follow the move above. The kill countdown
    // then appears where the clock value stands.
    m_killTime->move(m_timeValue->pos());
    m_killIcon->move(timeX + 11, m_killIconY);
    m_rules->move(timeX, m_timeY);
    // Comes last because it reads the new widget width and the part widths set by setBarWidths.
    placeProgressFlash();
}

// Splits total by score while leaving each side a minimum strip. For 30 to 10 on 600 px, the span
// is 600 - 66 = 534 and the share 0.75, giving 400.5 + 33, cut to 433. A score of 0 against a
// positive one gets 33, and the reverse gets 567.
int VpkScheduleWidget::ownPartWidth(int own, int peer, int total)
{
    // Tested before the zero cases, so that 0 to 0 gives halves and not the minimum strip.
    if (own == peer)
        return total / 2;
    if (own == 0)
        return kScheduleMinPart;
    if (peer == 0)
        return total - kScheduleMinPart;
    // Added as doubles, since two large int scores could overflow.
    const double sum = double(own) + double(peer);
    // Unequal scores that cancel out (only negative ones can) split in half.
    if (sum == 0.0)
        return total / 2;
    const int span = total - 2 * kScheduleMinPart;
    // Negative scores can push the share out of range: -5 against 10 gives -1, which is held at 0,
    // so the own side keeps its 33 px.
    const double share = qBound(0.0, double(own) / sum, 1.0);
    return int(share * span + kScheduleMinPart);
}

QString VpkScheduleWidget::ownName() const
{
    return m_myName->text();
}

QString VpkScheduleWidget::peerName() const
{
    return m_peerName->text();
}

bool VpkScheduleWidget::isCounting() const
{
    return m_timer->isActive();
}

bool VpkScheduleWidget::isKillMoment() const
{
    // isHidden reports the label's own state, so the kill moment still counts as on while the
    // whole bar is invisible.
    return !m_killTime->isHidden();
}

bool VpkScheduleWidget::isKillCounting() const
{
    return m_killTimer->isActive();
}

// Steps the clock for fight and punishment alike. Zero is shown on one tick, and the timer stops
// on the next.
void VpkScheduleWidget::sltRunTimer()
{
    if (m_seconds > 0) {
        --m_seconds;
        // Sent at most once per arming, on the first step that lands between 1 and 10. A
        // punishment or kill moment holds it back without using it up: if a kill moment ends with
        // 7 seconds left, the step to 6 sends it.
        if (m_seconds >= 1 && m_seconds <= 10 && !m_tenSeconds && !m_punish && !isKillMoment()) {
            m_tenSeconds = true;
            emit vSignalsMgr::getInstance()->sigFinallyTenS();
        }
        setTimeText(m_seconds);
        return;
    }
    m_seconds = 0;
    m_timeValue->setText(QStringLiteral("0"));
    m_timer->stop();
}

// Shows the number first and then lowers it, so 0 stays visible for a second. Running out stops
// only this timer; the kill look remains until leaveKillLook is called.
void VpkScheduleWidget::sltTimerKillMoment()
{
    if (m_killSeconds < 0) {
        m_killTimer->stop();
        return;
    }
    m_killTime->setText(QStringLiteral("%1").arg(m_killSeconds));
    --m_killSeconds;
}

void VpkScheduleWidget::sltOpenPkRulesH5View()
{
    const QUrl url(vH5WebConfigMgr::getInstance()->getURLByDefine(kScheduleRulesDefine));
    qInfo().noquote() << "load pk rule:" << url.toString();
    // An empty address means no page is configured for the rules, and the click then does nothing
    // more.
    if (!url.isEmpty())
        emit vUiKitRelay::getInstance()->sigOpenBrowser(url.toString(), false, false);
}

void VpkScheduleWidget::closeEvent(QCloseEvent* event)
{
    m_connect->stopFlash();
    m_killTimer->stop();
    // With the ids empty, a download that finishes after closing no longer matches its side and is
    // not drawn.
    m_ownId.clear();
    m_peerId.clear();
    m_buffLeft->closeBuff();
    m_buffRight->closeBuff();
    QWidget::closeEvent(event);
}

void VpkScheduleWidget::setBarWidths(int total)
{
    // On a bar narrower than the two minimum strips the result can be negative: a total of 20 with
    // a peer score of 0 gives -13, which becomes 0 here.
    m_myPartWidth = qMax(0, ownPartWidth(m_ownScore, m_peerScore, total));
    // The peer takes the remainder instead of a calculation of its own, so rounding leaves no gap
    // or overlap between the parts.
    m_peerPartWidth = qMax(0, total - m_myPartWidth);
    m_myProgress->setFixedWidth(m_myPartWidth);
    m_peerProgress->setFixedWidth(m_peerPartWidth);
    m_peerProgress->move(m_barX + m_myPartWidth, m_peerProgressY);
    // Centres the connecting animation on the seam between the two parts, so it follows each score
    // change.
    m_connect->move(m_barX + m_myPartWidth - m_connectWidth / 2, m_connectY);
}

// Measures the container, or the bar itself when it has no parent, less the margin on both sides.
// resizeBar passes its own width instead.
int VpkScheduleWidget::parentBarWidth() const
{
    const QWidget* container = parentWidget() ? parentWidget() : this;
    return container->width() - 2 * m_barX;
}

// Fits the overlay to the whole bar, or during a kill moment to the leader's part. A tie counts as
// the own side leading.
void VpkScheduleWidget::placeProgressFlash()
{
    const bool kill = isKillMoment();
    const bool peerLeads = m_ownScore < m_peerScore;
    int base = width() - 2 * m_barX;
    if (kill)
        base = peerLeads ? m_peerPartWidth : m_myPartWidth;
    // The animation is drawn wider than the bar it belongs to: a base of 645 gives a 671 px
    // overlay at scale 1, and other bases stretch it horizontally in proportion.
    m_flashProgress->resize(int(base * kScheduleFlashWidth / double(kScheduleFlashBase)), 48);
    const float scale = float(m_flashProgress->width() / double(kScheduleFlashWidth));
    m_flashProgress->setExtraScale(scale, 1.0f);
    float x = kScheduleFlashY - (kScheduleFlashX * scale - kScheduleFlashX);
    // The peer's part starts where the own part ends, so the overlay is shifted by that width.
    if (kill && peerLeads)
        x += m_myPartWidth;
    m_flashProgress->move(int(x), kScheduleFlashY);
}

// Sets the counter and the label together, so sltRunTimer goes on from this value. Negative input
// becomes 0.
void VpkScheduleWidget::setTimeText(int seconds)
{
    m_seconds = qMax(seconds, 0);
    m_timeValue->setText(QStringLiteral("%1").arg(m_seconds));
}

void VpkScheduleWidget::updatePunishText()
{
    m_phase->setText(m_ownScore == m_peerScore ? QStringLiteral("表演") : QStringLiteral("惩罚"));
}

// Back from the kill moment's look to the plain timer.
void VpkScheduleWidget::leaveKillLook()
{
    m_killIcon->hide();
    m_killTime->hide();
    m_killTimer->stop();
    // Each call puts its widget directly beneath m_type, so the order from the bottom up becomes
    // m_time, m_timeValue, m_phase, m_type.
    for (QWidget* under : { m_time, m_timeValue, m_phase })
        under->stackUnder(m_type);
    playConnectFlash();
    m_flashProgress->stopFlash();
}

void VpkScheduleWidget::playConnectFlash()
{
    // isVisible is false while a parent is hidden too, so leaving the kill look on a hidden bar
    // starts no animation. setPkInfo starts it itself for that reason.
    if (m_connect->isVisible())
        m_connect->playConfigFlash(QLatin1String(kScheduleConnectFlash), 1.0f);
}

// withDefault is true for a new PK and false for a retry from loadLogos. A usable local file is
// drawn directly in both cases. If there is no file, a new PK shows the default picture and waits
// for the download, while a retry just requests it, and a later loadLogos call can pick the file
// up.
void VpkScheduleWidget::loadLogo(bool ownSide, const QString& userId, bool withDefault)
{
    const QString path = scheduleLogoPath(userId);
    if (!withDefault && path.isEmpty())
        return;
    const QString side = ownSide ? QStringLiteral("我方图片") : QStringLiteral("对方图片");
    QLabel* label = logoLabel(ownSide);
    if (QFile::exists(path)) {
        if (!scheduleLogoUsable(path)) {
            qInfo() << side + QStringLiteral("不存在") << path;
            return;
        }
        qInfo() << side << path;
        label->setPixmap(scheduleAvatar(path));
        (ownSide ? m_ownLogoLoaded : m_peerLogoLoaded) = true;
        return;
    }
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    if (!withDefault) {
        images->requestLoadImage(userId, E_LoadImage_Avatar, true);
        return;
    }
    label->setPixmap(scheduleAvatar(QStringLiteral(":/default.jpg")));
    // Ties the label to the path, the same key onLogoDownloaded later uses to deliver the picture.
    VLiveSession::getInstance()->asynLabelManager->bindLabel(path, label);
    // The side, user id and path are captured by value, so the callback still knows whom the
    // request was for after setPkInfo has moved on to another pair.
    images->requestLoadImage(userId, E_LoadImage_Avatar, true).then(this, [this, ownSide, userId, path] {
        onLogoDownloaded(ownSide, userId, path);
    });
}

// The loaded flag is set only once the picture passes the size check, a PK is still running and
// the id still matches. If anchor A's picture arrives when m_peerId already names B, it is
// dropped, and loadLogos can still try B.
void VpkScheduleWidget::onLogoDownloaded(bool ownSide, const QString& userId, const QString& path)
{
    const QString side = ownSide ? QStringLiteral("我方图片") : QStringLiteral("对方图片");
    if (!scheduleLogoUsable(path)) {
        qInfo() << side + QStringLiteral("不存在") << path;
        return;
    }
    qInfo() << side + QStringLiteral("异步") << path;
    if (!VLiveSession::getInstance()->isInPkVideo) {
        qInfo() << "图片异步被忽略当非PK";
        return;
    }
    // A picture of an anchor no longer shown on that side belongs to an earlier PK.
    if (userId != (ownSide ? m_ownId : m_peerId))
        return;
    VLiveSession::getInstance()->asynLabelManager->setPixmap(path, scheduleAvatar(path));
    (ownSide ? m_ownLogoLoaded : m_peerLogoLoaded) = true;
}
