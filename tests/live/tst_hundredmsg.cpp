// The room's message history as the chat pages receive it: the reply of
// "/reception/getMessage" (served by a test route of the local server) turned
// into chat lines, gift lines and prank notices, latest first.
#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "VAddHunderdMsg.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevImServer.h"
#include "VDevRoomMessages.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPrankMarkers.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
// Upper limit for all replies of one history() call together. It has to exceed the longest delay a
// test sets, which is the 1500 ms of the slow room.
constexpr int kWaitMs = 10000;
const QString kImages = QStringLiteral("http://img.test/res/");
const QString kKxRes = QStringLiteral("http://kx.test/");
const QString kRoute = QStringLiteral("/reception/getMessage");

// Builds the nesting the history reply uses for a chat line: type 1, then content, msgContent, and
// inside that desc for the text and data for the sender. Tests that need a broken element write
// the nesting out by hand.
QJsonObject chatElement(const QString& desc, const QJsonObject& data)
{
    return QJsonObject { { "type", 1 },
                         { "content",
                           QJsonObject { { "msgContent", QJsonObject { { "desc", desc }, { "data", data } } } } } };
}

// Uses a fixed sender other than the current user 10001, for lines where only the text matters.
QJsonObject chatElement(const QString& desc)
{
    return chatElement(desc, QJsonObject { { "userId", "10002" }, { "userName", "主播" }, { "funLevel", 3 } });
}

// Wraps the elements as the reply does, under "data". The order given here is the server's order,
// and the page objects come out in the reverse one.
QByteArray bodyOf(const QJsonArray& data)
{
    return QJsonDocument(QJsonObject { { "data", data } }).toJson(QJsonDocument::Compact);
}

// Every key of expected is in actual with that value; objects and arrays
// inside are compared the same way.
bool containsAll(const QJsonValue& actual, const QJsonValue& expected, QString& where)
{
    // Objects are compared as a subset, so a row lists only the keys it is about. A key expected
    // as null must still be present, because contains() is asked before the value is compared.
    if (expected.isObject()) {
        const QJsonObject want = expected.toObject();
        const QJsonObject have = actual.toObject();
        for (auto it = want.begin(); it != want.end(); ++it) {
            // The path to a mismatch is put together while the recursion returns, each level
            // setting its key in front. A wrong cloak inside fromInfo first gives ".cloak" and
            // then ".fromInfo.cloak", to which pageObjects() adds the index of the object.
            if (!have.contains(it.key()) || !containsAll(have.value(it.key()), it.value(), where)) {
                where.prepend(QLatin1Char('.') + it.key());
                return false;
            }
        }
        // Needed when nothing is expected inside the object: toObject() turns a string or a
        // missing value into an empty object, and without this check that would pass as a match.
        return actual.isObject();
    }
    if (expected.isArray()) {
        const QJsonArray want = expected.toArray();
        const QJsonArray have = actual.toArray();
        // Unlike objects, arrays must have the same length, so an entry that should have been
        // dropped is noticed. The path is left without an index here and thus names the array
        // itself.
        if (!actual.isArray() || have.size() != want.size())
            return false;
        for (int i = 0; i < want.size(); ++i) {
            if (!containsAll(have.at(i), want.at(i), where)) {
                where.prepend(QStringLiteral("[%1]").arg(i));
                return false;
            }
        }
        return true;
    }
    // Plain values compare with their JSON type: the number 12 and the string "12" differ. The
    // rows use this to fix which fields reach the page as text.
    return actual == expected;
}
} // namespace

// Each test sets what the route answers, calls history() and compares the objects it returns. The
// server and the client's instances are new for every test, so a request made by an earlier one
// neither shows in the recorded requests nor counts as the latest call.
class TstHundredMsg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageObjects_data();
    void pageObjects();
    void unreadableReplyIsLogged();
    void replyOfAnEarlierCallDropped();
    void onlyTheLatestCallCounts();
    void roomIdTravelsAsAQueryItem();
    void failedRequestIsSilent();
    void serverAnswerModes_data();
    void serverAnswerModes();
    void slowReplyOfALeftRoom();
    void serverLinesShowTheirPicturesAndGiftNames();

