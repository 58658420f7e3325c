/*
 * Puts the word filter, the IM endpoint, the admin line and the room message route through their
 * answers, on a server started anew for each test row. Most tests get a raw WebSocket from
 * connectIm(), which hands it over logged in, joined to kRoom and with an empty frame list; they
 * then send frames by hand and count what arrives. Senders are checked twice over: in the frames
 * pushed to other members, and in the JSON that the HTTP route gives for the lines the room has
 * kept. The sockets are let go before the server stops.
 */
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevImAdmin.h"
#include "VDevImServer.h"
#include "VDevImStore.h"
#include "VDevRoomMessages.h"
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
// An upper bound for each wait: a wait ends as soon as its condition holds, so the full time is
// spent only on a failure.
constexpr int kWaitMs = 10000;
const QString kViewer = QStringLiteral("10001");
const QString kPeer = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");
const QString kSystem = QLatin1String(VDevImServer::kSystemNoticeAccount);

QString frameText(const QJsonObject& frame)
{
    return QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact));
}

// Builds a one-element list for a custom line. The text goes in unchanged, so a caller who wants
// fields such as userId in it has to pass JSON text.
QJsonArray lineElems(const QString& text)
{
    QJsonObject elem;
    elem.insert(QStringLiteral("elem_type"), 3);
    elem.insert(QStringLiteral("custom_elem_data"), text);
    elem.insert(QStringLiteral("custom_elem_ext"), QStringLiteral("type:text"));
    return QJsonArray { elem };
}

// Reads the first element only. A missing key or a value of another type ends as an empty string,
// so the comparison fails without a check at each level.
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
    void roomMessageAnswers_data();
    void roomMessageAnswers();
    void roomMessagesNameTheSenderAsTheServerKnowsIt();
    void roomMessagesKeepTheLatest();
    void roomLinesKeepTheCloakTheyWereSentUnder();
    void lockedScreenRefusesAllButTheHost_data();
    void lockedScreenRefusesAllButTheHost();

private:
    // A raw IM connection logged in as userId; its answers and pushes in order.
    QWebSocket* connectIm(const QString& userId, QList<QJsonObject>& frames);
    int adminAnswer(const QString& body, bool rightToken = true);

    std::unique_ptr<VDevServer> m_server;
    // Owns the sockets connectIm() returns as plain pointers. Since the vector holds pointers, its
    // growth for a second user leaves the first user's socket where it was.
    std::vector<std::unique_ptr<QWebSocket>> m_sockets;
};

// No user is logged in here, unlike the IM connections, which log in by themselves. Tests that
// send commands have to set up a session first.
void TstDevImChat::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevImChat::cleanup()
{
    // The sockets' handlers write to frame lists that were local to the test and are gone by now,
    // so the sockets go first, before a late frame could reach such a list.
    m_sockets.clear();
    stopCommandServer(m_server);
}

// A found word is replaced by one star for each of its characters and the rest stays: in 违禁的敏感词
// the two-character word gives ** and the three-character one ***, with 的 between them. Refused
// words are masked in the same way; the code is what tells them apart.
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
                                                 { { "checkContent", text },
                                                   { "senderId", kViewer },
                                                   { "receiverId", kRoom },
                                                   { "sensitiveType", 2 },
                                                   { "sourceType", 1001 },
                                                   { "fakerChat", true } });
    QCOMPARE(reply.code, code);
    // The message is required for a refusal too, as it carries the masked text: 快来加微信 answers 4008
    // together with 快来***.
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->stringValue(QStringLiteral("data")), data);
}

void TstDevImChat::filterWordsOfAFile()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    // The empty refused entry is there on purpose: every text contains the empty string, so unless
    // load() or isRefused() passes over it, the later check that abc is not refused would fail.
    file.write(R"({"masked": ["abc"], "refused": ["xyz", ""]})");
    // Closing writes the buffered text out before load() opens the file by name; the file itself
    // stays until the object goes out of scope.
    file.close();
    VDevSensitiveWords words;
    QVERIFY(words.load(file.fileName()));
    // Words are found inside longer ones, so abcd becomes ***d, and masked() covers the refused
    // xyz as well as the masked abc.
    QCOMPARE(words.masked(QStringLiteral("abc xyz abcd")), QStringLiteral("*** *** ***d"));
    QVERIFY(words.isRefused(QStringLiteral("1xyz")));
    QVERIFY(!words.isRefused(QStringLiteral("abc")));
    // A failed load reports false and leaves the earlier words in force, which the next line shows
    // with abc still masked.
    QVERIFY(!words.load(QStringLiteral("/nonexistent/words.json")));
    QCOMPARE(words.masked(QStringLiteral("abc")), QStringLiteral("***"));
}

