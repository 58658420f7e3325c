/*
 * Sends messages through the IM endpoint of a running command server and checks that the endpoint,
 * the stored histories and the command answers agree on who may write to whom. A test gets its
 * server from init(), opens a DevImLink as some user, sends elements, and compares the returned
 * code with what im() holds afterwards. Tests that also ask a command call loginSession() first,
 * because requestFields() names no user. State such as mutes, blocks and bound phones is set
 * directly on the server before the step that depends on it.
 */
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "DevImLink.h"
#include "DevServerClient.h"
#include "VDevAccounts.h"
#include "VDevDataTables.h"
#include "VDevFriendChatCommands.h"
#include "VDevImServer.h"
#include "VDevPhoneCommands.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

#include <memory>

using namespace CvDevTest;

// The IM endpoint's one-to-one and group chat rules, the seeded history and
// the stranger answer of the friend chat.
namespace {
// Upper limit in milliseconds for a pushed message to arrive. The waiting macros return as soon as
// the count matches, so a large value costs time only when a test fails.
constexpr int kWaitMs = 10000;
const QString kViewer = QStringLiteral("10001");
const QString kPeer = QStringLiteral("10002");

// All three strings are written even when empty, so a {} argument gives a key with an empty string
// and not an absent key.
QJsonObject custom(const QString& data, const QString& desc, const QString& ext)
{
    return {
        { "elem_type", 3 }, { "custom_elem_data", data }, { "custom_elem_desc", desc }, { "custom_elem_ext", ext }
    };
}

// Preview and full picture get the same address, so a row needs to name only one.
QJsonObject picture(const QString& url)
{
    return { { "elem_type", 1 }, { "image_elem_preview_url", url }, { "image_elem_full_url", url } };
}

// Packs elements into text so that they fit a QString test column; oneToOneRules() parses the text
// back into an array.
QString elemsText(const QJsonArray& elems)
{
    return QString::fromUtf8(QJsonDocument(elems).toJson(QJsonDocument::Compact));
}
} // namespace

// Qt Test calls the private slots by name and pairs each test with its _data() function. Every
// data row runs between its own init() and cleanup(), so what one row sets on its server object is
// not carried over by m_server to the next.
class TstDevImFriendChat : public QObject
{
    Q_OBJECT

private slots:
    // Runs after the _data() function of a test, so those functions must not use m_server.
    void init();
    void cleanup();

    void oneToOneRules_data();
    void oneToOneRules();
    void phoneRule_data();
    void phoneRule();
    void groupMute_data();
    void groupMute();
    void messageToABlockerStaysWithItsSender();
    void senderRecordIsTheSessionsUser();
    void seededHistory();
    void strangerAnswer_data();
    void strangerAnswer();

private:
    // Owned by the test object and filled anew by init() for each row.
    std::unique_ptr<VDevServer> m_server;
};

// When the check fails, Qt Test skips the test body, which is why the tests use m_server without
// testing it for null.
void TstDevImFriendChat::init()
{
    m_server = startCommandServer();
    QVERIFY(m_server);
}

void TstDevImFriendChat::cleanup()
{
    stopCommandServer(m_server);
}

