/*
 * Checks how the live manager reloads a room's mic list and asks whether a room's mic is open,
 * with a VDevServer on the other end of each request. A test installs a handler for a command,
 * calls the manager, waits for a signal, a log line or a settled promise, and then compares the
 * manager's state. The server and the singletons are made anew around each test, so a test has to
 * install its handlers before it sends anything. Where a reply must cause nothing, the log lines
 * are compared as a whole list.
 */
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LiveRoomTestSupport.h"
#include "MicListEntry.h"
#include "PromiseOutcome.h"
#include "VCommFrame.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantList>

#include <algorithm>
#include <memory>

// The mic list reload and its reply, and the open-mic state.
namespace {
const QString kMicCommand = QStringLiteral("LiveRoomCmd.getLiveRoomMicList");
const QString kOpenMicCommand = QStringLiteral("LiveRoomCmd.getLiveRoomIsOpenMic");
const QString kMicRoom = QStringLiteral("LP10002");

// The time is derived from the status so that a test can predict it: status 2 gives 60, status 0
// gives 0.
QVariantMap micUser(const QString& userId, int status, int micType)
{
    return { { QStringLiteral("userId"), userId },
             { QStringLiteral("status"), status },
             { QStringLiteral("micType"), micType },
             { QStringLiteral("micTime"), 30 * status } };
}

// The captured lines of the live manager, without the transport's and the server's.
QStringList liveLines(CvLogCapture& log)
{
    QStringList lines = log.takeLines();
    // remove_if only moves the kept lines to the front and keeps their order; erase then cuts off
    // what is left at the end.
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString& line) {
                                   return line.startsWith(QLatin1String("KxServerComm"))
                                       || line.startsWith(QLatin1String("devserver"));
                               }),
                lines.end());
    return lines;
}

QStringList idsOf(const QVector<MicListEntry>& list)
{
    QStringList ids;
    for (const MicListEntry& entry : list)
        ids.append(entry.userId);
    return ids;
}
} // namespace

class TestMicList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onMicEntriesFirstInReverse();
    void videoLayout_data();
    void videoLayout();
    void missingFieldsGetDefaults();
    void failedReloadKeepsTheList_data();
    void failedReloadKeepsTheList();
    void playbackSendsNothing();
    void replyForARoomLeftIsDropped();
    void openMic_data();
    void openMic();

private:
    VLiveMgr* live();
    void answerMicList(const QVariantList& list);
    void reloadAndWait();
    std::unique_ptr<VDevServer> m_server;
};

void TestMicList::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // No test here logs in, so both commands have to be answered without a session.
    m_server->setSessionRequired(kMicCommand, false);
    m_server->setSessionRequired(kOpenMicCommand, false);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
}

