#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "PromiseOutcome.h"
#include "VDevChatLog.h"
#include "VDevServer.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QTest>
#include <QUrlQuery>

#include <memory>

using namespace CvDevTest;

namespace {
const QString kViewer = QStringLiteral("10001");
const QString kRoute = QLatin1String(VDevChatLog::kRoute);

QString formValue(const QUrlQuery& form, const char* key)
{
    return form.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

QUrlQuery bodyOf(const VDevHttpRequest& request)
{
    return QUrlQuery(QString::fromUtf8(request.body));
}
} // namespace

// The chat-record report of the live manager against the in-process server.
class TstChatRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formFields_data();
    void formFields();
    void withUserRecord();
    void serverAddress_data();
    void serverAddress();
    void nothingReported_data();
    void nothingReported();
    void refusedByServer_data();
    void refusedByServer();
    void wrongSign();
    void queueOrder();

private:
    // Reports and waits for the server to get it; the form as sent.
    QUrlQuery reportAndWait(const QString& text, int chatType = 5, int roomStatus = 0);

    std::unique_ptr<VDevServer> m_server;
};

void TstChatRecord::initTestCase()
{
    initComlane();
}

void TstChatRecord::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    config()->setConfig(QStringLiteral("userId"), kViewer);
    config()->setConfig(QStringLiteral("ChatLogServer"), m_server->httpBase() + QStringLiteral("/"));
    config()->setConfig(QStringLiteral("chatLogSalt"), VDevChatLog::salt());
}

void TstChatRecord::cleanup()
{
    stopCommandServer(m_server);
}

QUrlQuery TstChatRecord::reportAndWait(const QString& text, int chatType, int roomStatus)
{
    const int before = m_server->httpRequests(kRoute).size();
    VLiveMgr::getInstance()->reportChatRecord(text, chatType, QStringLiteral("R1"), roomStatus, QStringLiteral("10002"),
                                              true);
    if (!QTest::qWaitFor([&] { return m_server->httpRequests(kRoute).size() > before; }, 10000))
        return QUrlQuery();
    return bodyOf(m_server->httpRequests(kRoute).last());
}

void TstChatRecord::formFields_data()
{
    QTest::addColumn<int>("chatType");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<int>("roomStatus");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("text");
    QTest::newRow("room public, locked") << 2 << "PC用户端视频房公聊" << 1 << "1"
                                         << "上锁"
                                         << "大家好";
    QTest::newRow("room private") << 3 << "PC用户端视频房私聊" << 0 << "0"
                                  << "正常"
                                  << "hi";
    QTest::newRow("friend") << 5 << "PC用户端好友" << 0 << "0"
                            << "正常"
                            << "你好 friend";
    QTest::newRow("group") << 6 << "PC群聊" << 0 << "0"
                           << "正常"
                           << "a&b=c";
    QTest::newRow("brothers group") << 7 << "PC兄弟团群聊天" << 0 << "0"
                                    << "正常"
                                    << "100%41 + 1";
    QTest::newRow("other type, status 2") << 4 << "" << 2 << "0"
                                          << "正常"
                                          << "#tag?x";
}

