/*
 * Hands push messages to the live manager and checks what comes of them: signals, boxes and
 * pop-ups on screen, page addresses, calls on the room window, cached user data and log lines. A
 * test fills the fields of a push, and send() runs the manager's receiving slot directly, so the
 * results can be compared on the next line without a server. The manager, the user registry and
 * the configuration are shared singletons; init() sets them up for each data row and cleanup()
 * resets them. Spies and cached users must therefore be in place before the push is sent.
 */
#include "ActivityInfo.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "KxServerComm.h"
#include "LiveTestSupport.h"
#include "MyMessageBox.h"
#include "vBanManager.h"
#include "VFansModel.h"
#include "VGlobalConfig.h"
#include "vGodNoblePayMentTip.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePushBox.h"
#include "VMessageMgr.h"
#include "VRoomWindowApi.h"
#include "vSafeModePopup.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <QTextDocument>
#include <QTimer>

#include <functional>

// A room window that keeps what the live manager asked of it.
class RoomWindowDouble
    : public QObject
    , public VRoomWindowApi
{
    Q_OBJECT
    Q_INTERFACES(VRoomWindowApi)
public:
    // These two calls leave no trace in the record, so a comparison of the whole list says nothing
    // about them.
    void moveToCenter(QWidget*, int) override { }
    void onBroGroupArrival(int, VProtoMsgPtr) override { }
    // A call that carries a message adds two entries, its name and whether the message was there,
    // so one push gives "holding", true.
    void onActivityHoldingTimeNotify(VProtoMsgPtr pbMsg) override { asked << QStringLiteral("holding") << bool(pbMsg); }
    void onRoomBuoyInfo(VProtoMsgPtr pbMsg) override { asked << QStringLiteral("buoy") << bool(pbMsg); }
    void refreshBannerTips() override { asked << QStringLiteral("banner tips"); }
    // Entries stand in the order of the calls, and tests compare the whole list, so an unexpected
    // extra call fails too.
    QVariantList asked;
};

namespace {
const QString kOwnId = QStringLiteral("10001");
// The trailing slash belongs to the base address; rows that need a server without it, or with a
// folder, set their own.
const QString kH5Server = QStringLiteral("http://h5.test:8080/");

using Fill = std::function<void(VProtoBufMessage&)>;

// Finds the windows of one class that a user could see now. A window that was closed but still
// exists is left out, which the safe mode test relies on. The order is whatever the application
// reports, so callers expect at most one window.
template <class T> QList<T*> visibleTopLevels()
{
    QList<T*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* typed = qobject_cast<T*>(widget); typed && typed->isVisible())
            found.append(typed);
    }
    return found;
}

// What a box shows: its label's text as the label renders it.
QString shownBoxText(MyMessageBox* box)
{
    // The label is found by its object name. Without it the result is empty, so a comparison with
    // real text fails instead of crashing.
    auto* label = box->findChild<QLabel*>(QStringLiteral("label_MyMessageBox"));
    if (!label)
        return QString();
    // This is the same guess a label makes in its automatic text format. Plain text is returned as
    // it is, since parsing it as HTML would change its white space.
    if (!Qt::mightBeRichText(label->text()))
        return label->text();
    // Rendering turns escaped characters back into what the user reads: "&lt;b&gt;" becomes "<b>",
    // while a real <b> tag disappears.
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// Returns the very object that was put into the registry, so a test can watch its signals and read
// what a push changed in it.
QSharedPointer<vUserInfo> cacheUser(const QString& userId)
{
    auto user = QSharedPointer<vUserInfo>::create(userId);
    vUserInfoManager::getInstance()->addUserInfo(user);
    return user;
}
// The registry keeps no record under the logged-in id it is handed; the
// own record goes in while no one is logged in.
QSharedPointer<vUserInfo> cacheOwnUser()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), QString());
    const QSharedPointer<vUserInfo> own = cacheUser(kOwnId);
    // The id has to be back before a push is sent, or the handlers would take the own user for a
    // stranger.
    config->setConfig(QStringLiteral("userId"), kOwnId);
    return own;
}
} // namespace

class TestNoticePushes : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole class, while init() and cleanup() run around each test and each of
    // its data rows.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void activityPagesStayOnTheH5Server_data();
    void activityPagesStayOnTheH5Server();
    void popupBoxsOpensEveryNonEmptyPath_data();
    void popupBoxsOpensEveryNonEmptyPath();
    void pkBigShotRefreshesBannerTipsWithoutPage();
    void godNobleTipOnlyForTheOwnUserOutsideARoom_data();
    void godNobleTipOnlyForTheOwnUserOutsideARoom();
    void activityPushesReachTheRoomWindowOnlyWhenItExists_data();
    void activityPushesReachTheRoomWindowOnlyWhenItExists();
    void countDownTipsCarryTheActivity();
    void officialBroadcastStartsTheMarquee_data();
    void officialBroadcastStartsTheMarquee();
    void toastShowsTheCodeAndTellsThePageWhenAsked_data();
    void toastShowsTheCodeAndTellsThePageWhenAsked();
    void pushedTextIsShownLiterally();
    void serverErrorTextIsShownLiterally();
    void popupNotifyOnlyWithAText();
    void dialogOrToastByShowType_data();
    void dialogOrToastByShowType();
    void showMessageFillsTheTemplate_data();
    void showMessageFillsTheTemplate();
    void newMessageLightsTheRedPoint();

    void anchorFightKeepsAbsentFields();
    void anchorFightUpdatesOnlyTheOwnPkLevel_data();
    void anchorFightUpdatesOnlyTheOwnPkLevel();
    void anchorUpgradeFlash_data();
    void anchorUpgradeFlash();
    void flagPushesEmitTheirStatus_data();
    void flagPushesEmitTheirStatus();
    void pkPropMessageIsPassedOn();
    void simplePasswordFlagIsStored();
    void userServiceNotices_data();
    void userServiceNotices();
    void malformedPushIsDroppedAndTheNextIsHandled_data();
    void malformedPushIsDroppedAndTheNextIsHandled();
    void balancesPairIdsWithValues_data();
    void balancesPairIdsWithValues();
    void commonInfoPairsIdsWithValues();
    void exceptionStatusMarksCachedUsers_data();
    void exceptionStatusMarksCachedUsers();
    void warriorCloak();
    void guardPurchases();
    void safeModeNoticeShowsTheSamePopupAfterItClosed();
    void activityNoticeRefreshesCachedMedals();

private:
    // Without a fill function the push goes out with no field set, which is how the tests check
    // the defaults of absent fields.
    void send(const QString& name, const Fill& fill = Fill());
    // Pages and centred grow together, one entry each per page opened, so the same index in both
    // belongs to the same page.
    QStringList pages;
    QList<bool> centred;
};

void TestNoticePushes::init()
{
    // The push names have to be known before send() can turn one into the number that the slot
    // expects.
    loadLivePushKeys();
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), kOwnId);
    config->setConfig(QStringLiteral("H5WebServer"), kH5Server);
    // An empty room id means that the user is in no room; tests that need a room set it again.
    config->setConfig(QStringLiteral("roomId"), QString());
    pages.clear();
    centred.clear();
    // The hook records the page instead of showing it. It has to be set for each row because
    // cleanup() resets the manager that holds it.
    VLiveMgr::getInstance()->setActivityPageHook([this](const QString& url, bool centre) {
        pages.append(url);
        centred.append(centre);
    });
}

