#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "LiveRoomTestSupport.h"
#include "MemberLines.h"
#include "PromiseOutcome.h"
#include "VDevContactCommands.h"
#include "VDevGroupCommands.h"
#include "VDevPushBuilder.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
// Code 1 without a message.
VDevReply bareReply()
{
    VDevReply bare;
    bare.withoutMessage = true;
    return bare;
}

const QString kViewer = QStringLiteral("10001");
const QString kViewerPassword = QStringLiteral("demo1234");
const QString kExtraPassword = QStringLiteral("friend1234");
constexpr int kExtraUsers = 70;
constexpr int kShortRetryMs = 20;

QString extraUserId(int i)
{
    return QString::number(20001 + i);
}

// The shipped demo folder plus kExtraUsers accounts that can become friends.
bool writeDemoFolder(const QString& folder)
{
    const QDir shipped(VDevServer::defaultDataFolder());
    for (const char* name : { "server.json", "rooms.json", "imgroups.json" }) {
        if (!QFile::copy(shipped.filePath(QLatin1String(name)), QDir(folder).filePath(QLatin1String(name))))
            return false;
    }
    QFile users(shipped.filePath(QStringLiteral("users.json")));
    if (!users.open(QIODevice::ReadOnly))
        return false;
    QJsonArray list = QJsonDocument::fromJson(users.readAll()).array();
    for (int i = 0; i < kExtraUsers; ++i) {
        list.append(QJsonObject { { "userId", extraUserId(i) },
                                  { "phoneNumber", QStringLiteral("1390000%1").arg(i, 4, 10, QLatin1Char('0')) },
                                  { "nickname", QStringLiteral("好友%1").arg(i) },
                                  { "passwordMd5", md5Upper(kExtraPassword) } });
    }
    QFile out(QDir(folder).filePath(QStringLiteral("users.json")));
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(list).toJson()) > 0;
}

// Empty when they did not all settle in time.
QVector<KxServerResponse> waitAll(const QVector<QtPromise::QPromise<KxServerResponse>>& promises)
{
    auto replies = std::make_shared<QVector<KxServerResponse>>();
    auto done = std::make_shared<bool>(false);
    QtPromise::all(promises).then([replies, done](const QVector<KxServerResponse>& all) {
        *replies = all;
        *done = true;
    });
    return QTest::qWaitFor([done] { return *done; }, 15000) ? *replies : QVector<KxServerResponse>();
}

struct ListKind
{
    const char* command;
    const char* demoEntry;
    // The rows of the demo user's list.
    int demoRows;
    vUserListModel* (VLiveMgr::*model)();
    void (VLiveMgr::*load)();
    bool VLiveMgr::*gate;
};

const ListKind kFriends {
    "FriendCmd.getFriendPageList", "10002", 1, &VLiveMgr::getFriendListModel, &VLiveMgr::getFriendPageList,
    &VLiveMgr::friendsLoaded
};
const ListKind kCloseFriends { "FriendCmd.getCloseFriendPageList",
                               "10003",
                               1,
                               &VLiveMgr::getCloseFriendListModel,
                               &VLiveMgr::getCloseFriendPageList,
                               &VLiveMgr::closeFriendsLoaded };
const ListKind kGroups { "ContactCmd.getMyGroupInfoForContact",
                         "G3001",
                         2,
                         &VLiveMgr::getGroupListModel,
                         &VLiveMgr::getMyGroupInfoForContact,
                         &VLiveMgr::groupsLoaded };

const ListKind& listKind(int kind)
{
    const ListKind* kinds[] = { &kFriends, &kCloseFriends, &kGroups };
    return *kinds[kind];
}

void addKindRows()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("friends") << 0;
    QTest::newRow("close friends") << 1;
    QTest::newRow("groups") << 2;
}
} // namespace

// The contact loaders of the live manager against the in-process server.
class TstLiveContacts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void friendPages_data();
    void friendPages();
    void listsFilled_data();
    void listsFilled();
    void friendRecordsTakeTheUsersFields_data();
    void friendRecordsTakeTheUsersFields();
    void busyGate_data();
    void busyGate();
    void retryAfterFailure_data();
    void retryAfterFailure();
    void replyWithoutMessageIsNoFailure_data();
    void replyWithoutMessageIsNoFailure();
    void blacklist_data();
    void blacklist();
    void textRejections_data();
    void textRejections();
    void strangerMessageRefusalLog();
    void failureLines_data();
    void failureLines();
    void removals_data();
    void removals();
    void removalLooksTheUserUp();
    void additionsNeedTheUsersData_data();
    void additionsNeedTheUsersData();
    void onlineResort_data();
    void onlineResort();

