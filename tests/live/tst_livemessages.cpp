// Message-centre and account requests of the live manager against the
// in-process local server.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "MemberLines.h"
#include "MessageInfo.h"
#include "PromiseOutcome.h"
#include "stUploadInfo.h"
#include "UrlCodec.h"
#include "VDevMessageCommands.h"
#include "VDevPhoneCommands.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VMessageModel.h"
#include "vUserInfoManager.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>

namespace {
using AccountMember = LiveRequestMember;

// Rows are filled by position: the name starts the expected fail line and the test row names, the
// command selects the server handler to replace, and the lambda starts the request. Members that
// resolve with a value end in a then() that drops it, so that the six calls share one type, a
// promise without a value.
const AccountMember kAccountMembers[] = {
    { "getLastNewMsg", "MessageCmd.getLastNewMsg",
      [](VLiveMgr* live) { return live->getLastNewMsg({ 2 }, 0).then([](const MessageInfo&) {}); } },
    { "getMsgList", "MessageCmd.getMsgList", [](VLiveMgr* live) { return live->getMsgList(QString(), 20, 2, 0); } },
    { "bindMobile", "MyCmd.bindMobile",
      [](VLiveMgr* live) { return live->bindMobile(QStringLiteral("13912345678"), QStringLiteral("1234")); } },
    { "sendGetMsgCode", "ServiceCmd.sendGetMsgCode",
      [](VLiveMgr* live) { return live->sendGetMsgCode(QStringLiteral("13912345678"), 5); } },
    { "createUploadChannel", "ResourceCmd.createUploadChannel",
      [](VLiveMgr* live) {
          return live->createUploadChannel(4, { QStringLiteral("/tmp/a.jpg") }).then([](const QList<stUploadInfo>&) {});
      } },
    { "getPlatVIPInfo", "RechargeCmd.getPlatVIPInfo", [](VLiveMgr* live) { return live->getPlatVIPInfo(); } },
};

// Compares the names in table order and returns a reference into the static table, so the result
// stays valid for the whole run. Names are unique in the table; of two equal ones the first would
// win.
const AccountMember& accountMember(const QString& name)
{
    for (const AccountMember& member : kAccountMembers) {
        if (name == QLatin1String(member.name))
            return member;
    }
    // qFatal() ends the program, which is why no return follows it. A misspelt member in a data
    // row therefore stops the whole run instead of failing that one row.
    qFatal("no such account member");
}
} // namespace

// QTest calls init() and cleanup() around each data row. Handlers and messages added in one row do
// not reach the next, because they belong to the server of the fixture that init() builds anew.
class TestLiveMessages : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, while cleanup() resets the instances after each row, so the tests count on the
    // installation outlasting VInstanceOwner::resetAll().
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void lastNewMessageKeepsEarlierFields();
    void lastNewMessageOfAnEmptyReply();
    void lastNewMessageCountNeedsAList();
    void messagePagesReplaceThenAppend();
    void emptyFirstPageKeepsTheTab();
    void unknownTabChangesNoModel();
    void pageWithoutMessageKeepsTheTab();
    void operatingOnAMessage_data();
    void operatingOnAMessage();
    void phoneBindingNeedsTheSentCode_data();
    void phoneBindingNeedsTheSentCode();
    void reportFields_data();
    void reportFields();
    void uploadChannelSendsTheCount();
    void platformVipState_data();
    void platformVipState();
    void platformVipAbsentFieldsStay();
    void trayTipAsksForAnUnknownOwnUser();
    void failureLines_data();
    void failureLines();

private:
    // Runs the event loop until the promise has settled or 10 seconds have passed. True means
    // settled, not resolved, so callers check "rejected" themselves. The lambda holds its own
    // share of the outcome.
    template <class T> bool settles(const std::shared_ptr<PromiseOutcome<T>>& outcome)
    {
        return QTest::qWaitFor([outcome] { return outcome->settled; }, 10000);
    }
    bool resolves(const QtPromise::QPromise<void>& promise, QString* error = nullptr);
    // Dereferences m_fixture, so it may be called only between init() and cleanup().
    VDevServer& server() { return m_fixture->server(); }

    std::unique_ptr<LoginChainFixture> m_fixture;
};