void TestNoticePushes::cleanup()
{
    // Boxes are top-level windows that could outlast the test that opened them, and later tests
    // count the visible ones. They are closed while the singletons still exist.
    for (MyMessageBox* box : visibleTopLevels<MyMessageBox>())
        box->close();
    VInstanceOwner::resetAll();
}

// The push as the dispatcher hands it to its handler.
void TestNoticePushes::send(const QString& name, const Fill& fill)
{
    const VProtoMsgPtr push = makeLivePush(name);
    // A failed check here ends send() only. The test is marked as failed but carries on with its
    // own comparisons.
    QVERIFY(push && push->isValid());
    if (fill)
        fill(*push);
    // The slot is called by name, and a direct connection runs it inside this call, so its work is
    // done when send() returns. If the name or the argument types do not match the slot, the call
    // returns false and the check fails.
    QVERIFY(QMetaObject::invokeMethod(VLiveMgr::getInstance(), "sltRecvBroadCast", Qt::DirectConnection,
                                      Q_ARG(int, livePushKey(name)), Q_ARG(VProtoMsgPtr, push)));
}

void TestNoticePushes::activityPagesStayOnTheH5Server_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("push");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("opened");
    // Both pushes have to obey the same address rules, so each row is added once for each push,
    // with the push name in front to keep the row names apart.
    const QStringList pushes
        = { QStringLiteral("ActivityResult.PopupBox"), QStringLiteral("BroadcastResult.PopupBoxBroadcast") };
    for (const QString& push : pushes) {
        const QByteArray tag = push.toLatin1() + ": ";
        const auto row = [&tag](const char* what) -> QTestData& { return QTest::newRow((tag + what).constData()); };
        row("a page path") << kH5Server << push << "activity/box.html?id=3"
                           << "http://h5.test:8080/activity/box.html?id=3";
        row("@host after a server without slash") << "http://h5.test:8080" << push << "@other.host/"
                                                  << "http://h5.test:8080/@other.host/";
        // A path that starts with two slashes keeps the scheme but names a host of its own, so it
        // leaves the server.
        row("network-path reference") << kH5Server << push << "//other.host/x" << QString();
        row("absolute address") << kH5Server << push << "http://other/x" << QString();
        // The host and port are right here and only the scheme differs, which is enough to drop
        // the page.
        row("other scheme") << kH5Server << push << "https://h5.test:8080/x" << QString();
        // The port is compared as well: 9090 on the same host is another server.
        row("other port") << kH5Server << push << "http://h5.test:9090/x" << QString();
        row("script") << kH5Server << push << "javascript:alert(1)" << QString();
        // Without a configured server there is nothing to complete a relative path with, so no
        // page opens.
        row("no server configured") << QString() << push << "activity/box.html" << QString();
        // When the server address has a folder, the folder is part of the limit and not only the
        // host.
        const QString folder = QStringLiteral("http://h5.test:8080/h5/");
        row("inside the server's folder") << folder << push << "act/x.html"
                                          << "http://h5.test:8080/h5/act/x.html";
        row("parent folder") << folder << push << "../admin/x.html" << QString();
        // A leading slash starts at the host's root and so replaces the folder, reaching the same
        // address as the row above.
        row("root path") << folder << push << "/admin/x.html" << QString();
    }
}

void TestNoticePushes::activityPagesStayOnTheH5Server()
{
    QFETCH(QString, server);
    QFETCH(QString, push);
    QFETCH(QString, path);
    QFETCH(QString, opened);
    // Replaces the address set by init(), so each row chooses its own base.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), server);
    CvLogCapture log;
    send(push, [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("url"), path); });
    // An empty expected address means that the hook must not have been called at all.
    QCOMPARE(pages, opened.isEmpty() ? QStringList() : QStringList { opened });
    // The pop-up box opens centred, the pop-up box broadcast does not.
    const bool centre = push == QLatin1String("ActivityResult.PopupBox");
    QCOMPARE(centred, opened.isEmpty() ? QList<bool>() : QList<bool> { centre });
    // A refused page must leave a trace in the log, since the user sees nothing.
    if (opened.isEmpty())
        QVERIFY2(log.joined().contains(QStringLiteral("dropped")), qPrintable(log.joined()));
}

void TestNoticePushes::popupBoxsOpensEveryNonEmptyPath_data()
{
    QTest::addColumn<bool>("playback");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("live room") << false << QStringList { QStringLiteral("http://h5.test:8080/act/a.html") };
    QTest::newRow("playback") << true << QStringList();
}

void TestNoticePushes::popupBoxsOpensEveryNonEmptyPath()
{
    QFETCH(bool, playback);
    QFETCH(QStringList, opened);
    // In playback the push is ignored as a whole, though its second path is a good one.
    VLiveMgr::getInstance()->playback = playback;
    CvLogCapture log;
    send(QStringLiteral("ActivityResult.PopupBoxs"), [](VProtoBufMessage& msg) {
        // The empty path comes first, to show that it is skipped and does not end the loop over
        // the rest.
        msg.addString(QStringLiteral("urls"), QStringList { QString(), QStringLiteral("act/a.html") });
    });
    QCOMPARE(pages, opened);
    // There is one log line for each opened page, so none for the empty path and none in playback.
    QCOMPARE(log.takeLines().filter(QStringLiteral("PopupBoxs: ")).size(), opened.size());
}

void TestNoticePushes::pkBigShotRefreshesBannerTipsWithoutPage()
{
    RoomWindowDouble room;
    VLiveMgr::getInstance()->roomPanel = &room;
    // Without a detail address the push still has an effect: the banner tips are refreshed, but no
    // page opens.
    send(QStringLiteral("BroadcastResult.PKBigShotLevelUpBroadCast"));
    QVERIFY(pages.isEmpty());
    QCOMPARE(room.asked, QVariantList { QStringLiteral("banner tips") });

    // The same push with an address opens the page, completed with the server's address like the
    // others.
    send(QStringLiteral("BroadcastResult.PKBigShotLevelUpBroadCast"),
         [](VProtoBufMessage& msg) { msg.setString(QStringLiteral("detailUrl"), QStringLiteral("pk/level.html")); });
    QCOMPARE(pages, QStringList { QStringLiteral("http://h5.test:8080/pk/level.html") });
}

void TestNoticePushes::godNobleTipOnlyForTheOwnUserOutsideARoom_data()
{
    // The flag column is the manager's godNoblePopupShown after the push, and the tip column tells
    // whether the tip window is on screen.
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("tip");
    QTest::newRow("another user") << "20001" << QString() << false << false;
    // An empty id must not pass for the logged-in user, whose id is 10001.
    QTest::newRow("nobody") << QString() << QString() << false << false;
    // In a room the tip is held back: the flag is set and no window appears.
    QTest::newRow("own user in a room") << kOwnId << "LP10002" << true << false;
    // Shown at once: the pending flag is spent.
    QTest::newRow("own user in no room") << kOwnId << QString() << false << true;
}