private:
    void loadBothLists(VLiveMgr* live);
    QString loginAs(const QString& userId, const QString& password);
    QtPromise::QPromise<KxServerResponse> sendLater(const QString& command, const QVariantMap& fields);
    void befriendViewer(int count);
    VLiveMgr* liveMgr();

    QTemporaryDir m_data;
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TstLiveContacts::initTestCase()
{
    VLiveMgr::install();
    initComlane();
    QVERIFY(m_data.isValid());
    QVERIFY(writeDemoFolder(m_data.path()));
}

void TstLiveContacts::init()
{
    m_server = std::make_unique<VDevServer>();
    failOnUnroutedCommands(*m_server);
    QVERIFY(m_server->loadDemoData(m_data.path()));
    QVERIFY(m_server->start());
    useServerChannel(*m_server);
    config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("60000"));
    KxServerComm::getInstance()->setReconnectDelayMs(50);
}

void TstLiveContacts::cleanup()
{
    m_tester.reset();
    KxServerComm::getInstance()->shutdown();
    m_server.reset();
    VInstanceOwner::resetAll();
}

QString TstLiveContacts::loginAs(const QString& userId, const QString& password)
{
    config()->setConfig(QStringLiteral("sessionId"), QString());
    const KxServerResponse login = request(kLogin, *loginMessage(kLogin, userId, md5Upper(password)));
    const QString session = login.pbMsg ? login.pbMsg->stringValue(QStringLiteral("sessionId")) : QString();
    config()->setConfig(QStringLiteral("sessionId"), session);
    config()->setConfig(QStringLiteral("userId"), userId);
    return session;
}

QtPromise::QPromise<KxServerResponse> TstLiveContacts::sendLater(const QString& command, const QVariantMap& fields)
{
    return KxServerComm::getInstance()->requestKxServer(command, *VDevPushBuilder::build(command, fields), false,
                                                        false);
}

// Each extra user asks, then the viewer asks back: they are friends. The
// requests of one step go out together (each keeps the session it was sent with).
void TstLiveContacts::befriendViewer(int count)
{
    QVector<QtPromise::QPromise<KxServerResponse>> logins;
    for (int i = 0; i < count; ++i)
        logins << KxServerComm::getInstance()->requestKxServer(
            kLogin, *loginMessage(kLogin, extraUserId(i), md5Upper(kExtraPassword)), false, false);
    const QVector<KxServerResponse> sessions = waitAll(logins);
    QCOMPARE(sessions.size(), count);
    QVector<QtPromise::QPromise<KxServerResponse>> asked;
    for (const KxServerResponse& login : sessions) {
        QVERIFY(login.code == 1 && login.pbMsg);
        config()->setConfig(QStringLiteral("sessionId"), login.pbMsg->stringValue(QStringLiteral("sessionId")));
        asked << sendLater(QStringLiteral("MyCmd.addFriend"), { { "friendId", kViewer } });
    }
    for (const KxServerResponse& reply : waitAll(asked))
        QCOMPARE(reply.code, 1);
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    QVector<QtPromise::QPromise<KxServerResponse>> askedBack;
    for (int i = 0; i < count; ++i)
        askedBack << sendLater(QStringLiteral("MyCmd.addFriend"), { { "friendId", extraUserId(i) } });
    for (const KxServerResponse& reply : waitAll(askedBack))
        QCOMPARE(reply.code, 1);
}

VLiveMgr* TstLiveContacts::liveMgr()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->setNoticeHook([](const QString&, const QString&) {});
    live->setListRetryIntervalMs(kShortRetryMs);
    return live;
}

