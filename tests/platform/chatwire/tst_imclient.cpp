/*
 * Drives VImClient end to end against a VDevServer that runs inside the test process and is
 * reached over a real WebSocket. Each test gets a fresh server from init(), which also puts its
 * address into VGlobalConfig before a client calls initIM. Tests then open clients through
 * newClient() or login(), act on one side and watch the other side through signal spies, and
 * compare the clients' models with the server's own records. The clients are kept in m_clients
 * until cleanup(), which drops them before the server. A process-wide message handler collects log
 * lines in g_log for the one test that searches them.
 */
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "VCustomItem.h"
#include "VDevAccounts.h"
#include "VDevImServer.h"
#include "VDevServer.h"
#include "VFaceItem.h"
#include "VGlobalConfig.h"
#include "VImageItem.h"
#include "VImClient.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VInstanceOwner.h"
#include "VSoundItem.h"
#include "VTextItem.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

#include <memory>
#include <vector>

namespace {
using CvTestFiles::readAll;
// The tests rest on the server's demo data: kViewer and kAnchor are members of the group kUnion,
// kOther is not. kRoom can be joined by a user who is no member yet.
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kOther = QStringLiteral("10003");
const QString kUnion = QStringLiteral("G3001");
const QString kRoom = QStringLiteral("LP10002");
// Upper limit for one wait, and also the request timeout given to each client made by newClient().
// Waits end as soon as the signal or state is there, so a passing run does not spend this time.
constexpr int kWaitMs = 5000;

// Shared by all threads that log, so g_logMutex must be held for every access.
QStringList g_log;
QMutex g_logMutex;
QtMessageHandler g_previous = nullptr;

// Qt may call a message handler from any thread. The lock covers only the append, so the earlier
// handler runs without it and can take its time or use other locks.
void captureLog(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        QMutexLocker lock(&g_logMutex);
        g_log.append(text);
    }
    if (g_previous)
        g_previous(type, context, text);
}

// The JSON form of a text element, for messages injected on the server side with sendToUser(). A
// message made this way arrives as a VTextItem, unlike one from chatText().
QJsonObject textElem(const QString& text)
{
    QJsonObject o;
    o.insert(QStringLiteral("elem_type"), 0);
    o.insert(QStringLiteral("text_elem_content"), text);
    return o;
}

// The chat text travels as the description of a custom item, with the sender's JSON as its data.
// No text item is added, which is why descOf() has to look at both kinds.
QSharedPointer<VImMsg> chatText(const QString& convId, int convType, const QString& text)
{
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(convId);
    msg->setConvType(convType);
    msg->addCustomItem(QStringLiteral("{\"name\":\"me\"}"), text, QStringLiteral("type:text"));
    return msg;
}

// Reads the first argument of a recorded signal. An empty argument list or another type gives a
// null pointer instead of an error, so callers wait for the signal first.
QSharedPointer<VImMsg> msgOf(const QList<QVariant>& args)
{
    return args.value(0).value<QSharedPointer<VImMsg>>();
}

// Takes the first item in list order that is custom or text and skips others, such as pictures. So
// it reads messages from chatText() and from textElem() alike, and gives an empty string when
// neither kind is present.
QString descOf(const QSharedPointer<VImMsg>& msg)
{
    for (VMsgItem* item : msg->getMsgList()) {
        if (auto* custom = qobject_cast<VCustomItem*>(item))
            return custom->getDesc();
        if (auto* text = qobject_cast<VTextItem*>(item))
            return text->getText();
    }
    return QString();
}

// Goes through the message's serialized JSON rather than its item objects, so comparisons cover
// what is written out. Text that does not parse ends as an empty array, not as a failure here.
QJsonArray elemsOf(const VImMsg& msg)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(msg.getJsonText()))
        .object()
        .value(QStringLiteral("message_elem_array"))
        .toArray();
}

// Stored as int in the data table, so the enum needs no meta type registration. Values without a
// branch in refusedSends() need no preparation: their user and conversation alone cause the
// refusal.
enum SendCase
{
    NotMember,
    AfterQuit,
    UnknownGroup,
    UnknownReceiver,
    RoomNotJoined,
    Muted,
    PicturesPaused,
    TooLong,
    PictureMissing,
};
} // namespace

// QtTest runs the private slots in the order they are declared and calls init() and cleanup()
// around each data row, not just around each function. Rows therefore share no server state.
class TstImClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loginChecksSignature_data();
    void loginChecksSignature();
    void loginNeedsInitAndAddress();
    void signatureNeverLogged();
    void c2cRoundTrip();
    void groupRoundTrip();
    void elementJsonTravelsAsGiven();
    void filesOfReceivedMessages();
    void historyPaging();
    void unreadCountsRiseAndClear_data();
    void unreadCountsRiseAndClear();
    void removeConversation();
    void joinGroup_data();
    void joinGroup();
    void quitGroupSendsReport();
    void refusedSends_data();
    void refusedSends();
    void serverRefusesWithoutLogin();
    void forcedOffline_data();
    void forcedOffline();
    void connectionLossEndsSession();
    void fakeMessageStaysLocal();

private:
    QString signFor(const QString& userId);
    VImClient* newClient(const QString& userId);
    // A logged-in client; null (with a failed check) when the login fails.
    VImClient* login(const QString& userId, const QString& sign = QString());
    QSharedPointer<VImMsg> sendAndWait(VImClient* client, const QSharedPointer<VImMsg>& msg);
    QString writePicture(const QString& name);

    // Lives as long as the test object, so pictures and cache folders from earlier tests are still
    // there in later ones.
    QTemporaryDir m_dir;
    std::unique_ptr<VDevServer> m_server;
    // Declared after m_server, so even without cleanup() the clients would be destroyed before the
    // server.
    std::vector<std::unique_ptr<VImClient>> m_clients;
};

// The signal may have come while an earlier wait ran the event loop.
#define WAIT_FOR(spy) QTRY_VERIFY_WITH_TIMEOUT(!(spy).isEmpty(), kWaitMs)

