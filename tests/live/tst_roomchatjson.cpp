/*
 * Sends public-chat lines through the live manager and checks the returned message: its frame, and
 * the JSON text carried by its single custom item. The live manager, the config and the user
 * registry are shared singletons, so init() sets the own id and room before each test and
 * cleanup() resets them after it. Tests that need a sender record must register it before they
 * send. The checks mostly go through jsonOf(), except where key order matters and the raw text is
 * compared.
 */
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "VCustomItem.h"
#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "VImMsg.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The public-chat line as the live manager builds it, without a user record
// or room member record of the sender.
namespace {
const QString kSender = QStringLiteral("10001");
const QString kJsonRoom = QStringLiteral("880001");

// Null unless the message holds exactly one item and that item is a VCustomItem, so two items
// count as a failure just like none.
const VCustomItem* customOf(const VImMsg& msg)
{
    const QVector<VMsgItem*> items = msg.getMsgList();
    return items.size() == 1 ? qobject_cast<const VCustomItem*>(items.first()) : nullptr;
}

// Gives an empty object when there is no custom item or its text is not a JSON object. On that
// object value() is undefined, and toInt() then reads as 0.
QJsonObject jsonOf(const VImMsg& msg)
{
    const VCustomItem* custom = customOf(msg);
    return custom ? QJsonDocument::fromJson(custom->getData().toUtf8()).object() : QJsonObject();
}
} // namespace

// Qt Test runs the private slots by name, so a new test has to be declared among them. A slot
// ending in _data supplies the rows for the slot of the same name, and init() and cleanup() run
// around each row, not just once per test.
class TstRoomChatJson : public QObject
{
    Q_OBJECT

private slots:

    // Runs once, ahead of the first init(), which already uses the live manager.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void messageFrame();
    void keysInOrderWithoutRecords();
    void mentions_data();
    void mentions();
    void prankType_data();
    void prankType();
    void fansClubAndOptionalKeys_data();
    void fansClubAndOptionalKeys();
    void headStampIsThePictureAddress();
};

void TstRoomChatJson::init()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSender);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kJsonRoom);
    VLiveMgr::getInstance()->currentRoomId = kJsonRoom;
}

void TstRoomChatJson::cleanup()
{
    // Also runs after a failed check. The tests don't undo the medal, room and stamp values they
    // set, so the next one relies on this reset.
    VInstanceOwner::resetAll();
}

void TstRoomChatJson::messageFrame()
{
    const QSharedPointer<VImMsg> msg = VLiveMgr::getInstance()->sendPublicChatMsg(QStringLiteral("大家好"), {}, {});
    QVERIFY(msg);
    QCOMPARE(msg->getConvId(), kJsonRoom);
    QCOMPARE(msg->getConvType(), 2);
    QCOMPARE(msg->getSenderId(), kSender);
    const VCustomItem* custom = customOf(*msg);
    QVERIFY(custom);
    QCOMPARE(custom->getDesc(), QStringLiteral("大家好"));
    QCOMPARE(custom->getExt(), QStringLiteral("type:text"));
    QCOMPARE(msg->getPureText(), QStringLiteral("大家好"));
    // The member record of the room, with its default role.
    QCOMPARE(jsonOf(*msg).value(QStringLiteral("jobId")).toInt(), 30);
}

// Without records (no user data, no room to look the member up in) only the
// line and the room medal are written, in their order, and both gaps are logged.
void TstRoomChatJson::keysInOrderWithoutRecords()
{
    // Blanks just the config entry set by init(); currentRoomId is not touched here.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    VLiveMgr* live = VLiveMgr::getInstance();
    live->fansIconType = 2;
    live->fansMedalName = QStringLiteral("粉团");
    live->fansIsCustomMedal = true;
    // Has to exist before the send, as the two gaps are logged during that call.
    CvLogCapture capture;
    const QSharedPointer<VImMsg> msg = live->sendPublicChatMsg(QStringLiteral("hi"), {}, {});
    const QString data = customOf(*msg)->getData();
    // Compared as raw text because a parsed QJsonObject sorts its keys and would lose the written
    // order.
    QCOMPARE(data,
             QStringLiteral("{\"text\":\"hi\",\"userId\":\"10001\",\"renderMedal\":2,\"medalLevel\":\"\","
                            "\"medalName\":\"粉团\",\"medalIcon\":\"\",\"medalBg\":\"\",\"isCustomMedal\":true,"
                            "\"customMedalIcon\":\"\"}"));
    const QString log = capture.joined();
    QVERIFY(log.contains(QStringLiteral("send public failed, empty user info")));
    QVERIFY(log.contains(QStringLiteral("send public failed, empty room info")));
}

void TstRoomChatJson::mentions_data()
{
    QTest::addColumn<QStringList>("atIds");
    QTest::addColumn<QStringList>("atNames");
    QTest::addColumn<QStringList>("written"); // empty: no "extAt"
    // Names are paired with ids by position and get an "@" in front. With two ids, "c" has no
    // partner and is dropped.
    QTest::newRow("two ids, three names")
        << QStringList { "1", "2" } << QStringList { "a", "b", "c" } << QStringList { "@a", "@b" };
    // A missing name is not padded: two ids with one name give a one-element list.
    QTest::newRow("two ids, one name") << QStringList { "1", "2" } << QStringList { "a" } << QStringList { "@a" };
    // An empty name stays empty, without a bare "@", and keeps its place so that "@b" still lines
    // up with id "2".
    QTest::newRow("an empty name") << QStringList { "1", "2" } << QStringList { "", "b" } << QStringList { "", "@b" };
    // Without ids the whole "extAt" object is left out, even if names are given.
    QTest::newRow("no ids") << QStringList() << QStringList { "a" } << QStringList();
}

