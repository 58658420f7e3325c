/*
 * Checks the way of a push from its name to its handler in the live manager. The table of names
 * feeds three tests through addPushRows(): the name must have a message type, a key in the key
 * file and a registered handler that the websocket's signal reaches. The other tests cover what
 * must not break the dispatch: an unknown key, key zero, a null message and a handler that throws.
 * Since the signal is handled later from the event loop, the tests send a second push with a key
 * nobody handles and wait for its log line as the mark that the first was dealt with. The keys are
 * loaded again before each test or row, and the instances are reset after it.
 */
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "LiveTestSupport.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VWsComm.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace {
struct PushRow
{
    const char* name;
    const char* handler;
};

// Every push the live manager handles, with the handler it reaches.
const PushRow kPushes[] = {
    { "RoomResult.EnterRoomBroadcast", "handleEnterRoomBroadcast" },
    { "RoomResult.LeaveRoomBroadcast", "handleLeaveRoomBroadcast" },
    { "RoomResult.RoomActionBroadcast", "handleRoomActionBroadcast" },
    { "LiveResult.LiveRoomSendGiftsBroadcast", "handleLiveRoomSendGiftsBroadcast" },
    { "LiveResult.LiveRoomManagerMicBroadcast", "handleLiveRoomManagerMicBroadcast" },
    { "LiveResult.LiveRoomControlMicBroadcast", "handleLiveRoomControlMicBroadcast" },
    { "LiveResult.UpdateRoomModeBroadcast", "handleUpdateRoomModeBroadcast" },
    { "MessageResult.ChatMsgBroadcast", "handleChatMsgBroadcast" },
    { "UserResult.UserServiceBroadcast", "handleUserServiceBroadcast" },
    { "UserResult.ChangeUserFriendStatus", "handleChangeUserFriendStatus" },
    { "BroadcastResult.OfficialBroadcast", "handleOfficialBroadcast" },
    { "UserResult.UserOnlineOrNot", "handleUserOnlineOrNot" },
    { "PetResult.FriendInfo", "handleFriendInfo" },
    { "RoomResult.HandleRoomReportBroadcast", "handleRoomReportBroadcast" },
    { "ActivityResult.ActivityInTimeBroadcat", "handleActivityInTimeBroadcast" },
    { "BroadcastResult.CommonBroadCast", "handleCommonBroadCast" },
    { "BroadcastResult.CPMData", "handleCPMData" },
    { "UserResult.UpdateAttributes", "handleUpdateAttributes" },
    { "MessageResult.ShowMessageBroadcast", "handleShowMessageBroadcast" },
    { "LiveResult.AnchorFightInfo", "handleAnchorFightInfo" },
    { "CommonResult.UploadLogBroadcast", "handleUploadLogBroadcast" },
    { "MessageResult.NewMessageBroadcast", "handleNewMessageBroadcast" },
    { "BroadcastResult.ToastBroadcast", "handleToastBroadcast" },
    { "RoomResult.MemberInfo", "handleMemberInfo" },
    { "RoomResult.AmendRoomOnlinesBroadcast", "handleAmendRoomOnlinesBroadcast" },
    { "ActivityResult.PopupBox", "handlePopupBox" },
    { "ActivityResult.PopupBoxs", "handlePopupBoxs" },
    { "BroadcastResult.PopupBoxBroadcast", "handlePopupBoxBroadcast" },
    { "MessageResult.ShowDialoagOrToastBroadcast", "handleShowDialogOrToastBroadcast" },
    { "UserResult.UserCommonInfoBroadcast", "handleUserCommonInfoBroadcast" },
    { "BroadcastResult.FirstRechargeBroadcast", "handleFirstRechargeBroadcast" },
    { "BroadcastResult.ShowConfirmWindowsBroadcast", "handleShowConfirmWindowsBroadcast" },
    { "BroadcastResult.UpdateCheckSimplePassword", "handleUpdateCheckSimplePassword" },
    { "UserResult.PlatHonorVipBroadcast", "handlePlatHonorVipBroadcast" },
    { "InteractiveResult.IntimateBroadcast", "handleIntimateBroadcast" },
    { "LiveResult.IsExistGuardBroadcast", "handleIsExistGuardBroadcast" },
    { "BroadcastResult.getWarriorCloakPropBroadcast", "handleGetWarriorCloakPropBroadcast" },
    { "BroadcastResult.LevelMedalChangeBroadcast", "handleLevelMedalChangeBroadcast" },
    { "BroadcastResult.UserExceptionStatusBroadcast", "handleUserExceptionStatusBroadcast" },
    { "LiveResult.PkPropMessageBroadcast", "handlePkPropMessageBroadcast" },
    { "BroadcastResult.AnchorUpgradeBroadcast", "handleAnchorUpgradeBroadcast" },
    { "BroadcastResult.BroGroupUpdateDataBroadCast", "handleBroGroupUpdateDataBroadCast" },
    { "BroadcastResult.consumeTipsBroadCast", "handleConsumeTipsBroadCast" },
    { "BrotherGroupResult.summerBroBroadcast", "handleSummerBroBroadcast" },
    { "BrotherGroupResult.broGroupArrivalBroadcast", "handleBroGroupArrivalBroadcast" },
    { "ActivityResult.ActivityHoldingTimeNotifyBroadcast", "handleActivityHoldingTimeNotifyBroadcast" },
    { "BroadcastResult.SafeModeNoticeBroadcast", "handleSafeModeNoticeBroadcast" },
    { "BrotherGroupResult.updateBroGroupBroadcast", "handleUpdateBroGroupBroadcast" },
    { "NobleResult.GodNobleNotifyBroadcast", "godPopupHandle" },
    { "BroadcastResult.PKBigShotLevelUpBroadCast", "handlePKBigShotLevelUpBroadCast" },
    { "ActivityResult.RoomBuoyInfo", "handleRoomBuoyInfo" },
    { "ActivityResult.CommonCountDownTipsBroadcast", "handleCommonCountDownTipsBroadcast" },
    { "BroadcastResult.TrueLoveAndFreezeFrameCameraBroadcast", "handleTrueLoveAndFreezeFrameCameraBroadcast" },
};
// A key no push name has.
constexpr int kNoHandlerKey = 1234;

