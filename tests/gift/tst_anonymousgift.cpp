// The anonymous switch: one request at a time, the server's refusals as
// toasts, the gift manager's flag in the switch's look, the status replies,
// and the hover tip with its text from public configuration 331.
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "GiftCellTables.h"
#include "MyCmd.h"
#include "PromiseOutcome.h"
#include "UserCmd.h"
#include "VAnonymousGift.h"
#include "VAnonymousGiftTip.h"
#include "VDevAccounts.h"
#include "VDevBagCommands.h"
#include "VDevEconomy.h"
#include "VDevGiftSendRules.h"
#include "VDevServer.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QColor>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Upper limit for each polled wait. The QTRY macros return as soon as their condition holds, so
// the length costs time only when a test fails.
constexpr int kWaitMs = 30000;
const QString kPlain = QStringLiteral("10001"); // no noble: may not turn it on
const QString kCloaked = QStringLiteral("10005"); // noble 5 wearing the cloak: may not turn it off
const QString kUpdate = QStringLiteral("UserCmd.updateAnonymous");
const QString kStatus = QStringLiteral("UserCmd.getAnonymousStatus");
const QString kCloakToast = QStringLiteral("勇士斗篷状态下无法关闭匿名送礼");

} // namespace

// Each test function starts from the server, the session and the visible switch that init()
// builds. A test then checks several sides of one action: what the server received, what the
// manager announced and holds, which toasts came, and how the switch looks.
class TstAnonymousGift : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void twoQuickClicksOneRequest();
    void serverRefusals_data();
    void serverRefusals();
    void cloakKeepsSwitchOn();
    void statusReplies_data();
    void statusReplies();
    void clickPlaces_data();
    void clickPlaces();
    void hideFreesTheSwitch();
    void hoverTip();
    void tipGrowsWithText();

private:
    void login(const QString& userId);
    void settleReplies();
    QStringList toasts() const;
    // Looks a child up by its object name and gives null for an unknown one. The names
    // label_switch and label_help must therefore stay in step with the widget.
    QLabel* label(const char* name) const { return m_switch->findChild<QLabel*>(QLatin1String(name)); }
    QList<bool> updatesSent() const;

    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<VAnonymousGift> m_switch;
    std::unique_ptr<QSignalSpy> m_toasts;
    // Qt Test runs the test functions on one object, so this directory outlives the single test,
    // while the three members above are made anew by init().
    QTemporaryDir m_dir;
};

void TstAnonymousGift::init()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // Four times kWaitMs, so a wait in a test runs out before a request time-out of this length
    // would. hideFreesTheSwitch() leaves a request unanswered and must see the switch freed by
    // hiding, not by a time-out.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("120000"));
    // The session has to be in the configuration before the switch exists. serverRefusals() later
    // changes the user under a switch that is already built.
    login(kCloaked);
    vGiftManager::getInstance();
    m_switch = std::make_unique<VAnonymousGift>();
    m_switch->show();
    // The spy is attached after the switch is shown, so toasts() starts empty and counts what the
    // test itself causes.
    m_toasts = std::make_unique<QSignalSpy>(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
}

void TstAnonymousGift::cleanup()
{
    // Everything the fixture owns goes before resetAll(): the spy and the switch are tied to
    // shared instances, which must still be there while these two are destroyed.
    m_toasts.reset();
    m_switch.reset();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Opens the session directly in the server's account table and writes its id and the user id to
// the configuration, without a login request. Both keys change together, so that session and user
// belong to the same account. A failed check here returns from this helper, not from the test that
// called it.
void TstAnonymousGift::login(const QString& userId)
{
    const VDevAccounts::Session* session = m_server->accounts().openSession(userId);
    QVERIFY(session);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), userId);
}

// A barrier: sends an unrelated request and waits for its answer, by which time earlier requests
// have reached the server. The final processEvents() runs what those answers have queued. Without
// it, a check that something was not sent could pass too early.
void TstAnonymousGift::settleReplies()
{
    const auto probe = trackPromise(MyCmd_getGiftBoxTabInfo());
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
    QCoreApplication::processEvents();
}

// Gives the first argument of each toast signal in the order of arrival. The spy is not cleared
// within a test, so the list grows: cloakKeepsSwitchOn() still expects one entry after its second
// "off".
QStringList TstAnonymousGift::toasts() const
{
    QStringList shown;
    for (const QList<QVariant>& args : *m_toasts)
        shown.append(args.at(0).toString());
    return shown;
}

// Reads the server's request log, so a refused or unanswered update counts as well. The values
// tell the direction: a click on a switch that is off gives { true }.
QList<bool> TstAnonymousGift::updatesSent() const
{
    QList<bool> sent;
    for (const VDevRequest& request : m_server->requests(kUpdate))
        sent.append(request.message->boolValue(QStringLiteral("anonymous")));
    return sent;
}