private:
    // Asks the messages of each room in turn and waits for every reply; the
    // objects emitted meanwhile.
    QList<QJsonObject> history(const QStringList& roomIds);
    void serveBodies(const std::function<QByteArray(const QString& roomId)>& bodyOf);

    // Created in init() and destroyed in cleanup(), so its address is different from test to test
    // and has to be written to the configuration each time.
    std::unique_ptr<VDevServer> m_server;
};

QList<QJsonObject> TstHundredMsg::history(const QStringList& roomIds)
{
    VAddHunderdMsg* messages = VAddHunderdMsg::instance();
    // Both spies exist before the first request goes out. The one on the network manager tells
    // when replies are in, the other collects what was made of them.
    QSignalSpy objects(messages, &VAddHunderdMsg::sigInsertWebPublic);
    QSignalSpy replies(VHttpComm::getInstance()->getNetworkManager(), &QNetworkAccessManager::finished);
    // All requests are sent before the event loop runs again, so no reply can be handled between
    // two calls. This is what lets the tests play a user who changes rooms faster than the server
    // answers.
    for (const QString& roomId : roomIds)
        messages->getHunderdMsg(roomId);
    const int asked = roomIds.size();
    // A missing reply gives a warning, not a failure, since this helper returns a value; the
    // caller then fails on the number of objects. Replies are counted whatever their result, so a
    // 500 also ends the wait.
    if (!QTest::qWaitFor([&replies, asked] { return replies.size() == asked; }, kWaitMs))
        qWarning() << "replies missing:" << asked - replies.size();
    // Each reply's continuation was queued when the reply finished.
    QCoreApplication::sendPostedEvents();
    // The spy sees "finished" before the reply's text has been worked on. The posted events are
    // therefore run, with a second pass for what is still queued, before the emitted objects are
    // read.
    QCoreApplication::sendPostedEvents();
    QList<QJsonObject> emitted;
    for (const QList<QVariant>& args : objects)
        emitted << args.first().toJsonObject();
    return emitted;
}

// Lets the answer depend on the room asked for, which the room change tests use to see whose reply
// got through. The function is captured by value because the route outlives this call.
void TstHundredMsg::serveBodies(const std::function<QByteArray(const QString& roomId)>& bodyOf)
{
    m_server->setHttpRoute(QStringLiteral("GET"), kRoute, [bodyOf](const VDevHttpRequest& request) {
        VDevHttpReply reply;
        reply.contentType = QByteArrayLiteral("application/json");
        // The room id is taken from the parsed query, so the body function gets it decoded, and an
        // absent or empty item arrives as an empty string.
        reply.body = bodyOf(request.query.queryItemValue(QStringLiteral("roomId")));
        return reply;
    });
}

void TstHundredMsg::initTestCase()
{
    initComlane();
}

void TstHundredMsg::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // The client finds the server through this setting, so it is written once the server is
    // running. The two picture hosts are set apart from it to make wrong prefixes visible in the
    // expected addresses.
    config->setConfig(QStringLiteral("receptionServer"), m_server->httpBase());
    config->setConfig(QStringLiteral("ImageResServer"), kImages);
    config->setConfig(QStringLiteral("KxResServer"), kKxRes);
    // The expectations depend on this id: 10001 is the user who reads the history, shown as "你" in
    // gift lines and the one whose mention sets isAt.
    config->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    VLiveSession::getInstance()->roomType = 1;
}