// A macro because QVERIFY returns from the function it stands in: a failed login must end the test
// itself, not a helper. It declares the variable in the caller's scope and can only be used in
// functions returning void.
#define LOGIN(var, user)                                                                                               \
    VImClient* var = login(user);                                                                                      \
    QVERIFY(var)

// The shared pointer type must be registered before the first spy is made, or signals carrying it
// could not be recorded. The handler stays installed for all tests, and the earlier one is kept so
// that normal log output still appears.
void TstImClient::initTestCase()
{
    qRegisterMetaType<QSharedPointer<VImMsg>>("QSharedPointer<VImMsg>");
    QVERIFY(m_dir.isValid());
    g_previous = qInstallMessageHandler(captureLog);
}

// The address is read only after the server has started, and is set before any client exists,
// since initIM() depends on it. Clearing the log last keeps lines from the server's start out of
// the test's own log.
void TstImClient::init()
{
    m_server.reset(new VDevServer);
    QVERIFY(m_server->start(0));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("IMServer"), m_server->wsBase() + QStringLiteral("/im"));
    QMutexLocker lock(&g_logMutex);
    g_log.clear();
}

// The order matters: clients go while the server they are connected to still exists, and the
// shared instances are reset when neither is left.
void TstImClient::cleanup()
{
    m_clients.clear();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Opens a new session on each call, so two calls for one user give two signatures. A login with
// the second one forces the first client offline. Tests that want two live connections of one user
// must ask once and pass the same signature to both.
QString TstImClient::signFor(const QString& userId)
{
    const VDevAccounts::Session* session = m_server->accounts().openSession(userId);
    return session ? session->tlsSig : QString();
}

// The returned pointer is owned by m_clients and valid until cleanup(), also for a client that
// later fails to log in. A null result means initIM() refused.
VImClient* TstImClient::newClient(const QString& userId)
{
    m_clients.emplace_back(new VImClient);
    VImClient* client = m_clients.back().get();
    // The client is already in the vector here, so the first one gets cache1 and the second
    // cache2. Separate folders keep one client from finding a file that another has downloaded.
    client->setCacheFolder(m_dir.filePath(QStringLiteral("cache%1").arg(m_clients.size())));
    client->setRequestTimeoutMs(kWaitMs);
    if (!client->initIM(userId))
        return nullptr;
    return client;
}

// An empty signature means "open a new session for this user". On return the conversation list has
// arrived too, so tests may read models right away.
VImClient* TstImClient::login(const QString& userId, const QString& sign)
{
    VImClient* client = newClient(userId);
    if (!client)
        return nullptr;
    // Both spies exist before loginIM() is called. The list can arrive during the wait for the
    // login result, and a spy made after that wait would miss it.
    QSignalSpy done(client, &VImClient::sigImLoginFinished);
    QSignalSpy convs(client, &VImClient::sigUpdateConvList);
    if (!client->loginIM(userId, sign.isEmpty() ? signFor(userId) : sign) || !done.wait(kWaitMs)
        || !done.first().first().toBool())
        return nullptr;
    // The conversation list follows the login.
    if (convs.isEmpty() && !convs.wait(kWaitMs))
        return nullptr;
    return client;
}

// Returns the message carried by the signal, with its final status and error code, or null on a
// timeout. A refused message is returned as well, so callers must check the status.
QSharedPointer<VImMsg> TstImClient::sendAndWait(VImClient* client, const QSharedPointer<VImMsg>& msg)
{
    QSignalSpy finished(client, &VImClient::sigSendMsgFinished);
    client->sendImMsg(msg);
    // A send refused inside the client can finish before sendImMsg() returns. wait() only reacts
    // to a further signal, so without the isEmpty() check it would run into the timeout.
    if (finished.isEmpty() && !finished.wait(kWaitMs))
        return {};
    return msgOf(finished.first());
}

// Gives an empty path when the file cannot be written. The format is named explicitly, so it does
// not depend on the file name.
QString TstImClient::writePicture(const QString& name)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = m_dir.filePath(name);
    return image.save(path, "PNG") ? path : QString();
}

// ---- login --------------------------------------------------------------------

void TstImClient::loginChecksSignature_data()
{
    // The text picks the way the signature is made; a value the test does not recognise is handled
    // like "ended".
    QTest::addColumn<QString>("signKind");
    QTest::addColumn<bool>("ok");
    QTest::newRow("own live session") << "own" << true;
    QTest::newRow("made-up signature") << "made-up" << false;
    QTest::newRow("signature of another user") << "other" << false;
    QTest::newRow("session ended") << "ended" << false;
}

void TstImClient::loginChecksSignature()
{
    QFETCH(QString, signKind);
    QFETCH(bool, ok);
    QString sign;
    if (signKind == QLatin1String("own")) {
        sign = signFor(kViewer);
    } else if (signKind == QLatin1String("made-up")) {
        sign = VDevAccounts::randomToken();
    } else if (signKind == QLatin1String("other")) {
        // This signature is valid and its session is live, but it belongs to another account. The
        // row checks that the server ties a signature to its user and does not just look it up.
        sign = signFor(kAnchor);
    } else {
        // Opened directly instead of through signFor() because the session's id is needed to end
        // it. The signature is copied first, and only the copy is used after the session has
        // ended.
        const VDevAccounts::Session* session = m_server->accounts().openSession(kViewer);
        sign = session->tlsSig;
        QVERIFY(m_server->accounts().endSession(session->id));
    }
    VImClient* client = newClient(kViewer);
    QVERIFY(client);
    QSignalSpy done(client, &VImClient::sigImLoginFinished);
    // True even for a bad signature: the return value only says that the attempt has started. The
    // server's verdict comes with the signal.
    QVERIFY(client->loginIM(kViewer, sign));
    WAIT_FOR(done);
    QCOMPARE(done.first().at(0).toBool(), ok);
    // The second argument is the error text, which must be empty exactly when the login succeeded.
    QCOMPARE(done.first().at(1).toString().isEmpty(), ok);
    QCOMPARE(client->isLoggedIn(), ok);
    // Counted by user, so a refused client adds nothing under kViewer.
    QCOMPARE(m_server->im().connectionCount(kViewer), ok ? 1 : 0);
    if (ok)
        return;
    // The caller retries; a later login with a good signature works on the
    // same client.
    done.clear();
    QVERIFY(client->loginIM(kViewer, signFor(kViewer)));
    WAIT_FOR(done);
    QVERIFY(done.first().at(0).toBool());
}