// Every field in its order, the sign over user, text, time and salt, and the
// server takes it as the session's user.
void TstChatRecord::formFields()
{
    QFETCH(int, chatType);
    QFETCH(QString, typeName);
    QFETCH(int, roomStatus);
    QFETCH(QString, status);
    QFETCH(QString, statusText);
    QFETCH(QString, text);
    const QUrlQuery form = reportAndWait(text, chatType, roomStatus);
    QStringList keys;
    for (const auto& item : form.queryItems())
        keys << item.first;
    QCOMPARE(keys,
             QStringList({ "chatTime", "kxId", "nickName", "chatInfo", "roomId", "chatType", "chatTypeName",
                           "richLevel", "anchorLevel", "roomStatus", "roomStatusStr", "sign", "receiverId",
                           "filterStatus", "anchorId" }));
    QCOMPARE(formValue(form, "kxId"), kViewer);
    QCOMPARE(formValue(form, "chatInfo"), text);
    QCOMPARE(formValue(form, "chatType"), QString::number(chatType));
    QCOMPARE(formValue(form, "chatTypeName"), typeName);
    QCOMPARE(formValue(form, "roomStatus"), status);
    QCOMPARE(formValue(form, "roomStatusStr"), statusText);
    QCOMPARE(formValue(form, "roomId"), QStringLiteral("R1"));
    QCOMPARE(formValue(form, "receiverId"), QStringLiteral("10002"));
    QCOMPARE(formValue(form, "filterStatus"), QStringLiteral("1"));
    QCOMPARE(formValue(form, "anchorId"), VLiveMgr::getInstance()->getCurrentRoomId());
    // No record of the current user: present and empty.
    QVERIFY(form.hasQueryItem(QStringLiteral("nickName")) && formValue(form, "nickName").isEmpty());
    QVERIFY(formValue(form, "richLevel").isEmpty() && formValue(form, "anchorLevel").isEmpty());

    const QString chatTime = formValue(form, "chatTime");
    QVERIFY(qAbs(chatTime.toLongLong() - VLiveMgr::getInstance()->getServerTimeMs()) < 60000);
    const QString sign = formValue(form, "sign");
    QCOMPARE(sign, md5Upper(kViewer + text + chatTime + VDevChatLog::salt()));
    QVERIFY(sign != md5Upper(kViewer + text + QString::number(chatTime.toLongLong() + 1) + VDevChatLog::salt()));
    QTRY_COMPARE(m_server->chatLog().reports().size(), 1);
    QCOMPARE(formValue(m_server->chatLog().reports().first(), "chatInfo"), text);
}

// The current user's record gives name and levels.
void TstChatRecord::withUserRecord()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    const auto loaded = trackVoid(users->requestUserInfo(kViewer));
    QTRY_VERIFY(loaded->settled);
    QVERIFY(!loaded->rejected && users->hasUserInfo(kViewer));
    const QSharedPointer<vUserInfo> me = users->getUserInfo(kViewer);
    QVERIFY(!me->getNickName().isEmpty());
    const QUrlQuery form = reportAndWait(QStringLiteral("hi"));
    QCOMPARE(formValue(form, "nickName"), me->getNickName());
    QCOMPARE(formValue(form, "richLevel"), QString::number(me->getFunLevel()));
    QCOMPARE(formValue(form, "anchorLevel"), QString::number(me->getLiveLevel()));
}

void TstChatRecord::serverAddress_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("path");
    QTest::newRow("slash") << "/"
                           << "/burySite/kxMessageRecord";
    QTest::newRow("no path") << ""
                             << "/burySite/kxMessageRecord";
    QTest::newRow("folder") << "/log/"
                            << "/log/burySite/kxMessageRecord";
}

// The report path follows the server's own path directly.
void TstChatRecord::serverAddress()
{
    QFETCH(QString, suffix);
    QFETCH(QString, path);
    config()->setConfig(QStringLiteral("ChatLogServer"), m_server->httpBase() + suffix);
    VLiveMgr::getInstance()->reportChatRecord(QStringLiteral("hi"), 5, QString(), 0, QString(), false);
    QTRY_COMPARE(m_server->httpRequests(path).size(), 1);
    QCOMPARE(m_server->httpRequests(path).first().method, QStringLiteral("POST"));
    QCOMPARE(m_server->httpRequests(path).first().header("content-type"),
             QByteArrayLiteral("application/x-www-form-urlencoded"));
}

void TstChatRecord::nothingReported_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("salt");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("empty text") << "/" << VDevChatLog::salt() << ""
                                << "";
    QTest::newRow("no server") << "" << VDevChatLog::salt() << "hi"
                               << "CHAT_LOG_SERVER为空";
    QTest::newRow("not http") << "ftp://127.0.0.1/" << VDevChatLog::salt() << "hi"
                              << "CHAT_LOG_SERVER地址无效";
    QTest::newRow("plain http to another host") << "http://192.0.2.1/" << VDevChatLog::salt() << "hi"
                                                << "CHAT_LOG_SERVER地址无效";
    QTest::newRow("no salt") << "/"
                             << ""
                             << "hi"
                             << "CHAT_LOG_SALT为空";
}