// Returns false both for a rejection and for a promise that did not settle in time. The two differ
// in the error argument: after a timeout it is left untouched, after a rejection it holds the
// rejection's text.
bool TestLiveMessages::resolves(const QtPromise::QPromise<void>& promise, QString* error)
{
    const auto outcome = trackVoid(promise);
    if (!waitSettled(outcome))
        return false;
    if (error)
        *error = outcome->text;
    return !outcome->rejected;
}

void TestLiveMessages::init()
{
    // A new fixture per row gives a new server with its seeded data. The server has to run before
    // the login, and the login leaves account 10001 as the own user, which the ids in the tests
    // below rely on.
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
}

void TestLiveMessages::cleanup()
{
    // The server goes first because its thread uses the instances that resetAll() drops. The
    // "gone" rows of failureLines() have already done these two steps, so both have to bear a
    // second call.
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Later list elements overwrite earlier values, a missing field keeps the earlier one.
void TestLiveMessages::lastNewMessageKeepsEarlierFields()
{
    // The second element has no "msgId" and the first no "read", so the expected result mixes the
    // two: sender 20002 and the read flag from the second, FIRST from the first.
    server().setHandler(QStringLiteral("MessageCmd.getLastNewMsg"), [](const VDevRequest& request) {
        return replyOf(
            request,
            { { "list",
                QVariantList {
                    QVariantMap { { "senderId", "20001" }, { "msgId", "FIRST" }, { "thirdpartyId", "3301" } },
                    QVariantMap { { "senderId", "20002" }, { "read", true } } } },
              { "newNum", QVariantList { 7, 3 } } });
    });
    const auto outcome = trackPromise(VLiveMgr::getInstance()->getLastNewMsg({ 2, 5 }, 1));
    QVERIFY(settles(outcome));
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value.senderId, QStringLiteral("20002"));
    QCOMPARE(outcome->value.msgId, QStringLiteral("FIRST"));
    // Only the sender, read flag, template and parameters are read.
    QVERIFY(outcome->value.thirdpartyId.isEmpty());
    QVERIFY(outcome->value.read);
    // "newNum" is a list too, but here the first entry counts: 7 of { 7, 3 }, not the last one as
    // with the message fields.
    QCOMPARE(outcome->value.newNum, 7);
    const QList<VDevRequest> sent = server().requests(QStringLiteral("MessageCmd.getLastNewMsg"));
    QVector<int> tabs;
    sent.last().message->getRepeatedInt32(QStringLiteral("tabTypes"), tabs);
    QCOMPARE(tabs, (QVector<int> { 2, 5 }));
    QCOMPARE(sent.last().message->intValue(QStringLiteral("origin")), 1);
}

void TestLiveMessages::lastNewMessageOfAnEmptyReply()
{
    // This reply carries a message without fields, unlike the replies with "withoutMessage" set
    // further down, so nothing is logged as null and the result stays a default MessageInfo.
    server().setHandler(QStringLiteral("MessageCmd.getLastNewMsg"), [](const VDevRequest&) { return VDevReply(); });
    const auto outcome = trackPromise(VLiveMgr::getInstance()->getLastNewMsg({ 2 }, 0));
    QVERIFY(settles(outcome));
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value, MessageInfo());
}

// "newNum" is taken only from a reply whose list has elements.
void TestLiveMessages::lastNewMessageCountNeedsAList()
{
    server().setHandler(QStringLiteral("MessageCmd.getLastNewMsg"), [](const VDevRequest& request) {
        return replyOf(request, { { "list", QVariantList {} }, { "newNum", QVariantList { 4 } } });
    });
    const auto outcome = trackPromise(VLiveMgr::getInstance()->getLastNewMsg({ 2 }, 0));
    QVERIFY(settles(outcome));
    QVERIFY(!outcome->rejected);
    // Comparing the whole struct shows that the 4 sent as "newNum" was dropped and that no other
    // field was touched.
    QCOMPARE(outcome->value, MessageInfo());
}