void TestMicList::cleanup()
{
    // The server goes first, while the singletons that talked to it still exist; the reset then
    // gives the next test new ones.
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Each call sets the current room back to kMicRoom. A test that moves to another room must keep
// the returned pointer and not call this again.
VLiveMgr* TestMicList::live()
{
    VLiveMgr* mgr = VLiveMgr::getInstance();
    mgr->currentRoomId = kMicRoom;
    return mgr;
}

void TestMicList::answerMicList(const QVariantList& list)
{
    // The handler runs after this method has returned, so it holds its own copy of the list.
    m_server->setHandler(kMicCommand, [list](const VDevRequest& request) {
        return replyOf(request, { { QStringLiteral("list"), list } });
    });
}

void TestMicList::reloadAndWait()
{
    // The spy is connected before the request goes out. wait() counts only signals that arrive
    // while it runs, so the reply has to come through the event loop. A failed check here leaves
    // this helper only, and the calling test goes on.
    QSignalSpy updated(live(), &VLiveMgr::sigMicListUpdated);
    live()->updateLiveRoomMicList();
    QVERIFY(updated.wait(5000));
}

// u1 (1), u2 (on mic, audio), u3 (on mic, video), u4 (0) gives u3, u2, u1, u4.
void TestMicList::onMicEntriesFirstInReverse()
{
    QVariantMap third = micUser(QStringLiteral("u3"), 2, 2);
    // Only this entry carries a stamp id, which must end up with the head stamp manager and not
    // just in the list.
    third.insert(QStringLiteral("headStampId"), QStringLiteral("h3"));
    answerMicList({ micUser(QStringLiteral("u1"), 1, 1), micUser(QStringLiteral("u2"), 2, 1), third,
                    micUser(QStringLiteral("u4"), 0, 1) });
    VLiveMgr* mgr = live();
    QSignalSpy shown(mgr, &VLiveMgr::sigShowConnectMicVideo);
    QSignalSpy hidden(mgr, &VLiveMgr::sigHideConnectMicVideo);
    reloadAndWait();
    // The order is the one reached by putting each on-mic entry in front as it is read: u1, then
    // u2 u1, then u3 u2 u1, with u4 added at the end.
    QCOMPARE(idsOf(mgr->getMicUserIds()), (QStringList { "u3", "u2", "u1", "u4" }));
    QCOMPARE(mgr->getMicUserIds().at(0).micType, 2);
    QCOMPARE(mgr->getMicUserIds().at(0).micTime, 60);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(hidden.count(), 0);
    QVERIFY(mgr->connectMicVideo);
    QCOMPARE(VHeadStampDataMgr::getInstance()->getUserStampId(QStringLiteral("u3")), QStringLiteral("h3"));
    QCOMPARE(m_server->requests(kMicCommand).last().message->stringValue(QStringLiteral("roomId")), kMicRoom);
}

void TestMicList::videoLayout_data()
{
    QTest::addColumn<QVariantList>("list");
    QTest::addColumn<bool>("video");
    // One entry is on the mic and the other has video, but neither is both, so the layout stays
    // without video.
    QTest::newRow("audio on mic") << QVariantList { micUser("a", 2, 1), micUser("b", 1, 2) } << false;
    QTest::newRow("empty") << QVariantList {} << false;
    QTest::newRow("video queued only") << QVariantList { micUser("c", 1, 2) } << false;
    // A micType of 0 counts as video too; of the types used here only 1 is audio.
    QTest::newRow("video on mic") << QVariantList { micUser("d", 2, 0) } << true;
}

// Exactly one of show and hide comes before every update.
void TestMicList::videoLayout()
{
    QFETCH(QVariantList, list);
    QFETCH(bool, video);
    answerMicList(list);
    VLiveMgr* mgr = live();
    // Starting from the opposite value proves that the reload writes the flag, even where the
    // result is false.
    mgr->connectMicVideo = !video;
    QSignalSpy shown(mgr, &VLiveMgr::sigShowConnectMicVideo);
    QSignalSpy hidden(mgr, &VLiveMgr::sigHideConnectMicVideo);
    reloadAndWait();
    QCOMPARE(shown.count(), video ? 1 : 0);
    QCOMPARE(hidden.count(), video ? 0 : 1);
    QCOMPARE(mgr->connectMicVideo, video);
    QCOMPARE(mgr->getMicUserIds().size(), list.size());
}

void TestMicList::missingFieldsGetDefaults()
{
    // An absent isWarriorCloak reads as true, unlike the other flag. The second entry therefore
    // sends an explicit false, to show that the field is read at all.
    answerMicList({ QVariantMap { { QStringLiteral("anchorForbidMic"), true } },
                    QVariantMap { { QStringLiteral("userId"), QStringLiteral("x") },
                                  { QStringLiteral("isWarriorCloak"), false } } });
    reloadAndWait();
    const QVector<MicListEntry>& list = live()->getMicUserIds();
    QCOMPARE(list.size(), 2);
    MicListEntry first;
    first.anchorForbidMic = true;
    QCOMPARE(list.at(0), first);
    QVERIFY(list.at(0).isWarriorCloak);
    QCOMPARE(list.at(1).userId, QStringLiteral("x"));
    QVERIFY(!list.at(1).isWarriorCloak);
}

void TestMicList::failedReloadKeepsTheList_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("logText");
    // One line each: the text, or the debug line with the text and the code.
    QTest::newRow("code 1 without message") << 1 << QStringLiteral("ProtoMessage is null, state = 1");
    QTest::newRow("refused") << 1203 << QStringLiteral("麦序列表刷新失败 不行 1203");
}