void TstLiveContacts::friendPages_data()
{
    QTest::addColumn<int>("extra");
    QTest::addColumn<QList<int>>("indexes");
    // The demo viewer has one plain friend (10002); its close friend is not listed here.
    QTest::newRow("one friend") << 0 << QList<int> { 0 };
    QTest::newRow("one full page") << 29 << QList<int> { 0 };
    QTest::newRow("one past a page") << 30 << QList<int> { 0, 30 };
    QTest::newRow("three pages") << kExtraUsers << QList<int> { 0, 30, 60 };
}

// A count request of size 1, then one request of 30 per page, in order.
void TstLiveContacts::friendPages()
{
    QFETCH(int, extra);
    QFETCH(QList<int>, indexes);
    befriendViewer(extra);
    VLiveMgr* live = liveMgr();
    vUserListModel* friends = live->getFriendListModel();
    m_tester
        = std::make_unique<QAbstractItemModelTester>(friends, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_server->clearRequests();
    // The load empties the strangers first, then the friends.
    QStringList cleared;
    const QMetaObject::Connection strangersCleared
        = connect(live->getStrangerListModel(), &vUserListModel::sigUserListChanged, this,
                  [&cleared] { cleared << QStringLiteral("strangers"); });
    const QMetaObject::Connection friendsCleared = connect(friends, &vUserListModel::sigUserListChanged, this,
                                                           [&cleared] { cleared << QStringLiteral("friends"); });
    CvLogCapture log;
    live->getFriendPageList();
    disconnect(strangersCleared);
    disconnect(friendsCleared);
    QCOMPARE(cleared, (QStringList { QStringLiteral("strangers"), QStringLiteral("friends") }));
    QVERIFY(!live->friendsLoaded);
    QTRY_VERIFY(live->friendsLoaded);
    QVERIFY2(log.joined().contains(QStringLiteral("好友列表更新完成")), qPrintable(log.joined()));
    QCOMPARE(friends->rowCount(), extra + 1);
    QVERIFY(friends->contains(QStringLiteral("10002")));
    for (int i = 0; i < extra; ++i)
        QVERIFY2(friends->contains(extraUserId(i)), qPrintable(extraUserId(i)));
    QVERIFY(!friends->contains(QStringLiteral("10003")));

    const QList<VDevRequest> sent = m_server->requests(QStringLiteral("FriendCmd.getFriendPageList"));
    QCOMPARE(sent.size(), indexes.size() + 1);
    QCOMPARE(sent.at(0).message->intValue(QStringLiteral("index")), 0);
    QCOMPARE(sent.at(0).message->intValue(QStringLiteral("size")), 1);
    for (int page = 0; page < indexes.size(); ++page) {
        QCOMPARE(sent.at(page + 1).message->intValue(QStringLiteral("index")), indexes.at(page));
        QCOMPARE(sent.at(page + 1).message->intValue(QStringLiteral("size")), 30);
    }
}

void TstLiveContacts::listsFilled_data()
{
    addKindRows();
}

// Each list holds its demo entry after its load; a second load starts clean.
void TstLiveContacts::listsFilled()
{
    QFETCH(int, kind);
    const ListKind& list = listKind(kind);
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    VLiveMgr* live = liveMgr();
    vUserListModel* model = (live->*list.model)();
    m_tester
        = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int round = 0; round < 2; ++round) {
        (live->*list.load)();
        QTRY_VERIFY(live->*list.gate);
        QTRY_COMPARE(model->rowCount(), list.demoRows);
        QVERIFY(model->contains(QLatin1String(list.demoEntry)));
    }
}

void TstLiveContacts::friendRecordsTakeTheUsersFields_data()
{
    QTest::addColumn<QString>("friendId");
    QTest::addColumn<int>("sex");
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("highRisk");
    QTest::newRow("with age and a ban") << "10006" << 2 << 24 << true;
    QTest::newRow("without age") << "10010" << 1 << 0 << false;
}

// The anchor's friends: each record has the sex, age and ban of its entry.
void TstLiveContacts::friendRecordsTakeTheUsersFields()
{
    QFETCH(QString, friendId);
    QFETCH(int, sex);
    QFETCH(int, age);
    QFETCH(bool, highRisk);
    QVERIFY(!loginAs(QStringLiteral("10002"), QStringLiteral("anchor1234")).isEmpty());
    VLiveMgr* live = liveMgr();
    live->getFriendPageList();
    QTRY_VERIFY(live->friendsLoaded);
    QTRY_VERIFY(live->getFriendListModel()->contains(friendId));
    const QSharedPointer<vUserInfo> record = vUserInfoManager::getInstance()->getUserInfo(friendId);
    QVERIFY(record);
    QCOMPARE(record->getSex(), sex);
    QCOMPARE(record->getAge(), age);
    QCOMPARE(record->isHighRiskProhibit(), highRisk);
}

