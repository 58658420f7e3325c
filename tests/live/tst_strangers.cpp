/*
 * Drives the live manager's stranger list against an in-process command server and checks which
 * user ids were requested, what the list model holds and which log lines appeared. Each test
 * starts with a server and session from init(), and cleanup() takes them down again. Some tests
 * call startIm(), where the conversation list arriving after login sets off the update; others
 * call getUserOptList() directly and track its promise. Handlers, contacts and flags have to be
 * set before that trigger. The managers are singletons, so the tests work on shared objects rather
 * than on instances of their own.
 */
#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "LiveRoomTestSupport.h"
#include "PromiseOutcome.h"
#include "VDevAccounts.h"
#include "VDevImServer.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kUserList = QStringLiteral("MyCmd.getUserOptList");
constexpr int kWaitMs = 10000;

QStringList partnerIds(int count)
{
    // Ids count up from 30001, so a count of 65 gives "30001" to "30065".
    QStringList ids;
    for (int i = 0; i < count; ++i)
        ids << QString::number(30001 + i);
    return ids;
}

// Answers with one entry per asked id.
VDevReply echoUsers(const VDevRequest& request)
{
    // Every asked id comes back as a user, so row counts depend on the ids sent and not on the
    // accounts the server holds.
    QVariantList list;
    for (const QString& id : request.message->getRepeatedString(QStringLiteral("userIds")))
        list << QVariantMap { { "userId", id }, { "nickName", QStringLiteral("用户") + id } };
    return replyOf(request, { { QStringLiteral("list"), list } });
}
} // namespace

// The stranger list of the live manager against the in-process server.
class TstStrangers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void chunks();
    void systemAccounts();
    void friendLoadRunning_data();
    void friendLoadRunning();
    void contactMeanwhile_data();
    void contactMeanwhile();
    void sortSignal_data();
    void sortSignal();
    void refusedChunk();
    void replyWithoutMessage();

private:
    VLiveMgr* liveMgr();
    // The partners write to the viewer, then the viewer's IM logs in (which
    // announces the conversation list).
    bool startIm(const QStringList& partners);
    QStringList askedIds() const;

    // Lives as long as the test object, so all tests share the IM cache folder inside it.
    QTemporaryDir m_dir;
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TstStrangers::initTestCase()
{
    initComlane();
    QVERIFY(m_dir.isValid());
}

void TstStrangers::init()
{
    // Handlers and recorded requests belong to the server, so a new one per test row keeps them
    // apart.
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    config()->setConfig(QStringLiteral("userId"), kViewer);
    // The address is known only once the server runs, and it must be in the config before
    // startIm() logs in.
    config()->setConfig(QStringLiteral("IMServer"), m_server->wsBase() + QStringLiteral("/im"));
}

void TstStrangers::cleanup()
{
    // The tester goes first, so model changes during logout are no longer checked. The IM logs out
    // while its server is still up.
    m_tester.reset();
    VImMgr::getInstance().logoutIM(true);
    stopCommandServer(m_server);
}

VLiveMgr* TstStrangers::liveMgr()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->setNoticeHook([](const QString&, const QString&) {});
    // Created once per test, since cleanup() drops it; further calls reuse it. In QtTest mode a
    // breach of the item model rules is reported as a test failure.
    if (!m_tester)
        m_tester = std::make_unique<QAbstractItemModelTester>(live->getStrangerListModel(),
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
    return live;
}

bool TstStrangers::startIm(const QStringList& partners)
{
    for (const QString& id : partners) {
        const QJsonObject text { { "elem_type", 0 }, { "text_elem_content", QStringLiteral("hi") } };
        if (!m_server->im().sendToUser(id, kViewer, QJsonArray { text }))
            return false;
    }
    const VDevAccounts::Session* session
        = m_server->accounts().session(config()->getConfig(QStringLiteral("sessionId")));
    VImMgr& im = VImMgr::getInstance();
    im.setCacheFolder(m_dir.filePath(QStringLiteral("im")));
    QSignalSpy convs(&im, &VImClient::sigUpdateConvList);
    // The null check on the session has to stay ahead of the tlsSig access; the short circuit
    // protects it.
    if (!session || !im.initIM(kViewer) || !im.loginIM(kViewer, session->tlsSig))
        return false;
    // wait() counts only a signal emitted after it starts, so the list has to arrive through the
    // event loop and not inside loginIM().
    return convs.wait(kWaitMs) && im.getConvIds(1).size() == partners.size();
}