// Separates the two ways to fail: missing or malformed input is refused at once by the return
// value, while an unreachable server is reported later by the signal.
void TstImClient::loginNeedsInitAndAddress()
{
    VImClient client;
    QVERIFY(!client.loginIM(kViewer, QStringLiteral("x")));
    QVERIFY(!client.initIM(QString()));
    QVERIFY(client.initIM(kViewer));
    // After a successful initIM() the user is known, so here the empty signature alone is the
    // reason for the refusal.
    QVERIFY(!client.loginIM(kViewer, QString()));

    // A complete address with the wrong scheme: initIM() must refuse it before any connection is
    // tried. The setting is changed before the client is made, and init() puts the real address
    // back for the next test.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("IMServer"), QStringLiteral("http://127.0.0.1:1/im"));
    VImClient noAddress;
    QVERIFY(!noAddress.initIM(kViewer));

    // An address where nobody listens fails through the signal.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("IMServer"), QStringLiteral("ws://127.0.0.1:1/im"));
    VImClient nobody;
    QVERIFY(nobody.initIM(kViewer));
    QSignalSpy done(&nobody, &VImClient::sigImLoginFinished);
    QVERIFY(nobody.loginIM(kViewer, QStringLiteral("sig")));
    WAIT_FOR(done);
    QVERIFY(!done.first().at(0).toBool());
    QVERIFY(!nobody.isLoggedIn());
}

// Covers a successful and a refused login, since an error path could print the request it failed
// on.
void TstImClient::signatureNeverLogged()
{
    const QString good = signFor(kViewer);
    LOGIN(client, kViewer);
    Q_UNUSED(client);
    VImClient* bad = newClient(kAnchor);
    QVERIFY(bad);
    QSignalSpy done(bad, &VImClient::sigImLoginFinished);
    const QString wrong = VDevAccounts::randomToken();
    QVERIFY(bad->loginIM(kAnchor, wrong));
    WAIT_FOR(done);
    QMutexLocker lock(&g_logMutex);
    // Without this check an empty log would pass the loop below with nothing examined, for example
    // if the handler were not installed.
    QVERIFY(!g_log.isEmpty());
    for (const QString& line : qAsConst(g_log)) {
        QVERIFY2(!line.contains(wrong), qPrintable(line));
        QVERIFY2(!line.contains(good), qPrintable(line));
    }
}

// ---- messages -----------------------------------------------------------------------

void TstImClient::c2cRoundTrip()
{
    // Taken once and given to both logins. With a signature of its own the second login would
    // force the first client offline.
    const QString sign = signFor(kViewer);
    VImClient* a = login(kViewer, sign);
    QVERIFY(a);
    VImClient* a2 = login(kViewer, sign); // a second connection of the same session
    QVERIFY(a2);
    LOGIN(b, kAnchor);
    QSignalSpy bGot(b, &VImClient::sigRecvNewMsg);
    QSignalSpy a2Got(a2, &VImClient::sigRecvNewMsg);
    QSignalSpy aGot(a, &VImClient::sigRecvNewMsg);

    const QSharedPointer<VImMsg> sent = sendAndWait(a, chatText(kAnchor, 1, QStringLiteral("你好")));
    QVERIFY(sent);
    QCOMPARE(sent->getStatus(), int(VImMsg::StatusSent));
    QCOMPARE(sent->getErrorCode(), 0);
    QVERIFY(sent->isOwn());
    QCOMPARE(sent->getSenderId(), kViewer);
    QVERIFY(sent->getTime() > 0);
    // Keys from the server are even and keys made by the client are odd, so a local message can
    // never take the key of a server message in the same model.
    QVERIFY(sent->getUniqueId() % 2 == 0); // the server's key
    QCOMPARE(aGot.size(), 1); // the own message comes back once
    QCOMPARE(msgOf(aGot.first()), sent);
    const QSharedPointer<VImMsgModel> aModel = a->getImMsgModelById(kAnchor);
    QVERIFY(aModel);
    // Exactly one entry, under the server's key: the sent message is not listed a second time
    // under a local one.
    QCOMPARE(aModel->getMsgList().keys(), QList<quint64> { sent->getUniqueId() });
    QCOMPARE(aModel->getUnReadNum(), quint64(0));

    WAIT_FOR(bGot);
    const QSharedPointer<VImMsg> got = msgOf(bGot.first());
    QVERIFY(!got->isOwn());
    // For a direct chat the conversation is named after the other side: kAnchor for the sender,
    // kViewer for the receiver of the same message.
    QCOMPARE(got->getConvId(), kViewer);
    QCOMPARE(got->getSenderId(), kViewer);
    QCOMPARE(got->getConvType(), 1);
    QCOMPARE(got->getUniqueId(), sent->getUniqueId());
    QCOMPARE(got->getTime(), sent->getTime());
    QCOMPARE(descOf(got), QStringLiteral("你好"));
    QCOMPARE(b->getImMsgModelById(kViewer)->getUnReadNum(), quint64(1));
    QCOMPARE(b->getConvIds(1), QSet<QString> { kViewer });

    QTRY_COMPARE_WITH_TIMEOUT(a2Got.size(), 1, kWaitMs);
    // The second connection did not send this message, yet it must file it under kAnchor as an own
    // message and leave the unread count at 0.
    const QSharedPointer<VImMsg> copy = msgOf(a2Got.first());
    QVERIFY(copy->isOwn());
    QCOMPARE(copy->getConvId(), kAnchor);
    QCOMPARE(a2->getImMsgModelById(kAnchor)->getUnReadNum(), quint64(0));

    // And back.
    aGot.clear();
    QVERIFY(sendAndWait(b, chatText(kViewer, 1, QStringLiteral("在的"))));
    WAIT_FOR(aGot);
    QCOMPARE(descOf(msgOf(aGot.first())), QStringLiteral("在的"));
    // The model pointer was fetched before the reply, so this also shows that the same model
    // object is updated in place.
    QCOMPARE(aModel->getMsgList().size(), 2);
    QCOMPARE(aModel->getUnReadNum(), quint64(1));
}