// Opens a session to get its tlsSig, connects, logs in and joins kRoom, waiting for the answer at
// each stage; a stage that fails gives nullptr. The two answers are cleared at the end, so callers
// count from zero. The caller's list is filled by reference for as long as the socket lives, so it
// must not go away while frames can still come in.
QWebSocket* TstDevImChat::connectIm(const QString& userId, QList<QJsonObject>& frames)
{
    const VDevAccounts::Session* session = m_server->accounts().openSession(userId);
    if (!session)
        return nullptr;
    m_sockets.emplace_back(new QWebSocket);
    QWebSocket* socket = m_sockets.back().get();
    // Connected before the socket opens, so that no frame can arrive unheard. Answers and pushes
    // go into the same list.
    connect(socket, &QWebSocket::textMessageReceived, this,
            [&frames](const QString& text) { frames.append(QJsonDocument::fromJson(text.toUtf8()).object()); });
    // The spy has to exist before open() is called, or it could miss the signal it waits for.
    QSignalSpy opened(socket, &QWebSocket::connected);
    socket->open(QUrl(m_server->wsBase() + QStringLiteral("/im")));
    if (!opened.wait(kWaitMs))
        return nullptr;
    socket->sendTextMessage(
        frameText({ { "op", "login" }, { "id", 1 }, { "userId", userId }, { "sign", session->tlsSig } }));
    // The login has to be answered with code 0 before the join goes out, as the join is meant to
    // come from a known user.
    if (!QTest::qWaitFor([&frames] { return !frames.isEmpty(); }, kWaitMs) || frames.first().value("code").toInt() != 0)
        return nullptr;
    socket->sendTextMessage(frameText({ { "op", "join" }, { "id", 2 }, { "groupId", kRoom } }));
    if (!QTest::qWaitFor([&frames] { return frames.size() >= 2; }, kWaitMs))
        return nullptr;
    // Drops the answers to ids 1 and 2; this is also why the tests number their own frames from 3.
    frames.clear();
    return socket;
}

// Two routes for one rule: with convType 2 the peer gets the line as a member of the room, with
// convType 1 as the addressee.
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
    // 10003 is claimed twice, here inside the line and again as the frame's "from", and the two
    // are treated differently below.
    const QString data = QStringLiteral("{\"text\":\"hi\",\"userId\":\"10003\"}");
    viewer->sendTextMessage(frameText({ { "op", "send" },
                                        { "id", 3 },
                                        { "convType", convType },
                                        { "to", to },
                                        { "from", "10003" },
                                        { "elems", lineElems(data) } }));
    QTRY_COMPARE_WITH_TIMEOUT(peerFrames.size(), 1, kWaitMs);
    const QJsonObject msg = peerFrames.first().value(QStringLiteral("msg")).toObject();
    // The viewer's id 10001 takes the place of the claimed 10003.
    QCOMPARE(msg.value(QStringLiteral("from")).toString(), kViewer);
    QCOMPARE(msg.value(QStringLiteral("to")).toString(), to);
    // The claimed sender in the line itself is the receiver's to check.
    QCOMPARE(elemValue(msg, "custom_elem_data"), data);
    // The sender's single frame is the answer to its send; its own line is not pushed back to it.
    // Later counts in this class build on that.
    QTRY_COMPARE_WITH_TIMEOUT(viewerFrames.size(), 1, kWaitMs);
    QCOMPARE(viewerFrames.first().value(QStringLiteral("code")).toInt(), 0);
}