void TestNoticePushes::godNobleTipOnlyForTheOwnUserOutsideARoom()
{
    QFETCH(QString, userId);
    QFETCH(QString, roomId);
    QFETCH(bool, flag);
    QFETCH(bool, tip);
    // The room id has to be set before the push, since the handler decides on it at once.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
    send(QStringLiteral("NobleResult.GodNobleNotifyBroadcast"),
         [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("userId"), userId); });
    QCOMPARE(VLiveMgr::getInstance()->godNoblePopupShown, flag);
    QCOMPARE(visibleTopLevels<vGodNoblePayMentTip>().size(), tip ? 1 : 0);
}

void TestNoticePushes::activityPushesReachTheRoomWindowOnlyWhenItExists_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QString>("entry");
    QTest::newRow("holding time") << "ActivityResult.ActivityHoldingTimeNotifyBroadcast"
                                  << "holding";
    QTest::newRow("buoy") << "ActivityResult.RoomBuoyInfo"
                          << "buoy";
}

void TestNoticePushes::activityPushesReachTheRoomWindowOnlyWhenItExists()
{
    QFETCH(QString, push);
    QFETCH(QString, entry);
    // The first push finds no room window and must pass without a crash or a later effect. The
    // window is attached afterwards, so only the second push may show up in its record.
    VLiveMgr::getInstance()->roomPanel = nullptr;
    send(push);
    RoomWindowDouble room;
    VLiveMgr::getInstance()->roomPanel = &room;
    send(push);
    // Two entries stand for one call. Had the first push been kept and delivered later, there
    // would be four.
    QCOMPARE(room.asked, (QVariantList { entry, true }));
}

void TestNoticePushes::countDownTipsCarryTheActivity()
{
    // The signal carries its data as an ActivityInfo, whose fields are named differently from
    // those of the push: actId arrives as boxId, and the 90 seconds as overTime.
    QSignalSpy tips(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestCommonCountDownTipsUpdate);
    send(QStringLiteral("ActivityResult.CommonCountDownTipsBroadcast"), [](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("actId"), QStringLiteral("act7"));
        msg.setInt32(QStringLiteral("doubleRemainSecond"), 90);
        msg.setString(QStringLiteral("h5url"), QStringLiteral("act/7.html"));
    });
    QCOMPARE(tips.size(), 1);
    const auto info = tips.at(0).at(0).value<ActivityInfo>();
    QCOMPARE(info.boxId, QStringLiteral("act7"));
    QCOMPARE(info.overTime, 90);
    QCOMPARE(info.h5url, QStringLiteral("act/7.html"));
    // Fields that the push does not set arrive as an empty string and 0, not as leftovers.
    QCOMPARE(info.pcShowClock, QString());
    QCOMPARE(info.level, 0);
}

void TestNoticePushes::officialBroadcastStartsTheMarquee_data()
{
    QTest::addColumn<int>("playCount");
    QTest::addColumn<int>("started");
    QTest::newRow("with a play count") << 3 << 3;
    // A count of -1 stands for leaving the field out of the push; the marquee is then started with
    // 0.
    QTest::newRow("without play count") << -1 << 0;
}

void TestNoticePushes::officialBroadcastStartsTheMarquee()
{
    QFETCH(int, playCount);
    QFETCH(int, started);
    QSignalSpy marquee(VLiveMgr::getInstance(), &VLiveMgr::sigStartOfficialBroadcast);
    CvLogCapture log;
    send(QStringLiteral("BroadcastResult.OfficialBroadcast"), [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("content"), QStringLiteral("今晚八点"));
        if (playCount >= 0)
            msg.setInt32(QStringLiteral("playCount"), playCount);
    });
    // The signal is emitted in both rows, so a missing count does not suppress the broadcast.
    QCOMPARE(marquee.size(), 1);
    QCOMPARE(marquee.at(0).at(0).toString(), QStringLiteral("今晚八点"));
    QCOMPARE(marquee.at(0).at(1).toInt(), started);
    QVERIFY(log.joined().contains(QStringLiteral("官方广播")));
}

void TestNoticePushes::toastShowsTheCodeAndTellsThePageWhenAsked_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("fromAct");
    QTest::addColumn<QStringList>("toPage");
    // A code of 0 still gives a box, with the text "0", but nothing goes to the page.
    QTest::newRow("code 0, no fromAct") << 0 << false << QStringList();
    QTest::newRow("from an activity") << 4021 << true << QStringList { QStringLiteral("4021") };
}

void TestNoticePushes::toastShowsTheCodeAndTellsThePageWhenAsked()
{
    QFETCH(int, code);
    QFETCH(bool, fromAct);
    QFETCH(QStringList, toPage);
    QSignalSpy js(VLiveMgr::getInstance(), &VLiveMgr::sigSendToastToJs);
    send(QStringLiteral("BroadcastResult.ToastBroadcast"), [&](VProtoBufMessage& msg) {
        // A code of 0 is left out of the push, so the row also covers the absent field.
        if (code)
            msg.setInt32(QStringLiteral("code"), code);
        if (fromAct)
            msg.setBool(QStringLiteral("fromAct"), true);
    });
    // All signals are gathered before comparing, so both a missing and a repeated message to the
    // page would fail.
    QStringList sent;
    for (const QList<QVariant>& args : qAsConst(js))
        sent.append(args.at(0).toString());
    QCOMPARE(sent, toPage);
    const QList<MyMessageBox*> boxes = visibleTopLevels<MyMessageBox>();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first()->windowTitle(), QStringLiteral("提示"));
    // The box shows the code as a decimal number, so 4021 appears as "4021".
    QCOMPARE(shownBoxText(boxes.first()), QString::number(code));
}

void TestNoticePushes::pushedTextIsShownLiterally()
{
    // The text is full of markup on purpose. If the label rendered it, the user would read "x & y"
    // with a link on the y.
    showPushedTextBox(QStringLiteral("提示"), QStringLiteral("<b>x</b> & <a href=\"http://other/\">y</a>"));
    const QList<MyMessageBox*> boxes = visibleTopLevels<MyMessageBox>();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(shownBoxText(boxes.first()), QStringLiteral("<b>x</b> & <a href=\"http://other/\">y</a>"));
}

// A command's error text from the server reaches its box as written. The
// box is modal: it is read and closed from inside its own event loop.
void TestNoticePushes::serverErrorTextIsShownLiterally()
{
    VLiveMgr::getInstance();
    const QString text = QStringLiteral("<b>x</b> <a href=\"http://other/\">y</a>");
    QString shown;
    QTimer reader;
    // The timer polls because the box appears only after the signal has been emitted; a tick that
    // finds no box yet simply waits for the next.
    reader.setInterval(10);
    connect(&reader, &QTimer::timeout, this, [&shown, &reader] {
        const QList<MyMessageBox*> boxes = visibleTopLevels<MyMessageBox>();
        if (boxes.isEmpty())
            return;
        // The text has to be read before the box is closed, because a closed box is no longer
        // visible and may be gone.
        shown = shownBoxText(boxes.first());
        reader.stop();
        // Closing the box ends its event loop, which lets the emit below return.
        boxes.first()->close();
    });
    // The timer must be running before the emit, which does not return while the modal box is
    // open.
    reader.start();
    emit KxServerComm::getInstance()->sigProtoError(text);
    // The timer stops only after a box was read, so this also fails the test if no box ever
    // appears.
    QTRY_VERIFY(!reader.isActive());
    QCOMPARE(shown, text);
}

