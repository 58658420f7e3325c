/*
 * Turns room pushes, server replies and clicks into banners, animations, chat lines and popups
 * around the room window. God notices pass from a push into m_godQueue, and a one-second timer
 * counts them down, removes expired ones and rotates the survivors on the scrolling banner. The
 * anchor-level flash starts with a request whose reply shows or closes it, and a click on it plays
 * a second, timed flash. The effect layer and the scrolling banner are null until the window sets
 * them, so their uses are guarded; the god queue counts down even without a banner.
 */
#include "VRoomActivities.h"

#include "FlashEffectItem.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "LiveRoomCmd.h"
#include "vActivityWebResultManager.h"
#include "vBonusResult.h"
#include "vBonusResultTigger.h"
#include "VFlashConfigMgr.h"
#include "vFlashManager.h"
#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VOwnerFollow.h"
#include "VPagePort.h"
#include "VPanelChildren.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "VPushRules.h"
#include "VRoomHost.h"
#include "VScrollAnimation.h"
#include "WidgetFlash.h"

#include <QDebug>
#include <QJsonObject>
#include <QPushButton>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace {

constexpr int kFxGodTickMs = 1000;
// Compared with the tick count before its increment, so a notice gives way on the 11th tick, not
// the 10th.
constexpr int kFxGodRotateTicks = 10;
constexpr int kFxButtonFlashStepMs = 422;
// Timeouts that only count down; the one after them ends the flash.
constexpr int kFxButtonFlashSteps = 6;
const QString kFxGodDefaultColour = QStringLiteral("#FCEE68");
const QString kFxSampleAvatar = QStringLiteral("/app/logo/user/randomMale/M188");

// The timer has no parent and is owned by the shared pointer alone. Passing the part as the
// connection's context ends the connection when the part is destroyed.
void fxStartGodTimer(QSharedPointer<QTimer>& timer, VRoomActivities* part)
{
    timer.reset(new QTimer);
    QObject::connect(timer.get(), &QTimer::timeout, part, &VRoomActivities::sltGodCountdownHandle);
    timer->start(kFxGodTickMs);
}

// The old popup's signals go first; it is freed from the event loop.
template <typename T> void fxReplacePopup(QSharedPointer<T>& held, const VProtoMsgPtr& pbMsg, QWidget* room)
{
    if (held)
        held->disconnect();
    held = makeSharedWidget<T>(nullptr);
    VOwnerFollow::follow(held.data(), room);
    held->setResult(pbMsg);
}

} // namespace

// The host is kept by reference, so it must outlive this object.
VRoomActivities::VRoomActivities(VRoomHost& host)
    : m_host(host)
    , m_buttonFlashTimer(this)
{
}

VRoomActivities::~VRoomActivities() = default;

// ---- God notices ----

QString VRoomActivities::godNoticeText(const QString& notifyText, const QStringList& params, const QStringList& colors,
                                       QString* plain)
{
    // Placeholders are those of the notice's own text, never ones a param brings.
    const QStringList pieces = notifyText.toHtmlEscaped().split(QStringLiteral("[]"));
    // split() returns at least one piece, even for an empty text, so first() is valid here. A text
    // with n markers gives n + 1 pieces, and piece i follows marker i - 1.
    QString text = pieces.first();
    for (int i = 1; i < pieces.size(); ++i) {
        const int param = i - 1;
        if (param < params.size()) {
            const QString colour
                = param < colors.size() ? checkedColour(colors.at(param), kFxGodDefaultColour) : kFxGodDefaultColour;
            // Both values go in through one arg() call, so a param that itself contains "%1" or
            // "%2" stays plain text. With one param, "[] joins []" gets its first marker coloured
            // and keeps the second as a literal "[]".
            text += QStringLiteral("<font color=%1>%2</font>").arg(colour, params.at(param).toHtmlEscaped());
        } else {
            text += QStringLiteral("[]");
        }
        text += pieces.at(i);
    }
    // The plain form lacks only the outer white 12px wrapper; it is still HTML-escaped and keeps
    // the colour tags around the params.
    if (plain)
        *plain = text;
    return QStringLiteral("<font style = 'font-size: 12px; color: #FFFFFF;'>%1</font>").arg(text);
}