// The accepted rows come first, then those refused for their content, then those refused for the
// accounts involved.
void TstDevImFriendChat::oneToOneRules_data()
{
    // The same record is sent whoever the sender is. The id in it does not decide who is speaking,
    // as senderRecordIsTheSessionsUser() shows.
    const QString sender = QStringLiteral("{\"_id\":\"10001\",\"name\":\"x\"}");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("elems"); // "own picture": one of this server's files
    QTest::addColumn<int>("code");
    const QString typed = elemsText({ custom(sender, QStringLiteral("你好"), QStringLiteral("type:text")) });
    QTest::newRow("friend") << kViewer << kPeer << typed << VDevImServer::kOk;
    QTest::newRow("stranger who takes them") << kViewer << "10010" << typed << VDevImServer::kOk;
    QTest::newRow("service account") << kViewer << "10000" << typed << VDevImServer::kOk;
    // A message without any text: one face, then a custom element that carries only the sender
    // record and has an empty description.
    QTest::newRow("faces and marker") << kViewer << kPeer
                                      << elemsText({ QJsonObject { { "elem_type", 6 }, { "face_elem_index", 3 } },
                                                     custom(sender, {}, "containUserData") })
                                      << VDevImServer::kOk;
    // A placeholder, because the address of a hosted file can only be had from a running server
    // and none exists yet when the rows are built.
    QTest::newRow("own picture") << kViewer << kPeer << "own picture" << VDevImServer::kOk;
    // A number, a '#' and a payload, with neither description nor ext, is the form seededHistory()
    // recognises as a card notice. Here the part before the first '#' is 5.
    QTest::newRow("notice look-alike") << kViewer << kPeer
                                       << elemsText({ custom(QStringLiteral("5#礼物#100"), {}, {}) })
                                       << VDevImServer::kRefused;
    // The same form with a JSON payload, so the refusal must not depend on how the rest after the
    // '#' is written.
    QTest::newRow("gift card look-alike")
        << kViewer << kPeer
        << elemsText({ custom(QStringLiteral(R"(16#{"orderId":"o1","giftId":"G09","giftNum":1})"), {}, {}) })
        << VDevImServer::kRefused;
    // The element is well formed and only its address lies elsewhere, so the address alone makes
    // the difference to the accepted picture row.
    QTest::newRow("foreign picture") << kViewer << kPeer
                                     << elemsText({ picture(QStringLiteral("http://elsewhere.example/a.png")) })
                                     << VDevImServer::kRefused;
    // An address without any host, a different case from a foreign host.
    QTest::newRow("local file picture") << kViewer << kPeer
                                        << elemsText({ picture(QStringLiteral("file:///etc/passwd")) })
                                        << VDevImServer::kRefused;
    // The address rule covers sounds as well as pictures, although they keep the address under
    // another key.
    QTest::newRow("foreign voice") << kViewer << kPeer
                                   << elemsText({ QJsonObject {
                                          { "elem_type", 2 },
                                          { "sound_elem_file_url", "http://elsewhere.example/a.wav" } } })
                                   << VDevImServer::kRefused;
    // This row and the next two send the same elements as the accepted first row, so only the
    // accounts can cause the refusal.
    QTest::newRow("safe chat mode") << "10003" << kPeer << typed << VDevImServer::kRefused;
    QTest::newRow("target refuses") << kViewer << "10005" << typed << VDevImServer::kRefused;
    QTest::newRow("stranger to one who takes none") << kViewer << "10009" << typed << VDevImServer::kRefused;
}

// What "MyCmd.canSendMsg" and the stranger rule refuse, the endpoint refuses
// too; notices and outside addresses never come from a client.
void TstDevImFriendChat::oneToOneRules()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, elems);
    QFETCH(int, code);
    // Resolves the placeholder now that init() has started the server. Four bytes are enough,
    // since nothing here decodes the picture.
    if (elems == QLatin1String("own picture"))
        elems = elemsText({ picture(m_server->im().hostFile(QByteArrayLiteral("\x89PNG"), QStringLiteral("a.png"))) });
    DevImLink link;
    QVERIFY(link.open(*m_server, from));
    // The first argument is the user whose copy is read, so this counts the receiver's side. The
    // count is taken before sending because the conversation may already hold messages.
    const int before = m_server->im().history(to, from).size();
    QCOMPARE(link.send(1, to, QJsonDocument::fromJson(elems.toUtf8()).array()), code);
    // The code alone would not show whether a refused message was stored all the same. An accepted
    // one adds exactly one entry, a refused one none.
    QCOMPARE(m_server->im().history(to, from).size(), before + (code == VDevImServer::kOk ? 1 : 0));
}

// The two codes come from different scales: checkCode is a command's reply code, where 1 means
// success, and sendCode is one of the endpoint's own constants.
void TstDevImFriendChat::phoneRule_data()
{
    QTest::addColumn<QString>("rule"); // system configuration 36
    QTest::addColumn<QString>("phone");
    QTest::addColumn<int>("checkCode");
    QTest::addColumn<int>("sendCode");
    // The cast gives the value the type of its column; Qt Test insists that the two match.
    QTest::newRow("phone needed, none bound")
        << "0"
        << "" << int(VDevFriendChatCommands::kPhoneRequired) << VDevImServer::kRefused;
    QTest::newRow("phone needed, bound") << "0"
                                         << "13800000001" << 1 << VDevImServer::kOk;
    QTest::newRow("no phone needed") << "1"
                                     << "" << 1 << VDevImServer::kOk;
}