void TstHundredMsg::cleanup()
{
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Each row holds the reply body, the expected objects in the order they are emitted, and the keys
// that must not be there. An absent key is written as index and name, so "0.vipType" means the
// first emitted object has no vipType.
void TstHundredMsg::pageObjects_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QJsonArray>("expected");
    QTest::addColumn<QStringList>("absent");

    // The reply holds a, b, c and the objects come as c, b, a, each to be inserted at the head.
    // Only the first is described in full; for the others the text is enough to prove the order.
    QTest::newRow("three chat lines, latest first")
        << bodyOf({ chatElement("a"), chatElement("b"), chatElement("c") })
        << QJsonArray { QJsonObject { { "type", 10 },
                                      { "text", "c" },
                                      { "insertHead", true },
                                      { "isError", true },
                                      { "userId", "10002" },
                                      { "author", "主播" },
                                      { "funLevel", 3 },
                                      { "isUnion", false } },
                        QJsonObject { { "text", "b" } }, QJsonObject { { "text", "a" } } }
        << QStringList { "0.vipType" };

    // Nine elements, of which the last alone survives. The others have in turn a type sent as
    // string, a content that is no object, type 3, no content, a msgContent that is no object, an
    // empty text, no data, and a bare number in place of an element. One bad element must not end
    // the loop, or "kept" would be lost.
    QTest::newRow("elements that are skipped") << bodyOf(
        { QJsonObject { { "type", "1" }, { "content", chatElement("x").value("content") } },
          QJsonObject { { "type", 1 }, { "content", "x" } },
          QJsonObject { { "type", 3 }, { "content", chatElement("x").value("content") } },
          QJsonObject { { "type", 1 } },
          QJsonObject { { "type", 1 }, { "content", QJsonObject { { "msgContent", "x" } } } }, chatElement(""),
          QJsonObject { { "type", 1 },
                        { "content", QJsonObject { { "msgContent", QJsonObject { { "desc", "x" } } } } } },
          5, chatElement("kept") }) << QJsonArray { QJsonObject { { "type", 10 }, { "text", "kept" } } }
                                               << QStringList();

    // The marker decides the kind of object: a message becomes type 24 with the text freed from
    // its markers ("word"), a menu becomes type 23. The menu stands second in the reply and so
    // comes first here. It carries only the user id, even though its data also has isCloak, as the
    // absent keys show.
    QTest::newRow("prank message and prank menu")
        << bodyOf(
               { chatElement(kPrankMessageMarker + "word" + kPrankMessageMarker,
                             QJsonObject { { "userId", "10002" },
                                           { "userName", "主播" },
                                           { "funLevel", 3 },
                                           { "charmLevel", 4 },
                                           { "isCloak", true } }),
                 chatElement(kPrankMenuMarker + "10002", QJsonObject { { "userId", "10002" }, { "isCloak", true } }) })
        << QJsonArray { QJsonObject { { "type", 23 }, { "insertHead", true }, { "userId", "10002" } },
                        QJsonObject { { "type", 24 },
                                      { "insertHead", true },
                                      { "content", "word" },
                                      { "userId", "10002" },
                                      { "author", "主播" },
                                      { "level", 3 },
                                      { "charmLevel", 4 },
                                      { "isCloak", true } } }
        << QStringList { "0.content", "0.isCloak", "0.author", "0.level", "0.text" };

    // The sender is the current user, so his nickname gives way to "你". Two receivers still make a
    // single object, naming 10003, and the reader himself is not shown as receiver. The flat
    // fields fromFunlevel and toFunlevel move into fromInfo and toInfo.
    QTest::newRow("gift line of the current user to two receivers")
        << bodyOf({ QJsonObject {
               { "type", 2 },
               { "content",
                 QJsonObject {
                     { "fromUserId", "10001" },
                     { "fromNickName", "演示观众" },
                     { "fromFunlevel", 2 },
                     { "toFunlevel", 5 },
                     { "warriorCloak", false },
                     { "giftId", "G01" },
                     { "giftNum", 3 },
                     { "groupNum", 1 },
                     { "giftCombo", 2 },
                     { "receiverInfos",
                       QJsonArray { QJsonObject { { "toUserId", "10001" }, { "toNickName", "我" } },
                                    QJsonObject { { "toUserId", "10003" }, { "toNickName", "第二位" } } } } } } } })
        << QJsonArray { QJsonObject {
               { "type", 2 },
               { "insertHead", true },
               { "fromInfo",
                 QJsonObject { { "userId", "10001" }, { "nickName", "你" }, { "funLevel", 2 }, { "cloak", false } } },
               { "toInfo",
                 QJsonObject {
                     { "userId", "10003" }, { "nickName", "第二位" }, { "funLevel", 5 }, { "cloak", false } } },
               { "giftNum", 3 },
               { "groupNum", 1 },
               { "giftCombo", 2 },
               { "sendAllMic", QJsonValue::Null } } }
        << QStringList();

    // User 10005 is registered with the cloak in pageObjects(). His real nickname must not reach
    // the page and is replaced by a general text. The receiver 10010 is unknown to the client and
    // yet has cloak set, along with the element's warriorCloak.
    QTest::newRow("gift line of a sender the user data knows to wear the cloak")
        << bodyOf({ QJsonObject { { "type", 2 },
                                  { "content",
                                    QJsonObject { { "fromUserId", "10005" },
                                                  { "fromNickName", "隐身用户" },
                                                  { "giftId", "G01" },
                                                  { "warriorCloak", true },
                                                  { "receiverInfos",
                                                    QJsonArray { QJsonObject { { "toUserId", "10010" },
                                                                               { "toNickName", "小红" } } } } } } } })
        << QJsonArray { QJsonObject {
               { "fromInfo",
                 QJsonObject { { "userId", "10005" }, { "nickName", "身披勇士斗篷的用户" }, { "cloak", true } } },
               { "toInfo", QJsonObject { { "userId", "10010" }, { "cloak", true } } } } }
        << QStringList();

    // One line with all decorations. The custom medal level "12" is split into digit pictures,
    // sz_1 for the tens and sz_2 for the units. A medal icon on a foreign host turns into an empty
    // address, while relative paths get the image host in front. The blank brothers-group icon
    // falls back to the picture of level 3. In the medal list the bare 5 is dropped and size "30"
    // becomes "20".
    QTest::newRow("decorations") << bodyOf({ chatElement(
        "d",
        QJsonObject {
            { "userId", "10002" },
            { "level", 4 },
            { "warriorCloak", true },
            { "thirdIconurl", "/app/logo/x" },
            { "chatBubbleId", "abc" },
            { "viplv", 2 },
            { "vipType", "90" },
            { "renderMedal", 2 },
            { "isCustomMedal", true },
            { "medalLevel", "12" },
            { "medalIcon", "https://cdn.test/m.png" },
            { "medalBg", "bg.png" },
            { "customMedalIcon", "c.png" },
            { "broMedalIcon", "  " },
            { "broGroupLevel", 3 },
            { "activityMedalIdList",
              QJsonArray { QJsonObject { { "id", "386" }, { "type", 1 }, { "size", "30" }, { "showUserId", "1" } },
                           5 } } }) })
                                 << QJsonArray { QJsonObject {
                                        { "funLevel", 4 },
                                        { "cloak", true },
                                        { "logoUrl", kImages + "/app/logo/x" },
                                        { "bubbleUrl", "" },
                                        { "bubbleId", "abc" },
                                        { "isVip", true },
                                        { "vipType", 0 },
                                        { "jobId", QJsonValue::Null },
                                        { "medalLevel", "12" },
                                        { "isCustomMedal", true },
                                        { "medalIcon", "" },
                                        { "medalBg", kImages + "bg.png" },
                                        { "customMedalIcon", kImages + "c.png" },
                                        { "shiPic", kImages + "rn/images/wrh/cjtx/sz_1@3x.png" },
                                        { "gePic", kImages + "rn/images/wrh/cjtx/sz_2@3x.png" },
                                        { "broUrl", kKxRes + "rn/images/zur/brother/brother_call_lv3.png" },
                                        { "broGroupLevel", 3 },
                                        { "medalList",
                                          QJsonArray { QJsonObject { { "id", "386" },
                                                                     { "type", 1 },
                                                                     { "size", "20" },
                                                                     { "showUserId", "1" } } } } } }
                                 << QStringList();

    // Shows what is left out. Level "7" has no tens, so only gePic is there, with sz_7. Medal kind
    // 1 yields none of the medal keys although level and custom flag are sent. The given
    // brothers-group icon is used here in place of a level picture, and the avatar from another
    // host becomes empty.
    QTest::newRow("room medals of kind 1 and of a one-digit custom level, a brothers-group icon")
        << bodyOf(
               { chatElement("kind 1",
                             QJsonObject { { "renderMedal", 1 },
                                           { "medalLevel", "12" },
                                           { "isCustomMedal", true },
                                           { "thirdIconurl", "http://elsewhere.test/a.png" },
                                           { "broMedalIcon", "bro/icon.png" },
                                           { "chatBubbleId", "3" } }),
                 chatElement("one digit",
                             QJsonObject { { "renderMedal", 2 }, { "medalLevel", "7" }, { "isCustomMedal", true } }) })
        << QJsonArray { QJsonObject { { "text", "one digit" },
                                      { "gePic", kImages + "rn/images/wrh/cjtx/sz_7@3x.png" } },
                        QJsonObject { { "text", "kind 1" },
                                      { "logoUrl", "" },
                                      { "broUrl", kKxRes + "bro/icon.png" },
                                      { "bubbleId", "3" } } }
        << QStringList { "0.shiPic",    "1.medalLevel",      "1.gePic",   "1.shiPic",
                         "1.medalIcon", "1.customMedalIcon", "1.funLevel" };

    // Two separate questions are covered. The name is coloured when the reader is mentioned or
    // when he wrote the line himself, but isAt is true only in the first case. The third line,
    // from 10002 to 10003, concerns the reader in neither way and stays plain; being last in the
    // reply, it is the first object.
    const QJsonObject atMe { { "atIds", QJsonArray { "10001" } }, { "atNames", QJsonArray { "@演示观众" } } };
    const QJsonObject atOther { { "atIds", QJsonArray { "10003" } }, { "atNames", QJsonArray { "@其他" } } };
    QTest::newRow("mentions")
        << bodyOf({ chatElement("@演示观众 hi", QJsonObject { { "userId", "10002" }, { "extAt", atMe } }),
                    chatElement("@其他 hi", QJsonObject { { "userId", "10001" }, { "extAt", atOther } }),
                    chatElement("@其他 hi", QJsonObject { { "userId", "10002" }, { "extAt", atOther } }) })
        << QJsonArray { QJsonObject { { "text", "@其他 hi" }, { "isAt", false } },
                        QJsonObject { { "text", "<font color = #FF0000 >@其他</font> hi" }, { "isAt", false } },
                        QJsonObject { { "text", "<font color = #FF0000 >@演示观众</font> hi" }, { "isAt", true } } }
        << QStringList();

    // Other users' text reaches a rich-text page: only the mention markup is markup.
    const QJsonObject atTag { { "atIds", QJsonArray { "10001" } }, { "atNames", QJsonArray { "@<i>x</i>" } } };
    // The name has to be escaped in the same way as the text, since "@<i>x</i>" would not be found
    // in a line that already reads "@&lt;i&gt;x&lt;/i&gt;". The prank text is escaped too, and
    // needs no closing marker to be recognised.
    QTest::newRow("escaped text and names")
        << bodyOf({ chatElement("<b>@<i>x</i></b> hi", QJsonObject { { "userId", "10002" }, { "extAt", atTag } }),
                    chatElement(kPrankMessageMarker + "<img src=x onerror=alert(1)>") })
        << QJsonArray { QJsonObject { { "type", 24 }, { "content", "&lt;img src=x onerror=alert(1)&gt;" } },
                        QJsonObject {
                            { "text", "&lt;b&gt;<font color = #FF0000 >@&lt;i&gt;x&lt;/i&gt;</font>&lt;/b&gt; hi" },
                            { "isAt", true } } }
        << QStringList();

    // Sender-supplied picture paths stay on our image and resource hosts.
    QTest::newRow("picture addresses")
        << bodyOf({ chatElement("p",
                                QJsonObject { { "thirdIconurl", "@other.host/p.png" },
                                              { "renderMedal", 2 },
                                              { "isCustomMedal", true },
                                              { "medalIcon", "http://img.test/res/m.png" },
                                              { "medalBg", "javascript:alert(1)" },
                                              { "customMedalIcon", "//evil.test/x.png" },
                                              { "broMedalIcon", "http://kx.test/bro.png" } }),
                    chatElement("q",
                                QJsonObject { { "thirdIconurl", "ftp://img.test/res/a.png" },
                                              { "broMedalIcon", "http://kx.test.evil.test/b.png" } }) })
        << QJsonArray { QJsonObject { { "text", "q" }, { "logoUrl", "" }, { "broUrl", "" } },
                        QJsonObject { { "text", "p" },
                                      { "logoUrl", kImages + "@other.host/p.png" },
                                      { "medalIcon", "http://img.test/res/m.png" },
                                      { "medalBg", "" },
                                      { "customMedalIcon", "" },
                                      { "broUrl", "http://kx.test/bro.png" } } }
        << QStringList();

    // An empty name would put the markup between every character.
    const QJsonObject atEmpty { { "atIds", QJsonArray { "10001" } }, { "atNames", QJsonArray { "" } } };
    // The text stays untouched, but isAt is still true: being mentioned is decided by the ids, the
    // names serve the colouring alone.
    QTest::newRow("empty mention name") << bodyOf(
        { chatElement("abc", QJsonObject { { "userId", "10002" }, { "extAt", atEmpty } }) })
                                        << QJsonArray { QJsonObject { { "text", "abc" }, { "isAt", true } } }
                                        << QStringList();

    // Here "data" is an object, in the next row the whole reply is an array. Both are valid JSON
    // of the wrong shape and lead to no objects.
    QTest::newRow("no data array") << QByteArray(R"({"data":{"type":1}})") << QJsonArray() << QStringList();
    QTest::newRow("not an object") << QByteArray(R"([{"type":1}])") << QJsonArray() << QStringList();
}