void TestNoticePushes::popupNotifyOnlyWithAText()
{
    QSignalSpy popup(VLiveMgr::getInstance(), &VLiveMgr::sigPopupNotify);
    CvLogCapture log;
    // Without a text there is nothing to show, so no pop-up is asked for, though the push is still
    // logged.
    send(QStringLiteral("BroadcastResult.CPMData"));
    QCOMPARE(popup.size(), 0);
    send(QStringLiteral("BroadcastResult.CPMData"),
         [](VProtoBufMessage& msg) { msg.setString(QStringLiteral("text"), QStringLiteral("<b>x</b>")); });
    QCOMPARE(popup.size(), 1);
    // The signal carries the text as it was sent, with its tags; any escaping is left to whoever
    // shows it.
    QCOMPARE(popup.at(0).at(0).toString(), QStringLiteral("<b>x</b>"));
    // Both pushes are logged, including the one that asked for no pop-up.
    QCOMPARE(log.takeLines().filter(QStringLiteral("弹窗通知:")).size(), 2);
}

void TestNoticePushes::dialogOrToastByShowType_data()
{
    QTest::addColumn<int>("showType");
    QTest::addColumn<int>("popups");
    QTest::addColumn<int>("toasts");
    // Type 1 asks for a pop-up and type 2 for a toast; type 3 does neither, yet it is still
    // logged.
    QTest::newRow("pop-up") << 1 << 1 << 0;
    QTest::newRow("toast") << 2 << 0 << 1;
    QTest::newRow("other") << 3 << 0 << 0;
}

void TestNoticePushes::dialogOrToastByShowType()
{
    QFETCH(int, showType);
    QFETCH(int, popups);
    QFETCH(int, toasts);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy popup(live, &VLiveMgr::sigPopupNotify);
    QSignalSpy toast(live, &VLiveMgr::sigShowToast);
    // A toast is announced twice, by the live manager and by the signals manager, so both spies
    // expect the same count.
    QSignalSpy lobbyToast(vSignalsMgr::getInstance(), &vSignalsMgr::sigAudiencePanelShowToast);
    CvLogCapture log;
    send(QStringLiteral("MessageResult.ShowDialoagOrToastBroadcast"), [&](VProtoBufMessage& msg) {
        msg.setInt32(QStringLiteral("showType"), showType);
        msg.setString(QStringLiteral("content"), QStringLiteral("<b>x</b>"));
    });
    QCOMPARE(popup.size(), popups);
    QCOMPARE(toast.size(), toasts);
    QCOMPARE(lobbyToast.size(), toasts);
    // Each signal that did arrive must carry the content unchanged. Spies without signals are
    // passed over, as their counts were checked above.
    for (const QSignalSpy* spy : { &popup, &toast, &lobbyToast }) {
        for (const QList<QVariant>& args : *spy)
            QCOMPARE(args.at(0).toString(), QStringLiteral("<b>x</b>"));
    }
    QVERIFY(log.joined().contains(QStringLiteral("提示用户广播")));
}

void TestNoticePushes::showMessageFillsTheTemplate_data()
{
    QTest::addColumn<QString>("msgId");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("text");
    // The template "{1}送给{1}的{2}" uses its first parameter twice, so 甲 has to appear in both
    // places and 乙 once.
    QTest::newRow("every placeholder") << "900" << QStringList { "甲", "乙" } << "甲送给甲的乙";
    // A placeholder without a parameter stays in the text as written.
    QTest::newRow("fewer params") << "900" << QStringList { "甲" } << "甲送给甲的{2}";
    // The table has only the id 900. An unknown id still emits the signal, but with an empty text.
    QTest::newRow("unknown template") << "901" << QStringList { "甲" } << QString();
}

void TestNoticePushes::showMessageFillsTheTemplate()
{
    QFETCH(QString, msgId);
    QFETCH(QStringList, params);
    QFETCH(QString, text);
    // The table is written anew for each row, because cleanup() resets the manager that loaded it.
    // The folder and its file are removed when the test returns.
    QTemporaryDir dir;
    QFile table(dir.filePath(QStringLiteral("Message.json")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(R"({"type": 22, "name": "Message", "version": 1,
                    "rows": [{"id": "900", "title": "t", "content": "{1}送给{1}的{2}"}]})");
    // Closing writes the buffered text to disk; loading before that could read an empty or partial
    // file.
    table.close();
    QVERIFY(VMessageMgr::getInstance()->loadMessageListTable(table.fileName()));
    QSignalSpy shown(VLiveMgr::getInstance(), &VLiveMgr::sigErrorMessage);
    send(QStringLiteral("MessageResult.ShowMessageBroadcast"), [&](VProtoBufMessage& msg) {
        // The push carries the id as a number, while the table keeps it as the string "900", so
        // the lookup has to bridge the two.
        msg.setInt32(QStringLiteral("msgId"), msgId.toInt());
        msg.addString(QStringLiteral("msgParams"), params);
    });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), text);
    QCOMPARE(shown.at(0).at(1).toBool(), false);
}

void TestNoticePushes::newMessageLightsTheRedPoint()
{
    QSignalSpy red(VLiveMgr::getInstance(), &VLiveMgr::sigSysMessageRedPoint);
    send(QStringLiteral("MessageResult.NewMessageBroadcast"), [](VProtoBufMessage& msg) {
        msg.setInt32(QStringLiteral("msgId"), 104);
        msg.addString(QStringLiteral("msgParams"), QStringList { "a", "b" });
    });
    QCOMPARE(red.size(), 1);
    // The id is sent as the number 104 and arrives as a string.
    QCOMPARE(red.at(0).at(0).toString(), QStringLiteral("104"));
    QCOMPARE(red.at(0).at(1).toStringList(), (QStringList { "a", "b" }));
}

void TestNoticePushes::anchorFightKeepsAbsentFields()
{
    QSignalSpy changed(VLiveMgr::getInstance(), &VLiveMgr::sigChangePkLevelInfo);
    // The first push sets four fields and the second only dayCount. The second signal must then
    // carry all five, so values are merged into what is already known and not replaced.
    send(QStringLiteral("LiveResult.AnchorFightInfo"), [](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("anchorId"), QStringLiteral("20002"));
        msg.setInt32(QStringLiteral("fightMonthLevel"), 4);
        msg.setInt32(QStringLiteral("monthWinCount"), 9);
        msg.setInt32(QStringLiteral("lastFightRank"), 2);
    });
    send(QStringLiteral("LiveResult.AnchorFightInfo"),
         [](VProtoBufMessage& msg) { msg.setInt32(QStringLiteral("dayCount"), 3); });
    QCOMPARE(changed.size(), 2);
    // The second signal is the one to read; the first would show its four values even if nothing
    // were kept.
    const auto info = changed.at(1).at(0).value<PKLevelInfo>();
    QCOMPARE(info.anchorId, QStringLiteral("20002"));
    QCOMPARE(info.dayCount, 3);
    QCOMPARE(info.fightMonthLevel, 4);
    QCOMPARE(info.monthWinCount, 9);
    QCOMPARE(info.lastFightRank, 2);
    // A field that neither push has set stays at 0.
    QCOMPARE(info.fightWeekScore, 0);
}