QRect VRoomActivities::coordinateRect(const QString& text, const QRect& fallback)
{
    if (text.isEmpty())
        return fallback;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return QRect();
    // A part that is not a number becomes 0, as toInt() gives 0 on failure: "a,5,30,20" is a 30 by
    // 20 rectangle at (0, 5).
    return QRect(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt());
}

void VRoomActivities::showGodActivityNotice(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    for (const VProtoMsgPtr& notify : pbMsg->getMutableRepeatedPtrField(QStringLiteral("notifies"))) {
        if (!notify)
            continue;
        if (!notify->hasField(QStringLiteral("notifyInfo")))
            return;
        GodNoticeItem item;
        item.surplusSeconds = int(notify->intValue(QStringLiteral("surplusSeconds")));
        item.headUrl = notify->stringValue(QStringLiteral("headUrl"));
        const VProtoMsgPtr info = notify->getMutableMessage(QStringLiteral("notifyInfo"));
        item.userId = info->stringValue(QStringLiteral("userId"));
        const int scene = int(info->intValue(QStringLiteral("notifyScene")));
        const QString activityId = info->stringValue(QStringLiteral("activityId"));
        const QString animation = info->stringValue(QStringLiteral("animation"));
        QString plain;
        const QString shown = godNoticeText(info->stringValue(QStringLiteral("notifyText")),
                                            info->getRepeatedString(QStringLiteral("params")),
                                            info->getRepeatedString(QStringLiteral("colors")), &plain);
        qInfo() << "神贵族活动广播："
                << "activityId = " << activityId << "userId & actext = " << item.userId << plain;
        // Only scenes 1 and 3 reach the queue. The text is built before this test because the log
        // line above covers the other scenes as well.
        if (scene != 1 && scene != 3)
            continue;
        ScrollBannerItem& banner = item.banner;
        banner.roomId = info->stringValue(QStringLiteral("roomId"));
        banner.text = shown;
        banner.animationName = animation;
        banner.animationPath = VFlashConfigMgr::getInstance()->getFlashPath(animation);
        banner.animationUrl = VFlashConfigMgr::getInstance()->getFlashUrl(animation);
        banner.avatarKind = 2;
        banner.avatarPath = item.headUrl;
        banner.avatarRect = QRect(40, 40, 42, 42);
        banner.persistent = true;
        banner.exclusive = true;
        // These defaults apply only when the notice sends no coordinates; a text with the wrong
        // number of parts yields a null rectangle instead.
        banner.imageRect = coordinateRect(info->stringValue(QStringLiteral("bgImgCoordinate")), QRect(1, 20, 350, 80));
        banner.textRect
            = coordinateRect(info->stringValue(QStringLiteral("notifyTextCoordinate")), QRect(110, 50, 130, 20));
        queueGodNotice(item);
    }
}

// Returns true when the user was not queued yet. A repeated notice leaves the queued entry with
// its old banner and remaining seconds, but its new banner may still be handed to the scroll
// banner below.
bool VRoomActivities::queueGodNotice(const GodNoticeItem& item)
{
    const bool known = std::any_of(m_godQueue.cbegin(), m_godQueue.cend(),
                                   [&item](const GodNoticeItem& queued) { return queued.userId == item.userId; });
    if (!known) {
        m_godQueue.append(item);
        qInfo() << "添加成神用户信息" << item.userId;
    }
    if (m_godTimer) {
        // With a timer already made, a banner is added only if none is pending; otherwise the
        // notice waits in the queue for its turn in the rotation.
        if (m_scrollBanner && !m_scrollBanner->hasPendingItem())
            m_scrollBanner->addBannerItem(item.banner);
        // start() on a running timer begins its interval anew, so a notice arriving mid-second
        // delays the countdown of the whole queue by up to a second. After clearGodInfo the same
        // call sets the stopped timer going again.
        m_godTimer->start(kFxGodTickMs);
    } else {
        fxStartGodTimer(m_godTimer, this);
        if (m_scrollBanner)
            m_scrollBanner->addBannerItem(item.banner);
    }
    return !known;
}