void TstImClient::groupRoundTrip()
{
    LOGIN(a, kViewer);
    LOGIN(b, kAnchor);
    LOGIN(c, kOther);
    // Only these two join the room. The third client stays outside as the check that nothing leaks
    // to it.
    for (VImClient* client : { a, b }) {
        QSignalSpy joined(client, &VImClient::sigJoinGroup);
        QVERIFY(client->joinGroup(kRoom));
        WAIT_FOR(joined);
        QCOMPARE(joined.first().first().toInt(), 0);
    }
    QSignalSpy bGot(b, &VImClient::sigRecvNewMsg);
    QSignalSpy cGot(c, &VImClient::sigRecvNewMsg);

    // Room public chat: delivered, not kept as a conversation.
    const QSharedPointer<VImMsg> pub = sendAndWait(a, chatText(kRoom, 2, QStringLiteral("大家好")));
    QVERIFY(pub);
    QCOMPARE(pub->getStatus(), int(VImMsg::StatusSent));
    WAIT_FOR(bGot);
    QCOMPARE(msgOf(bGot.first())->getConvId(), kRoom);
    QCOMPARE(msgOf(bGot.first())->getConvType(), 2);
    QCOMPARE(descOf(msgOf(bGot.first())), QStringLiteral("大家好"));
    QVERIFY(!a->getImMsgModelById(kRoom));
    QVERIFY(!b->getImMsgModelById(kRoom));

    // A demo group: kept, counted, and only for its members.
    bGot.clear();
    // No joinGroup() call comes before this: membership in kUnion comes from the server's data and
    // is enough for sending and receiving.
    QVERIFY(sendAndWait(a, chatText(kUnion, 2, QStringLiteral("公会好"))));
    WAIT_FOR(bGot);
    const QSharedPointer<VImMsg> got = msgOf(bGot.first());
    QCOMPARE(got->getConvId(), kUnion);
    QCOMPARE(got->getSenderId(), kViewer);
    QCOMPARE(b->getImMsgModelById(kUnion)->getConvType(), TIMConvGroup);
    QCOMPARE(b->getImMsgModelById(kUnion)->getUnReadNum(), quint64(1));
    QCOMPARE(b->getConvIds(2), QSet<QString> { kUnion });

    // The non-member saw neither: the next thing it gets is this C2C text.
    QVERIFY(m_server->im().sendToUser(kAnchor, kOther, QJsonArray { textElem(QStringLiteral("c2c")) }));
    WAIT_FOR(cGot);
    QCOMPARE(descOf(msgOf(cGot.first())), QStringLiteral("c2c"));
}

void TstImClient::elementJsonTravelsAsGiven()
{
    LOGIN(a, kViewer);
    LOGIN(b, kAnchor);
    const QString picture = writePicture(QStringLiteral("red.png"));
    QVERIFY(!picture.isEmpty());
    // Chat text that itself looks like a message, with nested elements and a percent escape. It
    // must stay one text element; a decoding step on the way would turn "o%6B" into "ok" and fail
    // the comparison.
    const QString inner = QStringLiteral(
        "{\"message_desc\":\"ok[微笑]\",\"message_elem_array\":[{\"elem_type\":0,\"text_elem_content\":\"o%6B\"},"
        "{\"elem_type\":1,\"face_elem_buf\":\"\",\"face_elem_index\":0}]}");
    const QString sender
        = QStringLiteral("{\"_id\":\"10001\",\"headFrameId\":\"3\",\"isAnimtedFace\":false,\"name\":\"演示观众\","
                         "\"thirdIconurl\":\"\",\"useBubbleId\":\"2\",\"viplv\":2003}");

    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(kAnchor);
    msg->setConvType(1);
    msg->setSenderId(kViewer);
    // The order of these four calls fixes the indexes used below: 0 text, 1 face, 2 picture, 3
    // custom.
    msg->addTextItem(inner);
    msg->addFaceItem(81);
    msg->addImageItem(picture);
    msg->addCustomItem(sender, QString(), QStringLiteral("containUserData"));

    QSignalSpy bGot(b, &VImClient::sigRecvNewMsg);
    const QSharedPointer<VImMsg> sent = sendAndWait(a, msg);
    QVERIFY(sent);
    QCOMPARE(sent->getErrorCode(), 0);
    auto* ownImage = qobject_cast<VImageItem*>(sent->getMsgList().at(2));
    // Sending fills in the link on the sender's own item, while its path still points to the
    // original local file.
    QVERIFY(!ownImage->getFullUrl().isEmpty());
    QCOMPARE(ownImage->getFullPath(), picture);

    WAIT_FOR(bGot);
    const QSharedPointer<VImMsg> got = msgOf(bGot.first());
    const QJsonArray mine = elemsOf(*sent);
    const QJsonArray theirs = elemsOf(*got);
    QCOMPARE(theirs.size(), 4);
    QCOMPARE(theirs[0].toObject().value("text_elem_content").toString(), inner);
    // Text, face and custom elements must be equal as whole objects. The picture is compared by
    // its link only, because local paths differ between sender and receiver.
    QCOMPARE(theirs[0].toObject(), mine[0].toObject());
    QCOMPARE(theirs[1].toObject(), mine[1].toObject());
    QCOMPARE(theirs[1].toObject().value("face_elem_index").toInt(), 81);
    QCOMPARE(theirs[2].toObject().value("elem_type").toInt(), 1);
    QCOMPARE(theirs[2].toObject().value("image_elem_full_url"), mine[2].toObject().value("image_elem_full_url"));
    QVERIFY(!theirs[2].toObject().contains("image_elem_data"));
    QCOMPARE(theirs[3].toObject(), mine[3].toObject());
    // The custom data is a string that holds JSON, so it is parsed a second time after the outer
    // array.
    const QJsonObject senderRead
        = QJsonDocument::fromJson(theirs[3].toObject().value("custom_elem_data").toString().toUtf8()).object();
    QCOMPARE(senderRead.value("name").toString(), QStringLiteral("演示观众"));
    // Each item adds its part in order: the text, then a placeholder for the face and one for the
    // picture. The custom item with its empty description adds nothing.
    QCOMPARE(got->imMsgToBriefMsg(), inner.simplified() + QStringLiteral("[表情][图片]"));

    // The receiver fetches the picture.
    auto* image = qobject_cast<VImageItem*>(got->getMsgList().at(2));
    QVERIFY(image);
    // The download may be over by now, and then no further update would come, so the state is
    // checked before waiting.
    if (image->getState() != VMsgItem::FileReady) {
        QSignalSpy updated(image, &VMsgItem::sigItemUpdated);
        WAIT_FOR(updated);
    }
    QCOMPARE(image->getState(), int(VMsgItem::FileReady));
    // Equal bytes show that the picture is stored and served unchanged, without being encoded
    // again.
    QCOMPARE(readAll(image->getPreviewPath()), readAll(picture));
    QCOMPARE(image->getFullPath(), image->getPreviewPath());
}