// A refused report posts nothing: the next good one is the only request.
void TstChatRecord::nothingReported()
{
    QFETCH(QString, server);
    QFETCH(QString, salt);
    QFETCH(QString, text);
    QFETCH(QString, logLine);
    const QString address = server.startsWith(QLatin1Char('/')) ? m_server->httpBase() + server : server;
    config()->setConfig(QStringLiteral("ChatLogServer"), address);
    config()->setConfig(QStringLiteral("chatLogSalt"), salt);
    {
        CvLogCapture log;
        VLiveMgr::getInstance()->reportChatRecord(text, 5, QString(), 0, QString(), false);
        const QStringList lines = log.takeLines();
        if (logLine.isEmpty())
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        else
            QCOMPARE(lines, QStringList { logLine });
    }
    config()->setConfig(QStringLiteral("ChatLogServer"), m_server->httpBase() + QStringLiteral("/"));
    config()->setConfig(QStringLiteral("chatLogSalt"), VDevChatLog::salt());
    QVERIFY(!reportAndWait(QStringLiteral("next")).isEmpty());
    QCOMPARE(m_server->httpRequests().size(), 1);
    QCOMPARE(m_server->chatLog().reports().size(), 1);
}

void TstChatRecord::refusedByServer_data()
{
    QTest::addColumn<bool>("otherUser");
    QTest::addColumn<bool>("noSession");
    QTest::newRow("another user's kxId") << true << false;
    QTest::newRow("no session") << false << true;
}

// A report that is not the session's user's is refused.
void TstChatRecord::refusedByServer()
{
    QFETCH(bool, otherUser);
    QFETCH(bool, noSession);
    if (otherUser)
        config()->setConfig(QStringLiteral("userId"), QStringLiteral("10002"));
    if (noSession)
        config()->setConfig(QStringLiteral("sessionId"), QString());
    QVERIFY(!reportAndWait(QStringLiteral("hi")).isEmpty());
    QTRY_COMPARE(m_server->chatLog().refusedCount(), 1);
    QVERIFY(m_server->chatLog().reports().isEmpty());
}

// A form with a changed text but the old sign is refused; the form as sent
// is taken.
void TstChatRecord::wrongSign()
{
    const QUrlQuery sent = reportAndWait(QStringLiteral("hi"));
    QTRY_COMPARE(m_server->chatLog().reports().size(), 1);
    QUrlQuery forged = sent;
    forged.removeQueryItem(QStringLiteral("chatInfo"));
    forged.addQueryItem(QStringLiteral("chatInfo"), QStringLiteral("changed"));
    const QMap<QByteArray, QByteArray> session { { VDevChatLog::kSessionHeader,
                                                   config()->getConfig(QStringLiteral("sessionId")).toUtf8() } };
    const QUrl url(m_server->httpBase() + kRoute);
    VHttpComm::getInstance()->post(url, forged.toString(QUrl::FullyEncoded).toUtf8(), VHttpComm::Form, session);
    QTRY_COMPARE(m_server->chatLog().refusedCount(), 1);
    VHttpComm::getInstance()->post(url, sent.toString(QUrl::FullyEncoded).toUtf8(), VHttpComm::Form, session);
    QTRY_COMPARE(m_server->chatLog().reports().size(), 2);
}

// First in, first out; an empty queue gives an empty record.
void TstChatRecord::queueOrder()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    QCOMPARE(live->takePendingChatReport().chatInfo, QString());
    ChatReportRecord first;
    first.chatInfo = QStringLiteral("one");
    first.chatType = 5;
    ChatReportRecord second;
    second.chatInfo = QStringLiteral("two");
    live->pendingChatReports << first << second;
    QCOMPARE(live->takePendingChatReport().chatInfo, QStringLiteral("one"));
    QCOMPARE(live->takePendingChatReport().chatInfo, QStringLiteral("two"));
    const ChatReportRecord empty = live->takePendingChatReport();
    QVERIFY(empty.chatInfo.isEmpty() && empty.chatType == 0 && empty.roomStatus == 0 && !empty.filterStatus);
}

CV_TEST_MAIN(TstChatRecord)
#include "tst_chatrecord.moc"