// One tick of the queue: age the items, drop expired ones, then decide whether the banner changes.
// It changes at once when the shown item expires, otherwise when the rotation count is reached.
void VRoomActivities::sltGodCountdownHandle()
{
    if (m_godQueue.isEmpty()) {
        clearGodInfo();
        return;
    }
    // An empty id means no notice is marked as shown, which is the state after clearGodInfo; the
    // head of the queue then counts as shown.
    if (m_godShownUserId.isEmpty())
        m_godShownUserId = m_godQueue.first().userId;
    QVector<GodNoticeItem> survivors;
    int shownRemovedAt = -1; // survivors before the removed shown item
    for (GodNoticeItem& item : m_godQueue) {
        // Zero seconds left still survives, so an item starting at 2 goes 1, 0, -1 and leaves on
        // its third tick. Items already below zero are not decremented and leave on the first.
        if (item.surplusSeconds >= 0)
            --item.surplusSeconds;
        if (item.surplusSeconds >= 0) {
            survivors.append(item);
            continue;
        }
        qInfo() << "移除成神用户信息" << item.userId;
        // Records the index that the item after the removed one will take among the survivors.
        // With A, B, C queued and B shown, B's expiry records 1, where C then lands; if C was
        // shown and expires, it records 2, which is past the end and wraps to A below.
        if (shownRemovedAt < 0 && item.userId == m_godShownUserId)
            shownRemovedAt = survivors.size();
    }
    m_godQueue = survivors;
    if (m_godQueue.isEmpty()) {
        if (m_scrollBanner)
            m_scrollBanner->clearBanner();
        clearGodInfo();
        return;
    }
    int chosen = -1;
    if (shownRemovedAt >= 0)
        chosen = shownRemovedAt < m_godQueue.size() ? shownRemovedAt : 0;
    // The old value is what gets compared: counts 0 to 9 return here and 10 goes on. An expired
    // shown item skips the wait through chosen and also restarts the count.
    const int oldTicks = m_godTicks++;
    if (oldTicks < kFxGodRotateTicks && chosen < 0)
        return;
    m_godTicks = 0;
    if (chosen < 0) {
        const auto shown = std::find_if(m_godQueue.cbegin(), m_godQueue.cend(),
                                        [this](const GodNoticeItem& item) { return item.userId == m_godShownUserId; });
        // The item after the shown one, wrapping at the end: index 2 of 3 gives 0. If the shown id
        // is no longer queued, the rotation begins again at the head.
        chosen = shown == m_godQueue.cend() ? 0 : int(shown - m_godQueue.cbegin() + 1) % m_godQueue.size();
    }
    const GodNoticeItem& next = m_godQueue.at(chosen);
    // With a single notice left the rotation comes back to it; returning here keeps its banner
    // playing without a restart.
    if (next.userId == m_godShownUserId)
        return;
    m_godShownUserId = next.userId;
    if (m_scrollBanner) {
        m_scrollBanner->clearBanner();
        m_scrollBanner->addBannerItem(next.banner);
    }
}

// Stops the timer but keeps both the object and m_godQueue. The timer must not be reset here:
// sltGodCountdownHandle calls this while the timer is still emitting its timeout, and a reset
// would delete it in the middle of that signal.
void VRoomActivities::clearGodInfo()
{
    qInfo() << "clearGodInfo";
    if (m_godTimer)
        m_godTimer->stop();
    m_godTicks = 0;
    m_godShownUserId.clear();
}