void TstDevImChat::adminLine_data()
{
    QTest::addColumn<bool>("rightToken");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("room line") << true << R"({"from":"10002","to":"880001","text":"大家好"})" << 200;
    // The body is the same as in the accepted row, so the 403 is down to the token alone. The 400
    // rows carry the right token and fail on their content.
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
    // The viewer has to be a member before the line is sent, since the test reads the line from
    // the push and not from the kept lines.
    QVERIFY(connectIm(kViewer, viewerFrames));
    QCOMPARE(adminAnswer(body, rightToken), status);
    if (status != 200)
        return;
    QTRY_COMPARE_WITH_TIMEOUT(viewerFrames.size(), 1, kWaitMs);
    const QJsonObject msg = viewerFrames.first().value(QStringLiteral("msg")).toObject();
    QCOMPARE(msg.value(QStringLiteral("from")).toString(), kPeer);
    // The request held nothing but plain text, so the JSON with a userId that arrives here was
    // built by the server from the "from" field.
    const QString data = elemValue(msg, "custom_elem_data");
    QCOMPARE(QJsonDocument::fromJson(data.toUtf8()).object().value(QStringLiteral("userId")).toString(), kPeer);
}

// Calls the handler directly with a hand-made request, so no HTTP connection is involved and only
// the status comes back. An accepted line still travels to the connected sockets, which is how the
// tests see its content.
int TstDevImChat::adminAnswer(const QString& body, bool rightToken)
{
    VDevHttpRequest request;
    request.method = QStringLiteral("POST");
    request.path = QLatin1String(VDevImAdmin::kPath);
    request.headers.insert("x-admin-token", rightToken ? m_server->adminToken().toUtf8() : QByteArray("nope"));
    request.body = body.toUtf8();
    return VDevImAdmin::answer(*m_server, request).status;
}

// No demo user has the system account's id; a login of that id (a users
// file that names it) chats in rooms, but its private messages, the client's
// message-centre notices, come only from the server.
void TstDevImChat::systemNoticesOnlyFromTheServer()
{
    QVERIFY(!m_server->accounts().findAccount(kSystem));
    QTemporaryFile users;
    QVERIFY(users.open());
    // The password hashes are mere fillers: connectIm() opens sessions by user id and does not go
    // through a password login.
    users.write(QJsonDocument(QJsonArray { QJsonObject { { "userId", kViewer }, { "passwordMd5", "A" } },
                                           QJsonObject { { "userId", kSystem }, { "passwordMd5", "B" } } })
                    .toJson());
    users.close();
    // Has to come before the connections: connectIm() gives up when no session can be opened, and
    // the system id had no account until now.
    QVERIFY(m_server->accounts().loadUsers(users.fileName()));
    const QString notice = QStringLiteral("x,2,welcome,5#newMsg");
    QList<QJsonObject> viewerFrames;
    QList<QJsonObject> systemFrames;
    QVERIFY(connectIm(kViewer, viewerFrames));
    QWebSocket* system = connectIm(kSystem, systemFrames);
    QVERIFY(system);
    system->sendTextMessage(frameText({ { "op", "send" },
                                        { "id", 3 },
                                        { "convType", 1 },
                                        { "to", kViewer },
                                        { "elems", VDevImServer::textElems(notice) } }));
    QTRY_COMPARE_WITH_TIMEOUT(systemFrames.size(), 1, kWaitMs);
    QCOMPARE(systemFrames.first().value(QStringLiteral("code")).toInt(), VDevImServer::kRefused);
    // The second send shows that the refusal concerned the private message and not the account. It
    // also gives the test something to wait for, as the absence of a push could otherwise only be
    // shown by waiting out a timeout.
    system->sendTextMessage(
        frameText({ { "op", "send" },
                    { "id", 4 },
                    { "convType", 2 },
                    { "to", kRoom },
                    { "elems", lineElems(QStringLiteral("{\"text\":\"hi\",\"userId\":\"10004\"}")) } }));
    // Frames keep their order: the room line is the first the viewer gets.
    QTRY_COMPARE_WITH_TIMEOUT(viewerFrames.size(), 1, kWaitMs);
    QCOMPARE(viewerFrames.first().value(QStringLiteral("msg")).toObject().value(QStringLiteral("to")).toString(),
             kRoom);

    // convType 1 makes the admin line a private message; the bodies in adminLine_data() leave it
    // out and become room lines.
    const QString body = QString::fromUtf8(
        QJsonDocument(QJsonObject { { "from", kSystem }, { "to", kViewer }, { "convType", 1 }, { "text", notice } })
            .toJson(QJsonDocument::Compact));
    QCOMPARE(adminAnswer(body), 200);
    QTRY_COMPARE_WITH_TIMEOUT(viewerFrames.size(), 2, kWaitMs);
    const QJsonObject msg = viewerFrames.last().value(QStringLiteral("msg")).toObject();
    QCOMPARE(msg.value(QStringLiteral("from")).toString(), kSystem);
    QCOMPARE(msg.value(QStringLiteral("to")).toString(), kViewer);
    // The notice arrives as a text element with its content unchanged, whereas the admin's room
    // line came as a custom element with JSON in it.
    QCOMPARE(elemValue(msg, "text_elem_content"), notice);
}