// One message with a good and a broken link: a failed download must not stop or change the other
// item.
void TstImClient::filesOfReceivedMessages()
{
    LOGIN(b, kAnchor);
    // Not a playable sound. The test only needs bytes it can recognise after the download.
    const QByteArray voice("RIFF....WAVEfmt voice bytes");
    const QString url = m_server->im().hostFile(voice, QStringLiteral("v.wav"));
    const QString missing = m_server->httpBase() + QStringLiteral("/im/file/none.wav");
    QJsonArray elems;
    // The good link goes in first, so it is item 0 and the missing file is item 1.
    for (const QString& link : { url, missing }) {
        QJsonObject sound;
        sound.insert(QStringLiteral("elem_type"), 2);
        sound.insert(QStringLiteral("sound_elem_file_url"), link);
        sound.insert(QStringLiteral("sound_elem_duration"), 3);
        elems.append(sound);
    }
    QSignalSpy got(b, &VImClient::sigRecvNewMsg);
    QVERIFY(m_server->im().sendToUser(kViewer, kAnchor, elems));
    WAIT_FOR(got);
    const QVector<VMsgItem*> items = msgOf(got.first())->getMsgList();
    auto* ok = qobject_cast<VSoundItem*>(items.at(0));
    auto* bad = qobject_cast<VSoundItem*>(items.at(1));
    QVERIFY(ok && bad);
    // The duration comes from the element, so it is known before the file has arrived.
    QCOMPARE(ok->getSeconds(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(ok->getDownloadState(), int(VMsgItem::FileReady), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(bad->getDownloadState(), int(VMsgItem::FileFailed), kWaitMs);
    QCOMPARE(readAll(ok->getSoundPath()), voice);
    // The file must be stored below the client's cache folder, which lies inside the temporary
    // directory.
    QVERIFY(ok->getSoundPath().startsWith(m_dir.path()));
    QVERIFY(bad->getSoundPath().isEmpty());
}

void TstImClient::historyPaging()
{
    // Sent before the viewer logs in, so the client can only learn about these messages from the
    // server's history.
    for (int i = 0; i < 25; ++i)
        QVERIFY(m_server->im().sendToUser(kAnchor, kViewer, QJsonArray { textElem(QStringLiteral("m%1").arg(i)) }));
    QJsonArray all = m_server->im().history(kViewer, kAnchor);
    QCOMPARE(all.size(), 25);
    QList<quint64> keys;
    // The key is a string in the JSON, as a JSON number read as a double cannot hold every 64-bit
    // value exactly. The list runs from the oldest key to the newest.
    for (const QJsonValue& value : all)
        keys << value.toObject().value("key").toString().toULongLong();

    LOGIN(a, kViewer);
    // With 25 messages, pages of 10 give 10, 10 and 5, so the third page is the one that reaches
    // the start.
    a->setHistoryPageSize(10);
    QSignalSpy pages(a, &VImClient::sigRecvHisttoryList);
    const QSharedPointer<VImMsgModel> model = a->getImMsgModelById(kAnchor);
    QVERIFY(model); // listed at login with its newest message

    // Key 0 asks for the newest page. It holds m15 to m24, which is keys.mid(15). The model
    // already has m24 from the login, and the keys show that it is not listed twice.
    a->getConvHistoryMsg(kAnchor, 0);
    QTRY_COMPARE_WITH_TIMEOUT(pages.size(), 1, kWaitMs);
    QCOMPARE(pages.first().first().toString(), kAnchor);
    QCOMPARE(model->getMsgList().keys(), keys.mid(15));
    QCOMPARE(descOf(model->getMsgList().first()), QStringLiteral("m15"));
    QCOMPARE(descOf(model->getMsgList().last()), QStringLiteral("m24"));
    QVERIFY(!model->isHistoryComplete());

    // The oldest known key serves as the upper bound and is not sent again: below m15 come m5 to
    // m14, so the model then holds keys.mid(5).
    a->getConvHistoryMsg(kAnchor, model->oldestKey());
    QTRY_COMPARE_WITH_TIMEOUT(pages.size(), 2, kWaitMs);
    QCOMPARE(model->getMsgList().keys(), keys.mid(5));
    QVERIFY(!model->isHistoryComplete());

    a->getConvHistoryMsg(kAnchor, model->oldestKey());
    QTRY_COMPARE_WITH_TIMEOUT(pages.size(), 3, kWaitMs);
    QCOMPARE(model->getMsgList().keys(), keys);
    QVERIFY(model->isHistoryComplete());

    // Past the end: an empty answer, still announced.
    a->getConvHistoryMsg(kAnchor, model->oldestKey());
    QTRY_COMPARE_WITH_TIMEOUT(pages.size(), 4, kWaitMs);
    QCOMPARE(model->getMsgList().size(), 25);

    // A conversation without messages gets no model.
    a->getConvHistoryMsg(kOther, 0);
    QTRY_COMPARE_WITH_TIMEOUT(pages.size(), 5, kWaitMs);
    QVERIFY(!a->getImMsgModelById(kOther));
}

void TstImClient::unreadCountsRiseAndClear_data()
{
    QTest::addColumn<bool>("whileOnline");
    QTest::newRow("received while online") << true;
    QTest::newRow("received while offline") << false;
}

// Both rows must end with the same count of 3. Online it is raised message by message, offline it
// comes with the conversation list at login.
void TstImClient::unreadCountsRiseAndClear()
{
    QFETCH(bool, whileOnline);
    VImClient* a = nullptr;
    if (whileOnline) {
        a = login(kViewer);
        QVERIFY(a);
    }
    LOGIN(b, kAnchor);
    for (int i = 0; i < 3; ++i)
        QVERIFY(sendAndWait(b, chatText(kViewer, 1, QStringLiteral("u%1").arg(i))));
    QCOMPARE(m_server->im().unreadCount(kViewer, kAnchor), quint64(3));
    if (!whileOnline) {
        a = login(kViewer);
        QVERIFY(a);
    }
    // sendAndWait() only proves that the server has the messages; the last one may still be on its
    // way to this client. The model is tested for null first because it appears only with the
    // conversation.
    QTRY_VERIFY_WITH_TIMEOUT(a->getImMsgModelById(kAnchor) && a->getImMsgModelById(kAnchor)->getUnReadNum() == 3,
                             kWaitMs);
    // The sender's own messages are never unread.
    QCOMPARE(b->getImMsgModelById(kViewer)->getUnReadNum(), quint64(0));

    QSignalSpy changed(a, &VImClient::sigNotifyConvEvent);
    // The return value is the number of messages just marked as read. The local count and the
    // signal change within the call, so no wait is needed, but the server hears of it later and is
    // polled below.
    QCOMPARE(a->resetConvUnRead(kAnchor), quint64(3));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toString(), kAnchor);
    QCOMPARE(a->getImMsgModelById(kAnchor)->getUnReadNum(), quint64(0));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->im().unreadCount(kViewer, kAnchor), quint64(0), kWaitMs);
    // Repeating the reset, or naming an unknown conversation, gives 0.
    QCOMPARE(a->resetConvUnRead(kAnchor), quint64(0));
    QCOMPARE(a->resetConvUnRead(QStringLiteral("nobody")), quint64(0));

    // A new login starts from the server's (cleared) count.
    VImClient* again = login(kViewer);
    QVERIFY(again);
    QCOMPARE(again->getImMsgModelById(kAnchor)->getUnReadNum(), quint64(0));
}

void TstImClient::removeConversation()
{
    LOGIN(a, kViewer);
    LOGIN(b, kAnchor);
    QSignalSpy aGot(a, &VImClient::sigRecvNewMsg);
    QVERIFY(sendAndWait(b, chatText(kViewer, 1, QStringLiteral("old"))));
    WAIT_FOR(aGot);
    QVERIFY(a->getConvIds(1).contains(kAnchor));

    QSignalSpy list(a, &VImClient::sigUpdateConvList);
    QSignalSpy changed(a, &VImClient::sigNotifyConvEvent);
    // The model, the id list and both signals change inside this call, while the removal on the
    // server is awaited separately.
    a->removeConv(kAnchor);
    QVERIFY(!a->getImMsgModelById(kAnchor));
    QVERIFY(!a->getConvIds(1).contains(kAnchor));
    QCOMPARE(list.size(), 1);
    QCOMPARE(changed.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->im().conversations(kViewer).contains(kAnchor), kWaitMs);
    // The server keeps a history for each user, so removing the conversation empties only the
    // viewer's side.
    QCOMPARE(m_server->im().history(kViewer, kAnchor).size(), 0);
    QCOMPARE(m_server->im().history(kAnchor, kViewer).size(), 1); // the peer keeps it

    // A new message opens the conversation again, without the old one.
    aGot.clear();
    QVERIFY(sendAndWait(b, chatText(kViewer, 1, QStringLiteral("new"))));
    WAIT_FOR(aGot);
    const QSharedPointer<VImMsgModel> model = a->getImMsgModelById(kAnchor);
    QVERIFY(model);
    QCOMPARE(model->getMsgList().size(), 1);
    QSignalSpy pages(a, &VImClient::sigRecvHisttoryList);
    // Asking for history is the real test of the removal: if the server still had the old message
    // for this user, it would come back here and the model would hold two.
    a->getConvHistoryMsg(kAnchor, 0);
    WAIT_FOR(pages);
    QCOMPARE(model->getMsgList().size(), 1);
    QCOMPARE(descOf(model->getMsgList().first()), QStringLiteral("new"));
}

// ---- groups ------------------------------------------------------------------------------

void TstImClient::joinGroup_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<int>("code");
    // Rooms let in a user who is no member yet, while the union group accepts only its members. An
    // unknown group has a code of its own, different from a denied join.
    QTest::newRow("room of an anchor") << kOther << kRoom << 0;
    QTest::newRow("room of the demo data") << kOther << "880001" << 0;
    QTest::newRow("member of a union group") << kViewer << kUnion << 0;
    QTest::newRow("not a member") << kOther << kUnion << int(VDevImServer::kJoinDenied);
    QTest::newRow("no such group") << kViewer << "NOPE" << int(VDevImServer::kNoGroup);
}