// The text the live manager logs for a key without handler, as a part of the line, without the
// quotes the log puts around it. The positive and the negative checks both search for it, so it
// has to match the manager's wording to the letter.
QString noHandlerLine(int key)
{
    return QStringLiteral("全局广播为空 ProtoID: %1").arg(key);
}
} // namespace

class TestLivePushes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void everyNameHasItsSchema_data();
    void everyNameHasItsSchema();
    void everyNameIsInTheKeyFile_data();
    void everyNameIsInTheKeyFile();
    void everyPushReachesItsHandler_data();
    void everyPushReachesItsHandler();
    void pushIsHandledFromTheEventLoop();
    void unknownKeyIsLoggedAndDropped();
    void keyZeroAndNullMessageAreIgnored();
    void throwingHandlerDoesNotStopTheNextPush_data();
    void throwingHandlerDoesNotStopTheNextPush();

private:
    void addPushRows();
};

void TestLivePushes::init()
{
    // Runs before each row, but after the data function, so addPushRows() may use names only and
    // no keys.
    loadLivePushKeys();
}

void TestLivePushes::cleanup()
{
    VInstanceOwner::resetAll();
}

void TestLivePushes::addPushRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("handler");
    for (const PushRow& row : kPushes)
        QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.handler);
}

void TestLivePushes::everyNameHasItsSchema_data()
{
    addPushRows();
}

// The push name is the full type name of its message in proto/.
void TestLivePushes::everyNameHasItsSchema()
{
    QFETCH(QString, name);
    // Built from the name alone, so a misspelt name or a message type that was renamed shows here,
    // before the tests of the dispatch depend on it. The type name is compared too, so that a
    // message of another type does not pass.
    const VProtoMsgPtr push = makeLivePush(name);
    QVERIFY2(push && push->isValid(), qPrintable(name));
    QCOMPARE(push->typeName(), name);
}

void TestLivePushes::everyNameIsInTheKeyFile_data()
{
    addPushRows();
}