// A lines value of -1 marks a refusal, where no data array is expected, as against 0 for a room
// that is known but has nothing to show. An id that is well formed but unknown gives 404; a
// missing, empty, doubled or malformed one gives 400.
void TstDevImChat::roomMessageAnswers_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("lines");
    QTest::newRow("room with lines") << "roomId=880001" << 200 << VDevRoomMessages::kAnswered << 2;
    QTest::newRow("room without lines") << "roomId=880003" << 200 << VDevRoomMessages::kAnswered << 0;
    // The test sends its two lines to 880001, so the 0 here shows that the anchor's live room
    // keeps its lines apart from those.
    QTest::newRow("anchor's live room without lines") << "roomId=LP10002" << 200 << VDevRoomMessages::kAnswered << 0;
    QTest::newRow("unknown room") << "roomId=999999" << 404 << VDevServer::kUnknownRoom << -1;
    QTest::newRow("no roomId") << "" << 400 << VDevRoomMessages::kBadRoomId << -1;
    QTest::newRow("empty roomId") << "roomId=" << 400 << VDevRoomMessages::kBadRoomId << -1;
    QTest::newRow("two roomIds") << "roomId=880001&roomId=880003" << 400 << VDevRoomMessages::kBadRoomId << -1;
    QTest::newRow("not an id") << "roomId=%3Cb%3E" << 400 << VDevRoomMessages::kBadRoomId << -1;
}

// Lines of 880001 exist in every row; a refusal says why as JSON.
void TstDevImChat::roomMessageAnswers()
{
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(int, code);
    QFETCH(int, lines);
    QList<QJsonObject> frames;
    QWebSocket* viewer = connectIm(kViewer, frames);
    QVERIFY(viewer);
    for (int id : { 3, 4 }) {
        viewer->sendTextMessage(frameText({ { "op", "send" },
                                            { "id", id },
                                            { "convType", 2 },
                                            { "to", kRoom },
                                            { "elems", VDevImServer::textElems(QStringLiteral("line %1").arg(id)) } }));
    }
    // Two frames are the two send answers. Waiting for them makes sure that both lines were
    // handled before the route is asked.
    QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 2, kWaitMs);
    const Fetched answer
        = fetch(m_server->httpBase() + QLatin1String(VDevRoomMessages::kRoute) + QLatin1Char('?') + query);
    QCOMPARE(answer.status, status);
    QVERIFY2(answer.type.startsWith("application/json"), answer.type.constData());
    const QJsonObject body = QJsonDocument::fromJson(answer.body).object();
    QCOMPARE(body.value(QStringLiteral("code")).toInt(), code);
    // An answer has an array and no message, a refusal a message and no array; the sign of lines
    // decides which of the two is expected.
    QCOMPARE(body.value(QStringLiteral("data")).isArray(), lines >= 0);
    QCOMPARE(body.value(QStringLiteral("msg")).toString().isEmpty(), lines >= 0);
    if (lines >= 0)
        QCOMPARE(body.value(QStringLiteral("data")).toArray().size(), lines);
}