void TestLiveMessages::messagePagesReplaceThenAppend()
{
    // The three messages join four that the server already holds for tab 5, which makes seven in
    // all.
    for (int i = 0; i < 3; ++i)
        VDevMessageCommands::addMessage(server(), QStringLiteral("10001"), 5, QStringLiteral("NOTE_%1").arg(i));
    VLiveMgr* live = VLiveMgr::getInstance();
    VMessageModel* tab5 = live->getMessageModelTab5();
    // Watches the model's signals during the page loads and fails the test when they do not fit
    // the rows. It is created before the first request so that it sees each change.
    QAbstractItemModelTester tester(tab5);
    // An empty message id asks for the first page. With a page size of 2 the model holds 2 rows;
    // the next first page brings 7, and since it replaces the old rows the count is 7 and not 9.
    QVERIFY(resolves(live->getMsgList(QString(), 2, 5, 0)));
    QCOMPARE(tab5->rowCount(), 2);
    QVERIFY(resolves(live->getMsgList(QString(), 20, 5, 0)));
    QCOMPARE(tab5->rowCount(), 7); // the four seeded union notices and the three added
    // A later page (after the second message) appends the five older ones.
    QVERIFY(resolves(live->getMsgList(tab5->index(1).data(Qt::UserRole).value<MessageInfo>().id, 20, 5, 0)));
    QCOMPARE(tab5->rowCount(), 12);
    // The page after row 1 holds the messages of rows 2 to 6 again, so 7 + 5 = 12 rows and row 7
    // repeats row 2. Appending does not filter out messages the model already has.
    QCOMPARE(tab5->index(7).data(Qt::UserRole).value<MessageInfo>().id,
             tab5->index(2).data(Qt::UserRole).value<MessageInfo>().id);
}

// A first page without messages leaves the tab as it was.
void TestLiveMessages::emptyFirstPageKeepsTheTab()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    VMessageModel* tab2 = live->getMessageModelTab2();
    QAbstractItemModelTester tester(tab2);
    // The tab is filled from the server's own data before the handler is replaced. Without rows to
    // lose, the comparison at the end would prove nothing.
    QVERIFY(resolves(live->getMsgList(QString(), 20, 2, 0)));
    const int rows = tab2->rowCount();
    QVERIFY(rows > 0);
    server().setHandler(QStringLiteral("MessageCmd.getMsgList"), [](const VDevRequest& request) {
        return replyOf(request, { { "list", QVariantList {} } });
    });
    QVERIFY(resolves(live->getMsgList(QString(), 20, 2, 0)));
    QCOMPARE(tab2->rowCount(), rows);
}

// A tab type without a model of its own sends its request and changes no model.
void TestLiveMessages::unknownTabChangesNoModel()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // Two tabs are loaded first so that the comparison does not rest on untouched models alone.
    for (int tab : { 2, 18 })
        QVERIFY(resolves(live->getMsgList(QString(), 20, tab, 0)));
    // The fallback-looking getMessageModelOther() is in the list as well, so a message of tab 7
    // must not land there either. Both counts below walk this list in the same order and can be
    // compared by position.
    const QList<VMessageModel*> models
        = { live->getMessageModelTab2(),  live->getMessageModelTab5(),  live->getMessageModelTab6(),
            live->getMessageModelTab16(), live->getMessageModelTab17(), live->getMessageModelTab18(),
            live->getMessageModelTab20(), live->getMessageModelOther() };
    QList<int> before;
    for (VMessageModel* model : models)
        before << model->rowCount();
    VDevMessageCommands::addMessage(server(), QStringLiteral("10001"), 7, QStringLiteral("OTHER"));
    QVERIFY(resolves(live->getMsgList(QString(), 20, 7, 0)));
    // The request has to reach the server with its tab type, which tells an ignored reply from a
    // call that was never sent.
    QCOMPARE(server().requests(QStringLiteral("MessageCmd.getMsgList")).last().message->intValue("tabType"), 7);
    QList<int> after;
    for (VMessageModel* model : models)
        after << model->rowCount();
    QCOMPARE(after, before);
}

// Code 1 without a message resolves and leaves the tab's rows.
void TestLiveMessages::pageWithoutMessageKeepsTheTab()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    VMessageModel* tab2 = live->getMessageModelTab2();
    QVERIFY(resolves(live->getMsgList(QString(), 20, 2, 0)));
    const int rows = tab2->rowCount();
    QVERIFY(rows > 0);
    server().setHandler(QStringLiteral("MessageCmd.getMsgList"), [](const VDevRequest&) {
        VDevReply reply;
        reply.withoutMessage = true;
        return reply;
    });
    QString error;
    // The capture starts after the first load, so the searched line can come only from the reply
    // without a message. The test looks for the line among others, since other work may log
    // meanwhile.
    CvLogCapture log;
    QVERIFY2(resolves(live->getMsgList(QString(), 20, 2, 0), &error), qPrintable(error));
    QCOMPARE(tab2->rowCount(), rows);
    QVERIFY(log.joined().contains(QStringLiteral("获取消息列表失败: ProtoMessage is null, state = 1")));
}