QStringList TstStrangers::askedIds() const
{
    // Ids are joined across all recorded requests with repeats kept, which lets a test detect an
    // id asked twice.
    QStringList ids;
    for (const VDevRequest& request : m_server->requests(kUserList))
        ids += request.message->getRepeatedString(QStringLiteral("userIds"));
    return ids;
}

// 65 partners, 5 of them friends: chunks of 30, 30 and 5 ids, the friends
// dropped from theirs; a second update finds everyone known and asks nothing.
void TstStrangers::chunks()
{
    m_server->setHandler(kUserList, echoUsers);
    const QStringList partners = partnerIds(65);
    VLiveMgr* live = liveMgr();
    // Steps of 13 spread the friends over the chunks: indexes 0, 13, 26, 39 and 52, that is 30001,
    // 30014, 30027, 30040 and 30053. They must be friends before startIm() sets off the update.
    for (int i = 0; i < 5; ++i)
        live->getFriendListModel()->addUser(partners.at(i * 13));
    CvLogCapture log;
    QVERIFY(startIm(partners));
    QTRY_VERIFY(live->strangersLoaded);
    // The flag is also true when no update has begun, so the row count is awaited too: 65 partners
    // less 5 friends.
    QTRY_COMPARE(live->getStrangerListModel()->rowCount(), 60);
    const QStringList lines = log.takeLines();
    QVERIFY2(lines.contains(QStringLiteral("开始更新陌生人资料 65")), qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("陌生人列表更新完成")));

    const QList<VDevRequest> sent = m_server->requests(kUserList);
    // 60 ids need at least two requests of 30, and three chunks give at most three.
    QVERIFY(sent.size() >= 2 && sent.size() <= 3);
    for (const VDevRequest& request : sent) {
        QVERIFY(request.message->getRepeatedString(QStringLiteral("userIds")).size() <= 30);
        QCOMPARE(request.message->intValue(QStringLiteral("type")), 8224);
    }
    const QStringList asked = askedIds();
    QCOMPARE(asked.size(), 60);
    // The set is as large as the list only if no id was asked twice.
    QCOMPARE(QSet<QString>(asked.begin(), asked.end()).size(), 60);
    for (int i = 0; i < 5; ++i)
        QVERIFY(!asked.contains(partners.at(i * 13)));
    QVERIFY(vUserInfoManager::getInstance()->hasUserInfo(partners.at(1)));

    m_server->clearRequests();
    live->updateStrangerList();
    // Checked without waiting: the flag must drop inside the call, even though there is nothing to
    // ask, and rise again later from the event loop.
    QVERIFY(!live->strangersLoaded);
    QTRY_VERIFY(live->strangersLoaded);
    QVERIFY(log.takeLines().contains(QStringLiteral("陌生人列表更新完成")));
    QVERIFY(m_server->requests(kUserList).isEmpty());
}

// "10004" is never asked for and never listed.
void TstStrangers::systemAccounts()
{
    VLiveMgr* live = liveMgr();
    QVERIFY(startIm({ QStringLiteral("10004"), QStringLiteral("10003") }));
    // Waiting for "10003" proves that the update ran, which gives the absence of "10004" its
    // meaning.
    QTRY_VERIFY(live->getStrangerListModel()->contains(QStringLiteral("10003")));
    QTRY_VERIFY(live->strangersLoaded);
    QCOMPARE(askedIds(), QStringList { QStringLiteral("10003") });
    QVERIFY(!live->getStrangerListModel()->contains(QStringLiteral("10004")));

    m_server->clearRequests();
    // With every id filtered out the promise must still resolve, and without a request.
    const auto outcome = trackVoid(live->getUserOptList({ QStringLiteral("10004"), QStringLiteral("brenik_admin") }));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    QVERIFY(m_server->requests(kUserList).isEmpty());
}

void TstStrangers::friendLoadRunning_data()
{
    QTest::addColumn<bool>("closeList");
    QTest::newRow("friends loading") << false;
    QTest::newRow("close friends loading") << true;
}

// While a friend list loads, a conversation-list change does nothing.
void TstStrangers::friendLoadRunning()
{
    QFETCH(bool, closeList);
    // Lowering the flag is enough to imitate a running load; no load is started.
    VLiveMgr* live = liveMgr();
    (closeList ? live->closeFriendsLoaded : live->friendsLoaded) = false;
    CvLogCapture log;
    QVERIFY(startIm({ QStringLiteral("10003") }));
    for (const QString& line : log.takeLines())
        QVERIFY2(!line.contains(QStringLiteral("陌生人")), qPrintable(line));
    // Still true because no update began, as one would have lowered it.
    QVERIFY(live->strangersLoaded);
    QVERIFY(m_server->requests(kUserList).isEmpty());
    QCOMPARE(live->getStrangerListModel()->rowCount(), 0);
}