void TstLiveContacts::busyGate_data()
{
    addKindRows();
}

// A load asked for while one runs sends nothing of its own.
void TstLiveContacts::busyGate()
{
    QFETCH(int, kind);
    const ListKind& list = listKind(kind);
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    VLiveMgr* live = liveMgr();
    m_server->clearRequests();
    (live->*list.load)();
    QVERIFY(!(live->*list.gate));
    (live->*list.load)();
    QTRY_VERIFY(live->*list.gate);
    QTRY_COMPARE((live->*list.model)()->rowCount(), list.demoRows);
    const QList<VDevRequest> sent = m_server->requests(QLatin1String(list.command));
    // The page lists ask for the count first, then one page; the group list asks once.
    QCOMPARE(sent.size(), kind == 2 ? 1 : 2);
}

void TstLiveContacts::retryAfterFailure_data()
{
    addKindRows();
}

// A failed load opens its gate and tries again after the retry interval,
// until the server answers.
void TstLiveContacts::retryAfterFailure()
{
    QFETCH(int, kind);
    const ListKind& list = listKind(kind);
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    const QString command = QLatin1String(list.command);
    m_server->setHandler(command, [](const VDevRequest&) { return refusalOf(1099, QStringLiteral("服务器忙")); });
    VLiveMgr* live = liveMgr();
    vUserListModel* model = (live->*list.model)();
    m_tester
        = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_server->clearRequests();
    (live->*list.load)();
    QTRY_VERIFY(m_server->requests(command).size() >= 2);
    QCOMPARE(model->rowCount(), 0);

    m_server->install(&VDevContactCommands::rows);
    m_server->install(&VDevGroupCommands::rows);
    QTRY_COMPARE(model->rowCount(), list.demoRows);
    QVERIFY(model->contains(QLatin1String(list.demoEntry)));
    QTRY_VERIFY(live->*list.gate);
}

void TstLiveContacts::replyWithoutMessageIsNoFailure_data()
{
    addKindRows();
}

// Code 1 without a message is no failure: the friend lists' pages and the
// group list add nothing, log no failure and ask no retry.
void TstLiveContacts::replyWithoutMessageIsNoFailure()
{
    QFETCH(int, kind);
    const ListKind& list = listKind(kind);
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    const QString command = QLatin1String(list.command);
    const VDevServer::CommandHandler served = m_server->handler(command);
    // The friend lists' total (size 1) still comes with its message.
    const bool paged = kind != 2;
    m_server->setHandler(command, [served, paged](const VDevRequest& request) {
        if (paged && request.message && request.message->intValue(QStringLiteral("size")) == 1)
            return served(request);
        return bareReply();
    });
    VLiveMgr* live = liveMgr();
    vUserListModel* model = (live->*list.model)();
    QSignalSpy sorts(live, kind == 1 ? &VLiveMgr::sigCloseFriendListSort : &VLiveMgr::sigFriendListSort);
    CvLogCapture log;
    m_server->clearRequests();
    (live->*list.load)();
    QVERIFY(!(live->*list.gate));
    QTRY_VERIFY(live->*list.gate);
    QVERIFY2(!log.joined().contains(QStringLiteral("列表失败")), qPrintable(log.joined()));
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(m_server->requests(command).size(), kind == 2 ? 1 : 2);
    if (kind != 2)
        QCOMPARE(sorts.size(), 0);
}

void TstLiveContacts::blacklist_data()
{
    QTest::addColumn<QString>("answer"); // "refused", "bare" (code 1 without message), "served"
    QTest::addColumn<bool>("resolved");
    QTest::newRow("refused") << QStringLiteral("refused") << false;
    QTest::newRow("code 1 without message") << QStringLiteral("bare") << true;
    QTest::newRow("served") << QStringLiteral("served") << true;
}