void TstImClient::joinGroup()
{
    QFETCH(QString, userId);
    QFETCH(QString, groupId);
    QFETCH(int, code);
    LOGIN(client, userId);
    QSignalSpy joined(client, &VImClient::sigJoinGroup);
    QVERIFY(client->joinGroup(groupId));
    WAIT_FOR(joined);
    QCOMPARE(joined.first().first().toInt(), code);
    // The server's member list must agree with the code: a refused join leaves no trace there.
    QCOMPARE(m_server->im().groupMembers(groupId).contains(userId), code == 0);

    VImClient* offline = newClient(userId);
    QVERIFY(offline);
    // Initialised but not logged in, so the call is refused at once through its return value.
    QVERIFY(!offline->joinGroup(groupId));
}

// Quitting is confirmed by a report that arrives like a received message of the group, so code
// listening for messages must expect it.
void TstImClient::quitGroupSendsReport()
{
    LOGIN(a, kViewer);
    QSignalSpy got(a, &VImClient::sigRecvNewMsg);
    a->quitGroup(kUnion);
    WAIT_FOR(got);
    const QSharedPointer<VImMsg> report = msgOf(got.first());
    QCOMPARE(report->getSenderId(), QStringLiteral("@VEZ#SYSTEM"));
    QCOMPARE(report->getConvId(), kUnion);
    QCOMPARE(report->getConvType(), 2);
    // The report has no text for a conversation list, so its brief form is empty.
    QCOMPARE(report->imMsgToBriefMsg(), QString());
    const QJsonArray elems = elemsOf(*report);
    QCOMPARE(elems.size(), 1);
    QCOMPARE(elems[0].toObject().value("elem_type").toInt(), 8);
    QCOMPARE(elems[0].toObject().value("group_report_elem_report_type").toInt(), 4);
    // By the time the report is seen, the server has dropped both the membership and the
    // conversation, so neither check has to wait.
    QVERIFY(!m_server->im().groupMembers(kUnion).contains(kViewer));
    QVERIFY(!m_server->im().conversations(kViewer).contains(kUnion));
}