void TstHundredMsg::pageObjects()
{
    QFETCH(QByteArray, body);
    QFETCH(QJsonArray, expected);
    QFETCH(QStringList, absent);
    // 10005: a user the client's data knows to wear the warrior cloak.
    auto cloaked = QSharedPointer<vUserInfo>::create(QStringLiteral("10005"));
    cloaked->setWarriorCloak(true);
    vUserInfoManager::getInstance()->addUserInfo(cloaked);
    serveBodies([body](const QString&) { return body; });
    const QList<QJsonObject> objects = history({ QStringLiteral("880001") });
    QCOMPARE(m_server->httpRequests(kRoute).last().rawQuery, QStringLiteral("roomId=880001"));
    // The sizes are compared first. This catches lines that should have been skipped, and it keeps
    // the index access in the loop below within range.
    QCOMPARE(objects.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QString where;
        QVERIFY2(containsAll(objects.at(i), expected.at(i), where),
                 qPrintable(QStringLiteral("%1%2 in %3")
                                .arg(i)
                                .arg(where, QString::fromUtf8(QJsonDocument(objects.at(i)).toJson()))));
    }
    for (const QString& key : absent) {
        // A key such as "1.medalLevel" splits into the index 1 and the name medalLevel, so only
        // keys at the top level of an object can be ruled out this way.
        const QStringList parts = key.split(QLatin1Char('.'));
        QVERIFY2(!objects.at(parts.first().toInt()).contains(parts.last()), qPrintable(key));
    }
}

