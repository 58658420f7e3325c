#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevImAdmin.h"
#include "VDevImServer.h"
#include "VDevSensitiveWords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QWebSocket>

#include <memory>

using namespace CvDevTest;

// The chat side of the local server: the word filter and the senders the IM
// endpoint stamps on room and private messages.
namespace {
constexpr int kWaitMs = 10000;
const QString kViewer = QStringLiteral("10001");
const QString kPeer = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");
const QString kSystem = QLatin1String(VDevImServer::kSystemNoticeAccount);

QString frameText(const QJsonObject& frame)
{
    return QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact));
}

QJsonArray lineElems(const QString& text)
{
    QJsonObject elem;
    elem.insert(QStringLiteral("elem_type"), 3);
    elem.insert(QStringLiteral("custom_elem_data"), text);
    return QJsonArray{elem};
}

QString elemValue(const QJsonObject& msg, const char* key)
{
    return msg.value(QStringLiteral("elems")).toArray().first().toObject().value(QLatin1String(key)).toString();
}
} // namespace

class TstDevImChat : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filterAnswers_data();
    void filterAnswers();
    void filterWordsOfAFile();
    void senderIsTheLoggedInUser_data();
    void senderIsTheLoggedInUser();
    void adminLine_data();
    void adminLine();
    void systemNoticesOnlyFromTheServer();

private:
    // A raw IM connection logged in as userId; its answers and pushes in order.
    QWebSocket* connectIm(const QString& userId, QList<QJsonObject>& frames);
    int adminAnswer(const QString& body, bool rightToken = true);

    std::unique_ptr<VDevServer> m_server;
    std::vector<std::unique_ptr<QWebSocket>> m_sockets;
};

void TstDevImChat::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevImChat::cleanup()
{
    m_sockets.clear();
    stopCommandServer(m_server);
}

void TstDevImChat::filterAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("data");
    QTest::newRow("clean") << "大家好" << 1 << "大家好";
    QTest::newRow("masked word") << "这是违禁内容" << 1 << "这是**内容";
    QTest::newRow("two masked words") << "违禁的敏感词" << 1 << "**的***";
    QTest::newRow("refused word") << "快来加微信" << 4008 << "快来***";
    QTest::newRow("empty") << "" << 1 << "";
}

// Code 1 with the text to send, 4008 with the text only the sender sees.
void TstDevImChat::filterAnswers()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, data);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    const KxServerResponse reply = requestFields(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter"),
                                                 {{"checkContent", text}, {"senderId", kViewer},
                                                  {"receiverId", kRoom}, {"sensitiveType", 2},
                                                  {"sourceType", 1001}, {"fakerChat", true}});
    QCOMPARE(reply.code, code);
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("data")), data);
}

void TstDevImChat::filterWordsOfAFile()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(R"({"masked": ["abc"], "refused": ["xyz", ""]})");
    file.close();
    VDevSensitiveWords words;
    QVERIFY(words.load(file.fileName()));
    QCOMPARE(words.masked(QStringLiteral("abc xyz abcd")), QStringLiteral("*** *** ***d"));
    QVERIFY(words.isRefused(QStringLiteral("1xyz")));
    QVERIFY(!words.isRefused(QStringLiteral("abc")));
    QVERIFY(!words.load(QStringLiteral("/nonexistent/words.json")));
    QCOMPARE(words.masked(QStringLiteral("abc")), QStringLiteral("***"));
}

QWebSocket* TstDevImChat::connectIm(const QString& userId, QList<QJsonObject>& frames)
{
    const VDevAccounts::Session* session = m_server->accounts().openSession(userId);
    if (!session)
        return nullptr;
    m_sockets.emplace_back(new QWebSocket);
    QWebSocket* socket = m_sockets.back().get();
    connect(socket, &QWebSocket::textMessageReceived, this, [&frames](const QString& text) {
        frames.append(QJsonDocument::fromJson(text.toUtf8()).object());
    });
    QSignalSpy opened(socket, &QWebSocket::connected);
    socket->open(QUrl(m_server->wsBase() + QStringLiteral("/im")));
    if (!opened.wait(kWaitMs))
        return nullptr;
    socket->sendTextMessage(frameText({{"op", "login"}, {"id", 1}, {"userId", userId}, {"sign", session->tlsSig}}));
    if (!QTest::qWaitFor([&frames] { return !frames.isEmpty(); }, kWaitMs) || frames.first().value("code").toInt() != 0)
        return nullptr;
    socket->sendTextMessage(frameText({{"op", "join"}, {"id", 2}, {"groupId", kRoom}}));
    if (!QTest::qWaitFor([&frames] { return frames.size() >= 2; }, kWaitMs))
        return nullptr;
    frames.clear();
    return socket;
}

void TstDevImChat::senderIsTheLoggedInUser_data()
{
    QTest::addColumn<int>("convType");
    QTest::addColumn<QString>("to");
    QTest::newRow("room group") << 2 << kRoom;
    QTest::newRow("private") << 1 << kPeer;
}