// Without a bound phone, while the platform asks for one, the send check and
// the endpoint both refuse a private message.
void TstDevImFriendChat::phoneRule()
{
    QFETCH(QString, rule);
    QFETCH(QString, phone);
    QFETCH(int, checkCode);
    QFETCH(int, sendCode);
    // The configuration is changed by taking the whole table out as JSON, editing one row and
    // putting the table back.
    QJsonObject table
        = QJsonDocument::fromJson(m_server->dataTables().body(QStringLiteral("SystemConfig.json"))).object();
    QJsonArray rows = table.value(QStringLiteral("rows")).toArray();
    // Qt's JSON values are copies, so the edited row has to be written back into the array, and
    // the array into the table, or the change would be lost. If no row had the id 36, the table
    // would keep its contents.
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (row.value(QStringLiteral("id")).toString() == QLatin1String("36"))
            row.insert(QStringLiteral("value"), rule);
        rows[i] = row;
    }
    table.insert(QStringLiteral("rows"), rows);
    // The table and the phone are both set before the login and the connection, so the server sees
    // this row's values at whatever point it reads them.
    m_server->dataTables().setBody(QStringLiteral("SystemConfig.json"), QJsonDocument(table).toJson());
    VDevPhoneCommands::setMobile(*m_server, kViewer, phone);

    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    const KxServerResponse check
        = requestFields(QStringLiteral("MyCmd.canSendMsg"), { { "type", 1 }, { "targetId", kPeer }, { "roomId", "" } });
    QCOMPARE(check.code, checkCode);
    DevImLink link;
    QVERIFY(link.open(*m_server, kViewer));
    // Sender and target are those of the check above, so both answers are about the same message.
    QCOMPARE(link.send(1, kPeer, VDevImServer::textElems(QStringLiteral("你好"))), sendCode);
}

// The same user can fare differently by kind of group: with everyone muted, 10002 may still write
// in B4001 as its leader but gets kMuted in G3001, where he has job 1.
void TstDevImFriendChat::groupMute_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("groupMuted");
    QTest::addColumn<bool>("memberMuted");
    QTest::addColumn<int>("code");
    QTest::newRow("brothers member") << "B4001" << kViewer << false << false << VDevImServer::kOk;
    QTest::newRow("brothers member, all muted") << "B4001" << kViewer << true << false << VDevImServer::kMuted;
    // 10003 could not write here even without the mute, as the next row shows. Getting kMuted and
    // not kRefused means the mute's code wins when both reasons apply.
    QTest::newRow("brothers role 4, all muted") << "B4001"
                                                << "10003" << true << false << VDevImServer::kMuted;
    QTest::newRow("brothers role 4 in chat safe mode") << "B4001"
                                                       << "10003" << false << false << VDevImServer::kRefused;
    QTest::newRow("brothers leader, all muted") << "B4001" << kPeer << true << false << VDevImServer::kOk;
    // The leader's exemption is from the group's mute only; a mute of his own still holds.
    QTest::newRow("brothers leader, muted himself") << "B4001" << kPeer << false << true << VDevImServer::kMuted;
    QTest::newRow("union member, all muted") << "G3001" << kViewer << true << false << VDevImServer::kMuted;
    QTest::newRow("union job 1, all muted") << "G3001" << kPeer << true << false << VDevImServer::kMuted;
    QTest::newRow("union member") << "G3001" << kViewer << false << false << VDevImServer::kOk;
}

// The whole group's mute spares only its exempt roles; the group answers say it.
void TstDevImFriendChat::groupMute()
{
    QFETCH(QString, group);
    QFETCH(QString, sender);
    QFETCH(bool, groupMuted);
    QFETCH(bool, memberMuted);
    QFETCH(int, code);
    // Both mutes are set even when false, so a row does not depend on how the server starts out.
    m_server->im().setGroupMuted(group, groupMuted);
    m_server->im().setMuted(group, sender, memberMuted);
    DevImLink link;
    QVERIFY(link.open(*m_server, sender));
    // The first argument is the kind of conversation: 2 for a group, 1 for a single user.
    QCOMPARE(link.send(2, group, VDevImServer::textElems(QStringLiteral("大家好"))), code);

    // The group is always asked about as the viewer, whoever sent the message, because the flag
    // describes the group and not the sender.
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    // Ids beginning with G are union groups, the others brothers groups. The kind decides the
    // command, the name of the id field and the name of the flag.
    const bool union_ = group.startsWith(QLatin1Char('G'));
    const KxServerResponse info = union_
        ? requestFields(QStringLiteral("GroupCmd.getGroupInfo"), { { "roomId", group } })
        : requestFields(QStringLiteral("BroGroupCmd.getBroGroupChatPage"), { { "broGroupId", group } });
    QCOMPARE(info.code, 1);
    QVERIFY(info.pbMsg);
    // Compared with the group's mute alone: for the leader who is muted himself the flag must
    // still be false.
    QCOMPARE(info.pbMsg->boolValue(union_ ? QStringLiteral("fullForbid") : QStringLiteral("isAllForbid")), groupMuted);
}