void TestLiveMessages::operatingOnAMessage_data()
{
    QTest::addColumn<bool>("known");
    QTest::newRow("own message") << true;
    QTest::newRow("unknown message") << false;
}

void TestLiveMessages::operatingOnAMessage()
{
    QFETCH(bool, known);
    // addMessage() returns the id the server gave the new message; 999999 stands for an id it does
    // not hold.
    const QString id = known ? VDevMessageCommands::addMessage(server(), QStringLiteral("10001"), 2, "X") : "999999";
    QString error;
    QCOMPARE(resolves(VLiveMgr::getInstance()->opMsg(id, "X", "10001", "10000", QString(), 1), &error), known);
    // A refused operation shows the user exactly one notice and a successful one none. The size
    // check leaves the test on a mismatch, so first() below is reached only with an entry.
    QCOMPARE(m_fixture->notices.size(), known ? 0 : 1);
    if (!known)
        QCOMPARE(m_fixture->notices.first().first, QStringLiteral("消息不存在"));
}

void TestLiveMessages::phoneBindingNeedsTheSentCode_data()
{
    QTest::addColumn<bool>("rightCode");
    QTest::newRow("sent code") << true;
    QTest::newRow("wrong code") << false;
}

void TestLiveMessages::phoneBindingNeedsTheSentCode()
{
    QFETCH(bool, rightCode);
    const QString phone = QStringLiteral("13912345678");
    VLiveMgr* live = VLiveMgr::getInstance();
    // The code has to be requested first, because the server creates it then. The test reads it
    // back from the server in place of the text message a user would get.
    QVERIFY(resolves(live->sendGetMsgCode(phone, VDevPhoneCommands::kBindType)));
    const QString code = VDevPhoneCommands::sentCode(server(), phone, VDevPhoneCommands::kBindType);
    QCOMPARE(code.size(), 4);
    const QString before = vUserInfoManager::getInstance()->getMobile();
    QString error;
    // The wrong code is one character long while sent codes have four, so it cannot match by
    // chance.
    QCOMPARE(resolves(live->bindMobile(phone, rightCode ? code : QStringLiteral("x")), &error), rightCode);
    // The stored number changes only with a successful binding. After a refusal it must still be
    // the value read before the call.
    QCOMPARE(vUserInfoManager::getInstance()->getMobile(), rightCode ? phone : before);
    if (!rightCode)
        QCOMPARE(error, QStringLiteral("验证码错误或已失效"));
}

void TestLiveMessages::reportFields_data()
{
    QTest::addColumn<QString>("chatContent");
    QTest::addColumn<QStringList>("images");
    QTest::addColumn<bool>("filed");
    // The server files only pictures uploaded through its own channels.
    QTest::newRow("no chat, two foreign images") << QString() << QStringList { "a b.png", "c&d.png" } << false;
    // Neither a chat text nor pictures are required: both rows without images are filed.
    QTest::newRow("chat, no images") << QStringLiteral("骂人了") << QStringList {} << true;
    QTest::newRow("no chat, no images") << QString() << QStringList {} << true;
}

void TestLiveMessages::reportFields()
{
    QFETCH(QString, chatContent);
    QFETCH(QStringList, images);
    QFETCH(bool, filed);
    // The pictures of the report are the upload channel's, which the report leaves.
    VLiveMgr::getInstance()->uploadInfos = { stUploadInfo { "1", "upload/10001/4_1" } };
    QCOMPARE(
        resolves(VLiveMgr::getInstance()->reportUser("10002", 1, 2, 1700000000, "内容", true, chatContent, images)),
        filed);
    // The server keeps the request even when it refuses the report, so the sent fields are checked
    // in the refused row too.
    const VProtoMsgPtr sent = server().requests(QStringLiteral("MyCmd.reportUserWarn")).last().message;
    // Every field goes out, an empty chat text too; no picture is one empty entry.
    QVERIFY(sent->hasField(QStringLiteral("chatContent")));
    QCOMPARE(sent->stringValue(QStringLiteral("chatContent")), chatContent);
    QStringList encoded;
    for (const QString& image : images)
        encoded << urlEncode(image);
    if (encoded.isEmpty())
        encoded << QString();
    QCOMPARE(VLiveMgr::getInstance()->uploadInfos.size(), 1);
    QCOMPARE(sent->getRepeatedString(QStringLiteral("imgsUrl")), encoded);
    for (const QString& image : encoded)
        QVERIFY(!image.contains(QLatin1Char(' ')));
    QCOMPARE(sent->intValue(QStringLiteral("reportTime")), 1700000000);
}