void TstImClient::refusedSends_data()
{
    QTest::addColumn<int>("sendCase");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("convId");
    QTest::addColumn<int>("convType");
    QTest::addColumn<int>("code");
    // Type 2 is a group or room, type 1 a single user. Many refusals share the code 120009, so the
    // code alone does not tell these cases apart.
    QTest::newRow("group not joined") << int(NotMember) << kOther << kUnion << 2 << 120009;
    QTest::newRow("group after quit") << int(AfterQuit) << kViewer << kUnion << 2 << 120009;
    QTest::newRow("no such group") << int(UnknownGroup) << kViewer << "G9999" << 2 << 120009;
    QTest::newRow("no such receiver") << int(UnknownReceiver) << kViewer << "99999" << 1 << 120009;
    QTest::newRow("room not joined") << int(RoomNotJoined) << kViewer << kRoom << 2 << 120009;
    QTest::newRow("muted in group") << int(Muted) << kViewer << kUnion << 2 << 10017;
    QTest::newRow("pictures paused") << int(PicturesPaused) << kViewer << kAnchor << 1 << 10061;
    QTest::newRow("text too long") << int(TooLong) << kViewer << kAnchor << 1 << 120010;
    QTest::newRow("picture file missing") << int(PictureMissing) << kViewer << kAnchor << 1 << 120009;
}

void TstImClient::refusedSends()
{
    QFETCH(int, sendCase);
    QFETCH(QString, userId);
    QFETCH(QString, convId);
    QFETCH(int, convType);
    QFETCH(int, code);
    LOGIN(client, userId);
    QSharedPointer<VImMsg> msg = chatText(convId, convType, QStringLiteral("hello"));
    switch (sendCase) {
    // The report is awaited with a spy of its own and before the send. Otherwise the send could
    // overtake the quit, and the report would be counted among the results below.
    case AfterQuit: {
        QSignalSpy report(client, &VImClient::sigRecvNewMsg);
        client->quitGroup(kUnion);
        WAIT_FOR(report);
        break;
    }
    case Muted:
        m_server->im().setMuted(kUnion, userId, true);
        break;
    case PicturesPaused:
        m_server->im().setImagesPaused(true);
        // Added to a message that already has text: one refused picture makes the whole message
        // fail, not just that item.
        msg->addImageItem(writePicture(QStringLiteral("paused.png")));
        break;
    case TooLong:
        // Each x takes one byte in UTF-8, so this text is exactly one byte over the limit.
        msg = chatText(convId, convType, QString(VDevImServer::kDefaultMaxTextBytes + 1, QLatin1Char('x')));
        break;
    case PictureMissing:
        msg->addImageItem(m_dir.filePath(QStringLiteral("not-there.png")));
        break;
    default:
        break;
    }
    // Created after the preparation, so the only message it can record is the failed one.
    QSignalSpy got(client, &VImClient::sigRecvNewMsg);
    const QSharedPointer<VImMsg> result = sendAndWait(client, msg);
    QVERIFY(result);
    QCOMPARE(result->getStatus(), int(VImMsg::StatusFailed));
    QCOMPARE(result->getErrorCode(), code);
    QVERIFY(!result->getErrorText().isEmpty());
    QCOMPARE(got.size(), 1); // reported as a message of the conversation
    // A refused message must leave nothing in the server's history.
    QCOMPARE(m_server->im().history(userId, convId).size(), 0);
    // Room chat is never kept as a conversation, so there is no model to look at. Elsewhere the
    // failed message stays in the model, where a user interface can still show it.
    if (convId != kRoom) {
        const QSharedPointer<VImMsgModel> model = client->getImMsgModelById(convId);
        QVERIFY(model);
        QVERIFY(model->getMsgList().values().contains(result));
    }
}

void TstImClient::serverRefusesWithoutLogin()
{
    // Straight to the endpoint, without logging in.
    QWebSocket socket;
    QSignalSpy connected(&socket, &QWebSocket::connected);
    QSignalSpy answers(&socket, &QWebSocket::textMessageReceived);
    socket.open(QUrl(m_server->wsBase() + QStringLiteral("/im")));
    WAIT_FOR(connected);
    socket.sendTextMessage(QStringLiteral("{\"op\":\"send\",\"id\":7,\"convType\":1,\"to\":\"10002\","
                                          "\"elems\":[{\"elem_type\":0,\"text_elem_content\":\"x\"}]}"));
    // This text gets no answer and must not close the connection. Three texts therefore bring two
    // answers, and the second one belongs to the history request.
    socket.sendTextMessage(QStringLiteral("not json at all"));
    socket.sendTextMessage(QStringLiteral("{\"op\":\"history\",\"id\":8,\"convId\":\"10002\"}"));
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, kWaitMs);
    const QJsonObject send = QJsonDocument::fromJson(answers.at(0).first().toString().toUtf8()).object();
    QCOMPARE(send.value("id").toInt(), 7);
    QCOMPARE(send.value("code").toInt(), 120009);
    QVERIFY(!send.value("text").toString().isEmpty());
    const QJsonObject history = QJsonDocument::fromJson(answers.at(1).first().toString().toUtf8()).object();
    QCOMPARE(history.value("code").toInt(), int(VDevImServer::kNotLoggedIn));
    QCOMPARE(m_server->im().history(kAnchor, kViewer).size(), 0);

    // A client whose login failed keeps its connection but sends nothing.
    VImClient* client = newClient(kViewer);
    QSignalSpy done(client, &VImClient::sigImLoginFinished);
    QVERIFY(client->loginIM(kViewer, QStringLiteral("wrong")));
    WAIT_FOR(done);
    // The server may have counted the raw send from above already, so the check compares before
    // and after instead of expecting 0.
    const int sendsBefore = m_server->im().receivedCount(QStringLiteral("send"));
    const QSharedPointer<VImMsg> result = sendAndWait(client, chatText(kAnchor, 1, QStringLiteral("x")));
    QVERIFY(result);
    QCOMPARE(result->getErrorCode(), 120009);
    QCOMPARE(result->getStatus(), int(VImMsg::StatusFailed));
    // An unchanged count shows that the client refused the message itself, without asking the
    // server.
    QCOMPARE(m_server->im().receivedCount(QStringLiteral("send")), sendsBefore);
}