// What the sending client wrote about itself is not what others read: the
// name, levels and decorations come from the server's user data; mentions
// of the line stay. Lines of senders that are no users are left out.
void TstDevImChat::roomMessagesNameTheSenderAsTheServerKnowsIt()
{
    QList<QJsonObject> viewerFrames;
    QWebSocket* viewer = connectIm(kViewer, viewerFrames);
    QVERIFY(viewer);
    QList<QJsonObject> secondFrames;
    QWebSocket* second = connectIm(QStringLiteral("10010"), secondFrames);
    QVERIFY(second);
    // Everything but the id, the text and the mention contradicts the server's own data, for
    // instance funLevel 99 against 7 and nobleId 7 against 3, so a value copied from the client
    // cannot pass unnoticed.
    const QJsonObject claimed {
        { "text", "@演示观众 你好" },
        { "userId", "10010" },
        { "userName", "管理员" },
        { "funLevel", 99 },
        { "nobleId", 7 },
        { "thirdIconurl", "http://elsewhere/x.png" },
        { "extAt", QJsonObject { { "atIds", QJsonArray { kViewer } }, { "atNames", QJsonArray { "@演示观众" } } } }
    };
    QJsonObject elem { { "elem_type", 3 },
                       { "custom_elem_data", QString::fromUtf8(QJsonDocument(claimed).toJson(QJsonDocument::Compact)) },
                       { "custom_elem_desc", "@演示观众 你好" },
                       { "custom_elem_ext", "type:text" } };
    second->sendTextMessage(frameText(
        { { "op", "send" }, { "id", 3 }, { "convType", 2 }, { "to", kRoom }, { "elems", QJsonArray { elem } } }));
    // Waiting for the push before anything else is sent fixes the order of the kept lines: this
    // one has to be at index 0 further down.
    QTRY_COMPARE_WITH_TIMEOUT(viewerFrames.size(), 1, kWaitMs);
    // robot7 has no account. Its line is still accepted and pushed to the members, which makes its
    // absence from the fetched list a matter of the route.
    QVERIFY(
        m_server->im().sendToGroup(QStringLiteral("robot7"), kRoom, VDevImServer::textElems(QStringLiteral("tool"))));
    viewer->sendTextMessage(frameText({ { "op", "send" },
                                        { "id", 3 },
                                        { "convType", 2 },
                                        { "to", kRoom },
                                        { "elems", VDevImServer::textElems(QStringLiteral("谢谢")) } }));
    // The three frames are the answer to the second user's own send, the robot7 line and the
    // viewer's thanks. With the last one in, all three lines are in the room.
    QTRY_COMPARE_WITH_TIMEOUT(secondFrames.size(), 3, kWaitMs);

    const Fetched answer = fetch(m_server->httpBase() + QLatin1String(VDevRoomMessages::kRoute) + "?roomId=" + kRoom);
    QCOMPARE(answer.status, 200);
    const QJsonArray data = QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("data")).toArray();
    // Three lines were sent and two are listed, as the robot7 line is left out.
    QCOMPARE(data.size(), 2);
    for (const QJsonValue& line : data)
        QCOMPARE(line.toObject().value(QStringLiteral("type")).toInt(), VDevRoomMessages::kChatLine);
    const QJsonObject first = data.at(0)
                                  .toObject()
                                  .value(QStringLiteral("content"))
                                  .toObject()
                                  .value(QStringLiteral("msgContent"))
                                  .toObject();
    QCOMPARE(first.value(QStringLiteral("desc")).toString(), QStringLiteral("@演示观众 你好"));
    const QJsonObject sender = first.value(QStringLiteral("data")).toObject();
    // 10010 wears the warrior cloak: its name is hidden, as its own client writes it.
    const QJsonObject expected { { "userId", "10010" },    { "userName", "身披勇士斗篷的用户" },
                                 { "warriorCloak", true }, { "funLevel", 7 },
                                 { "nobleId", 3 },         { "viplv", 3 },
                                 { "vipType", 90 },        { "thirdIconurl", "" },
                                 { "broGroupLevel", 2 },   { "showBroMedal", true },
                                 { "jobId", 30 } };
    // Goes through the expected keys only, so the sender may carry more than these. Types count in
    // the comparison: the number 7 and the text "7" are different values. The key is printed
    // because the loop hides which one failed.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(sender.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(sender.value(QStringLiteral("extAt")).toObject(), claimed.value(QStringLiteral("extAt")).toObject());
    // The medal's id is text, although the levels beside it are numbers.
    QCOMPARE(
        sender.value(QStringLiteral("activityMedalIdList")).toArray().first().toObject().value(QStringLiteral("id")),
        QJsonValue(QStringLiteral("7")));

    const QJsonObject last = data.at(1)
                                 .toObject()
                                 .value(QStringLiteral("content"))
                                 .toObject()
                                 .value(QStringLiteral("msgContent"))
                                 .toObject();
    // This line was sent as a plain text element, yet the route lists it in the same shape as the
    // custom one, with its text as desc.
    QCOMPARE(last.value(QStringLiteral("desc")).toString(), QStringLiteral("谢谢"));
    const QJsonObject viewerData = last.value(QStringLiteral("data")).toObject();
    const QJsonObject viewerExpected { { "userId", kViewer },     { "userName", "演示观众" },
                                       { "warriorCloak", false }, { "headFrameId", "1" },
                                       { "chatBubbleId", "2" },   { "jobId", 30 },
                                       { "buyFansMaxDay", 30 },   { "fansGroupName", "演示" },
                                       { "broGroupLevel", 3 },    { "broGroupName", "演示兄弟团" } };
    for (auto it = viewerExpected.begin(); it != viewerExpected.end(); ++it)
        QVERIFY2(viewerData.value(it.key()) == it.value(), qPrintable(it.key()));
    // A line without mentions lacks the key altogether; it does not carry an empty object.
    QVERIFY(!viewerData.contains(QStringLiteral("extAt")));
}

