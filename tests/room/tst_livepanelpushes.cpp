/*
 * Feeds protobuf pushes to a VLivePanel through the signals of VLiveMgr and VWsComm and counts the
 * handlers that run. Before each test init() loads the key file, because a panel looks up the keys
 * of its pushes while it is constructed. A push travels as a key with a message, and
 * handledPushes() tells how often one reached a handler. Live manager signals are heard from
 * construction on, websocket signals only between connectRoomPushes() and disconnectRoomPushes().
 * Websocket deliveries are queued, so the tests let the event loop run before they read the
 * counter.
 */
#include "CvLogCapture.h"
#include "PanelTestScope.h"
#include "RoomPushNames.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "VWsComm.h"
#include "WebEngineTestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// A name without a usable value gives 0, which the tests take as having no key.
int keyOf(const QString& pushName)
{
    return VProtoKeyMgr::getInstance()->value(pushName).toInt();
}

// Gives null after a warning when the type name has no schema, so callers that set fields rely on
// the name being known.
VProtoMsgPtr pushOf(const QString& pushName)
{
    const VProtoMsgPtr message = VProtoBufMessage::createByTypeName(pushName);
    if (!message)
        qWarning() << "no schema for" << pushName;
    return message;
}

} // namespace

class TstLivePanelPushes : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void everyNameReachesItsHandler();
    void droppedWithoutATrace();
    void websocketOnlyWhileTheRoomIsOpen();
    void forwardedMessageHandledEachTime();
    void onlineCountOfTheConfiguredRoom();
    void namesWithoutKeyShareKeyZero();

private:
    void loadKeys(const QString& path);

    PanelTestScope m_scope;
};