// The sender sees its message sent and kept; the blocker gets nothing.
void TstDevImFriendChat::messageToABlockerStaysWithItsSender()
{
    // The first argument is the one who blocks, the second the one blocked; the next line confirms
    // that order.
    m_server->im().setBlocked(kPeer, kViewer, true);
    QCOMPARE(m_server->im().blockedBy(kPeer), QStringList { kViewer });
    DevImLink viewer;
    DevImLink peer;
    // Both links are open before anything is sent, so a message wrongly passed on to the blocker
    // would show up in its pushes.
    QVERIFY(viewer.open(*m_server, kViewer));
    QVERIFY(peer.open(*m_server, kPeer));
    const int before = m_server->im().history(kPeer, kViewer).size();
    // The sender gets the ordinary success code and so cannot tell from it that he is blocked.
    QCOMPARE(viewer.send(1, kPeer, VDevImServer::textElems(QStringLiteral("在吗"))), VDevImServer::kOk);
    // Read from the sender's copy, which must hold the message although the blocker's copy does
    // not.
    const QJsonArray own = m_server->im().history(kViewer, kPeer);
    QCOMPARE(own.last().toObject().value("elems").toArray().first().toObject().value("text_elem_content").toString(),
             QStringLiteral("在吗"));
    QCOMPARE(m_server->im().history(kPeer, kViewer).size(), before);
    // The other way round nothing is blocked: this one arrives, and first.
    QCOMPARE(peer.send(1, kViewer, VDevImServer::textElems(QStringLiteral("你好"))), VDevImServer::kOk);
    // That no push comes cannot be waited for directly. Waiting for this later message gives an
    // earlier stray push to the blocker time to arrive before its count is checked.
    QTRY_COMPARE_WITH_TIMEOUT(viewer.pushes.size(), 1, kWaitMs);
    QCOMPARE(peer.pushes.size(), 0);
    // One more than before is the blocker's own reply; the message he was spared is still not in
    // his copy.
    QCOMPARE(m_server->im().history(kPeer, kViewer).size(), before + 1);
}

// A sender record names the session's user; the greeting mark is dropped.
void TstDevImFriendChat::senderRecordIsTheSessionsUser()
{
    DevImLink viewer;
    DevImLink peer;
    QVERIFY(viewer.open(*m_server, kViewer));
    QVERIFY(peer.open(*m_server, kPeer));
    // Each field tests one treatment: the id and the name are replaced by the session user's, the
    // greeting mark is removed, and the bubble id passes through unchanged.
    const QJsonObject claimed {
        { "_id", "10004" }, { "name", "系统通知" }, { "sayHiFromType", "1" }, { "useBubbleId", "2" }
    };
    const QString data = QString::fromUtf8(QJsonDocument(claimed).toJson(QJsonDocument::Compact));
    // Also a valid JSON object, but without "_id", so being JSON is not enough to be treated as a
    // sender record.
    const QString plain = QStringLiteral("{\"userId\":\"10004\"}");
    // Both elements go out in one message, so a single push brings them back in the order sent.
    QCOMPARE(viewer.send(1, kPeer,
                         { custom(data, QStringLiteral("hi"), QStringLiteral("type:text")),
                           custom(plain, QStringLiteral("!"), QStringLiteral("type:text")) }),
             VDevImServer::kOk);
    QTRY_COMPARE_WITH_TIMEOUT(peer.pushes.size(), 1, kWaitMs);
    const QJsonArray elems = peer.pushes.first().value("elems").toArray();
    // The element's data is itself JSON in a string and needs a second parse.
    const QJsonObject record
        = QJsonDocument::fromJson(elems.at(0).toObject().value("custom_elem_data").toString().toUtf8()).object();
    QCOMPARE(record.value("_id").toString(), kViewer);
    QCOMPARE(record.value("name").toString(), QStringLiteral("演示观众"));
    QVERIFY(!record.contains(QStringLiteral("sayHiFromType")));
    QCOMPARE(record.value("useBubbleId").toString(), QStringLiteral("2"));
    // Data that is no sender record stays as written.
    QCOMPARE(elems.at(1).toObject().value("custom_elem_data").toString(), plain);
}