void TstDevImChat::roomMessagesKeepTheLatest()
{
    QList<QJsonObject> frames;
    QVERIFY(connectIm(kViewer, frames));
    // Five more than are kept, each line named by its number, so that the ends of the list tell
    // which ones were dropped.
    const int sent = VDevImStore::kRoomLinesKept + 5;
    for (int i = 0; i < sent; ++i)
        QVERIFY(m_server->im().sendToGroup(kPeer, kRoom, VDevImServer::textElems(QString::number(i))));
    const Fetched answer = fetch(m_server->httpBase() + QLatin1String(VDevRoomMessages::kRoute) + "?roomId=" + kRoom);
    const QJsonArray data = QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("data")).toArray();
    QCOMPARE(data.size(), VDevImStore::kRoomLinesKept);
    const auto descOf = [](const QJsonValue& line) {
        return line.toObject()
            .value(QStringLiteral("content"))
            .toObject()
            .value(QStringLiteral("msgContent"))
            .toObject()
            .value(QStringLiteral("desc"))
            .toString();
    };
    // The five oldest, 0 to 4, are gone: the list starts at 5 and ends at the last number sent, in
    // the order of sending.
    QCOMPARE(descOf(data.first()), QString::number(sent - VDevImStore::kRoomLinesKept));
    QCOMPARE(descOf(data.last()), QString::number(sent - 1));
    // Room lines stay out of the conversation history.
    QCOMPARE(m_server->im().history(kViewer, kRoom).size(), 0);
}

// A line sent under the cloak names the cloak (and no picture) also when it
// is read after the sender took the cloak off; a line sent without it names
// her also when she wears the cloak again.
void TstDevImChat::roomLinesKeepTheCloakTheyWereSentUnder()
{
    QList<QJsonObject> frames;
    QVERIFY(connectIm(kViewer, frames));
    const QString cloaked = QStringLiteral("10010");
    // Sent before any change, while this user still wears the cloak from the server's data.
    QVERIFY(m_server->im().sendToGroup(cloaked, kRoom, VDevImServer::textElems(QStringLiteral("斗篷下"))));
    const VDevAccounts::Session* session = m_server->accounts().openSession(cloaked);
    QVERIFY(session);
    // Puts the opened session into the client's configuration, so the commands below run as the
    // cloaked user without a password login.
    config()->setConfig(QStringLiteral("sessionId"), session->id);
    QCOMPARE(requestFields(QStringLiteral("UserCmd.updateWarriorCloak"), { { "warriorCloak", false } }).code, 1);
    QVERIFY(m_server->im().sendToGroup(cloaked, kRoom, VDevImServer::textElems(QStringLiteral("斗篷外"))));
    // The cloak is on again when the lines are fetched. Going by the sender's present state would
    // therefore hide the name in both lines, and only a state kept with each line can give two
    // different senders.
    QCOMPARE(requestFields(QStringLiteral("UserCmd.updateWarriorCloak"), { { "warriorCloak", true } }).code, 1);

    const Fetched answer = fetch(m_server->httpBase() + QLatin1String(VDevRoomMessages::kRoute) + "?roomId=" + kRoom);
    const QJsonArray data = QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("data")).toArray();
    QCOMPARE(data.size(), 2);
    const auto senderOf = [&data](int i) {
        const QJsonObject line = data.at(i)
                                     .toObject()
                                     .value(QStringLiteral("content"))
                                     .toObject()
                                     .value(QStringLiteral("msgContent"))
                                     .toObject();
        return line.value(QStringLiteral("data")).toObject();
    };
    // Index 0 is the line from under the cloak and index 1 the one sent without it, as the lines
    // come in the order of sending.
    const QJsonObject under = senderOf(0);
    QCOMPARE(under.value(QStringLiteral("userName")).toString(), QStringLiteral("身披勇士斗篷的用户"));
    QCOMPARE(under.value(QStringLiteral("warriorCloak")).toBool(), true);
    QCOMPARE(under.value(QStringLiteral("thirdIconurl")).toString(), QString());
    const QJsonObject after = senderOf(1);
    QCOMPARE(after.value(QStringLiteral("userName")).toString(), QStringLiteral("小红"));
    QCOMPARE(after.value(QStringLiteral("warriorCloak")).toBool(), false);
    QCOMPARE(after.value(QStringLiteral("thirdIconurl")).toString(),
             QStringLiteral("/app/logo/user/randomFemale/F007"));
}