void TestLiveMessages::uploadChannelSendsTheCount()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // A leftover entry shows that a new channel replaces the list: appending would give 1 + 2 = 3
    // entries, the test expects 2.
    live->uploadInfos.append(stUploadInfo { "old", "old" });
    QVERIFY(resolves(live->createUploadChannel(4, { "/tmp/a.jpg", "/tmp/b.jpg" }).then([] {})));
    const VProtoMsgPtr sent = server().requests(QStringLiteral("ResourceCmd.createUploadChannel")).last().message;
    QCOMPARE(sent->intValue(QStringLiteral("targetNum")), 2);
    QCOMPARE(sent->stringValue(QStringLiteral("target")), QStringLiteral("10001"));
    QCOMPARE(live->uploadInfos.size(), 2);
    // The path is made of the own user id and the resource type passed as the first argument, here
    // 10001 and 4.
    QVERIFY(live->uploadInfos.first().filePath.startsWith(QStringLiteral("upload/10001/4_")));
    QVERIFY(live->uploadInfos.first().filePath != live->uploadInfos.last().filePath);

    // Without files the request is rejected, and the two entries of the call before are gone as
    // well. Callers cannot fall back on earlier channels after a failure.
    QVERIFY(!resolves(live->createUploadChannel(4, {}).then([] {})));
    QVERIFY(live->uploadInfos.isEmpty());
}

void TestLiveMessages::platformVipState_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("vip");
    QTest::newRow("viewer") << QStringLiteral("10001") << QStringLiteral("demo1234") << false;
    QTest::newRow("vip") << QStringLiteral("10003") << QStringLiteral("123456") << true;
}

void TestLiveMessages::platformVipState()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(bool, vip);
    // init() has already logged in 10001, so only the other account needs a login of its own.
    if (account != QLatin1String("10001"))
        QVERIFY(m_fixture->login(account, password));
    VLiveMgr* live = VLiveMgr::getInstance();
    QVERIFY(resolves(live->getPlatVIPInfo()));
    QCOMPARE(live->isPlatVip, vip);
    QCOMPARE(live->platVipRemainTime > 0, vip);
    // The first-charge flag runs against the VIP state: the viewer has it, the VIP does not.
    QCOMPARE(live->isFirstGive, !vip);
}

// Fields the reply leaves out keep the members' values.
void TestLiveMessages::platformVipAbsentFieldsStay()
{
    server().setHandler(QStringLiteral("RechargeCmd.getPlatVIPInfo"), [](const VDevRequest& request) {
        return replyOf(request, { { "isVip", true } });
    });
    VLiveMgr* live = VLiveMgr::getInstance();
    // The preset values differ from each other and from the usual defaults, so a field that was
    // reset or mixed up with its neighbour would show.
    live->isPlatVip = false;
    live->platVipRemainTime = 55;
    live->firstChargeExpireTime = 66;
    live->isFirstGive = true;
    QVERIFY(resolves(live->getPlatVIPInfo()));
    QVERIFY(live->isPlatVip);
    QCOMPARE(live->platVipRemainTime, 55);
    QCOMPARE(live->firstChargeExpireTime, 66);
    QVERIFY(live->isFirstGive);
}

// The tray tip reads the own record from the user cache, which asks the
// server for a user it does not hold yet.
void TestLiveMessages::trayTipAsksForAnUnknownOwnUser()
{
    const QString other = QStringLiteral("10002");
    const QString userCmd = QStringLiteral("MyCmd.getUserOptList");
    QVERIFY(!vUserInfoManager::getInstance()->hasUserInfo(other));
    const int asked = server().requests(userCmd).size();
    // Only the configured id changes; nobody logs in as 10002. That makes the own user one the
    // cache does not know, as checked above.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), other);
    VLiveMgr::getInstance()->updateTrayToolTip();
    // The request goes out asynchronously, so the count is polled. It must rise by exactly one.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(userCmd).size(), asked + 1, 10000);
    QVERIFY(server().requests(userCmd).last().message->getRepeatedString(QStringLiteral("userIds")).contains(other));
}