// The second click of a pair is ignored while the first is out; the switch
// turns on once the manager announces the server's yes.
void TstAnonymousGift::twoQuickClicksOneRequest()
{
    QSignalSpy announced(vGiftManager::getInstance(), &vGiftManager::sigAnonymousSend);
    QTest::mouseClick(label("label_switch"), Qt::LeftButton);
    QTest::mouseClick(label("label_switch"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(announced.size(), 1, kWaitMs);
    // A second update could still be under way when the first is announced. Only after this
    // barrier does a list of one entry prove that the second click sent nothing.
    settleReplies();
    QCOMPARE(updatesSent(), QList<bool> { true });
    // The state lives in three places, the manager's flag, the server's record and the switch's
    // look, and a yes from the server must bring all three to "on".
    QVERIFY(vGiftManager::getInstance()->isAnonymousSend());
    QVERIFY(VDevEconomy::anonymousOf(*m_server, kCloaked));
    QVERIFY(m_switch->isAnonymousShown());
    QVERIFY(label("label_switch")->styleSheet().contains(QStringLiteral(":/gift/gift/sendMicSelectBg.png")));
    QVERIFY(label("label_switch")->styleSheet().contains(QStringLiteral("#000000")));
    QVERIFY(toasts().isEmpty());
    // The style sheet checks compare text and would pass for a path that leads to no picture, so
    // the pictures are loaded here as well.
    for (const char* picture :
         { ":/gift/gift/sendMicBg.png", ":/gift/gift/sendMicSelectBg.png", ":/gift/gift/sendGifticon.png" })
        QVERIFY2(!QPixmap(QLatin1String(picture)).isNull(), picture);
}

void TstAnonymousGift::serverRefusals_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("startOn");
    QTest::addColumn<QString>("toast");
    QTest::newRow("no noble turns it on") << kPlain << false << QStringLiteral("神秘人特权需要开通侯爵及以上贵族");
    // The client does not know of the cloak; the server does.
    QTest::newRow("cloaked turns it off") << kCloaked << true << QStringLiteral("隐身状态下不能关闭神秘人");
}

// Client checks only guide: the request goes out and the server's refusal is
// shown; the switch and the manager's flag stay.
void TstAnonymousGift::serverRefusals()
{
    QFETCH(QString, userId);
    QFETCH(bool, startOn);
    QFETCH(QString, toast);
    // Replaces the session from init() while the switch already exists; the click below must go
    // out as this row's user.
    login(userId);
    if (startOn) {
        // The direct command changes the server's record and leaves the manager's flag alone, so
        // the flag is set by hand afterwards. With just one of the two on, the click or the final
        // comparison would start from the wrong state.
        const auto on = trackPromise(UserCmd_updateAnonymous(true));
        QTRY_VERIFY_WITH_TIMEOUT(on->settled, kWaitMs);
        QCOMPARE(on->value.code, 1);
        vGiftManager::getInstance()->setAnonymousSend(true);
    }
    // Drops the update sent as preparation. Otherwise the row that starts on would show { true,
    // false } instead of the click's own { false }.
    m_server->clearRequests();
    QSignalSpy announced(vGiftManager::getInstance(), &vGiftManager::sigAnonymousSend);
    QTest::mouseClick(label("label_switch"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(toasts(), QStringList { toast }, kWaitMs);
    // The click asks for the opposite of the shown state: startOn false sends true, startOn true
    // sends false.
    QCOMPARE(updatesSent(), QList<bool> { !startOn });
    QCOMPARE(announced.size(), 0);
    QCOMPARE(m_switch->isAnonymousShown(), startOn);
    QCOMPARE(vGiftManager::getInstance()->isAnonymousSend(), startOn);
    QCOMPARE(VDevEconomy::anonymousOf(*m_server, userId), startOn);
    // The refusal frees the switch once its request has settled: the next
    // click asks again.
    settleReplies();
    QTest::mouseClick(label("label_switch"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(updatesSent().size(), 2, kWaitMs);
}

// The manager announcing "off" while the user wears the cloak: the toast, and
// the switch stays on; without the cloak it turns off.
void TstAnonymousGift::cloakKeepsSwitchOn()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // The user's record may not be there yet at this point, so the test polls until the look-up
    // gives one.
    QTRY_VERIFY_WITH_TIMEOUT(!users->getUserInfo(kCloaked).isNull(), kWaitMs);
    QSharedPointer<vUserInfo> me = users->getUserInfo(kCloaked);
    me->setWarriorCloak(true);
    QVERIFY(users->isMyWarriorCloak());
    // The flag is set on the manager directly, with no click and no server reply. Turning it on
    // first gives the cloak something to keep.
    vGiftManager::getInstance()->setAnonymousSend(true);
    vGiftManager::getInstance()->setAnonymousSend(false);
    QCOMPARE(toasts(), QStringList { kCloakToast });
    QVERIFY(m_switch->isAnonymousShown());
    QVERIFY(label("label_switch")->styleSheet().contains(QStringLiteral("sendMicSelectBg.png")));
    me->setWarriorCloak(false);
    // The manager is told "off" a second time. The switch has to follow, so an "off" must still be
    // announced although one was set before.
    vGiftManager::getInstance()->setAnonymousSend(false);
    QCOMPARE(toasts().size(), 1);
    QVERIFY(!m_switch->isAnonymousShown());
    QVERIFY(
        label("label_switch")->styleSheet().contains(QStringLiteral("border-image: url(:/gift/gift/sendMicBg.png)")));
    QVERIFY(label("label_switch")->styleSheet().contains(QStringLiteral("#FFFFFF")));
}

void TstAnonymousGift::statusReplies_data()
{
    QTest::addColumn<int>("fault");
    // The start of the expected log line, not the whole of it; statusReplies() compares with
    // startsWith().
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("applied");
    QTest::newRow("stored on") << int(VDevBagCommands::NoFault) << QStringLiteral("请求获取用户匿名送礼状态成功:1")
                               << true;
    QTest::newRow("code not 1") << int(VDevBagCommands::Refused) << QStringLiteral("请求获取用户匿名送礼状态失败")
                                << false;
    QTest::newRow("no message") << int(VDevBagCommands::NoMessage) << QStringLiteral("请求获取用户匿名送礼状态失败(空)")
                                << false;
    QTest::newRow("no data") << int(VDevBagCommands::Empty) << QStringLiteral("请求获取用户匿名送礼状态失败(字段)")
                             << false;
}

// Only a full reply reaches the manager; the others are a log line each.
void TstAnonymousGift::statusReplies()
{
    QFETCH(int, fault);
    QFETCH(QString, line);
    QFETCH(bool, applied);
    // Stores "on" at the server first. The manager starts with "off", so an applied reply can be
    // told from one that was dropped.
    const auto on = trackPromise(UserCmd_updateAnonymous(true));
    QTRY_VERIFY_WITH_TIMEOUT(on->settled, kWaitMs);
    QCOMPARE(on->value.code, 1);
    VDevBagCommands::setFault(*m_server, kStatus, VDevBagCommands::Fault(fault));
    m_server->clearRequests();
    QSignalSpy announced(vGiftManager::getInstance(), &vGiftManager::sigAnonymousSend);
    CvLogCapture log;
    m_switch->requestAnonymousStatus();
    // The text common to all four outcomes ends the wait, so a wrong outcome fails at the
    // comparison below and not after the full waiting time.
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("请求获取用户匿名送礼状态")), kWaitMs);
    settleReplies();
    QCOMPARE(m_server->requests(kStatus).size(), 1);
    QStringList lines;
    for (const QString& text : log.takeLines()) {
        if (text.contains(QStringLiteral("请求获取用户匿名送礼状态")))
            lines.append(text);
    }
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(line), qPrintable(lines.first()));
    // The bare failure text is also the start of the two lines with a bracket, so startsWith()
    // alone would accept the wrong one. This check rules the bracketed forms out.
    if (line.endsWith(QStringLiteral("失败")))
        QVERIFY(!lines.first().contains(QStringLiteral("失败(")));
    QCOMPARE(announced.size(), applied ? 1 : 0);
    QCOMPARE(vGiftManager::getInstance()->isAnonymousSend(), applied);
    QCOMPARE(m_switch->isAnonymousShown(), applied);
    QVERIFY(toasts().isEmpty());
}

void TstAnonymousGift::clickPlaces_data()
{
    // Places are in the coordinates of label_switch, to which the event is sent even if the point
    // lies outside it. (40, 20) is past the label but still on the switch; (56, 10) and (10, 34)
    // are past the switch.
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("centre") << QPoint(15, 15) << int(Qt::LeftButton) << true;
    QTest::newRow("outside the label, inside the switch") << QPoint(40, 20) << int(Qt::LeftButton) << true;
    QTest::newRow("right of the switch") << QPoint(56, 10) << int(Qt::LeftButton) << false;
    QTest::newRow("below the switch") << QPoint(10, 34) << int(Qt::LeftButton) << false;
    QTest::newRow("right button") << QPoint(15, 15) << int(Qt::RightButton) << false;
}

void TstAnonymousGift::clickPlaces()
{
    QFETCH(QPoint, place);
    QFETCH(int, button);
    QFETCH(bool, toggles);
    // Only a release is sent, without a press, so the switch has to act on the release and judge
    // it by place and button.
    QTest::mouseRelease(label("label_switch"), Qt::MouseButton(button), {}, place);
    if (toggles)
        QTRY_COMPARE_WITH_TIMEOUT(updatesSent().size(), 1, kWaitMs);
    // For the rows that must not toggle there is nothing to poll for. The barrier gives a stray
    // request time to arrive before zero is checked.
    settleReplies();
    QCOMPARE(updatesSent().size(), toggles ? 1 : 0);
}

// Hiding frees the switch even while a request is out: the next click sends again.
void TstAnonymousGift::hideFreesTheSwitch()
{
    // The server still records the update but does not answer it, so the first request stays out
    // for the rest of the test.
    VDevGiftSendRules::setSilent(*m_server, kUpdate, true);
    QTest::mouseClick(label("label_switch"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(updatesSent().size(), 1, kWaitMs);
    QTest::mouseClick(label("label_switch"), Qt::LeftButton);
    settleReplies();
    QCOMPARE(updatesSent().size(), 1);
    m_switch->hide();
    m_switch->show();
    QTest::mouseClick(label("label_switch"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(updatesSent().size(), 2, kWaitMs);
}

// Hover shows the configured text above the help icon; Leave closes it; no
// text, no tip.
void TstAnonymousGift::hoverTip()
{
    const QString text = QStringLiteral("神秘人送礼：开启后你送出的礼物将以神秘人显示");
    QVERIFY(GiftCellTables::loadConfig(m_dir, { { QStringLiteral("331"), text } }));
    VAnonymousGiftTip* tip = m_switch->tip();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(label("label_help"), &enter);
    // Entering the icon must not open the tip at once; it appears later, from the event loop.
    QVERIFY(!tip->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), kWaitMs);
    QCOMPARE(tip->tipText(), text);
    const QPoint corner = label("label_help")->mapToGlobal(QPoint(0, 0));
    // The tip ends 18 pixels above the icon. With the icon at (400, 300) and a tip 47 high it
    // stands at (363, 235), and 235 + 47 = 282.
    QCOMPARE(tip->pos(), QPoint(corner.x() - 37, corner.y() - (tip->height() + 18)));
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    QVERIFY(tip->grab().save(QDir(shots).filePath(QStringLiteral("anonymoustip.png"))));
    // The switch off and on, on the panel's dark ground.
    QImage both(110, 33, QImage::Format_ARGB32);
    both.fill(QColor(QStringLiteral("#1E1E20")));
    m_switch->render(&both);
    vGiftManager::getInstance()->setAnonymousSend(true);
    m_switch->render(&both, QPoint(55, 0));
    QVERIFY(both.save(QDir(shots).filePath(QStringLiteral("anonymousswitch.png"))));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label("label_help"), &leave);
    QVERIFY(!tip->isVisible());

    QVERIFY(GiftCellTables::loadConfig(m_dir, { { QStringLiteral("331"), QString() } }));
    // Calls the hover slot by name instead of waiting for the timer, so the missing tip can be
    // checked at once. The slot must keep this name and stay invokable, or the call returns false.
    QVERIFY(QMetaObject::invokeMethod(m_switch.get(), "sltTimerHover"));
    QVERIFY(!tip->isVisible());
}

// Three lines of text: the tip's height is the text's plus 29; the same text
// again leaves the size alone.
void TstAnonymousGift::tipGrowsWithText()
{
    VAnonymousGiftTip tip;
    auto* text = tip.findChild<QLabel*>(QStringLiteral("label_text"));
    QVERIFY(text);
    QCOMPARE(text->width(), 180);
    const QString three
        = QStringLiteral("匿名送礼仅支持九五至尊贵族、钻石贵族、铂金贵族使用，开启后打赏礼物给主播将神秘人匿名显示，"
                         "关闭后恢复");
    tip.setTipText(three);
    // The expected height comes from the label's own font and its width of 180, so the test does
    // not depend on the installed font.
    const QRect bounds
        = text->fontMetrics().boundingRect(QRect(0, 0, 180, QWIDGETSIZE_MAX), Qt::AlignLeft | Qt::TextWordWrap, three);
    // Makes sure that the sample really wraps to three lines, with one pixel of tolerance; a
    // shorter text would not show the growth.
    QVERIFY(bounds.height() >= 3 * text->fontMetrics().lineSpacing() - 1);
    QCOMPARE(tip.height(), bounds.height() + 29);
    QCOMPARE(tip.width(), 209);
    // A height that the text would not give. If setTipText() measured again for an unchanged text,
    // the 60 would be replaced.
    tip.resize(209, 60);
    tip.setTipText(three);
    QCOMPARE(tip.size(), QSize(209, 60));
}

CV_TEST_MAIN(TstAnonymousGift)
#include "tst_anonymousgift.moc"