void TstHundredMsg::unreadableReplyIsLogged()
{
    // The body breaks off inside the array, so it cannot be parsed at all. This differs from the
    // wrongly shaped replies in the table above: here a log line naming the parser is expected
    // too.
    serveBodies([](const QString&) { return QByteArray("{\"data\": ["); });
    CvLogCapture log;
    QVERIFY(history({ QStringLiteral("880001") }).isEmpty());
    QVERIFY2(log.joined().contains(QStringLiteral("VAddHunderdMsg::parseJson")), qPrintable(log.joined()));
}

// Entering one room and then another before the first reply came: only the
// second room's messages go to the page, whichever reply comes first.
void TstHundredMsg::replyOfAnEarlierCallDropped()
{
    // The text of the line is the room id itself, so the object that comes through tells which
    // request it belongs to.
    serveBodies([](const QString& roomId) { return bodyOf({ chatElement(roomId) }); });
    const QList<QJsonObject> objects = history({ QStringLiteral("880001"), QStringLiteral("880003") });
    QCOMPARE(objects.size(), 1);
    QCOMPARE(objects.first().value(QStringLiteral("text")).toString(), QStringLiteral("880003"));
}

// Entering A, B and A again before the replies: A's history shows once.
void TstHundredMsg::onlyTheLatestCallCounts()
{
    serveBodies([](const QString& roomId) { return bodyOf({ chatElement(roomId) }); });
    // The first and the third request name the same room, so a filter on the room id alone would
    // let both replies through and show the history twice. One object proves that the call counts,
    // not the room.
    const QList<QJsonObject> objects
        = history({ QStringLiteral("880001"), QStringLiteral("880003"), QStringLiteral("880001") });
    QCOMPARE(objects.size(), 1);
    QCOMPARE(objects.first().value(QStringLiteral("text")).toString(), QStringLiteral("880001"));
}