void TstStrangers::contactMeanwhile_data()
{
    QTest::addColumn<bool>("closeList");
    QTest::newRow("friend") << false;
    QTest::newRow("close friend") << true;
}

// A user who became a contact while the request ran is cached, not listed.
void TstStrangers::contactMeanwhile()
{
    QFETCH(bool, closeList);
    VLiveMgr* live = liveMgr();
    const QString user = QStringLiteral("10003");
    // The id is passed twice to show that it is asked once. The contact is added before
    // QTRY_VERIFY runs the event loop, so the reply finds it already there.
    const auto outcome = trackVoid(live->getUserOptList({ user, user }));
    (closeList ? live->getCloseFriendListModel() : live->getFriendListModel())->addUser(user);
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    QCOMPARE(askedIds(), QStringList { user });
    QVERIFY(vUserInfoManager::getInstance()->hasUserInfo(user));
    QVERIFY(!live->getStrangerListModel()->contains(user));
}

void TstStrangers::sortSignal_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("sorted");
    QTest::newRow("empty list") << "39999" << false;
    QTest::newRow("one user") << "10003" << true;
}

// An empty "list" resolves without the sort signal.
void TstStrangers::sortSignal()
{
    QFETCH(QString, user);
    QFETCH(bool, sorted);
    VLiveMgr* live = liveMgr();
    QSignalSpy sort(live, &VLiveMgr::sigStrangerListSort);
    const auto outcome = trackVoid(live->getUserOptList({ user }));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    // Only whether the signal came is compared, not how often.
    QCOMPARE(!sort.isEmpty(), sorted);
    QCOMPARE(live->getStrangerListModel()->rowCount(), sorted ? 1 : 0);
}

// A failed second chunk logs three lines in order, ends the update before
// the third chunk and opens the flag again.
void TstStrangers::refusedChunk()
{
    // The handler stays in the server after this function returns, so the counter is shared with
    // it rather than captured by reference.
    auto calls = std::make_shared<int>(0);
    m_server->setHandler(kUserList, [calls](const VDevRequest& request) {
        // The count rises before the comparison: call 1 is answered, call 2 is refused, and a call
        // 3 would be answered, so a wrongly sent third chunk would show in the counts below.
        return ++*calls == 2 ? refusalOf(1099, QStringLiteral("服务器忙")) : echoUsers(request);
    });
    VLiveMgr* live = liveMgr();
    CvLogCapture log;
    QVERIFY(startIm(partnerIds(65)));
    QTRY_VERIFY(live->strangersLoaded);
    QStringList failures;
    for (const QString& line : log.takeLines()) {
        if (line.contains(QStringLiteral("失败")))
            failures << line;
    }
    QCOMPARE(failures,
             QStringList(
                 { "请求陌生人信息失败===>1099 服务器忙", "陌生人分页获取失败", "更新陌生人列表失败 服务器忙 1099" }));
    QCOMPARE(m_server->requests(kUserList).size(), 2);
    // The 30 users of the first chunk stay listed after the failure.
    QCOMPARE(live->getStrangerListModel()->rowCount(), 30);
}

// Code 1 without a message rejects with the plain text.
void TstStrangers::replyWithoutMessage()
{
    answerWithoutMessage(*m_server, kUserList);
    VLiveMgr* live = liveMgr();
    CvLogCapture log;
    const auto outcome = trackVoid(live->getUserOptList({ QStringLiteral("10003") }));
    QTRY_VERIFY(outcome->settled);
    const QString text = QStringLiteral("ProtoMessage为空，status = 1!");
    // The rejection must carry bare text and not a kxError, unlike a refusal with its own code and
    // message.
    QVERIFY(outcome->rejected && !outcome->kxError);
    QCOMPARE(outcome->text, text);
    const QStringList lines = log.takeLines();
    QVERIFY2(lines.contains("请求陌生人信息失败===>" + text), qPrintable(lines.join('\n')));
}

// The moc include has to follow the class, because Q_OBJECT is used in a source file.
CV_TEST_MAIN(TstStrangers)
#include "tst_strangers.moc"