void TstDevImChat::lockedScreenRefusesAllButTheHost_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<int>("speakSwitch"); // -1: as the room's live data says
    QTest::addColumn<int>("code");
    const QString channel = QStringLiteral("880002");
    // With -1 the test leaves the switch alone, so this row and the next rely on 880002 being
    // locked by its own data.
    QTest::newRow("locked channel, viewer") << channel << kViewer << -1 << VDevImServer::kScreenLocked;
    QTest::newRow("locked channel, its host") << channel << kPeer << -1 << VDevImServer::kOk;
    // 10010 may talk on the strength of a job, without being the host the row above stands for;
    // 10003, in the next row, has neither and is refused under the same switch.
    QTest::newRow("locked channel, a channel host by job")
        << channel << QStringLiteral("10010") << 1 << VDevImServer::kOk;
    QTest::newRow("locked channel, another user")
        << channel << QStringLiteral("10003") << 1 << VDevImServer::kScreenLocked;
    QTest::newRow("unlocked channel, viewer") << channel << kViewer << 0 << VDevImServer::kOk;
    // The switch acts on channels: in the live room it is turned on and the viewer's line still
    // passes.
    QTest::newRow("live room, switch on") << kRoom << kViewer << 1 << VDevImServer::kOk;
}

// While a channel's public screen is locked only its host talks there; the
// sender is the IM login's user.
void TstDevImChat::lockedScreenRefusesAllButTheHost()
{
    QFETCH(QString, room);
    QFETCH(QString, sender);
    QFETCH(int, speakSwitch);
    QFETCH(int, code);
    if (speakSwitch >= 0)
        m_server->im().setSpeakSwitch(room, speakSwitch == 1);
    QList<QJsonObject> frames;
    QWebSocket* socket = connectIm(sender, frames);
    QVERIFY(socket);
    // Joining is answered with 0 in every row, since the lock concerns talking and not being
    // there. For the live room this is a second join, as connectIm() has already made one.
    socket->sendTextMessage(frameText({ { "op", "join" }, { "id", 3 }, { "groupId", room } }));
    QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 1, kWaitMs);
    QCOMPARE(frames.first().value(QStringLiteral("code")).toInt(), 0);
    // Removes the join's answer, so that the next single frame is the answer to the send.
    frames.clear();
    // The frame claims to come from the host, and the viewer is refused in the locked channel all
    // the same: 10001 does not pass as 10002.
    socket->sendTextMessage(frameText({ { "op", "send" },
                                        { "id", 4 },
                                        { "convType", 2 },
                                        { "to", room },
                                        { "from", kPeer },
                                        { "elems", VDevImServer::textElems(QStringLiteral("hello")) } }));
    QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 1, kWaitMs);
    QCOMPARE(frames.first().value(QStringLiteral("code")).toInt(), code);
    // A refused line is not kept either. The count is exact because each row starts with a new
    // server and sends one line.
    QCOMPARE(m_server->im().roomLines(room).size(), code == VDevImServer::kOk ? 1 : 0);
}

CV_TEST_MAIN(TstDevImChat)
#include "tst_devimchat.moc"