// The room id is one query item whatever it holds; an empty one is asked for too.
void TstHundredMsg::roomIdTravelsAsAQueryItem()
{
    serveBodies([](const QString& roomId) { return bodyOf({ chatElement(roomId) }); });
    // Nothing is shown for the empty id because the echoed text is empty too, and chat lines
    // without text are skipped. The request itself was sent, with the item present and empty.
    QVERIFY(history({ QString() }).isEmpty());
    QCOMPARE(m_server->httpRequests(kRoute).size(), 1);
    QCOMPARE(m_server->httpRequests(kRoute).first().query.allQueryItemValues(QStringLiteral("roomId")),
             QStringList { QString() });
    // Put into the address without encoding, "&" would start a second roomId item with the value 9
    // and "#" would cut off the rest as a fragment. The server must get one value, equal to the
    // whole string.
    const QString odd = QStringLiteral("88 0&roomId=9#x");
    const QList<QJsonObject> objects = history({ odd });
    QCOMPARE(m_server->httpRequests(kRoute).size(), 2);
    QCOMPARE(m_server->httpRequests(kRoute).last().query.allQueryItemValues(QStringLiteral("roomId")),
             QStringList { odd });
    QCOMPARE(objects.size(), 1);
}

// A failed request shows and logs nothing of its own.
void TstHundredMsg::failedRequestIsSilent()
{
    m_server->setHttpRoute(QStringLiteral("GET"), kRoute,
                           [](const VDevHttpRequest&) { return plainHttpReply(500, QByteArray("busy")); });
    CvLogCapture log;
    QVERIFY(history({ QStringLiteral("880001") }).isEmpty());
    // Makes sure that the silence comes from a failed request and not from none having been sent,
    // and that the request is not repeated.
    QCOMPARE(m_server->httpRequests(kRoute).size(), 1);
    QVERIFY2(!log.joined().contains(QStringLiteral("getHunderdMsg fail")), qPrintable(log.joined()));
}