void TestLiveMessages::failureLines_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("answer"); // "refused", "bare" (code 1 without message), "gone"
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("resolved");
    QTest::addColumn<int>("code");
    // A refusal rejects with the server's text and code; K logs the member's text before them.
    for (const AccountMember& member : kAccountMembers) {
        // For bindMobile this gives the line "bindMobile fail 服务器忙 1099": the member's name, the
        // server's text, then its code. A member added to the table gets its refused and gone rows
        // by itself, but its bare row has to be written by hand.
        QTest::addRow("%s refused", member.name)
            << member.name << QStringLiteral("refused")
            << QStringList { QLatin1String(member.name) + QStringLiteral(" fail 服务器忙 1099") } << false << 1099;
    }
    // Code 1 without message: the two message-centre readers log it and
    // resolve, the account requests read no message, the two readers of a
    // message reject with the text as a coded error after their text line.
    const QString nullText = QStringLiteral("ProtoMessage is null, state = 1");
    // In rows that resolve, the code column is a filler, because failureLines() reads it only
    // after a rejection.
    QTest::newRow("getLastNewMsg bare") << "getLastNewMsg"
                                        << "bare" << QStringList { nullText } << true << 0;
    QTest::newRow("getMsgList bare") << "getMsgList"
                                     << "bare" << QStringList { QStringLiteral("获取消息列表失败: ") + nullText }
                                     << true << 0;
    QTest::newRow("bindMobile bare") << "bindMobile"
                                     << "bare" << QStringList {} << true << 0;
    QTest::newRow("sendGetMsgCode bare") << "sendGetMsgCode"
                                         << "bare" << QStringList {} << true << 0;
    QTest::newRow("createUploadChannel bare")
        << "createUploadChannel"
        << "bare" << QStringList { QStringLiteral("打通资源上传通道失败: ") + nullText } << false << 0;
    QTest::newRow("getPlatVIPInfo bare") << "getPlatVIPInfo"
                                         << "bare" << QStringList { QStringLiteral("获取vip基础信息失败: ") + nullText }
                                         << false << 0;
    // The live manager gone before the answer: neither a refusal nor a text,
    // so no handler of the member logs it.
    for (const AccountMember& member : kAccountMembers)
        QTest::addRow("%s gone", member.name) << member.name << QStringLiteral("gone") << QStringList {} << false << 0;
}

// What each request logs and how it rejects, per kind of failure: always
// with a coded error, a text made one carrying the text.
void TestLiveMessages::failureLines()
{
    QFETCH(QString, member);
    QFETCH(QString, answer);
    QFETCH(QStringList, lines);
    QFETCH(bool, resolved);
    QFETCH(int, code);
    const AccountMember& called = accountMember(member);
    // The handler captures the answer by value, as it runs on the server's side. It refuses in the
    // "gone" rows too, but there the refusal must not show up in the log or the code.
    server().setHandler(QLatin1String(called.command), [answer](const VDevRequest&) {
        if (answer != QLatin1String("bare"))
            return refusalOf(1099, QStringLiteral("服务器忙"));
        VDevReply bare;
        bare.withoutMessage = true;
        return bare;
    });
    // The login's late work logs on meanwhile: only failure lines are compared.
    CvLogCapture log;
    // The capture above has to exist before the call so that a line written at once is not missed.
    const auto outcome = trackVoid(called.call(VLiveMgr::getInstance()));
    const bool gone = answer == QLatin1String("gone");
    if (gone) {
        // The server goes first (its thread uses instances): the request stays unanswered.
        m_fixture->stopServer();
        VInstanceOwner::resetAll();
    }
    // The promise has to settle even with its manager gone, otherwise callers would wait without
    // end.
    QVERIFY(waitSettled(outcome));
    QCOMPARE(!outcome->rejected, resolved);
    if (!resolved) {
        QVERIFY(outcome->kxError);
        QCOMPARE(outcome->code, code);
        if (answer == QLatin1String("bare"))
            QCOMPARE(outcome->text, QStringLiteral("ProtoMessage is null, state = 1"));
    }
    // Joining the lines makes a mismatch print both texts in full. The filter drops what the login
    // still logs, so the comparison can be exact.
    QCOMPARE(memberLinesOf(log.takeLines(), true).join(QLatin1Char('\n')), lines.join(QLatin1Char('\n')));
}

// The test class is declared in this source file, so the moc output has to be included here, after
// the class, or its meta object would be missing at link time.
CV_TEST_MAIN(TestLiveMessages)
#include "tst_livemessages.moc"
