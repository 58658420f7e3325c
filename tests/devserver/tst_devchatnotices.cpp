/*
 * Starts a fresh server for each test row and checks the chat notices, pages and profile line it
 * produces. Notices are read back through the server's message history, with newestElems() taking
 * the last message from a chosen reader's side. Pages are fetched over plain HTTP without a login.
 * The recreation card and the match card's line come from client commands, so those tests call
 * loginSession() first and then compare the reply with the server's state.
 */
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevImLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevImServer.h"
#include "VDevRecreationCommands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace CvDevTest;

// The friend chat's notices as the server writes them: sendNotice for users
// and groups, the recreation command's card and the cards' pages; the match
// card's line of a live anchor.
namespace {
const QString kViewer = QStringLiteral("10001");
// Plays the other side in each test: sender of the notices, target of the recreation card and
// anchor of the match card.
const QString kPeer = QStringLiteral("10002");

// The custom elements of the newest message of a conversation.
QJsonArray newestElems(VDevServer& server, const QString& userId, const QString& convId)
{
    // The history is asked from one user's side, so userId is the reader and convId the other user
    // or the group. An empty history gives an empty array, because last() must not be called on
    // one; the size check in sendNotice() then fails cleanly.
    const QJsonArray history = server.im().history(userId, convId);
    return history.isEmpty() ? QJsonArray() : history.last().toObject().value(QStringLiteral("elems")).toArray();
}
} // namespace

class TstDevChatNotices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sendNotice_data();
    void sendNotice();
    void recreationCard_data();
    void recreationCard();
    void cardPages_data();
    void cardPages();
    void matchCardNamesOnlyALive();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstDevChatNotices::init()
{
    m_server = startCommandServer();
    // A failed check here keeps the test function from running, so the tests use m_server without
    // testing it again.
    QVERIFY(m_server);
}

void TstDevChatNotices::cleanup()
{
    stopCommandServer(m_server);
}

void TstDevChatNotices::sendNotice_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("field1");
    QTest::addColumn<QString>("field2");
    QTest::addColumn<QString>("data"); // empty: not delivered
    // The text is the type and the fields joined by '#': 8, "44" and "小明" give "8#44#小明".
    QTest::newRow("template") << kViewer << 8 << "44"
                              << "小明"
                              << "8#44#小明";
    // An empty second field also drops its separator, so the text ends after the JSON and not with
    // a '#'.
    QTest::newRow("json, no second field") << kViewer << 28 << "{\"msg\":\"通知\"}"
                                           << ""
                                           << "28#{\"msg\":\"通知\"}";
    // An empty first field keeps its place: 12, "" and "你好" give "12##你好", so the second field
    // can't be mistaken for the first.
    QTest::newRow("text notice, empty first") << kViewer << 12 << ""
                                              << "你好"
                                              << "12##你好";
    QTest::newRow("brothers group") << "B4001" << 23 << "{}"
                                    << ""
                                    << "23#{}";
    QTest::newRow("unknown target") << "99999999" << 12 << "a"
                                    << "b"
                                    << "";
}

// One custom element with an empty ext, as the platform's own notices are.
void TstDevChatNotices::sendNotice()
{
    QFETCH(QString, to);
    QFETCH(int, type);
    QFETCH(QString, field1);
    QFETCH(QString, field2);
    QFETCH(QString, data);
    const quint64 key = m_server->im().sendNotice(kPeer, to, type, field1, field2);
    // The returned key is nonzero exactly when the row expects delivery; the unknown target must
    // give 0.
    QCOMPARE(key != 0, !data.isEmpty());
    if (data.isEmpty())
        return;
    // A private notice is read by 10001 in the conversation with 10002. A group notice is read by
    // its sender 10002, with the group's id as the conversation.
    const QString reader = to == kViewer ? kViewer : kPeer;
    const QString convId = to == kViewer ? kPeer : to;
    const QJsonArray elems = newestElems(*m_server, reader, convId);
    QCOMPARE(elems.size(), 1);
    const QJsonObject elem = elems.first().toObject();
    QCOMPARE(elem.value("elem_type").toInt(), 3);
    QCOMPARE(elem.value("custom_elem_data").toString(), data);
    QVERIFY(elem.value("custom_elem_ext").toString().isEmpty());
}