ScrollBannerItem VRoomActivities::sampleBannerItem(const QString& text)
{
    const QString animation = QStringLiteral("hf_yssh_enter01");
    ScrollBannerItem item;
    item.roomId = QStringLiteral("AU310");
    item.avatarKind = 2;
    item.avatarPath = kFxSampleAvatar;
    item.avatarPathCP = kFxSampleAvatar;
    item.avatarRect = QRect(41, 26, 29, 29);
    item.avatarRectCP = QRect(83, 26, 29, 29);
    item.animationName = animation;
    item.animationPath = VFlashConfigMgr::getInstance()->getFlashPath(animation);
    item.animationUrl = VFlashConfigMgr::getInstance()->getFlashUrl(animation);
    item.textRect = QRect(110, 30, 160, 20);
    item.text = QStringLiteral("<font color=#fff>%1</font>").arg(text.toHtmlEscaped());
    return item;
}

void VRoomActivities::cpScrollBannerTest()
{
    if (m_scrollBanner)
        m_scrollBanner->addBannerItem(sampleBannerItem(QStringLiteral("恭喜tt成为了tt的守护天使")));
}

void VRoomActivities::sltGodTest()
{
    static const QStringList texts { QStringLiteral("恭喜111111111111111成为了tt的守护天使"),
                                     QStringLiteral("恭喜22222222222222222222成为了tt的守护天使"),
                                     QStringLiteral("恭喜333333333333333333成为了tt的守护天使"),
                                     QStringLiteral("恭喜44444444444444444成为了tt的守护天使") };
    ScrollBannerItem banner;
    for (int i = 0; i < texts.size(); ++i) {
        banner = sampleBannerItem(texts.at(i));
        GodNoticeItem item;
        item.banner = banner;
        // i from 0 to 3 gives 60, 50, 40 and 30 seconds for users 1111 to 4444, so the samples
        // expire ten seconds apart, the last one queued first.
        item.surplusSeconds = 60 - 10 * i;
        item.headUrl = kFxSampleAvatar;
        item.userId = QString::number(1111 * (i + 1));
        m_godQueue.append(item);
    }
    if (m_godTimer) {
        m_godTimer->start(kFxGodTickMs);
        return;
    }
    fxStartGodTimer(m_godTimer, this);
    if (m_scrollBanner)
        m_scrollBanner->addBannerItem(banner);
}

namespace {

// The environment variable is read once, at the first call. Returning a reference lets
// setTestRainPage overwrite the same string, and later changes to the variable have no effect.
QString& testRainPage()
{
    static QString page = qEnvironmentVariable("CV_TEST_RAIN_PAGE");
    return page;
}

} // namespace

void VRoomActivities::setTestRainPage(const QString& address)
{
    testRainPage() = address;
}

void VRoomActivities::sltTestRain()
{
    if (testRainPage().isEmpty()) {
        qInfo() << "VRoomActivities::sltTestRain ignore by no development page";
        return;
    }
    QUrl page(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer")) + testRainPage());
    // Built from the page's own query, so items already in the configured address are kept and the
    // two sample items are added after them.
    QUrlQuery query(page);
    query.addQueryItem(QStringLiteral("activityId"), QStringLiteral("A150"));
    query.addQueryItem(QStringLiteral("CandyLv"), QStringLiteral("2"));
    page.setQuery(query);
    emit vActivityWebResultManager::getInstance()->sigOpenActivityWeb(page.toString());
}

void VRoomActivities::sltActivityRainMissTest()
{
    vActivityWebResultManager::getInstance()->showRainResult(3, QStringLiteral("a150_fail.png"));
}

void VRoomActivities::sltActivityPopupTest()
{
    const QStringList paths { QStringLiteral("/h5/2022/exploreMagic/explorePop/index.html"),
                              QStringLiteral("/h5/propShMall/whoProphet/index.html") };
    const QString server = VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"));
    for (const QString& path : paths) {
        if (path.isEmpty())
            continue;
        qInfo().noquote() << "PopupBox: " + path;
        VLiveSession::pages().openActivityPage(server + path, true);
    }
}

// ---- Animations ----

namespace {

// The folder is made and checked from the name by the effect layer.
FlashEffectItem fxAnimationEntry(const QString& fileName, int placement, float scale)
{
    FlashEffectItem item;
    item.url = QStringLiteral("%1/app/logo/flash/%2")
                   .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), fileName);
    item.name = fileName;
    item.playCount = 1;
    item.placement = placement;
    item.scale = scale;
    return item;
}

} // namespace