// The columns hold the expected object types in order of emission and a piece of log text, which
// is empty where no log line is demanded. The types of the samples also serve as an index for the
// detailed checks that follow.
void TstHundredMsg::serverAnswerModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("logged");
    QTest::newRow("no JSON") << int(VDevRoomMessages::Mode::InvalidJson) << QStringList()
                             << "VAddHunderdMsg::parseJson";
    QTest::newRow("data no array") << int(VDevRoomMessages::Mode::DataNotArray) << QStringList() << QString();
    QTest::newRow("wrong types") << int(VDevRoomMessages::Mode::WrongTypes) << QStringList()
                                 << "msgContent_object is not object";
    QTest::newRow("samples") << int(VDevRoomMessages::Mode::Samples)
                             << QStringList { "10", "10", "10", "10", "24", "24", "23" } << QString();
}

// The local server's answer modes through its own route.
void TstHundredMsg::serverAnswerModes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, types);
    QFETCH(QString, logged);
    // The mode is set for this one room id, the same that is asked for below.
    VDevRoomMessages::setMode(*m_server, QStringLiteral("880001"), VDevRoomMessages::Mode(mode));
    CvLogCapture log;
    const QList<QJsonObject> objects = history({ QStringLiteral("880001") });
    QStringList seen;
    for (const QJsonObject& object : objects)
        seen << QString::number(object.value(QStringLiteral("type")).toInt());
    QCOMPARE(seen, types);
    if (!logged.isEmpty())
        QVERIFY2(log.joined().contains(logged), qPrintable(log.joined()));
    // The rows without objects end here; the checks below go by position and need the seven sample
    // lines.
    if (types.isEmpty())
        return;
    // Gives the address of the picture for one digit. Sample 2 has the digits 1 and 2, as a
    // two-digit level does, and sample 3 only a 7, so no shiPic may appear there.
    const auto pic = [](int level) { return kImages + QStringLiteral("rn/images/wrh/cjtx/sz_%1@3x.png").arg(level); };
    QCOMPARE(objects.at(0).value(QStringLiteral("isAt")).toBool(), true);
    QCOMPARE(objects.at(1).value(QStringLiteral("text")).toString(),
             QStringLiteral("&lt;img src=x onerror=alert(1)&gt;"));
    QCOMPARE(objects.at(1).value(QStringLiteral("logoUrl")).toString(), QString());
    QCOMPARE(objects.at(1).value(QStringLiteral("medalIcon")).toString(), QString());
    QCOMPARE(objects.at(2).value(QStringLiteral("shiPic")).toString(), pic(1));
    QCOMPARE(objects.at(2).value(QStringLiteral("gePic")).toString(), pic(2));
    QCOMPARE(objects.at(2).value(QStringLiteral("broUrl")).toString(),
             kKxRes + QStringLiteral("rn/images/zur/brother/brother_call_lv3.png"));
    QCOMPARE(objects.at(3).value(QStringLiteral("gePic")).toString(), pic(7));
    QVERIFY(!objects.at(3).contains(QStringLiteral("shiPic")));
    for (const QJsonValue& medal : objects.at(3).value(QStringLiteral("medalList")).toArray())
        QCOMPARE(medal.toObject().value(QStringLiteral("size")).toString(), QStringLiteral("20"));
    // Index 4 is a prank message whose text itself contains a bracketed menu label. It stays type
    // 24 and keeps that text, while the real menu at index 6 has no content at all.
    QCOMPARE(objects.at(4).value(QStringLiteral("content")).toString(),
             QStringLiteral("[/////整蛊菜单/////]===学猫叫"));
    QCOMPARE(objects.at(5).value(QStringLiteral("content")).toString(), QStringLiteral("唱一首歌"));
    QVERIFY(!objects.at(6).contains(QStringLiteral("content")));
}