void TestLivePushes::everyNameIsInTheKeyFile()
{
    QFETCH(QString, name);
    // Reads the file in the source tree itself, so the test needs CV_SOURCE_DIR in its
    // environment. Looking the name up in the file tells a missing entry apart from a handler that
    // is missing for a known key.
    QFile file(qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/ProtoKey.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject keys = QJsonDocument::fromJson(file.readAll()).object();
    QVERIFY2(keys.contains(name), qPrintable(name));
    QVERIFY(VLiveMgr::getInstance()->hasPushHandler(livePushKey(name)));
}

void TestLivePushes::everyPushReachesItsHandler_data()
{
    addPushRows();
}

// The push arrives the way the websocket delivers it, through its signal; a
// push of a key without handler sent after it marks that it was handled.
void TestLivePushes::everyPushReachesItsHandler()
{
    QFETCH(QString, name);
    // Asked for before the signal is sent: a signal nobody is connected to yet would be lost, and
    // the wait below would run out.
    QVERIFY(VLiveMgr::getInstance());
    CvLogCapture log;
    const VProtoMsgPtr push = makeLivePush(name);
    QVERIFY(push);
    VWsComm* ws = VWsComm::getInstance();
    emit ws->sigRecvBroadCast(livePushKey(name), push);
    // Both signals are queued to the same receiver and delivered in order, so once the line of
    // this second key appears, the push before it has been dispatched.
    emit ws->sigRecvBroadCast(kNoHandlerKey, makeLivePush(name));
    QTRY_VERIFY2(log.joined().contains(noHandlerLine(kNoHandlerKey)), qPrintable(log.joined()));
    // Proves that the key found some handler. A handler may log what it likes about the bare
    // message, so only the line for a missing handler is ruled out.
    QVERIFY2(!log.joined().contains(noHandlerLine(livePushKey(name))), qPrintable(log.joined()));
}

// The websocket's signal reaches the handler from the event loop, never inside the emitting call.
void TestLivePushes::pushIsHandledFromTheEventLoop()
{
    QVERIFY(VLiveMgr::getInstance());
    CvLogCapture log;
    emit VWsComm::getInstance()->sigRecvBroadCast(kNoHandlerKey,
                                                  makeLivePush(QStringLiteral("RoomResult.EnterRoomBroadcast")));
    // No event loop has run since the signal, so a direct connection would already have written
    // the line here. The wait that follows shows that the push was only postponed, not lost.
    QVERIFY2(!log.joined().contains(noHandlerLine(kNoHandlerKey)), qPrintable(log.joined()));
    QTRY_VERIFY2(log.joined().contains(noHandlerLine(kNoHandlerKey)), qPrintable(log.joined()));
}

void TestLivePushes::unknownKeyIsLoggedAndDropped()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(!live->hasPushHandler(1234));
    const VProtoMsgPtr push = makeLivePush(QStringLiteral("RoomResult.EnterRoomBroadcast"));
    CvLogCapture log;
    // Called in the manager's own thread, so the slot runs at once and the lines can be taken
    // right after. The second call shows that the first left no entry behind that would silence
    // it.
    QMetaObject::invokeMethod(live, "sltRecvBroadCast", Q_ARG(int, 1234), Q_ARG(VProtoMsgPtr, push));
    QMetaObject::invokeMethod(live, "sltRecvBroadCast", Q_ARG(int, 1234), Q_ARG(VProtoMsgPtr, push));
    const QStringList lines = log.takeLines();
    // The inner quotes are part of the line, as the debug stream prints a string in quotes.
    QCOMPARE(lines.count(QStringLiteral("\"全局广播为空 ProtoID: 1234\"")), 2);
    QCOMPARE(lines.size(), 2);
    QVERIFY(!live->hasPushHandler(1234));
}

void TestLivePushes::keyZeroAndNullMessageAreIgnored()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString name = QStringLiteral("RoomResult.EnterRoomBroadcast");
    const int key = livePushKey(name);
    const VProtoMsgPtr push = makeLivePush(name);
    CvLogCapture log;
    // Two separate guards: first key 0 with a proper message, then a known key with no message.
    // Neither may write even the line for a missing handler, so the log has to stay empty.
    QMetaObject::invokeMethod(live, "sltRecvBroadCast", Q_ARG(int, 0), Q_ARG(VProtoMsgPtr, push));
    QMetaObject::invokeMethod(live, "sltRecvBroadCast", Q_ARG(int, key), Q_ARG(VProtoMsgPtr, VProtoMsgPtr()));
    QCOMPARE(log.count(), 0);
}

void TestLivePushes::throwingHandlerDoesNotStopTheNextPush_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("KxPromiseError") << 0;
    QTest::newRow("std::exception") << 1;
    QTest::newRow("other value") << 2;
}

void TestLivePushes::throwingHandlerDoesNotStopTheNextPush()
{
    QFETCH(int, kind);
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString bad = QStringLiteral("RoomResult.EnterRoomBroadcast");
    // Registers under a name that has a handler already; the new one has to be the one that runs,
    // otherwise no failure would be logged.
    live->registerBroadcastHandler(bad, [kind](VLiveMgr*, int, VProtoMsgPtr) {
        if (kind == 0)
            throw KxPromiseError(QStringLiteral("missing field"), 7);
        if (kind == 1)
            throw std::runtime_error("missing field");
        // An int has no base class, so only a catch for everything takes it. The rows before it
        // throw the promise library's error and a standard exception.
        throw 42;
    });
    CvLogCapture log;
    VWsComm* ws = VWsComm::getInstance();
    const QString next = QStringLiteral("RoomResult.LeaveRoomBroadcast");
    QVERIFY(!live->hasPushHandler(kNoHandlerKey));
    emit ws->sigRecvBroadCast(livePushKey(bad), makeLivePush(bad));
    emit ws->sigRecvBroadCast(kNoHandlerKey, makeLivePush(next));
    // An exception that left the slot would pass through the event loop and end the test program,
    // so the second push's line also shows that the loop goes on.
    QTRY_VERIFY2(log.joined().contains(noHandlerLine(kNoHandlerKey)), qPrintable(log.joined()));
    QVERIFY(log.joined().contains(QStringLiteral("handler failed")));
}

CV_TEST_MAIN(TestLivePushes)
#include "tst_livepushes.moc"