void TestNoticePushes::anchorFightUpdatesOnlyTheOwnPkLevel_data()
{
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<int>("pkLevel");
    QTest::addColumn<int>("announced");
    // The row expects one announcement although the push is sent twice, since the second brings
    // the same level.
    QTest::newRow("own anchor") << kOwnId << 6 << 1;
    // Another anchor's level must leave the own record alone, so it stays at 0 and nothing is
    // announced.
    QTest::newRow("another anchor") << "20002" << 0 << 0;
}

void TestNoticePushes::anchorFightUpdatesOnlyTheOwnPkLevel()
{
    QFETCH(QString, anchorId);
    QFETCH(int, pkLevel);
    QFETCH(int, announced);
    // The own record has to be cached before the push, as the test watches this object for the
    // change.
    const QSharedPointer<vUserInfo> own = cacheOwnUser();
    QSignalSpy changed(own.data(), &vUserInfo::dataChanged);
    // Sending the same push twice separates a change from a mere repetition: the level becomes 6
    // in the first round and stays 6 in the second.
    for (int round = 0; round < 2; ++round) {
        send(QStringLiteral("LiveResult.AnchorFightInfo"), [&](VProtoBufMessage& msg) {
            msg.setString(QStringLiteral("anchorId"), anchorId);
            msg.setInt32(QStringLiteral("fightMonthLevel"), 6);
        });
    }
    QCOMPARE(own->getPkLevel(), pkLevel);
    QCOMPARE(changed.size(), announced);
}

void TestNoticePushes::anchorUpgradeFlash_data()
{
    QTest::addColumn<bool>("showFlag");
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("closed");
    QTest::addColumn<int>("roomType");
    // An anchor counts as the current room's when its id equals the room's id, here LP20002.
    QTest::newRow("the current room's anchor") << true << "LP20002" << 1 << 0 << 1;
    QTest::newRow("another anchor") << true << "LP30003" << 0 << 0 << 1;
    // With the flag off the close signal is sent instead of the show signal.
    QTest::newRow("flag off") << false << "LP20002" << 0 << 1 << 1;
    // No room and no anchor: the empty ids are equal.
    QTest::newRow("no anchor, no room") << true << QString() << 1 << 0 << 0;
}

void TestNoticePushes::anchorUpgradeFlash()
{
    QFETCH(bool, showFlag);
    QFETCH(QString, anchorId);
    QFETCH(int, shown);
    QFETCH(int, closed);
    QFETCH(int, roomType);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = roomType;
    live->inRoom = roomType != 0;
    // The room id is set in the row without a room as well. The empty anchor id matches there
    // because of the room type and the inRoom flag, not because this field is empty.
    live->liveRoomId = QStringLiteral("LP20002");
    QSignalSpy show(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowRoomTopFlash);
    QSignalSpy close(vSignalsMgr::getInstance(), &vSignalsMgr::sigCloseRoomTopFlash);
    send(QStringLiteral("BroadcastResult.AnchorUpgradeBroadcast"), [&](VProtoBufMessage& msg) {
        msg.setBool(QStringLiteral("showFlag"), showFlag);
        msg.setString(QStringLiteral("anchorId"), anchorId);
        msg.setInt32(QStringLiteral("upgradeLevel"), 12);
    });
    QCOMPARE(show.size(), shown);
    QCOMPARE(close.size(), closed);
    // The anchor and the level are stored in each row, also where no flash is shown.
    QCOMPARE(live->upgradeAnchorId, anchorId);
    QCOMPARE(live->upgradeLevel, 12);
}

void TestNoticePushes::flagPushesEmitTheirStatus_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<bool>("set");
    QTest::addColumn<bool>("status");
    // Both pushes carry one flag and differ only in the signal they lead to, so they share their
    // rows.
    for (const char* push :
         { "LiveResult.IsExistGuardBroadcast", "BroadcastResult.TrueLoveAndFreezeFrameCameraBroadcast" }) {
        QTest::newRow((QByteArray(push) + " true").constData()) << push << true << true;
        // An absent flag does not silence the push: the signal still comes, with false.
        QTest::newRow((QByteArray(push) + " absent").constData()) << push << false << false;
    }
}

void TestNoticePushes::flagPushesEmitTheirStatus()
{
    QFETCH(QString, push);
    QFETCH(bool, set);
    QFETCH(bool, status);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy guard(live, &VLiveMgr::sigExistPKGuard);
    QSignalSpy capture(live, &VLiveMgr::sigCapture);
    send(push, [&](VProtoBufMessage& msg) {
        if (set)
            msg.setBool(QStringLiteral("status"), true);
    });
    // The push name tells which of the two signals is due.
    QSignalSpy& spy = push.startsWith(QLatin1String("LiveResult")) ? guard : capture;
    // The sum proves that the other signal stayed silent; the next check proves that the right one
    // came.
    QCOMPARE(guard.size() + capture.size(), 1);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), status);
}

void TestNoticePushes::pkPropMessageIsPassedOn()
{
    QSignalSpy bonus(VLiveMgr::getInstance(), &VLiveMgr::sigLivePkBonusResult);
    send(QStringLiteral("LiveResult.PkPropMessageBroadcast"));
    QCOMPARE(bonus.size(), 1);
    // The signal passes on the push number and the message itself, so its receivers read the
    // fields on their own.
    QCOMPARE(bonus.at(0).at(0).toInt(), livePushKey(QStringLiteral("LiveResult.PkPropMessageBroadcast")));
    QCOMPARE(bonus.at(0).at(1).value<VProtoMsgPtr>()->typeName(), QStringLiteral("LiveResult.PkPropMessageBroadcast"));
}

void TestNoticePushes::simplePasswordFlagIsStored()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    send(QStringLiteral("BroadcastResult.UpdateCheckSimplePassword"),
         [](VProtoBufMessage& msg) { msg.setBool(QStringLiteral("checkSimplePwd"), true); });
    QVERIFY(users->isCheckSimplePwd());
    // The second push leaves the flag out, which reads as false and clears what the first one
    // stored.
    send(QStringLiteral("BroadcastResult.UpdateCheckSimplePassword"));
    QVERIFY(!users->isCheckSimplePwd());
}

// The maskTime column of a push that sets no mask ban.
constexpr int kNoBan = std::numeric_limits<int>::min();