void TstDevChatNotices::recreationCard_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("imMsg");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("card"); // the notice posted; empty: none
    // The card carries the id without its letter and leading zeros: "R002" becomes "2". The result
    // is the outcome 2 fixed in recreationCard().
    QTest::newRow("rock paper scissors") << "R002" << true << kPeer << 1
                                         << "20#{\"recreationId\":\"2\",\"results\":[2]}";
    QTest::newRow("dice") << "R001" << true << kPeer << 1 << "20#{\"recreationId\":\"1\",\"results\":[2]}";
    // Without imMsg the command still succeeds with code 1, but nothing is posted to the chat.
    QTest::newRow("no chat message") << "R002" << false << kPeer << 1 << "";
    QTest::newRow("unknown activity") << "R099" << true << kPeer << int(VDevRecreationCommands::kNoActivity) << "";
    QTest::newRow("not an activity") << "X002" << true << kPeer << int(VDevRecreationCommands::kNoActivity) << "";
    QTest::newRow("unknown user") << "R002" << true << "99999999" << int(VDevRecreationCommands::kNoUser) << "";
    // The refusal comes back as the command's own code, and the history must not grow.
    QTest::newRow("target refuses") << "R002" << true << "10005" << 4015 << "";
}

void TstDevChatNotices::recreationCard()
{
    QFETCH(QString, id);
    QFETCH(bool, imMsg);
    QFETCH(QString, target);
    QFETCH(int, code);
    QFETCH(QString, card);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    // Has to come before the request, since both expected cards name this outcome.
    VDevRecreationCommands::setOutcome(*m_server, 2);
    // The history is compared by growth, so messages already in the conversation don't matter: a
    // card adds exactly one, a refusal none.
    const int before = m_server->im().history(kViewer, target).size();
    const KxServerResponse reply
        = requestFields(QStringLiteral("ActivityCmd.getRecreations"),
                        { { "id", id }, { "roomId", QString() }, { "toUserId", target }, { "imMsg", imMsg } });
    QCOMPARE(reply.code, code);
    const QJsonArray history = m_server->im().history(kViewer, target);
    QCOMPARE(history.size(), before + (card.isEmpty() ? 0 : 1));
    if (card.isEmpty())
        return;
    const QJsonObject message = history.last().toObject();
    QCOMPARE(message.value("from").toString(), kViewer);
    // The message is in the requester's name, and the target must find the same card in the
    // conversation seen from the other side.
    QCOMPARE(newestElems(*m_server, target, kViewer).first().toObject().value("custom_elem_data").toString(), card);
}

void TstDevChatNotices::cardPages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("conduct rules") << "/res/rules/civility.html"
                                   << "文明公约";
    QTest::newRow("anti-fraud guide") << "/h5/safety/antiFraud.html"
                                      << "防诈骗指南";
}

void TstDevChatNotices::cardPages()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    const Fetched page = fetch(m_server->httpBase() + path);
    QCOMPARE(page.status, 200);
    // Looks for the whole title element, so the words appearing somewhere in the text are not
    // enough.
    QVERIFY(QString::fromUtf8(page.body).contains(QStringLiteral("<title>%1</title>").arg(title)));
}

// The line "TA正在直播" (type 1) while the anchor is counted in the own
// live room, none before it opens nor after it ended.
void TstDevChatNotices::matchCardNamesOnlyALive()
{
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    // Asks the server anew on each call. A failed reply gives the single line "refused", so it
    // can't pass for the empty list expected while the anchor is not live.
    const auto liveLines = [this] {
        const KxServerResponse reply
            = requestFields(QStringLiteral("UserDetailCmd.getUserMatchCarteInfo"), { { "userId", kPeer } });
        QStringList lines;
        if (reply.code != 1 || !reply.pbMsg)
            return QStringList { QStringLiteral("refused") };
        for (const VProtoMsgPtr& info : reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("infoList"))) {
            // Entries of other types are skipped; the content arrives percent-encoded and is
            // decoded before the comparison.
            if (info->intValue(QStringLiteral("type")) == 1)
                lines << QUrl::fromPercentEncoding(info->stringValue(QStringLiteral("content")).toUtf8());
        }
        return lines;
    };
    QCOMPARE(liveLines(), QStringList());
    m_server->accounts().setUserRoom(kPeer, QStringLiteral("LP10002"));
    QCOMPARE(liveLines(), QStringList { QStringLiteral("TA正在直播「演示直播间」") });
    // An empty room id takes the anchor out of the room again, and the next request must no longer
    // show the line.
    m_server->accounts().setUserRoom(kPeer, QString());
    QCOMPARE(liveLines(), QStringList());
}

CV_TEST_GUILESS_MAIN(TstDevChatNotices)
#include "tst_devchatnotices.moc"