void TstImClient::forcedOffline_data()
{
    QTest::addColumn<bool>("byNewLogin");
    QTest::newRow("login with a new signature elsewhere") << true;
    QTest::newRow("server kicks the user") << false;
}

void TstImClient::forcedOffline()
{
    QFETCH(bool, byNewLogin);
    LOGIN(first, kViewer);
    QSignalSpy kicked(first, &VImClient::sigForceOffline);
    QSignalSpy loginSignal(first, &VImClient::sigImLoginFinished);
    VImClient* second = nullptr;
    if (byNewLogin) {
        // signFor() opens a second session here, and it is this different signature that pushes
        // the first client out.
        second = login(kViewer, signFor(kViewer));
        QVERIFY(second);
    } else {
        // The result is the number of connections closed, here the single one of the first client.
        QCOMPARE(m_server->im().forceOffline(kViewer, QStringLiteral("下线")), 1);
    }
    WAIT_FOR(kicked);
    QVERIFY(!kicked.first().first().toString().isEmpty());
    QVERIFY(!first->isLoggedIn());
    // In the first row the one remaining connection is the second client's; after a kick by the
    // server there is none.
    QCOMPARE(m_server->im().connectionCount(kViewer), byNewLogin ? 1 : 0);
    // A caller that logs in again after a failed login signal would push the other client out in
    // turn, so being forced offline has only its own signal.
    QCOMPARE(loginSignal.size(), 0); // no retry is invited
    if (!second)
        return;
    // The new login gets the messages, the kicked one does not.
    QSignalSpy got(second, &VImClient::sigRecvNewMsg);
    QVERIFY(m_server->im().sendToUser(kAnchor, kViewer, QJsonArray { textElem(QStringLiteral("hi")) }));
    WAIT_FOR(got);
    QVERIFY(!first->getImMsgModelById(kAnchor));
}

void TstImClient::connectionLossEndsSession()
{
    LOGIN(a, kViewer);
    // Made after the successful login, so the first entry can only come from the lost connection.
    // Such a loss is reported as a failed login, unlike being forced offline.
    QSignalSpy done(a, &VImClient::sigImLoginFinished);
    m_server->stop();
    WAIT_FOR(done);
    QVERIFY(!done.first().at(0).toBool());
    QVERIFY(!a->isLoggedIn());
    // With the connection gone the send must still finish, as failed, rather than leave the caller
    // waiting.
    const QSharedPointer<VImMsg> result = sendAndWait(a, chatText(kAnchor, 1, QStringLiteral("x")));
    QVERIFY(result);
    QCOMPARE(result->getStatus(), int(VImMsg::StatusFailed));
}

// A fake message looks sent to its author but never leaves the client. It gets status, sender and
// time as if the server had accepted it.
void TstImClient::fakeMessageStaysLocal()
{
    LOGIN(a, kViewer);
    LOGIN(b, kAnchor);
    QSignalSpy aGot(a, &VImClient::sigRecvNewMsg);
    QSignalSpy bGot(b, &VImClient::sigRecvNewMsg);
    QSharedPointer<VImMsg> fake = chatText(kAnchor, 1, QStringLiteral("***"));
    a->sendFakeMsg(fake);
    // Announced within the call, so the count is checked without waiting.
    QCOMPARE(aGot.size(), 1);
    QCOMPARE(msgOf(aGot.first()), fake);
    QVERIFY(fake->isOwn());
    QCOMPARE(fake->getStatus(), int(VImMsg::StatusSent));
    QCOMPARE(fake->getSenderId(), kViewer);
    QVERIFY(fake->getTime() > 0);
    QVERIFY(fake->getUniqueId() % 2 == 1); // a local key
    QVERIFY(a->getImMsgModelById(kAnchor)->getMsgList().contains(fake->getUniqueId()));

    // The next thing the peer gets is the real message.
    QVERIFY(sendAndWait(a, chatText(kAnchor, 1, QStringLiteral("real"))));
    WAIT_FOR(bGot);
    // The fake was handed in first, so had it been sent, it would have arrived ahead of this one.
    QCOMPARE(bGot.size(), 1);
    QCOMPARE(descOf(msgOf(bGot.first())), QStringLiteral("real"));
    QCOMPARE(m_server->im().receivedCount(QStringLiteral("send")), 1);
    QCOMPARE(m_server->im().history(kAnchor, kViewer).size(), 1);
    // The fake and the real message stand side by side in the sender's model, while the server's
    // history holds one.
    QCOMPARE(a->getImMsgModelById(kAnchor)->getMsgList().size(), 2);

    // Also without a login.
    VImClient* offline = newClient(kOther);
    QSignalSpy offGot(offline, &VImClient::sigRecvNewMsg);
    offline->sendFakeMsg(chatText(kAnchor, 1, QStringLiteral("local")));
    QCOMPARE(offGot.size(), 1);
    QVERIFY(offline->getImMsgModelById(kAnchor));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
CV_TEST_GUILESS_MAIN(TstImClient)
#include "tst_imclient.moc"