void TestNoticePushes::userServiceNotices_data()
{
    QTest::addColumn<int>("serviceType");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("extParam");
    QTest::addColumn<int>("offline");
    QTest::addColumn<int>("notify");
    QTest::addColumn<int>("maskTime");
    // Types 1 and 4 force the user offline, whatever user id the push carries.
    QTest::newRow("1 for nobody") << 1 << QString() << QString() << 1 << 0 << kNoBan;
    QTest::newRow("1 for the own user") << 1 << kOwnId << QString() << 1 << 0 << kNoBan;
    // The session's own push channel carries it: whoever it names.
    QTest::newRow("1 naming another user") << 1 << "20001" << QString() << 1 << 0 << kNoBan;
    QTest::newRow("4 naming another user") << 4 << "20001" << QString() << 1 << 0 << kNoBan;
    QTest::newRow("4 for the own user") << 4 << kOwnId << QString() << 1 << 0 << kNoBan;
    // Type 3 is a plain notice and needs no user id.
    QTest::newRow("3 system notice") << 3 << QString() << QString() << 0 << 1 << kNoBan;
    // A ban gives two signals for the own user: the notice, and the ban with its time.
    QTest::newRow("7 own ban") << 7 << kOwnId << R"({"maskTime": 30})" << 0 << 1 << 30;
    // For another user the ban is still passed on, but the notice is not, because it is meant for
    // the banned user only.
    QTest::newRow("7 another user's ban") << 7 << "20001"
                                          << R"({"maskTime": 45})" << 0 << 0 << 45;
    // A negative time is passed on unchanged. That is why the mark for "no ban" is the lowest int
    // and not something like -1.
    QTest::newRow("7 negative maskTime") << 7 << kOwnId << R"({"maskTime": -5})" << 0 << 1 << -5;
    // The time is a JSON string and not a number, so no ban is announced; the own user still gets
    // the notice.
    QTest::newRow("7 maskTime not a number") << 7 << kOwnId << R"({"maskTime": "30"})" << 0 << 1 << kNoBan;
    QTest::newRow("7 extParam not JSON") << 7 << kOwnId << "maskTime=30" << 0 << 1 << kNoBan;
    // An unknown type does nothing even with a valid ban in its parameter, apart from the log
    // line.
    QTest::newRow("other type") << 9 << kOwnId << R"({"maskTime": 30})" << 0 << 0 << kNoBan;
}

void TestNoticePushes::userServiceNotices()
{
    QFETCH(int, serviceType);
    QFETCH(QString, userId);
    QFETCH(QString, extParam);
    QFETCH(int, offline);
    QFETCH(int, notify);
    QFETCH(int, maskTime);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy offlineSpy(live, &VLiveMgr::sigForceOffLine);
    QSignalSpy notifySpy(live, &VLiveMgr::sigSystemNotify);
    QSignalSpy banSpy(vBanManager::getInstance(), &vBanManager::sigMaskBanInfo);
    CvLogCapture log;
    send(QStringLiteral("UserResult.UserServiceBroadcast"), [&](VProtoBufMessage& msg) {
        msg.setInt32(QStringLiteral("serviceType"), serviceType);
        msg.setString(QStringLiteral("data"), QStringLiteral("违规提示"));
        msg.setString(QStringLiteral("userId"), userId);
        msg.setString(QStringLiteral("extParam"), extParam);
    });
    QCOMPARE(offlineSpy.size(), offline);
    QCOMPARE(notifySpy.size(), notify);
    // Whichever of the two signals came, it must carry the text of the push unchanged.
    for (const QSignalSpy* spy : { &offlineSpy, &notifySpy }) {
        for (const QList<QVariant>& args : *spy)
            QCOMPARE(args.at(0).toString(), QStringLiteral("违规提示"));
    }
    QCOMPARE(banSpy.size(), maskTime != kNoBan ? 1 : 0);
    if (maskTime != kNoBan) {
        // The ban signal names the user from the push, so receivers can tell another user's ban
        // from their own.
        QCOMPARE(banSpy.at(0).at(0).toString(), userId);
        QCOMPARE(banSpy.at(0).at(1).toInt(), maskTime);
    }
    QVERIFY(log.joined().contains(QStringLiteral("内容监管通知:")));
}

void TestNoticePushes::malformedPushIsDroppedAndTheNextIsHandled_data()
{
    QTest::addColumn<QString>("push");
    QTest::newRow("ban without JSON") << "UserResult.UserServiceBroadcast";
    QTest::newRow("medal size not a number") << "BroadcastResult.LevelMedalChangeBroadcast";
}

// The first push of each pair is malformed: a ban without JSON is dropped, a
// medal whose size is no number is taken with size 0; the second push of the
// same name still works.
void TestNoticePushes::malformedPushIsDroppedAndTheNextIsHandled()
{
    QFETCH(QString, push);
    QSignalSpy banSpy(vBanManager::getInstance(), &vBanManager::sigMaskBanInfo);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // Builds the fill function for either push around the one value that varies. The value is
    // copied into the returned function, since the argument is gone by the time send() calls it.
    const auto fill = [&](const QString& value) {
        return [&push, value](VProtoBufMessage& msg) {
            msg.setString(QStringLiteral("userId"), kOwnId);
            if (push.startsWith(QLatin1String("UserResult"))) {
                msg.setInt32(QStringLiteral("serviceType"), 7);
                msg.setString(QStringLiteral("extParam"), value);
            } else {
                msg.setInt32(QStringLiteral("userLevel"), 21);
                msg.setString(QStringLiteral("levelMedalIcon"), QStringLiteral("medal21.png"));
                msg.setString(QStringLiteral("levelMedalSize"), value);
            }
        };
    };
    const bool ban = push.startsWith(QLatin1String("UserResult"));
    // The JSON lacks its closing brace, and "big" cannot be read as a number.
    send(push, fill(ban ? QStringLiteral("{\"maskTime\": 3") : QStringLiteral("big")));
    QCOMPARE(banSpy.size(), 0);
    if (ban) {
        QCOMPARE(users->getLevelMedal().level, 0);
    } else {
        // Only the size is lost: the level and the icon of the same push are still taken.
        QCOMPARE(users->getLevelMedal().level, 21);
        QCOMPARE(users->getLevelMedal().size, 0);
        QCOMPARE(users->getLevelMedal().icon, QStringLiteral("medal21.png"));
    }

    // The same push with a good value must work in full, so the bad one has left nothing behind
    // that blocks it.
    send(push, fill(ban ? QStringLiteral("{\"maskTime\": 3}") : QStringLiteral("24")));
    if (ban) {
        QCOMPARE(banSpy.size(), 1);
        QCOMPARE(banSpy.at(0).at(1).toInt(), 3);
    } else {
        QCOMPARE(users->getLevelMedal().level, 21);
        QCOMPARE(users->getLevelMedal().size, 24);
        QCOMPARE(users->getLevelMedal().icon, QStringLiteral("medal21.png"));
    }
}