void TstRoomChatJson::mentions()
{
    QFETCH(QStringList, atIds);
    QFETCH(QStringList, atNames);
    QFETCH(QStringList, written);
    // The message is a temporary that lives until the end of this statement; jsonOf() returns by
    // value, so the parsed object outlasts it.
    const QJsonObject json = jsonOf(*VLiveMgr::getInstance()->sendPublicChatMsg(QStringLiteral("hi"), atIds, atNames));
    QCOMPARE(json.contains(QStringLiteral("extAt")), !atIds.isEmpty());
    if (atIds.isEmpty())
        return;
    const QJsonObject extAt = json.value(QStringLiteral("extAt")).toObject();
    QCOMPARE(extAt.value(QStringLiteral("atIds")).toArray(), QJsonArray::fromStringList(atIds));
    QCOMPARE(extAt.value(QStringLiteral("atNames")).toArray(), QJsonArray::fromStringList(written));
}

void TstRoomChatJson::prankType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prank");
    QTest::newRow("plain") << "hello" << false;
    QTest::newRow("prank menu") << "[/////整蛊菜单/////]===10001" << true;
    // The leading "x" shows that the marker is also found in the middle of a text.
    QTest::newRow("prank message inside") << "x[/////整蛊消息/////]==*==abc" << true;
    // The menu row without its "===10001" tail: the bracketed part alone does not make a prank.
    QTest::newRow("incomplete marker") << "[/////整蛊菜单/////]" << false;
}

void TstRoomChatJson::prankType()
{
    QFETCH(QString, text);
    QFETCH(bool, prank);
    const QJsonObject json = jsonOf(*VLiveMgr::getInstance()->sendPublicChatMsg(text, {}, {}));
    QCOMPARE(json.contains(QStringLiteral("type")), prank);
    if (prank)
        QCOMPARE(json.value(QStringLiteral("type")).toInt(), 99);
    // The text goes out unchanged whether or not "type" is added.
    QCOMPARE(json.value(QStringLiteral("text")).toString(), text);
}

void TstRoomChatJson::fansClubAndOptionalKeys_data()
{
    QTest::addColumn<QString>("fanOf");
    QTest::addColumn<bool>("fansKeys");
    QTest::newRow("fan of the current anchor") << "10002" << true;
    QTest::newRow("fan of another anchor") << "10009" << false;
}

// The fans-club keys only for the current anchor's club; optional keys
// without a value are left out, not written empty.
void TstRoomChatJson::fansClubAndOptionalKeys()
{
    QFETCH(QString, fanOf);
    QFETCH(bool, fansKeys);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = 2;
    live->liveUserId = QStringLiteral("10002");
    live->fansGroupName = QStringLiteral("红粉团");
    auto me = QSharedPointer<vUserInfo>::create(kSender);
    // Pairs an anchor id with a number of days. For fanOf "10002", which equals liveUserId, the 30
    // comes back as "buyFansMaxDay"; for "10009" both club keys are absent.
    me->setFansDays({ { fanOf, 30 } });
    // The registry takes no record of the own id (the login writes that one).
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QString());
    vUserInfoManager::getInstance()->addUserInfo(me);
    // Restored before the lookup and the send, since both need the own id to find the record just
    // added.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kSender);
    // Makes sure the record is really registered; otherwise the row expecting no club keys could
    // pass merely for want of a user.
    QCOMPARE(vUserInfoManager::getInstance()->getMyUserInfo(), me);
    const QJsonObject json = jsonOf(*live->sendPublicChatMsg(QStringLiteral("hi"), {}, {}));
    QVERIFY(json.contains(QStringLiteral("author")));
    QCOMPARE(json.contains(QStringLiteral("buyFansMaxDay")), fansKeys);
    QCOMPARE(json.contains(QStringLiteral("fansClubName")), fansKeys);
    if (fansKeys) {
        QCOMPARE(json.value(QStringLiteral("buyFansMaxDay")).toInt(), 30);
        QCOMPARE(json.value(QStringLiteral("fansClubName")).toString(), QStringLiteral("红粉团"));
    }
    // The key doubles as the failure message, so a failing run names the key that was written.
    for (const char* key : { "chatBubbleId", "headStamp", "cuteType" })
        QVERIFY2(!json.contains(QLatin1String(key)), key);
    QCOMPARE(json.value(QStringLiteral("activityMedalIdList")).toArray(), QJsonArray());
}

// The line carries the address of the sender's stamp picture (the receivers
// show it as it is), not the stamp's id.
void TstRoomChatJson::headStampIsThePictureAddress()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://127.0.0.1:9/res/"));
    auto me = QSharedPointer<vUserInfo>::create(kSender);
    // The own id is blanked just for the registration, as in the fans-club test, and must be back
    // before the send.
    config->setConfig(QStringLiteral("userId"), QString());
    vUserInfoManager::getInstance()->addUserInfo(me);
    config->setConfig(QStringLiteral("userId"), kSender);
    // Stores the bare id "fs1"; the expected value below is the configured server base, the stamp
    // folder, then the id with ".png".
    VHeadStampDataMgr::getInstance()->setUserStamp(QStringLiteral("fs1"), kSender);
    const QJsonObject json = jsonOf(*VLiveMgr::getInstance()->sendPublicChatMsg(QStringLiteral("hi"), {}, {}));
    QCOMPARE(json.value(QStringLiteral("headStamp")).toString(),
             QStringLiteral("http://127.0.0.1:9/res/app/images/activity/headStamp/fs1.png"));
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it
// for the test to link.
CV_TEST_MAIN(TstRoomChatJson)
#include "tst_roomchatjson.moc"