// A slow reply of the room left meanwhile comes last and is dropped.
void TstHundredMsg::slowReplyOfALeftRoom()
{
    // The slow room is asked first and answers last. Both rooms give the seven samples, and
    // history() waits for both replies, so an accepted late reply would raise the count to 14.
    VDevRoomMessages::setMode(*m_server, QStringLiteral("880003"), VDevRoomMessages::Mode::Samples, 1500);
    VDevRoomMessages::setMode(*m_server, QStringLiteral("880001"), VDevRoomMessages::Mode::Samples);
    const QList<QJsonObject> emitted = history({ QStringLiteral("880003"), QStringLiteral("880001") });
    QCOMPARE(emitted.size(), 7);
}

// A viewer's line and a gift of the room as the local server keeps them: the
// avatar is one the image server has, the gift line names its gift.
void TstHundredMsg::serverLinesShowTheirPicturesAndGiftNames()
{
    const QString room = QStringLiteral("880001");
    // Unlike the other tests this one loads the picture, so the image host must be the running
    // server and not the made-up name from init().
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            m_server->httpBase() + QStringLiteral("/res/"));
    // The gift element carries only the id G01. Its name comes from the client's gift table, which
    // is read from the source tree named by CV_SOURCE_DIR and has to be loaded before the history
    // is asked for.
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                           + QStringLiteral("/config/dataTable/GiftList.json")));
    m_server->im().setMuted(room, QStringLiteral("10001"), false); // makes the room's group
    QVERIFY(m_server->im().sendToGroup(QStringLiteral("10001"), room, VDevImServer::textElems(QStringLiteral("你好"))));
    const QVariantMap gift { { "fromUserId", "10001" },
                             { "fromNickName", "%E6%BC%94%E7%A4%BA%E8%A7%82%E4%BC%97" },
                             { "giftId", "G01" },
                             { "giftNum", 2 },
                             { "groupNum", 1 },
                             { "receiverInfos",
                               QVariantList { QVariantMap { { "toUserId", "10002" }, { "toNickName", "x" } } } } };
    // The gift is noted on the server's own thread, where its route handlers work with the room's
    // messages, and before the history request is sent.
    m_server->serverThread().run([&] { VDevRoomMessages::noteGift(*m_server, room, gift); });

    const QList<QJsonObject> objects = history({ room });
    // Finds a line by type, so the test does not depend on the order of chat line and gift. When
    // there is none it returns an empty object, and the comparisons that follow fail on an empty
    // string instead of reading past the end.
    const auto ofType = [&objects](int type) {
        const auto found = std::find_if(objects.cbegin(), objects.cend(), [type](const QJsonObject& o) {
            return o.value(QStringLiteral("type")).toInt() == type;
        });
        return found == objects.cend() ? QJsonObject() : *found;
    };
    const QString logo = ofType(10).value(QStringLiteral("logoUrl")).toString();
    // Checked before the download, so that a wrong or empty address is reported as such and not as
    // a failed fetch.
    QVERIFY2(logo.startsWith(m_server->httpBase() + QStringLiteral("/res/")), qPrintable(logo));
    const CvDevTest::Fetched picture = CvDevTest::fetch(logo);
    QCOMPARE(picture.status, 200);
    QVERIFY2(picture.type.startsWith("image/"), picture.type.constData());
    QCOMPARE(ofType(2).value(QStringLiteral("giftName")).toString(), QStringLiteral("棒棒糖"));
}

// As the test class is defined in this source file, the moc output is included below it.
CV_TEST_MAIN(TstHundredMsg)
#include "tst_hundredmsg.moc"
