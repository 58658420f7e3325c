/*
 * Checks when the server pushes its confirm window over the push connection and what it keeps of
 * the user's answers. loginWithLink() logs in, takes the session id from the client's config and
 * opens a PushLink with it; prompts() then picks the confirm windows out of the pushes received.
 * The prompt is sent on binding, so the tests set its switch and fields on the server before they
 * open the link. The answers need no link: they go out as ordinary commands and are read back from
 * the server.
 */
#include "Comlane.h"
#include "CvTestMain.h"
#include "DevPushLink.h"
#include "DevServerClient.h"
#include "VDevConfirmWindowCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"

#include <QTest>
#include <QUrl>
#include <QVariantMap>

#include <memory>

using namespace CvDevTest;

// The server's confirm windows: the weak-password reminder on binding the
// push connection and the recorded answers.
namespace {
const QString kPrompt = QStringLiteral("BroadcastResult.ShowConfirmWindowsBroadcast");
// With the password below, the login that gets the reminder; 10001 with its own password gets
// none.
const QString kWeakUser = QStringLiteral("10003");
const QString kWeakPassword = QStringLiteral("123456");
} // namespace

class TstDevConfirmWindows : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first init(), while the server is made anew for each test row.
    void initTestCase() { initComlane(); }
    void init();
    void cleanup();

    void promptOnBind_data();
    void promptOnBind();
    void oncePerSession();
    void setFields();
    void answersRecorded_data();
    void answersRecorded();

private:
    bool loginWithLink(const QString& userId, const QString& password);
    QList<VProtoMsgPtr> prompts(PushLink& link);

    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<PushLink> m_link;
    QString m_session;
};

void TstDevConfirmWindows::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevConfirmWindows::cleanup()
{
    // The link goes first, while the server it was opened on still exists.
    m_link.reset();
    stopCommandServer(m_server);
    VInstanceOwner::resetAll();
}

// False means that either the login or the opening of the link failed. The session id is kept in
// m_session because prompts() and a second link need the same one.
bool TstDevConfirmWindows::loginWithLink(const QString& userId, const QString& password)
{
    if (!loginSession(userId, password))
        return false;
    // Read only after the login has succeeded, so it is the id of the new session.
    m_session = config()->getConfig(QStringLiteral("sessionId"));
    m_link = std::make_unique<PushLink>();
    return m_link->open(*m_server, m_session);
}

QList<VProtoMsgPtr> TstDevConfirmWindows::prompts(PushLink& link)
{
    QList<VProtoMsgPtr> found;
    // The link has to settle before its pushes are read. Other kinds of push may arrive on it too,
    // so the frames are filtered by name.
    if (!link.settle(*m_server, m_session))
        return found;
    for (const VCommFrame& frame : link.pushes()) {
        if (frame.name == kPrompt)
            found << PushLink::parsed(frame);
    }
    return found;
}

void TstDevConfirmWindows::promptOnBind_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("count");
    QTest::newRow("weak password, on") << kWeakUser << kWeakPassword << true << 1;
    // The same login as in the row above, so only the switch makes the difference.
    QTest::newRow("weak password, off") << kWeakUser << kWeakPassword << false << 0;
    QTest::newRow("other account, on") << QStringLiteral("10001") << QStringLiteral("demo1234") << true << 0;
}

// The demo reminder: type 1, its content percent-encoded, the user in serverParams.
void TstDevConfirmWindows::promptOnBind()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, on);
    QFETCH(int, count);
    VDevConfirmWindowCommands::setPromptOnBind(*m_server, on);
    QVERIFY(loginWithLink(user, password));
    const QList<VProtoMsgPtr> found = prompts(*m_link);
    QCOMPARE(found.size(), count);
    // Rows without a prompt end here, as first() must not be called on an empty list.
    if (!count)
        return;
    QVERIFY(found.first());
    const VProtoBufMessage& push = *found.first();
    QCOMPARE(int(push.intValue(QStringLiteral("type"))), 1);
    QCOMPARE(push.stringValue(QStringLiteral("title")), QStringLiteral("温馨提示"));
    const QString content = push.stringValue(QStringLiteral("content"));
    QVERIFY(content.contains(QLatin1Char('%')));
    // Percent-encoded text is plain ASCII, so toLatin1() loses nothing before the decoding.
    QVERIFY(QUrl::fromPercentEncoding(content.toLatin1()).contains(QStringLiteral("修改密码")));
    QCOMPARE(push.stringValue(QStringLiteral("confirmBtn")), QStringLiteral("立即修改"));
    QCOMPARE(push.stringValue(QStringLiteral("cancelBtn")), QStringLiteral("暂不修改"));
    QCOMPARE(push.stringValue(QStringLiteral("serverParams")), QStringLiteral("weakPwd:10003"));
}