void VRoomActivities::sltActivityAnimationStart(const QString& fileName)
{
    if (m_effectLayer)
        m_effectLayer->addFlash(fxAnimationEntry(fileName, 1, 1.0f));
}

void VRoomActivities::sltGodAnimation(const QString& fileName)
{
    if (m_effectLayer)
        m_effectLayer->addFlash(fxAnimationEntry(fileName, 0, 0.7f));
}

// ---- The anchor-level flash ----

void VRoomActivities::makeTopFlash()
{
    // Each widget is made only if missing, so calling this again is harmless to existing ones. The
    // button is created after the flash and therefore lies above it, where it receives the clicks.
    QWidget* camera = m_host.cameraContainer();
    if (!m_topFlash) {
        m_topFlash = makeSharedWidget<WidgetFlash>(camera);
        // A child that was not hidden explicitly would appear as soon as its parent is shown; both
        // widgets stay hidden until applyAnchorLevel shows them.
        m_topFlash->hide();
        m_topFlash->setGeometry(0, 0, 70, 95);
        // stackUnder() works only between siblings, hence the test for a common parent.
        if (m_topFlashBelow && m_topFlashBelow->parentWidget() == camera)
            m_topFlash->stackUnder(m_topFlashBelow);
    }
    if (!m_topFlashWidget) {
        m_topFlashWidget = makeSharedWidget<QPushButton>(camera);
        m_topFlashWidget->hide();
        m_topFlashWidget->setStyleSheet(QStringLiteral("border:none"));
        m_topFlashWidget->setGeometry(0, 0, 70, 95);
        m_topFlashWidget->setCursor(Qt::PointingHandCursor);
        m_topFlashWidget->setFlat(true);
        connect(m_topFlashWidget.get(), &QPushButton::released, this, &VRoomActivities::sltShowButtonFlash,
                Qt::UniqueConnection);
    }
}

// Prepares the widgets hidden, then asks for the anchor's level; only the reply decides whether
// they appear. A failed request leaves the flash in its present state.
void VRoomActivities::sltShowRoomTopFlash()
{
    makeTopFlash();
    const int generation = m_host.roomGeneration();
    LiveRoomCmd_getCurrentAnchorLevel(QStringLiteral("LP") + VLiveSession::getInstance()->getCurrentRoomId())
        .then(this,
              [this, generation](const KxServerResponse& reply) {
                  // A reply of a room left meanwhile is not this room's level.
                  if (generation != m_host.roomGeneration() || reply.code != 1 || !reply.pbMsg)
                      return;
                  applyAnchorLevel(int(reply.pbMsg->intValue(QStringLiteral("receivedMoney"))),
                                   int(reply.pbMsg->intValue(QStringLiteral("requireMoney"))),
                                   int(reply.pbMsg->intValue(QStringLiteral("level"))));
              })
        .fail([] {});
}

// Shows the flash when the money missing for the next step is between 1 and the configured limit
// and the level is at most 9. With a limit of 500 and 1000 required, 700 received leaves 300 and
// shows it; 400 leaves 600 and 1000 leaves 0, and both close it.
void VRoomActivities::applyAnchorLevel(int receivedMoney, int requireMoney, int level)
{
    const int limit = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_ANCHOR_LEVEL_FLASH).intValue();
    // Widened before subtracting, so the difference cannot overflow int.
    const qint64 gap = qint64(requireMoney) - receivedMoney;
    if (limit < gap || gap < 1 || level > 9) {
        sltCloseRoomTopFlash();
        return;
    }
    // Repeated here because this method is public and may run without sltShowRoomTopFlash before
    // it.
    makeTopFlash();
    m_topFlash->playConfigFlash(QStringLiteral("ic_gj_spf"), 0.33f);
    m_topFlashWidget->show();
    m_topFlash->show();
}