// The blacklist is emptied when it is asked for: a refusal keeps no old ids;
// a reply without message reads as an empty list.
void TstLiveContacts::blacklist()
{
    QFETCH(QString, answer);
    QFETCH(bool, resolved);
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    const QStringList blocked { QStringLiteral("20001"), QStringLiteral("20002") };
    m_server->setHandler(QStringLiteral("MyCmd.getBlackFriendList"), [answer, blocked](const VDevRequest& request) {
        if (answer == QLatin1String("refused"))
            return refusalOf(1099, QStringLiteral("服务器忙"));
        if (answer == QLatin1String("bare"))
            return bareReply();
        return replyOf(request, { { "userIds", blocked } });
    });
    VLiveMgr* live = liveMgr();
    live->blackList = QStringList { QStringLiteral("20009") };
    auto outcome = trackVoid(live->getBlackFriendList());
    QVERIFY(live->blackList.isEmpty());
    QTRY_VERIFY(outcome->settled);
    QCOMPARE(outcome->rejected, !resolved);
    QCOMPARE(live->blackList, answer == QLatin1String("served") ? blocked : QStringList());
}

void TstLiveContacts::textRejections_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sent");
    QTest::newRow("accepting a friend again") << "confirm"
                                              << "MyCmd.confirmAddFriend"
                                              << "已经是好友了" << false;
    QTest::newRow("stranger message without id") << "noId"
                                                 << "MyCmd.addStrangerMsg"
                                                 << "用户信息为空" << false;
    QTest::newRow("stranger answer without message") << "bare"
                                                     << "MyCmd.addStrangerMsg"
                                                     << "ProtoMessage为空，status = 1!" << true;
}

// Local refusals and an empty stranger answer reject with their text, for
// the callers' text handlers.
void TstLiveContacts::textRejections()
{
    QFETCH(QString, call);
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(bool, sent);
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    VLiveMgr* live = liveMgr();
    loadBothLists(live);
    m_server->setHandler(QStringLiteral("MyCmd.addStrangerMsg"), [](const VDevRequest&) { return bareReply(); });
    m_server->clearRequests();
    std::shared_ptr<VoidOutcome> outcome;
    if (call == QLatin1String("confirm"))
        outcome = trackVoid(live->confirmAddFriend(QStringLiteral("10003"), true));
    else
        outcome = trackVoid(
            live->addStrangerMsg(call == QLatin1String("noId") ? QString() : extraUserId(0)).then([](bool) {}));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(outcome->rejected);
    QVERIFY(!outcome->kxError);
    QCOMPARE(outcome->text, text);
    QCOMPARE(m_server->requests(command).size(), sent ? 1 : 0);
}

// A refused stranger message logs the stranger, the code and the text, in that order.
void TstLiveContacts::strangerMessageRefusalLog()
{
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    m_server->setHandler(QStringLiteral("MyCmd.addStrangerMsg"),
                         [](const VDevRequest&) { return refusalOf(1099, QStringLiteral("服务器忙")); });
    CvLogCapture log;
    auto done = std::make_shared<bool>(false);
    liveMgr()->addStrangerMsg(QStringLiteral("20001")).fail([done] { *done = true; });
    QTRY_VERIFY(*done);
    QVERIFY2(log.joined().contains(QStringLiteral("发送陌生人消息失败===>20001 1099 服务器忙")),
             qPrintable(log.joined()));
}