void TestNoticePushes::balancesPairIdsWithValues_data()
{
    QTest::addColumn<QVector<int>>("ids");
    QTest::addColumn<QVector<qint64>>("values");
    QTest::addColumn<qlonglong>("diamonds");
    QTest::addColumn<double>("beans");
    QTest::addColumn<QStringList>("order");
    // Id 103 stands for beans and 108 for diamonds. Beans arrive in hundredths and the fraction is
    // dropped, so 1299 gives 12.0, while the 50 diamonds are taken as they are.
    QTest::newRow("beans then diamonds") << QVector<int> { 103, 108 } << QVector<qint64> { 1299, 50 } << 50LL << 12.0
                                         << QStringList { "beans", "diamonds" };
    // The second id has no value, so the beans stay at 0 and their signal is not sent.
    QTest::newRow("fewer values than ids")
        << QVector<int> { 108, 103 } << QVector<qint64> { 70 } << 70LL << 0.0 << QStringList { "diamonds" };
    // The value 9 has no id and is ignored; 250 gives 2.0 beans.
    QTest::newRow("fewer ids than values")
        << QVector<int> { 103 } << QVector<qint64> { 250, 9 } << 0LL << 2.0 << QStringList { "beans" };
    // A skipped id still uses up its value: 108 is paired with 8, not with the 1 that belongs to
    // id 5.
    QTest::newRow("other ids skipped") << QVector<int> { 5, 108 } << QVector<qint64> { 1, 8 } << 8LL << 0.0
                                       << QStringList { "diamonds" };
}

void TestNoticePushes::balancesPairIdsWithValues()
{
    QFETCH(QVector<int>, ids);
    QFETCH(QVector<qint64>, values);
    QFETCH(qlonglong, diamonds);
    QFETCH(double, beans);
    QFETCH(QStringList, order);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // Both signals write into one list, because two separate spies could not show which came
    // first.
    QStringList seen;
    connect(users, &vUserInfoManager::sigDiamondCountUpdate, this, [&seen] { seen << QStringLiteral("diamonds"); });
    connect(users, &vUserInfoManager::sigBeansCountUpdate, this, [&seen] { seen << QStringLiteral("beans"); });
    send(QStringLiteral("UserResult.UpdateAttributes"), [&](VProtoBufMessage& msg) {
        msg.addInt32(QStringLiteral("attrIds"), ids);
        msg.addInt64(QStringLiteral("attrValues"), values);
    });
    // The connected functions refer to the local list, so they must be cut off before it goes out
    // of scope; the test object itself lives on.
    disconnect(users, nullptr, this, nullptr);
    QCOMPARE(seen, order);
    QCOMPARE(users->getDiamondCount(), diamonds);
    QCOMPARE(users->getBeansCount(), beans);
}

void TestNoticePushes::commonInfoPairsIdsWithValues()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    CvLogCapture log;
    send(QStringLiteral("UserResult.UserCommonInfoBroadcast"), [](VProtoBufMessage& msg) {
        // There are three ids for two values: 3 takes "a3", 9 takes "a9", and 4 is left without
        // one, so its attribute stays empty.
        msg.addInt32(QStringLiteral("attrIds"), QVector<int> { 3, 9, 4 });
        msg.addString(QStringLiteral("attrValues"), QStringList { "a3", "a9" });
    });
    QCOMPARE(users->getUserAttr3(), QStringLiteral("a3"));
    QCOMPARE(users->getUserAttr4(), QString());
    send(QStringLiteral("UserResult.UserCommonInfoBroadcast"), [](VProtoBufMessage& msg) {
        msg.addInt32(QStringLiteral("attrIds"), QVector<int> { 4 });
        // The value "extra" has no id and is ignored. Attribute 3 is not named in this push and
        // keeps its earlier value.
        msg.addString(QStringLiteral("attrValues"), QStringList { "a4", "extra" });
    });
    QCOMPARE(users->getUserAttr3(), QStringLiteral("a3"));
    QCOMPARE(users->getUserAttr4(), QStringLiteral("a4"));
    QCOMPARE(log.takeLines().filter(QStringLiteral("用户通用信息广播")).size(), 2);
}

void TestNoticePushes::exceptionStatusMarksCachedUsers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("isException");
    QTest::addColumn<bool>("flag");
    // The danger column counts the signals for one push; the test sends two.
    QTest::addColumn<int>("danger");
    QTest::newRow("marked") << 1 << true << true << 1;
    QTest::newRow("cleared") << 1 << false << false << 0;
    // Another type must not mark the user, even though the push says that there is an exception.
    QTest::newRow("other type") << 2 << true << false << 0;
}

void TestNoticePushes::exceptionStatusMarksCachedUsers()
{
    QFETCH(int, type);
    QFETCH(bool, isException);
    QFETCH(bool, flag);
    QFETCH(int, danger);
    const QSharedPointer<vUserInfo> user = cacheUser(QStringLiteral("20001"));
    QSignalSpy changed(user.data(), &vUserInfo::dataChanged);
    QSignalSpy dangerSpy(VLiveMgr::getInstance(), &VLiveMgr::sigDangerUserList);
    // The second id is not in the registry, so the handler has to cope with a user it does not
    // know.
    const QStringList ids { QStringLiteral("20001"), QStringLiteral("29999") };
    // The repeated push changes nothing in the user, so dataChanged comes once, while the danger
    // list is sent each time.
    for (int round = 0; round < 2; ++round) {
        send(QStringLiteral("BroadcastResult.UserExceptionStatusBroadcast"), [&](VProtoBufMessage& msg) {
            msg.addString(QStringLiteral("userIds"), ids);
            msg.setInt32(QStringLiteral("type"), type);
            msg.setBool(QStringLiteral("isException"), isException);
        });
    }
    QCOMPARE(user->isHighRiskProhibit(), flag);
    QCOMPARE(changed.size(), flag ? 1 : 0);
    QCOMPARE(dangerSpy.size(), danger * 2);
    if (danger) {
        QCOMPARE(dangerSpy.at(0).at(0).toBool(), true);
        // The signal carries the whole list as received, including the user who is not cached.
        QCOMPARE(dangerSpy.at(0).at(1).toStringList(), ids);
    }
    // Looking up an unknown user must not create a record for them.
    QVERIFY(!vUserInfoManager::getInstance()->hasUserInfo(QStringLiteral("29999")));
}

void TestNoticePushes::warriorCloak()
{
    const QSharedPointer<vUserInfo> other = cacheUser(QStringLiteral("20001"));
    // The cloak is put on before the spy is connected, so this change is not counted below.
    other->setWarriorCloak(true);
    QSignalSpy changed(other.data(), &vUserInfo::dataChanged);
    QSignalSpy visible(vUserInfoManager::getInstance(), &vUserInfoManager::sigCloakVisible);
    const auto cloakOf = [this](const QString& userId) {
        send(QStringLiteral("BroadcastResult.getWarriorCloakPropBroadcast"),
             [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("userId"), userId); });
    };
    // For the own user the push only emits the visibility signal; the other user keeps the cloak.
    cloakOf(kOwnId);
    QCOMPARE(visible.size(), 1);
    QCOMPARE(visible.at(0).at(0).toBool(), true);
    QVERIFY(other->isWarriorCloak());
    // For another user the push takes the cloak off the cached record. The visibility signal stays
    // at one, since it concerns the own user.
    cloakOf(QStringLiteral("20001"));
    QVERIFY(!other->isWarriorCloak());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(visible.size(), 1);
}