// Closes the widgets but keeps the pointers, so the next reply or click reuses them. Each is
// tested for null because the flash may never have been made in this room.
void VRoomActivities::sltCloseRoomTopFlash()
{
    if (m_buttonFlashTimer.isActive())
        m_buttonFlashTimer.stop();
    // A button flash cut short may play again at the next click.
    m_buttonFlashShown = false;
    if (m_topFlash)
        m_topFlash->close();
    if (m_buttonFlash) {
        m_buttonFlash->stopFlash();
        m_buttonFlash->close();
    }
    if (m_topFlashWidget)
        m_topFlashWidget->close();
}

// Plays the second flash once per click; clicks are ignored until onButtonFlashStep or
// sltCloseRoomTopFlash clears m_buttonFlashShown.
void VRoomActivities::sltShowButtonFlash()
{
    if (m_buttonFlashShown)
        return;
    m_buttonFlashShown = true;
    QWidget* camera = m_host.cameraContainer();
    if (!m_buttonFlash) {
        m_buttonFlash = makeSharedWidget<WidgetFlash>(camera);
        m_buttonFlash->hide();
        m_buttonFlashTimer.setInterval(kFxButtonFlashStepMs);
        // Connected only when the flash is first made. A connection per click would run
        // onButtonFlashStep several times per timeout and end the flash early.
        connect(&m_buttonFlashTimer, &QTimer::timeout, this, &VRoomActivities::onButtonFlashStep);
    }
    // Placed anew for each play, because the camera area's height may have changed: at a height of
    // 600 the top edge is at 365.
    m_buttonFlash->setGeometry(6, camera->height() - 235, 90, 99);
    m_buttonFlash->show();
    m_buttonFlash->playConfigFlash(QStringLiteral("app_wsx146_dg01"), 0.56f);
    m_buttonFlashTicks = kFxButtonFlashSteps;
    m_buttonFlashTimer.start();
}

void VRoomActivities::onButtonFlashStep()
{
    // Six timeouts take the counter from 6 to 0 and the seventh hides the flash, about 7 x 422 =
    // 2954 ms after the start.
    if (m_buttonFlashTicks >= 1) {
        --m_buttonFlashTicks;
        return;
    }
    m_buttonFlash->hide();
    m_buttonFlashShown = false;
    m_buttonFlash->stopFlash();
    m_buttonFlashTimer.stop();
}

// ---- Chat lines ----

void VRoomActivities::showCharmLevelUpgrade(const QString& nickName, const QString&, const QString& newCharmName,
                                            int newCharmLevel)
{
    m_host.insertPublicChat(QJsonObject { { QStringLiteral("type"), 7 },
                                          { QStringLiteral("nickName"), nickName },
                                          { QStringLiteral("newCharmLevel"), newCharmLevel },
                                          { QStringLiteral("newCharmName"), newCharmName } });
}

void VRoomActivities::showFunLevelUpgrade(const QString& nickName, const QString&, const QString&, int newFunLevel)
{
    // The level's name is looked up from newFunLevel; the name arguments of the call are not used.
    m_host.insertPublicChat(QJsonObject {
        { QStringLiteral("type"), 6 },
        { QStringLiteral("nickName"), nickName },
        { QStringLiteral("newFunLevel"), newFunLevel },
        { QStringLiteral("newFunName"), VFunLevelMgr::getInstance()->getLevelNameByLevel(newFunLevel, false) } });
}

// ---- Popups ----

void VRoomActivities::handleRedPacketNotice(VProtoMsgPtr pbMsg)
{
    // The skin is read for each notice, so a changed setting applies from the next one. Values
    // other than 1 and 2 show no popup.
    const int skin = VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_BONUS_SKIN).intValue();
    if (skin == 1)
        fxReplacePopup(m_bonusResult, pbMsg, m_host.roomWindow());
    else if (skin == 2)
        fxReplacePopup(m_bonusResultTigger, pbMsg, m_host.roomWindow());
}