namespace {
using ContactMember = LiveRequestMember;

const QString kFriend = QStringLiteral("10002");

const ContactMember kContactMembers[] = {
    { "addFriend", "MyCmd.addFriend", [](VLiveMgr* live) { return live->addFriend(kFriend); } },
    { "delFriend", "MyCmd.delFriend", [](VLiveMgr* live) { return live->delFriend(kFriend); } },
    { "confirmAddFriend", "MyCmd.confirmAddFriend",
      [](VLiveMgr* live) { return live->confirmAddFriend(kFriend, false); } },
    { "setFriendRemark", "MyCmd.setFriendRemark",
      [](VLiveMgr* live) { return live->setFriendRemark(kFriend, QStringLiteral("老王")); } },
    { "AddCloseFriend", "CloseFriendCmd.AddCloseFriend", [](VLiveMgr* live) { return live->AddCloseFriend(kFriend); } },
    { "DelCloseFriend", "CloseFriendCmd.DelCloseFriend", [](VLiveMgr* live) { return live->DelCloseFriend(kFriend); } },
    { "setCloseFriendRemark", "CloseFriendCmd.AddCloseFriendRemark",
      [](VLiveMgr* live) { return live->setCloseFriendRemark(kFriend, QStringLiteral("老王")); } },
    { "getBlackFriendList", "MyCmd.getBlackFriendList", [](VLiveMgr* live) { return live->getBlackFriendList(); } },
    { "sendPrivateMsg", "MyCmd.sendPrivateMsg",
      [](VLiveMgr* live) { return live->sendPrivateMsg(kFriend, QStringLiteral("你好")); } },
    { "getUserInfo", "MyCmd.getUserInfo", [](VLiveMgr* live) { return live->getUserInfo(kFriend); } },
};

const QString kStranger = QStringLiteral("20001");

// The stranger requests, each with its own rows.
const ContactMember kStrangerMembers[] = {
    { "addStrangerMsg", "MyCmd.addStrangerMsg",
      [](VLiveMgr* live) { return live->addStrangerMsg(kStranger).then([](bool) {}); } },
    { "getUserOptList", "MyCmd.getUserOptList", [](VLiveMgr* live) { return live->getUserOptList({ kStranger }); } },
};

const ContactMember& contactMember(const QString& name)
{
    for (const ContactMember& member : kContactMembers) {
        if (name == QLatin1String(member.name))
            return member;
    }
    for (const ContactMember& member : kStrangerMembers) {
        if (name == QLatin1String(member.name))
            return member;
    }
    qFatal("no such contact member");
}

} // namespace

void TstLiveContacts::failureLines_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("answer"); // "refused", "bare" (code 1 without message), "gone"
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("resolved");
    QTest::addColumn<bool>("kxError");
    QTest::addColumn<int>("code");
    const QString refused = QStringLiteral("refused");
    const QString bare = QStringLiteral("bare");
    // A refusal rejects with the server's text and code; K logs the member's text before them.
    for (const char* member : { "addFriend", "delFriend", "setFriendRemark", "DelCloseFriend", "setCloseFriendRemark" })
        QTest::addRow("%s refused", member) << member << refused << QStringList {} << false << true << 1099;
    QTest::newRow("confirmAddFriend refused")
        << "confirmAddFriend" << refused << QStringList { "confirmAddFriend fail 服务器忙 1099" } << false << true
        << 1099;
    QTest::newRow("getBlackFriendList refused")
        << "getBlackFriendList" << refused << QStringList { "getBlackFriendList fail 服务器忙 1099" } << false << true
        << 1099;
    QTest::newRow("sendPrivateMsg refused")
        << "sendPrivateMsg" << refused << QStringList { "发送私聊信息失败 服务器忙 1099" } << false << true << 1099;
    // Both lines carry the text as it is.
    QTest::newRow("AddCloseFriend refused")
        << "AddCloseFriend" << refused
        << QStringList { "添加标记：失败1  1099   服务器忙", "添加标记：失败2  1099   服务器忙" } << false << true
        << 1099;
    QTest::newRow("getUserInfo refused") << "getUserInfo" << refused << QStringList { "getUserInfo fail 服务器忙 1099" }
                                         << false << true << 1099;
    // Code 1 without message is no failure for any of them.
    for (const ContactMember& member : kContactMembers) {
        if (QLatin1String(member.name) == QLatin1String("AddCloseFriend"))
            continue;
        QStringList lines;
        if (QLatin1String(member.name) == QLatin1String("sendPrivateMsg"))
            lines << QStringLiteral("发送私聊信息成功");
        QTest::addRow("%s bare", member.name) << member.name << bare << lines << true << false << 0;
    }
    // The live manager gone before the answer: neither a refusal nor a text, so
    // no handler of the member's logs it.
    for (const ContactMember& member : kContactMembers)
        QTest::addRow("%s gone", member.name)
            << member.name << QStringLiteral("gone") << QStringList {} << false << true << 0;
    // The stranger requests log it and reject with the text "未知错误".
    QTest::newRow("addStrangerMsg gone") << "addStrangerMsg" << QStringLiteral("gone")
                                         << QStringList { "发送陌生人消息失败===>20001 unknown error" } << false
                                         << false << 0;
    QTest::newRow("getUserOptList gone") << "getUserOptList" << QStringLiteral("gone")
                                         << QStringList { "请求陌生人信息失败===>20001 unknown error" } << false
                                         << false << 0;
}