void TestMicList::failedReloadKeepsTheList()
{
    QFETCH(int, code);
    QFETCH(QString, logText);
    // A good reload comes first, so that there is a list which the failed one could destroy.
    answerMicList({ micUser(QStringLiteral("kept"), 2, 1) });
    reloadAndWait();
    if (code == 1)
        answerWithoutMessage(*m_server, kMicCommand);
    else
        m_server->setHandler(kMicCommand,
                             [code](const VDevRequest&) { return refusalOf(code, QStringLiteral("不行")); });
    // Capturing starts after the good reload, whose success line would otherwise be among the
    // compared lines.
    CvLogCapture log;
    QSignalSpy updated(live(), &VLiveMgr::sigMicListUpdated);
    live()->updateLiveRoomMicList();
    // A failed reload emits no update signal, so the log line is the only sign that the reply has
    // been handled.
    QTRY_VERIFY(log.joined().contains(logText));
    QCOMPARE(liveLines(log), QStringList { logText });
    QCOMPARE(updated.count(), 0);
    QCOMPARE(idsOf(live()->getMicUserIds()), QStringList { "kept" });
}

// A playback room asks for no mic list, also while its room data is being
// loaded: the reload sent after it is the only request.
void TestMicList::playbackSendsNothing()
{
    answerMicList({});
    VLiveMgr* mgr = live();
    // Nothing can be awaited for a request that is not sent. The later reload is awaited instead,
    // and a request from the playback call would raise the final count to 2.
    mgr->playback = true;
    mgr->updateLiveRoomMicList();
    mgr->playback = false;
    mgr->pendingRoomId = kMicRoom;
    reloadAndWait();
    QCOMPARE(m_server->requests(kMicCommand).size(), 1);
}

// A reply for a room the user has moved on from is dropped, silently; the
// next room's reply, answered after it, is the list.
void TestMicList::replyForARoomLeftIsDropped()
{
    // The handler returns the requested room id as the user id, so the list itself tells which of
    // the two requests it came from.
    m_server->setHandler(kMicCommand, [](const VDevRequest& request) {
        const QString roomId = request.message->stringValue(QStringLiteral("roomId"));
        return replyOf(request, { { QStringLiteral("list"), QVariantList { micUser(roomId, 2, 2) } } });
    });
    VLiveMgr* mgr = live();
    QSignalSpy updated(mgr, &VLiveMgr::sigMicListUpdated);
    CvLogCapture log;
    mgr->updateLiveRoomMicList();
    const QString next = QStringLiteral("LP20002");
    // The room changes before the event loop runs again, so the first reply finds the manager in
    // another room.
    mgr->currentRoomId = next;
    mgr->updateLiveRoomMicList();
    QVERIFY(updated.wait(5000));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(idsOf(mgr->getMicUserIds()), QStringList { next });
    QCOMPARE(liveLines(log), QStringList { QStringLiteral("麦序列表刷新成功") });
}

void TestMicList::openMic_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("withMessage");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("open") << 1 << true << false << 0 << QString();
    QTest::newRow("no message") << 1 << false << true << 0 << QStringLiteral("ProtoMessage is null, state = 1");
    QTest::newRow("refused") << 1201 << false << true << 1201 << QStringLiteral("房间不存在");
}

void TestMicList::openMic()
{
    QFETCH(int, code);
    QFETCH(bool, withMessage);
    QFETCH(bool, rejected);
    QFETCH(int, errorCode);
    QFETCH(QString, errorText);
    if (code == 1 && !withMessage)
        answerWithoutMessage(*m_server, kOpenMicCommand);
    m_server->setHandler(kOpenMicCommand, [code](const VDevRequest& request) {
        if (code == 1)
            return replyOf(request, { { QStringLiteral("flag"), true } });
        return refusalOf(code, QStringLiteral("房间不存在"));
    });
    const auto outcome = trackPromise(live()->getLiveRoomIsOpenMic(kMicRoom));
    QTRY_VERIFY(outcome->settled);
    QCOMPARE(outcome->rejected, rejected);
    // The expected value is true for the open room and false for both rejected rows.
    QCOMPARE(outcome->value, !rejected);
    QCOMPARE(outcome->errorCode, errorCode);
    QCOMPARE(outcome->errorText, errorText);
}

// The class is declared in a source file, so its moc output has to be included below for the
// signals and slots to link.
CV_TEST_MAIN(TestMicList)
#include "tst_miclist.moc"