// A "from" in the send frame is ignored: receivers get the login's user.
void TstDevImChat::senderIsTheLoggedInUser()
{
    QFETCH(int, convType);
    QFETCH(QString, to);
    QList<QJsonObject> viewerFrames;
    QList<QJsonObject> peerFrames;
    QWebSocket* viewer = connectIm(kViewer, viewerFrames);
    QVERIFY(viewer);
    QVERIFY(connectIm(kPeer, peerFrames));
    const QString data = QStringLiteral("{\"text\":\"hi\",\"userId\":\"10003\"}");
    viewer->sendTextMessage(frameText({{"op", "send"}, {"id", 3}, {"convType", convType}, {"to", to},
                                       {"from", "10003"}, {"elems", lineElems(data)}}));
    QTRY_COMPARE_WITH_TIMEOUT(peerFrames.size(), 1, kWaitMs);
    const QJsonObject msg = peerFrames.first().value(QStringLiteral("msg")).toObject();
    QCOMPARE(msg.value(QStringLiteral("from")).toString(), kViewer);
    QCOMPARE(msg.value(QStringLiteral("to")).toString(), to);
    // The claimed sender in the line itself is the receiver's to check.
    QCOMPARE(elemValue(msg, "custom_elem_data"), data);
    QTRY_COMPARE_WITH_TIMEOUT(viewerFrames.size(), 1, kWaitMs);
    QCOMPARE(viewerFrames.first().value(QStringLiteral("code")).toInt(), 0);
}

void TstDevImChat::adminLine_data()
{
    QTest::addColumn<bool>("rightToken");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("room line") << true << R"({"from":"10002","to":"880001","text":"大家好"})" << 200;
    QTest::newRow("wrong token") << false << R"({"from":"10002","to":"880001","text":"大家好"})" << 403;
    QTest::newRow("unknown group") << true << R"({"from":"10002","to":"G404","text":"x"})" << 400;
    QTest::newRow("no text") << true << R"({"from":"10002","to":"880001"})" << 400;
    QTest::newRow("no JSON") << true << "from=10002" << 400;
}

// A demo line of another user reaches the room's members with that sender.
void TstDevImChat::adminLine()
{
    QFETCH(bool, rightToken);
    QFETCH(QString, body);
    QFETCH(int, status);
    QList<QJsonObject> viewerFrames;
    QVERIFY(connectIm(kViewer, viewerFrames));
    QCOMPARE(adminAnswer(body, rightToken), status);
    if (status != 200)
        return;
    QTRY_COMPARE_WITH_TIMEOUT(viewerFrames.size(), 1, kWaitMs);
    const QJsonObject msg = viewerFrames.first().value(QStringLiteral("msg")).toObject();
    QCOMPARE(msg.value(QStringLiteral("from")).toString(), kPeer);
    const QString data = elemValue(msg, "custom_elem_data");
    QCOMPARE(QJsonDocument::fromJson(data.toUtf8()).object().value(QStringLiteral("userId")).toString(), kPeer);
}

int TstDevImChat::adminAnswer(const QString& body, bool rightToken)
{
    VDevHttpRequest request;
    request.method = QStringLiteral("POST");
    request.path = QLatin1String(VDevImAdmin::kPath);
    request.headers.insert("x-admin-token", rightToken ? m_server->adminToken().toUtf8() : QByteArray("nope"));
    request.body = body.toUtf8();
    return VDevImAdmin::answer(*m_server, request).status;
}

// The demo user with the system account's id chats in rooms, but its private
// messages, the client's message-centre notices, come only from the server.
void TstDevImChat::systemNoticesOnlyFromTheServer()
{
    const QString notice = QStringLiteral("x,2,welcome,5#newMsg");
    QList<QJsonObject> viewerFrames;
    QList<QJsonObject> systemFrames;
    QVERIFY(connectIm(kViewer, viewerFrames));
    QWebSocket* system = connectIm(kSystem, systemFrames);
    QVERIFY(system);
    system->sendTextMessage(frameText({{"op", "send"}, {"id", 3}, {"convType", 1}, {"to", kViewer},
                                       {"elems", VDevImServer::textElems(notice)}}));
    QTRY_COMPARE_WITH_TIMEOUT(systemFrames.size(), 1, kWaitMs);
    QCOMPARE(systemFrames.first().value(QStringLiteral("code")).toInt(), VDevImServer::kRefused);
    system->sendTextMessage(frameText({{"op", "send"}, {"id", 4}, {"convType", 2}, {"to", kRoom},
                                       {"elems", lineElems(QStringLiteral("{\"text\":\"hi\",\"userId\":\"10004\"}"))}}));
    // Frames keep their order: the room line is the first the viewer gets.
    QTRY_COMPARE_WITH_TIMEOUT(viewerFrames.size(), 1, kWaitMs);
    QCOMPARE(viewerFrames.first().value(QStringLiteral("msg")).toObject().value(QStringLiteral("to")).toString(), kRoom);

    const QString body = QString::fromUtf8(QJsonDocument(QJsonObject{{"from", kSystem}, {"to", kViewer},
                                                                     {"convType", 1}, {"text", notice}})
                                               .toJson(QJsonDocument::Compact));
    QCOMPARE(adminAnswer(body), 200);
    QTRY_COMPARE_WITH_TIMEOUT(viewerFrames.size(), 2, kWaitMs);
    const QJsonObject msg = viewerFrames.last().value(QStringLiteral("msg")).toObject();
    QCOMPARE(msg.value(QStringLiteral("from")).toString(), kSystem);
    QCOMPARE(msg.value(QStringLiteral("to")).toString(), kViewer);
    QCOMPARE(elemValue(msg, "text_elem_content"), notice);
}

QTEST_MAIN(TstDevImChat)
#include "tst_devimchat.moc"