// What each friend request logs and how it rejects, per kind of failure.
void TstLiveContacts::failureLines()
{
    QFETCH(QString, member);
    QFETCH(QString, answer);
    QFETCH(QStringList, lines);
    QFETCH(bool, resolved);
    QFETCH(bool, kxError);
    QFETCH(int, code);
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    const ContactMember& called = contactMember(member);
    m_server->setHandler(QLatin1String(called.command), [answer](const VDevRequest&) {
        return answer == QLatin1String("bare") ? bareReply() : refusalOf(1099, QStringLiteral("服务器忙"));
    });
    VLiveMgr* live = liveMgr();
    CvLogCapture log;
    const auto outcome = trackVoid(called.call(live));
    if (answer == QLatin1String("gone")) {
        // The server goes first (its thread uses instances): the request stays unanswered.
        m_server.reset();
        VInstanceOwner::resetAll();
    }
    QTRY_VERIFY(outcome->settled);
    QCOMPARE(!outcome->rejected, resolved);
    if (!resolved) {
        QCOMPARE(outcome->kxError, kxError);
        if (kxError)
            QCOMPARE(outcome->code, code);
        else
            QCOMPARE(outcome->text, QStringLiteral("未知错误"));
    }
    QCOMPARE(memberLinesOf(log.takeLines(), answer == QLatin1String("gone")), lines);
}

void TstLiveContacts::loadBothLists(VLiveMgr* live)
{
    live->getFriendPageList();
    live->getCloseFriendPageList();
    QTRY_VERIFY(live->friendsLoaded && live->closeFriendsLoaded);
    QTRY_VERIFY(live->getFriendListModel()->contains(QStringLiteral("10002")));
    QTRY_VERIFY(live->getCloseFriendListModel()->contains(QStringLiteral("10003")));
}

void TstLiveContacts::removals_data()
{
    QTest::addColumn<bool>("unmark");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("serverFriend"); // the server still lists the friendship
    QTest::newRow("close friend unmarked") << true << QStringLiteral("10003") << true;
    QTest::newRow("friend deleted") << false << QStringLiteral("10002") << false;
}

// Unmarking a close friend and deleting a friend both take the user out of
// both lists and clear the remark; a fresh load lists what the server keeps.
void TstLiveContacts::removals()
{
    QFETCH(bool, unmark);
    QFETCH(QString, userId);
    QFETCH(bool, serverFriend);
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    VLiveMgr* live = liveMgr();
    loadBothLists(live);
    vUserInfoManager::getInstance()->getUserInfo(userId)->setFriendRemark(QStringLiteral("老同学"));
    QSignalSpy friendSort(live, &VLiveMgr::sigFriendListSort);
    QSignalSpy closeSort(live, &VLiveMgr::sigCloseFriendListSort);

    bool settled = false;
    (unmark ? live->DelCloseFriend(userId) : live->delFriend(userId)).then([&settled] { settled = true; });
    QTRY_VERIFY(settled);
    QVERIFY(!live->getCloseFriendListModel()->contains(userId));
    QVERIFY(!live->getFriendListModel()->contains(userId));
    QVERIFY(vUserInfoManager::getInstance()->getUserInfo(userId)->getFriendRemark().isEmpty());
    QCOMPARE(friendSort.count(), 0);
    QCOMPARE(closeSort.count(), 0);

    live->getFriendPageList();
    live->getCloseFriendPageList();
    QTRY_VERIFY(live->friendsLoaded && live->closeFriendsLoaded);
    QTRY_COMPARE(live->getFriendListModel()->contains(userId), serverFriend);
    QVERIFY(!live->getCloseFriendListModel()->contains(userId));
}