void TstLivePanelPushes::init()
{
    QVERIFY(m_scope.enter());
    // Loading again for each test also replaces the two-entry registry that
    // namesWithoutKeyShareKeyZero() leaves behind.
    loadKeys(qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/ProtoKey.json"));
}

void TstLivePanelPushes::cleanup()
{
    m_scope.leave();
}

void TstLivePanelPushes::loadKeys(const QString& path)
{
    // A failed check returns from this helper only. In init() it is the last step, so the test
    // function is then not run; a test that calls it directly would carry on.
    QVERIFY2(VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(path), qPrintable(path));
}

// Each name holds a key of its own and its push runs its handler once.
void TstLivePanelPushes::everyNameReachesItsHandler()
{
    VLivePanel panel;
    VLiveMgr* live = VLiveMgr::getInstance();
    QSet<int> keys;
    for (const char* name : kRoomPushes) {
        const QString pushName = QString::fromLatin1(name);
        const int key = keyOf(pushName);
        QVERIFY2(key != 0, name);
        keys.insert(key);
        const VProtoMsgPtr message = pushOf(pushName);
        QVERIFY(message);
        QCOMPARE(panel.registeredPush(key), pushName);
        // One panel serves all names, so the count is compared with its value just before the
        // push. Both a missed and a doubled delivery break the + 1.
        const int handled = panel.handledPushes();
        // Created anew for each name, so the log holds the output of this one push.
        CvLogCapture log;
        emit live->sigTranRecvBroadCast(key, message);
        QCoreApplication::processEvents();
        QCOMPARE(panel.handledPushes(), handled + 1);
        // A handler does not write its own name.
        static const QRegularExpression nameLine(QStringLiteral("^VLivePanel::on\\w+$"),
                                                 QRegularExpression::MultilineOption);
        QVERIFY2(!log.joined().contains(nameLine), qPrintable(log.joined()));
    }
    // A set drops duplicates: two names with the same key would leave it one short.
    QCOMPARE(keys.size(), kRoomPushCount);
}

void TstLivePanelPushes::droppedWithoutATrace()
{
    VLivePanel panel;
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString known = QStringLiteral("LiveResult.FightRankInfo");
    // A push of the live manager only, a key no push has, and a null message.
    const QString other = QStringLiteral("MessageResult.ChatMsgBroadcast");
    CvLogCapture log;
    emit live->sigTranRecvBroadCast(keyOf(other), pushOf(other));
    // The message is a valid one; only its key is unknown to the panel.
    emit live->sigTranRecvBroadCast(987654, pushOf(known));
    emit live->sigTranRecvBroadCast(keyOf(known), VProtoMsgPtr());
    // The null message is also tried on the second live manager signal that the panel listens to.
    emit live->sigLivePkBonusResult(keyOf(known), VProtoMsgPtr());
    QCoreApplication::processEvents();
    QVERIFY2(!log.joined().contains(QStringLiteral("VLivePanel")), qPrintable(log.joined()));
}

// The websocket brings the room's pushes only while connected; a push already
// queued when the room is left is still handled.
void TstLivePanelPushes::websocketOnlyWhileTheRoomIsOpen()
{
    VLivePanel panel;
    VWsComm* ws = VWsComm::getInstance();
    const QString pushName = QStringLiteral("LiveResult.FightRankInfo");
    const int key = keyOf(pushName);
    // The panel exists but has not connected to the websocket yet, so this push must go nowhere.
    emit ws->sigRecvBroadCast(key, pushOf(pushName));
    QCoreApplication::processEvents();
    QCOMPARE(panel.handledPushes(), 0);

    panel.connectRoomPushes();
    // The second call must not add a second connection, or the single push below would be handled
    // twice.
    panel.connectRoomPushes();
    QVERIFY(panel.roomPushesConnected());
    emit ws->sigRecvBroadCast(key, pushOf(pushName));
    QCOMPARE(panel.handledPushes(), 0); // queued
    QTRY_COMPARE(panel.handledPushes(), 1);

    emit ws->sigRecvBroadCast(key, pushOf(pushName));
    // The push emitted just before is still in the event queue. Qt delivers a queued call even
    // when its connection has been cut since, so the count goes from 1 to 2.
    panel.disconnectRoomPushes();
    QVERIFY(!panel.roomPushesConnected());
    panel.connectRoomPushes(); // the next room
    QTRY_COMPARE(panel.handledPushes(), 2);
    emit ws->sigRecvBroadCast(key, pushOf(pushName));
    QTRY_COMPARE(panel.handledPushes(), 3);

    panel.disconnectRoomPushes();
    emit ws->sigRecvBroadCast(key, pushOf(pushName));
    // Gives a wrongly kept connection the chance to deliver before the count is read.
    QCoreApplication::processEvents();
    QCOMPARE(panel.handledPushes(), 3);
}

// The live manager forwards a message the websocket also brings: each
// delivery runs the handler. A prop message from the websocket comes twice
// (itself and the live manager's forward), and once more for each further
// forward of the same message.
void TstLivePanelPushes::forwardedMessageHandledEachTime()
{
    VLivePanel panel;
    panel.connectRoomPushes();
    VWsComm* ws = VWsComm::getInstance();
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString pushName = QStringLiteral("LiveResult.PkPropMessageBroadcast");
    const int key = keyOf(pushName);
    QSignalSpy forwarded(live, &VLiveMgr::sigLivePkBonusResult);
    const VProtoMsgPtr message = pushOf(pushName);
    emit ws->sigRecvBroadCast(key, message);
    // One emit counts 2: the websocket's own delivery and the one forwarded through
    // sigLivePkBonusResult.
    QTRY_COMPARE(panel.handledPushes(), 2);
    QCOMPARE(forwarded.size(), 1);
    // The forward carries the same message object, not a copy.
    QCOMPARE(forwarded.first().at(1).value<VProtoMsgPtr>(), message);
    emit live->sigLivePkBonusResult(key, message);
    emit live->sigTranRecvBroadCast(key, message);
    // Two further emits on two signals add one each: 2 + 2 = 4. The check is repeated after
    // another event loop turn to catch a late fifth.
    QTRY_COMPARE(panel.handledPushes(), 4);
    QCoreApplication::processEvents();
    QCOMPARE(panel.handledPushes(), 4);
}

void TstLivePanelPushes::onlineCountOfTheConfiguredRoom()
{
    VLivePanel panel;
    panel.connectRoomPushes();
    // Set after the panel has connected, so the handler has to read the room id when a push
    // arrives, not earlier.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("20001"));
    const QSharedPointer<vRoomInfo> room = vRoomInfoManager::getInstance()->getRoomInfo(QStringLiteral("20001"));
    QSignalSpy updated(room.data(), &vRoomInfo::sigRoomDataUpdate);
    VWsComm* ws = VWsComm::getInstance();
    const QString enter = QStringLiteral("RoomResult.EnterRoomBroadcast");
    const QString leave = QStringLiteral("RoomResult.LeaveRoomBroadcast");
    const struct
    {
        QString name;
        int onlineNum;
        // Running total of update signals. The second entry repeats 5 and leaves it at 1, since an
        // unchanged count signals nothing; 4 and 0 then raise it to 2 and 3.
        int updates;
    } steps[] = { { enter, 5, 1 }, { enter, 5, 1 }, { leave, 4, 2 }, { leave, 0, 3 } };
    for (const auto& step : steps) {
        const VProtoMsgPtr message = pushOf(step.name);
        message->setInt32(QStringLiteral("onlineNum"), step.onlineNum);
        // An entry without its user changes nothing.
        message->setString(QStringLiteral("userId"), QStringLiteral("10010"));
        emit ws->sigRecvBroadCast(keyOf(step.name), message);
        QTRY_COMPARE(room->getOnlineCount(), step.onlineNum);
        // The count may already be right at the first look, as in the repeated step, so pending
        // events are delivered before the signals are counted.
        QCoreApplication::processEvents();
        QCOMPARE(updated.count(), step.updates);
    }
    // The count of a room not cached yet makes its record, as on a first entry.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("20002"));
    const VProtoMsgPtr message = pushOf(enter);
    message->setInt32(QStringLiteral("onlineNum"), 9);
    message->setString(QStringLiteral("userId"), QStringLiteral("10010"));
    emit ws->sigRecvBroadCast(keyOf(enter), message);
    // findRoomInfo() gives nothing until the push has made the record, whereas getRoomInfo() above
    // was used to obtain one in advance.
    QTRY_VERIFY(vRoomInfoManager::getInstance()->findRoomInfo(QStringLiteral("20002")));
    QCOMPARE(vRoomInfoManager::getInstance()->findRoomInfo(QStringLiteral("20002"))->getOnlineCount(), 9);
    // The first room keeps the 0 of its last step: only the configured room is changed.
    QCOMPARE(room->getOnlineCount(), 0);
}

// Names the key registry lacks share key 0 with a warning each; the last of
// them holds it.
void TstLivePanelPushes::namesWithoutKeyShareKeyZero()
{
    QFile keys(QStringLiteral("ProtoKey.json"));
    QVERIFY(keys.open(QIODevice::WriteOnly));
    keys.write(R"({"RoomResult.LeaveRoomBroadcast": 1200, "LiveResult.FightRankInfo": 1300})");
    // Closing flushes the buffered text, which has to be on disk before the file is loaded.
    keys.close();
    loadKeys(keys.fileName());
    // Has to start before the panel is constructed, because that is when the warnings are written.
    CvLogCapture log;
    VLivePanel panel;
    // Two names have keys in this file, so with 10 pushes there would be 8 warnings.
    QCOMPARE(log.joined().count(QStringLiteral("VLivePanel: push without key")), kRoomPushCount - 2);
    VLiveMgr* live = VLiveMgr::getInstance();
    const QString last = QStringLiteral("BroadcastResult.TrueLoveFreezeFrameBroadcast");
    QCOMPARE(panel.registeredPush(0), last);
    QCOMPARE(panel.registeredPush(1300), QStringLiteral("LiveResult.FightRankInfo"));
    QCOMPARE(panel.registeredPush(1200), QStringLiteral("RoomResult.LeaveRoomBroadcast"));
    // Key 0 works like any other here: the push runs the handler of the name registered last,
    // which with key 1300 makes two.
    emit live->sigTranRecvBroadCast(0, pushOf(last));
    emit live->sigTranRecvBroadCast(1300, pushOf(QStringLiteral("LiveResult.FightRankInfo")));
    QTRY_COMPARE(panel.handledPushes(), 2);
}

CV_WEBENGINE_TEST_MAIN(TstLivePanelPushes)
#include "tst_livepanelpushes.moc"