// A second push connection of the same session is not reminded again.
void TstDevConfirmWindows::oncePerSession()
{
    VDevConfirmWindowCommands::setPromptOnBind(*m_server, true);
    QVERIFY(loginWithLink(kWeakUser, kWeakPassword));
    QCOMPARE(prompts(*m_link).size(), 1);
    // The first link stays open meanwhile. The second gets an index of its own before it opens,
    // but binds with the same session id, and prompts() reads only the pushes it received itself.
    PushLink second;
    second.setIndex(1);
    QVERIFY(second.open(*m_server, m_session));
    QCOMPARE(prompts(second).size(), 0);
}

void TstDevConfirmWindows::setFields()
{
    VDevConfirmWindowCommands::setPromptOnBind(*m_server, true);
    // The given fields replace the demo reminder's as a whole: with only the type set to 2, the
    // title reads as empty and not as "温馨提示".
    VDevConfirmWindowCommands::setPromptFields(*m_server, { { QStringLiteral("type"), 2 } });
    QVERIFY(loginWithLink(kWeakUser, kWeakPassword));
    const QList<VProtoMsgPtr> found = prompts(*m_link);
    QCOMPARE(found.size(), 1);
    QVERIFY(found.first());
    QCOMPARE(int(found.first()->intValue(QStringLiteral("type"))), 2);
    QCOMPARE(found.first()->stringValue(QStringLiteral("title")), QString());
}

void TstDevConfirmWindows::answersRecorded_data()
{
    QTest::addColumn<QString>("command");
    // The code the server is told to answer with; 1 means accepted.
    QTest::addColumn<int>("refusal");
    QTest::newRow("ok") << QStringLiteral("ConfirmWindowsCmd.clickOk") << 1;
    QTest::newRow("cancel") << QStringLiteral("ConfirmWindowsCmd.clickCancel") << 1;
    QTest::newRow("ok refused") << QStringLiteral("ConfirmWindowsCmd.clickOk") << 4321;
    QTest::newRow("cancel refused") << QStringLiteral("ConfirmWindowsCmd.clickCancel") << 4321;
}

void TstDevConfirmWindows::answersRecorded()
{
    QFETCH(QString, command);
    QFETCH(int, refusal);
    VDevConfirmWindowCommands::setRefusal(*m_server, refusal, QStringLiteral("稍后再试"));
    QVERIFY(loginSession(kWeakUser, kWeakPassword));
    // The '&' and '=' in the parameters must reach the server unchanged and not be split into
    // fields.
    const KxServerResponse reply = requestFields(
        command, { { QStringLiteral("type"), 7 }, { QStringLiteral("serverParams"), QStringLiteral("p=1&q") } });
    QCOMPARE(reply.code, refusal);
    if (refusal != 1)
        QCOMPARE(reply.text, QStringLiteral("稍后再试"));
    const QList<VDevConfirmWindowCommands::Answer> answers = VDevConfirmWindowCommands::answers(*m_server);
    // An answer is recorded even when the command is refused, so the refused rows expect one entry
    // as well.
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().command, command);
    QCOMPARE(answers.first().userId, kWeakUser);
    QCOMPARE(answers.first().type, 7);
    QCOMPARE(answers.first().serverParams, QStringLiteral("p=1&q"));
}

CV_TEST_MAIN(TstDevConfirmWindows)
#include "tst_devconfirmwindows.moc"