// Another user's purchases for another anchor: no own-guard row, the room's
// guard row keeps the longest days, the counter grows once per new guard.
void TestNoticePushes::guardPurchases()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const QSharedPointer<vUserInfo> buyer = cacheUser(QStringLiteral("20001"));
    QSignalSpy guardsNum(live, &VLiveMgr::sigUpdateGuardsNum);
    QSignalSpy exist(live, &VLiveMgr::sigExistGuards);
    // The days travel as a string and are compared as numbers below. The notice type 1 marks a
    // purchase.
    const auto purchase = [this](const QString& userId, const QString& targetId, const QString& days) {
        send(QStringLiteral("BroadcastResult.CommonBroadCast"), [&](VProtoBufMessage& msg) {
            msg.setString(QStringLiteral("userId"), userId);
            msg.setInt32(QStringLiteral("noticType"), 1);
            msg.setString(QStringLiteral("targetId"), targetId);
            msg.setString(QStringLiteral("param"), days);
        });
    };
    // The first purchase makes a new guard, so the room's row, the buyer's own record of days, the
    // counter and both signals all follow from it.
    purchase(QStringLiteral("20001"), QStringLiteral("30003"), QStringLiteral("30"));
    QVERIFY(!live->getFansModel2()->contains(QStringLiteral("20001")));
    QCOMPARE(live->guardCount, 1);
    QCOMPARE(live->getFansModel()->getIndex().value(QStringLiteral("20001")).buyFansMaxDay, 30);
    QCOMPARE(buyer->getFansDays().value(QStringLiteral("30003")), 30);
    QCOMPARE(guardsNum.size(), 1);
    QCOMPARE(guardsNum.at(0).at(0).toInt(), 0);
    QCOMPARE(exist.size(), 1);

    // Seven days are fewer than the 30 already held, so the row keeps 30.
    purchase(QStringLiteral("20001"), QStringLiteral("30003"), QStringLiteral("7"));
    QCOMPARE(live->getFansModel()->getIndex().value(QStringLiteral("20001")).buyFansMaxDay, 30);
    // Ninety days are more, so the row is raised. The buyer was a guard already, so the counter
    // stays at 1 and no further exist signal comes.
    purchase(QStringLiteral("20001"), QStringLiteral("30003"), QStringLiteral("90"));
    QCOMPARE(live->getFansModel()->getIndex().value(QStringLiteral("20001")).buyFansMaxDay, 90);
    QCOMPARE(live->guardCount, 1);
    QCOMPARE(exist.size(), 1);

    // This purchase is for the own user, so its row goes into the second model, which stayed empty
    // for the purchases above. The buyer is new, and the counter rises to 2.
    purchase(QStringLiteral("20005"), kOwnId, QStringLiteral("15"));
    QCOMPARE(live->getFansModel2()->getIndex().value(QStringLiteral("20005")).buyFansMaxDay, 15);
    QCOMPARE(live->guardCount, 2);
    // A purchase by the own user sends the exist signal but does not raise the counter. With the
    // purchase before it, that brings the signals from 1 to 3.
    purchase(kOwnId, QStringLiteral("30003"), QStringLiteral("15"));
    QCOMPARE(live->guardCount, 2);
    QCOMPARE(exist.size(), 3);

    // Another notice type is no purchase, so it must add no row.
    send(QStringLiteral("BroadcastResult.CommonBroadCast"), [](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), QStringLiteral("20009"));
        msg.setInt32(QStringLiteral("noticType"), 2);
    });
    QVERIFY(!live->getFansModel()->contains(QStringLiteral("20009")));
}

void TestNoticePushes::safeModeNoticeShowsTheSamePopupAfterItClosed()
{
    send(QStringLiteral("BroadcastResult.SafeModeNoticeBroadcast"));
    QList<vSafeModePopup*> popups = visibleTopLevels<vSafeModePopup>();
    QCOMPARE(popups.size(), 1);
    QCOMPARE(popups.first()->page(), 1);
    // This pointer becomes null if the pop-up is deleted, which lets the test find out without
    // touching freed memory.
    QPointer<vSafeModePopup> first = popups.first();
    // The pop-up is moved off its first page, so that the next notice can be seen to bring it back
    // there.
    first->setPage(2);
    send(QStringLiteral("BroadcastResult.SafeModeNoticeBroadcast"));
    QCOMPARE(visibleTopLevels<vSafeModePopup>(), popups);
    QCOMPARE(first->page(), 1);
    // Closing only hides it: the next notice shows the same one.
    first->close();
    // A window that deletes itself on closing does so by a posted event. Sending those events now
    // makes such a deletion happen before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first.isNull());
    QVERIFY(first->isHidden());
    send(QStringLiteral("BroadcastResult.SafeModeNoticeBroadcast"));
    QCOMPARE(visibleTopLevels<vSafeModePopup>(), popups);
    // Hidden again by hand, because cleanup() closes only the message boxes.
    first->close();
}

void TestNoticePushes::activityNoticeRefreshesCachedMedals()
{
    const QSharedPointer<vUserInfo> user = cacheUser(QStringLiteral("20001"));
    QSignalSpy changed(user.data(), &vUserInfo::dataChanged);
    CvLogCapture log;
    send(QStringLiteral("ActivityResult.ActivityInTimeBroadcat"), [](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("userId"), QStringLiteral("20001"));
        // The call adds an empty medal to the push and returns it, so the fields set afterwards
        // become part of the push.
        const VProtoMsgPtr medal = msg.addRepeatedMessage(QStringLiteral("medals"));
        medal->setString(QStringLiteral("id"), QStringLiteral("7"));
        medal->setInt32(QStringLiteral("type"), 4);
        msg.setString(QStringLiteral("fontColor"), QStringLiteral("#FFCC00"));
    });
    // The medals and the font colour are announced by one signal together, not by one each.
    QCOMPARE(changed.size(), 1);
    // The push carries the medals it refreshes.
    QCOMPARE(user->getMedalInfo().medals.size(), 1);
    QCOMPARE(user->getMedalInfo().medals.first().id, QStringLiteral("7"));
    QCOMPARE(user->getMedalInfo().medals.first().type, 4);
    QCOMPARE(user->getMedalInfo().fontColor, QStringLiteral("#FFCC00"));
    // An empty user id finds no record; the push is logged and changes nothing.
    send(QStringLiteral("ActivityResult.ActivityInTimeBroadcat"),
         [](VProtoBufMessage& msg) { msg.setString(QStringLiteral("userId"), QString()); });
    QVERIFY2(log.takeLines().contains(QStringLiteral("处理活动通知：用户信息不存在! \"\"")), qPrintable(log.joined()));
    // Without the field the id reads empty: the same line.
    send(QStringLiteral("ActivityResult.ActivityInTimeBroadcat"));
    QVERIFY2(log.takeLines().contains(QStringLiteral("处理活动通知：用户信息不存在! \"\"")), qPrintable(log.joined()));
}

// The macro supplies the program's entry point for this class, and the moc output has to follow
// because the classes are declared in a source file.
CV_TEST_MAIN(TestNoticePushes)
#include "tst_noticepushes.moc"