// Deleting a friend the cache does not hold yet looks the user up (and so
// asks the server for its data).
void TstLiveContacts::removalLooksTheUserUp()
{
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    VLiveMgr* live = liveMgr();
    const QString userId = QStringLiteral("10002");
    QVERIFY(!vUserInfoManager::getInstance()->hasUserInfo(userId));
    m_server->clearRequests();
    const auto outcome = trackVoid(live->delFriend(userId));
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    QTRY_VERIFY(vUserInfoManager::getInstance()->hasUserInfo(userId));
    const QList<VDevRequest> asked = m_server->requests(QStringLiteral("MyCmd.getUserOptList"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().message->getRepeatedString(QStringLiteral("userIds")), QStringList { userId });
}

void TstLiveContacts::additionsNeedTheUsersData_data()
{
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("dataServed");
    QTest::newRow("friend, data served") << false << true;
    QTest::newRow("friend, data refused") << false << false;
    QTest::newRow("close friend, data served") << true << true;
    QTest::newRow("close friend, data refused") << true << false;
}

// A new friend or close friend is listed once the user's data has come;
// when that request fails the lists stay as they were.
void TstLiveContacts::additionsNeedTheUsersData()
{
    QFETCH(bool, close);
    QFETCH(bool, dataServed);
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    VLiveMgr* live = liveMgr();
    loadBothLists(live);
    const QString userId = QStringLiteral("10006");
    if (!dataServed)
        m_server->setHandler(QStringLiteral("MyCmd.getUserOptList"),
                             [](const VDevRequest&) { return refusalOf(1099, QStringLiteral("服务器忙")); });
    live->getStrangerListModel()->addUser(userId);
    if (close)
        live->getFriendListModel()->addUser(userId);
    QSignalSpy sorts(live, close ? &VLiveMgr::sigCloseFriendListSort : &VLiveMgr::sigFriendListSort);
    QSignalSpy finished(live, close ? &VLiveMgr::sigFinishGetCloseFirList : &VLiveMgr::sigFinishGetFirList);
    m_server->clearRequests();
    if (close)
        live->addToCloseFriendList(userId);
    else
        live->addToFriendList(userId);
    QTRY_VERIFY(!m_server->requests(QStringLiteral("MyCmd.getUserOptList")).isEmpty());
    QVERIFY(drainLiveCommands());
    QCOMPARE(sorts.count(), dataServed ? 1 : 0);
    QCOMPARE(finished.count(), dataServed ? 1 : 0);
    QCOMPARE(live->getStrangerListModel()->contains(userId), !dataServed);
    QCOMPARE(live->getFriendListModel()->contains(userId), close ? !dataServed : dataServed);
    QCOMPARE(live->getCloseFriendListModel()->contains(userId), close && dataServed);
}

void TstLiveContacts::onlineResort_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("sorts"); // friend, close friend, stranger
    QTest::newRow("friend online") << QStringLiteral("10002") << int(E_DataUpdate_Online) << QList<int> { 1, 0, 0 };
    QTest::newRow("close friend online") << QStringLiteral("10003") << int(E_DataUpdate_Online)
                                         << QList<int> { 0, 1, 0 };
    QTest::newRow("data change") << QStringLiteral("10002") << int(E_DataUpdate_Data) << QList<int> { 0, 0, 0 };
    QTest::newRow("not listed") << QStringLiteral("10099") << int(E_DataUpdate_Online) << QList<int> { 0, 0, 0 };
    QTest::newRow("empty id") << QString() << int(E_DataUpdate_Online) << QList<int> { 0, 0, 0 };
}

// Only an online change of a listed user re-sorts, and only its own list.
void TstLiveContacts::onlineResort()
{
    QFETCH(QString, userId);
    QFETCH(int, type);
    QFETCH(QList<int>, sorts);
    QVERIFY(!loginAs(kViewer, kViewerPassword).isEmpty());
    VLiveMgr* live = liveMgr();
    loadBothLists(live);
    QSignalSpy friendSort(live, &VLiveMgr::sigFriendListSort);
    QSignalSpy closeSort(live, &VLiveMgr::sigCloseFriendListSort);
    QSignalSpy strangerSort(live, &VLiveMgr::sigStrangerListSort);
    emit vUserInfoManager::getInstance()->sigUserInfoDataChanged(userId, E_DataUpdateType(type));
    QCOMPARE((QList<int> { friendSort.count(), closeSort.count(), strangerSort.count() }), sorts);
}

CV_TEST_MAIN(TstLiveContacts)
#include "tst_livecontacts.moc"