// 10001 and 10002 share days of history: texts, faces, a picture of this server.
void TstDevImFriendChat::seededHistory()
{
    // The history is loaded here explicitly; the other tests do without this step.
    QVERIFY(m_server->im().loadHistory(VDevServer::defaultDataFolder() + QStringLiteral("/imhistory.json")));
    DevImLink viewer;
    QVERIFY(viewer.open(*m_server, kViewer));
    const QJsonArray history = m_server->im().history(kViewer, kPeer);
    QVERIFY(history.size() >= 8);
    // Both users must see the same messages in the same order, since nothing in the seeded talk
    // was blocked.
    QCOMPARE(m_server->im().history(kPeer, kViewer), history);
    // Loaded messages count as read.
    QCOMPARE(m_server->im().unreadCount(kViewer, kPeer), quint64(0));
    // Going through QVariant accepts the time whether it is stored as a number or as a string.
    const qint64 first = history.first().toObject().value("time").toVariant().toLongLong();
    const qint64 last = history.last().toObject().value("time").toVariant().toLongLong();
    // Times are in seconds, so the talk must span more than 259200 of them.
    QVERIFY(last - first > 3 * 24 * 3600);
    QSet<int> kinds;
    QStringList texts;
    QString pictureUrl;
    // Holds only the part before the first '#' of each notice, so "11#..." is kept as "11".
    QStringList notices;
    // Starting at zero lets the first message pass; equal times are allowed, going backwards is
    // not.
    qint64 previous = 0;
    for (const QJsonValue& value : history) {
        const qint64 time = value.toObject().value("time").toVariant().toLongLong();
        QVERIFY(time >= previous);
        previous = time;
        for (const QJsonValue& elem : value.toObject().value("elems").toArray()) {
            const QJsonObject o = elem.toObject();
            kinds.insert(o.value("elem_type").toInt());
            // Typed text travels as a custom element: the marker is in ext and the words are in
            // desc.
            if (o.value("custom_elem_ext").toString() == QLatin1String("type:text"))
                texts << o.value("custom_elem_desc").toString();
            if (o.value("elem_type").toInt() == 1)
                pictureUrl = o.value("image_elem_full_url").toString();
            // Custom elements without ext are the server's card notices.
            if (o.value("elem_type").toInt() == 3 && o.value("custom_elem_ext").toString().isEmpty())
                notices << o.value("custom_elem_data").toString().section(QLatin1Char('#'), 0, 0);
        }
    }
    QVERIFY(kinds.contains(6));
    // Markup in a message is kept letter for letter as text.
    QVERIFY(texts.contains(QStringLiteral("<b>粗体</b>")));
    QVERIFY(notices.contains(QStringLiteral("11")));
    QVERIFY(notices.contains(QStringLiteral("20")));
    // If several pictures occur, the last one is checked. Its address must start with the base of
    // the server now running.
    QVERIFY(pictureUrl.startsWith(m_server->httpBase() + QStringLiteral("/im/file/")));
    const Fetched photo = fetch(pictureUrl);
    QCOMPARE(photo.status, 200);
    // A 200 could come with any body. Data that does not decode gives an empty image, whose size
    // fails the comparison.
    QCOMPARE(QImage::fromData(photo.body).size(), QSize(480, 320));
    // A client may forward it: the address is the server's own.
    QCOMPARE(viewer.send(1, kPeer, { picture(pictureUrl) }), VDevImServer::kOk);
}

// Users and groups are asked about through the same field. Groups are allowed when they are the
// viewer's own, so B4001 passes and B4002 does not.
void TstDevImFriendChat::strangerAnswer_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("canSend");
    QTest::newRow("stranger") << "10010" << true;
    QTest::newRow("takes no strangers") << "10009" << false;
    QTest::newRow("unknown user") << "99999" << false;
    QTest::newRow("own brothers group") << "B4001" << true;
    QTest::newRow("own union group") << "G3001" << true;
    QTest::newRow("another brothers group") << "B4002" << false;
}

void TstDevImFriendChat::strangerAnswer()
{
    QFETCH(QString, id);
    QFETCH(bool, canSend);
    QVERIFY(loginSession(kViewer, QStringLiteral("demo1234")));
    const KxServerResponse reply = requestFields(QStringLiteral("MyCmd.addStrangerMsg"), { { "strangerId", id } });
    // The request succeeds for every row, even for an unknown user; the refusal is told only by
    // the canSendMsg field.
    QCOMPARE(reply.code, 1);
    QVERIFY(reply.pbMsg);
    QCOMPARE(reply.pbMsg->boolValue(QStringLiteral("canSendMsg")), canSend);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
CV_TEST_MAIN(TstDevImFriendChat)
#include "tst_devimfriendchat.moc"
