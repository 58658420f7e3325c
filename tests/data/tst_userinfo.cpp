// User records, their readers and the registry, without a server.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "FansInfo.h"
#include "sortFriendUserIds.h"
#include "VDataTableMgr.h"
#include "VDevPushBuilder.h"
#include "VFansModel.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfo.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds a UserBase.UserEntry message from named fields. A failed build logs the error text and
// gives back a null pointer, which the record's update methods answer with false, so a bad message
// fails a QVERIFY around the update.
VProtoMsgPtr userEntry(const QVariantMap& fields)
{
    QString error;
    const VProtoMsgPtr msg = VDevPushBuilder::build(QStringLiteral("UserBase.UserEntry"), fields, &error);
    if (!msg)
        qWarning() << "user entry does not build:" << error;
    return msg;
}

// Puts a new record into the registry and returns the same shared pointer, so a test can go on
// changing the record and watch the registry react. It does not work for the account's own id,
// 10001, which the registry does not add.
QSharedPointer<vUserInfo> registered(const QString& userId)
{
    QSharedPointer<vUserInfo> record(new vUserInfo(userId));
    vUserInfoManager::getInstance()->addUserInfo(record);
    return record;
}

// Reads the update kind from the i-th recorded signal. This fits spies on a record's dataChanged,
// whose first argument is the kind; in the registry's relayed signal the user id comes first. The
// index must be below spy.count().
int kindOf(const QSignalSpy& spy, int i)
{
    return int(spy.at(i).first().value<E_DataUpdateType>());
}

} // namespace

// Feeds user records with messages built in memory and checks the result through getters, signal
// spies and captured log text. A slot ending in _data supplies the rows for the slot of the same
// name without that ending. Every test relies on init() for the own user id and the image server,
// and on cleanup() to drop shared instances, since most tests reuse user id 42.
class TstUserInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Qt Test runs this after each test function and each data row, failed ones included, so
    // registry entries, live room state and the shifted server clock do not carry over.
    void cleanup() { VInstanceOwner::resetAll(); }

    void newRecordDefaults();
    void settersAnnounceChanges_data();
    void settersAnnounceChanges();
    void notifyOffIsSilent();
    void funLevelOnlyPositive();
    void expiryRules_data();
    void expiryRules();
    void stampKeepsEndForZeroId();
    void nobleAutoRenew_data();
    void nobleAutoRenew();
    void serviceAccountGetters();
    void sortLetterPrefersRemark();
    void reservedIds_data();
    void reservedIds();

    void readerRules_data();
    void readerRules();
    void prettyNumberGoesToImageCache();
    void roomStepsAnnounceKind3();
    void medalsCarryTableVersion();
    void emptyMedalListKeepsMedals();
    void fansListFillsCurrentRoomModels();
    void liveFocusStepClearsWhenAbsent();
    void nobleReplyReplacesBlock();
    void friendEntry();
    void nullMessagesChangeNothing();

    void registryAddsAndRelays();
    void memberEntriesRegister_data();
    void memberEntriesRegister();
    void accountState();
    void friendSortOnlineThenLetter();
};

// Runs before each test function and each data row. The server address ends in a slash and the
// image paths start with one, which is why the expected URLs contain "res//".
void TstUserInfo::init()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001"));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://img.test/res/"));
}

void TstUserInfo::newRecordDefaults()
{
    const vUserInfo user(QStringLiteral("42"));
    QCOMPARE(user.getUserId(), QStringLiteral("42"));
    QVERIFY(user.getNickName().isEmpty());
    QVERIFY(user.getCuteNumber().isEmpty());
    // The fun level starts at 1, the lowest value its setter accepts.
    QCOMPARE(user.getFunLevel(), 1);
    QCOMPARE(user.getVipType(), 360);
    // Logo time and friend status start at -1, so a real 0 stays distinct from a value that was
    // never set.
    QCOMPARE(user.getLogoTime(), -1);
    QCOMPARE(user.getFriendStatus(), -1);
    QVERIFY(user.isNotifyEnabled());
    QVERIFY(!user.getNobleInfo());
    QVERIFY(user.getMedalInfo().medals.isEmpty());
    QVERIFY(!user.getBroMedalIcon().isNull());
}

void TstUserInfo::settersAnnounceChanges_data()
{
    // The number is both the row's position in names and the case label in the test's switch, so
    // the two lists must keep the same order.
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("kind");
    const char* names[]
        = { "friend remark", "online",       "follow",   "pk level",    "friend status", "level",     "live level",
            "charm level",   "anchor level", "noble id", "achievement", "high risk",     "head frame" };
    // Only the row at index 1, "online", expects its own update kind; the other rows expect the
    // general data kind.
    for (int i = 0; i < int(sizeof(names) / sizeof(names[0])); ++i)
        QTest::newRow(names[i]) << i << int(i == 1 ? E_DataUpdate_Online : E_DataUpdate_Data);
}

// Runs one setter with 1, 1 and 2. The first call must announce, the repeat must stay silent and
// the third must announce again, which proves that the setter compares with the stored value
// before it emits.
void TstUserInfo::settersAnnounceChanges()
{
    QFETCH(int, which);
    QFETCH(int, kind);
    vUserInfo user(QStringLiteral("42"));
    QSignalSpy changed(&user, SIGNAL(dataChanged(E_DataUpdateType)));
    const auto set = [&user, which](int n) {
        // Flag setters get true for 1 and false for 2, so the same three calls are change, repeat,
        // change for them too.
        const bool flag = n % 2 == 1;
        switch (which) {
        case 0:
            user.setFriendRemark(QString::number(n));
            break;
        case 1:
            user.setOnline(flag);
            break;
        case 2:
            user.setLiveFocus(flag);
            break;
        case 3:
            user.setPkLevel(n);
            break;
        case 4:
            user.setFriendStatus(n);
            break;
        case 5:
            user.setLevel(n);
            break;
        case 6:
            user.setLiveLevel(n);
            break;
        case 7:
            user.setCharmLevel(n);
            break;
        case 8:
            user.setAnchorLevel(n);
            break;
        case 9:
            user.setNobleId(n);
            break;
        case 10:
            user.setAchievementLevel(n);
            break;
        case 11:
            user.setHighRiskProhibit(flag);
            break;
        // Index 12, "head frame", lands here. A row added to names without its own case would also
        // end up here and test the wrong setter.
        default:
            user.setHeadFrameId(QString::number(n));
            break;
        }
    };
    set(1);
    set(1);
    // One signal for two calls: the first value differs from the record's starting value, the
    // second equals the stored one.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(kindOf(changed, 0), kind);
    set(2);
    QCOMPARE(changed.count(), 2);
}

// Switching notification off holds back the signals but not the changes: the remark is stored all
// the same. Plain setters and the medal message are both covered.
void TstUserInfo::notifyOffIsSilent()
{
    vUserInfo user(QStringLiteral("42"));
    QSignalSpy changed(&user, SIGNAL(dataChanged(E_DataUpdateType)));
    user.setNotifyEnabled(false);
    user.setFriendRemark(QStringLiteral("r"));
    user.setWarriorCloak(true);
    user.updateMedals(userEntry({ { QStringLiteral("fontColor"), QStringLiteral("#fff") } }));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(user.getFriendRemark(), QStringLiteral("r"));
    // Switching back on does not send what was held back; the count of 1 below comes from the
    // single cloak call that follows.
    user.setNotifyEnabled(true);
    // The cloak setter announces even an unchanged value.
    user.setWarriorCloak(true);
    QCOMPARE(changed.count(), 1);
}

// A refused fun level keeps the old value and logs one line. An accepted one is stored without a
// signal, unlike the setters in settersAnnounceChanges().
void TstUserInfo::funLevelOnlyPositive()
{
    CvLogCapture log;
    vUserInfo user(QStringLiteral("42"));
    QSignalSpy changed(&user, SIGNAL(dataChanged(E_DataUpdateType)));
    user.setFunLevel(0);
    user.setFunLevel(-2);
    QCOMPARE(user.getFunLevel(), 1);
    QCOMPARE(log.joined().count(QStringLiteral("set error funlevel")), 2);
    user.setFunLevel(7);
    QCOMPARE(user.getFunLevel(), 7);
    QCOMPARE(changed.count(), 0);
    // The capped level follows the anchor level up to a ceiling of 10: 37 reads as 10, while 4
    // stays 4.
    user.setAnchorLevel(37);
    QCOMPARE(user.getCappedLevel(), 10);
    user.setAnchorLevel(4);
    QCOMPARE(user.getCappedLevel(), 4);
}

void TstUserInfo::expiryRules_data()
{
    // Offsets from the server clock: milliseconds for the VIP end, seconds
    // for the stamp end (read from a message as milliseconds left).
    QTest::addColumn<qint64>("vipEndOffsetMs");
    // When false, the message carries no VIP end at all and the offset column is not used.
    QTest::addColumn<bool>("vipEndSet");
    QTest::addColumn<int>("vipLevel");
    QTest::addColumn<int>("stampId");
    QTest::addColumn<qint64>("stampLeftMs");
    QTest::addColumn<int>("stamp");
    // A VIP level without an end time does not run out, so 5 stays 5.
    QTest::newRow("no VIP end, stamp running") << qint64(0) << false << 5 << 7 << qint64(60000) << 7;
    // The stamp has 0 ms left, which is the boundary: an end equal to the current time already
    // counts as ended and the id reads as 0.
    QTest::newRow("VIP ended, stamp ends now") << qint64(-60000) << true << 0 << 7 << qint64(0) << 0;
    // A stamp id of -1 reads as 0 even though its time is still running.
    QTest::newRow("VIP running, no stamp") << qint64(60000) << true << 5 << -1 << qint64(60000) << 0;
    QTest::newRow("stamp ended") << qint64(60000) << true << 5 << 7 << qint64(-5000) << 0;
}

// Expired values are hidden by the getters: an ended VIP reads as level 0 and an ended stamp as id
// 0, although the message named level 5 and stamp 7.
void TstUserInfo::expiryRules()
{
    QFETCH(qint64, vipEndOffsetMs);
    QFETCH(bool, vipEndSet);
    QFETCH(int, vipLevel);
    QFETCH(int, stampId);
    QFETCH(qint64, stampLeftMs);
    QFETCH(int, stamp);
    // The hour of difference exposes use of the wrong clock. A VIP end 60 seconds in the server's
    // past is still 59 minutes ahead on the local clock, so the "VIP ended" row gives 0 only if
    // the server time is used.
    VLiveSession* live = VLiveSession::getInstance();
    // The server clock runs an hour ahead of the local one.
    live->updateServerClock(QDateTime::currentMSecsSinceEpoch() + 3600 * 1000);
    vUserInfo user(QStringLiteral("42"));
    QVariantMap fields { { QStringLiteral("vipLv"), 5 },
                         { QStringLiteral("stampId"), stampId },
                         { QStringLiteral("stampOverTime"), stampLeftMs } };
    // The VIP end is sent as an absolute time in milliseconds, whereas stampOverTime above is the
    // time left.
    if (vipEndSet)
        fields.insert(QStringLiteral("vipOverTime"), live->getServerTimeMs() + vipEndOffsetMs);
    QVERIFY(user.updateUserInfo(userEntry(fields)));
    QCOMPARE(user.getVipLevel(), vipLevel);
    QCOMPARE(user.getStampId(), stamp);
}

// A stamp id of 0 leaves the stored end time alone, so the 900 is dropped and 500 remains. Neither
// call sends a signal.
void TstUserInfo::stampKeepsEndForZeroId()
{
    vUserInfo user(QStringLiteral("42"));
    QSignalSpy changed(&user, SIGNAL(dataChanged(E_DataUpdateType)));
    user.setStamp(3, 500);
    QCOMPARE(user.getStampOverTime(), qint64(500));
    user.setStamp(0, 900);
    QCOMPARE(user.getStampOverTime(), qint64(500));
    QCOMPARE(changed.count(), 0);
}

void TstUserInfo::nobleAutoRenew_data()
{
    // The first two columns are the arguments of setNobleShowFlag(); the other three are the flags
    // and the signal count expected afterwards.
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("autoRenew");
    QTest::addColumn<bool>("experienceAuto");
    QTest::addColumn<int>("emitted");
    // The block starts with autoRenew false, experienceAuto true.
    QTest::newRow("nobility on") << true << 1 << true << false << 1;
    // Kind 2 acts on experienceAuto alone. It goes from true to false here, which is a change and
    // so gives one signal.
    QTest::newRow("trial off") << false << 2 << false << false << 1;
    // The flag is already true, so nothing is announced.
    QTest::newRow("trial unchanged") << true << 2 << false << true << 0;
    // A kind other than 1 or 2 touches neither flag and stays silent.
    QTest::newRow("other kind") << true << 3 << false << true << 0;
}

void TstUserInfo::nobleAutoRenew()
{
    QFETCH(bool, on);
    QFETCH(int, kind);
    QFETCH(bool, autoRenew);
    QFETCH(bool, experienceAuto);
    QFETCH(int, emitted);
    vUserInfo user(QStringLiteral("42"));
    user.setNobleShowFlag(true, 1); // no block yet: nothing
    QVERIFY(!user.getNobleInfo());
    QString error;
    // The reply creates the block that the setter needs. Its field "auto" arrives in autoRenew,
    // which starts false here so that the "nobility on" row is a real change.
    user.updateNobleInfo(VDevPushBuilder::build(
        QStringLiteral("NobleCmd.getNobleInfoReply"),
        { { QStringLiteral("auto"), false }, { QStringLiteral("experienceAuto"), true } }, &error));
    // The spy starts after the block is loaded, so only signals from the setter are counted.
    QSignalSpy changed(&user, SIGNAL(dataChanged(E_DataUpdateType)));
    user.setNobleShowFlag(on, kind);
    QCOMPARE(user.getNobleInfo()->autoRenew, autoRenew);
    QCOMPARE(user.getNobleInfo()->experienceAuto, experienceAuto);
    QCOMPARE(changed.count(), emitted);
}

// For the service account the getters return a fixed name, a fixed remark and online, whatever the
// server sent. An ordinary record given the same nickname shows it unchanged.
void TstUserInfo::serviceAccountGetters()
{
    // The service account id comes from the project's own configuration table, so the test needs
    // CV_SOURCE_DIR to point at the source tree. The table must be loaded before the id is asked
    // for.
    const QString table = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/SystemConfig.json");
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(table));
    const QString serviceId = vUserInfoManager::getInstance()->getServiceAccountId();
    QVERIFY(!serviceId.isEmpty());
    vUserInfo service(serviceId);
    service.updateUserInfo(
        userEntry({ { QStringLiteral("nickName"), QStringLiteral("x") }, { QStringLiteral("online"), false } }));
    QCOMPARE(service.getNickName(), QStringLiteral("24小时在线客服"));
    QCOMPARE(service.getFriendRemark(), QStringLiteral("24小时在线客服"));
    QVERIFY(service.isOnline());
    vUserInfo other(QStringLiteral("42"));
    other.updateUserInfo(userEntry({ { QStringLiteral("nickName"), QStringLiteral("x") } }));
    QCOMPARE(other.getNickName(), QStringLiteral("x"));
    QVERIFY(!other.isOnline());
    // An empty id must not pass for the service account, otherwise a record without an id would
    // take on its fixed name and online state.
    QVERIFY(!vUserInfoManager::getInstance()->isServiceAccount(QString()));
}

// The letter comes from the nickname until a remark is set, then from the remark: "zed" gives Z,
// and adding "amy" gives A. Upper-casing the result keeps the test independent of the letter's
// case.
void TstUserInfo::sortLetterPrefersRemark()
{
    vUserInfo user(QStringLiteral("42"));
    user.updateUserInfo(userEntry({ { QStringLiteral("nickName"), QStringLiteral("zed") } }));
    QCOMPARE(user.getSortLetter().toUpper(), QStringLiteral("Z"));
    user.setFriendRemark(QStringLiteral("amy"));
    QCOMPARE(user.getSortLetter().toUpper(), QStringLiteral("A"));
}

// The reserved range includes both of its ends. The rows test each end and the number just outside
// it.
void TstUserInfo::reservedIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("reserved");
    QTest::newRow("lowest") << "100000000" << true;
    QTest::newRow("highest") << "109999999" << true;
    QTest::newRow("below") << "99999999" << false;
    QTest::newRow("above") << "110000000" << false;
    // Nine characters with the right prefix, so a check of length or prefix alone would wrongly
    // accept it.
    QTest::newRow("not a number") << "10000000x" << false;
    QTest::newRow("empty") << "" << false;
}

void TstUserInfo::reservedIds()
{
    QFETCH(QString, id);
    QFETCH(bool, reserved);
    QCOMPARE(vUserInfoManager::isReservedId(id), reserved);
}

// Several rows send two fields for the same value to fix which one wins. QVariantMap sorts its
// keys, so the order written in a row means nothing; precedence comes from the reader.
void TstUserInfo::readerRules_data()
{
    QTest::addColumn<QVariantMap>("fields");
    // Must be one of the keys of the values table in readerRules(), not a message field name.
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("funLevel after funlevel")
        << QVariantMap { { "funlevel", 5 }, { "funLevel", 7 } } << "funLevel" << QVariant(7);
    QTest::newRow("funLevel 0 refused") << QVariantMap { { "funLevel", 0 } } << "funLevel" << QVariant(1);
    // isVip replaces the level from vipLv: true gives 1 instead of 3, and false gives 0.
    QTest::newRow("isVip true over vipLv") << QVariantMap { { "vipLv", 3 }, { "isVip", true } } << "vip" << QVariant(1);
    QTest::newRow("isVip false") << QVariantMap { { "vipLv", 3 }, { "isVip", false } } << "vip" << QVariant(0);
    QTest::newRow("thirdIconurl wins") << QVariantMap { { "thirdIconurl", "/a" }, { "thirdIconUrl", "/b" } }
                                       << "headUrl" << QVariant("/a");
    QTest::newRow("userIdCute after memberIdCute")
        << QVariantMap { { "memberIdCute", "A" }, { "userIdCute", "B" } } << "cute" << QVariant("B");
    // A cuteInfo block that is present but empty still counts and wipes the number that userIdCute
    // supplied.
    QTest::newRow("empty cuteInfo empties the number")
        << QVariantMap { { "userIdCute", "B" }, { "cuteInfo", QVariantMap() } } << "cute" << QVariant("");
    QTest::newRow("userIdCuteInfo wins") << QVariantMap { { "cuteInfo", QVariantMap { { "cuteNumber", "1" } } },
                                                          { "userIdCuteInfo", QVariantMap { { "cuteNumber", "2" } } } }
                                         << "cute" << QVariant("2");
    // Nickname and slogan are percent-decoded, so the bytes E5 B0 8F become one UTF-8 character.
    QTest::newRow("decoded nickname") << QVariantMap { { "nickName", "%E5%B0%8F" } } << "nickName" << QVariant("小");
    QTest::newRow("decoded slogan") << QVariantMap { { "slogan", "a%20b" } } << "slogan" << QVariant("a b");
    QTest::newRow("isOnline after online")
        << QVariantMap { { "online", false }, { "isOnline", true } } << "online" << QVariant(true);
    QTest::newRow("currNobleId after nobleId")
        << QVariantMap { { "nobleId", 2 }, { "currNobleId", 4 } } << "noble" << QVariant(4);
    QTest::newRow("liveLevel after livelevel")
        << QVariantMap { { "livelevel", 2 }, { "liveLevel", 6 } } << "liveLevel" << QVariant(6);
    // The group name, in contrast, is kept exactly as sent, with its percent signs.
    QTest::newRow("brothers group") << QVariantMap { { "isBroUser", true }, { "broGroupName", "%E5%85%84" } } << "bro"
                                    << QVariant("%E5%85%84");
}

void TstUserInfo::readerRules()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, member);
    QFETCH(QVariant, expected);
    vUserInfo user(QStringLiteral("42"));
    QVERIFY(user.updateUserInfo(userEntry(fields)));
    // Calls every getter for every row and picks the wanted one by key.
    const QHash<QString, QVariant> values { { "funLevel", user.getFunLevel() },   { "vip", user.getVipLevel() },
                                            { "headUrl", user.getHeadUrl() },     { "cute", user.getCuteNumber() },
                                            { "nickName", user.getNickName() },   { "slogan", user.getSlogan() },
                                            { "online", user.isOnline() },        { "noble", user.getNobleId() },
                                            { "liveLevel", user.getLiveLevel() }, { "bro", user.getBroGroupName() } };
    // Comparing as text lets one column hold numbers, flags and strings: 7 becomes "7" and true
    // becomes "true". An unknown member name would give an empty string.
    QCOMPARE(values.value(member).toString(), expected.toString());
}

// The record keeps the icon's path as sent, while the image cache holds the full URL made from the
// server address and that path.
void TstUserInfo::prettyNumberGoesToImageCache()
{
    vUserInfo user(QStringLiteral("42"));
    user.updateUserInfo(
        userEntry({ { QStringLiteral("cuteInfo"),
                      QVariantMap { { "cuteNumber", "6666" }, { "type", "2" }, { "icon", "/c/2.png" } } } }));
    QCOMPARE(user.getCuteType(), QStringLiteral("2"));
    QCOMPARE(user.getCuteIcon(), QStringLiteral("/c/2.png"));
    const auto images = vUserImageInfoManager::getInstance()->getUserImageInfo(QStringLiteral("42"));
    QVERIFY(images);
    QCOMPARE(images->getUrl(E_LoadImage_CuteIcon), QStringLiteral("http://img.test/res//c/2.png"));
    user.updateUserInfo(userEntry({ { QStringLiteral("cuteInfo"), QVariantMap() } }));
    // The entry fetched before the second update shows the cleared URL, so the cache changes its
    // entry in place and holders of the pointer see it.
    QVERIFY(images->getUrl(E_LoadImage_CuteIcon).isEmpty());
}

// A room id in the message is announced even when it equals the stored one, so resending LP1 still
// gives one signal.
void TstUserInfo::roomStepsAnnounceKind3()
{
    vUserInfo user(QStringLiteral("42"));
    user.updateUserInfo(userEntry({ { QStringLiteral("roomId"), QStringLiteral("LP1") } }));
    QSignalSpy changed(&user, SIGNAL(dataChanged(E_DataUpdateType)));
    user.updateUserInfo(userEntry({ { QStringLiteral("roomId"), QStringLiteral("LP1") } }));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(kindOf(changed, 0), int(E_DataUpdate_Room));
    changed.clear();
    user.updateUserInfo(userEntry({ { QStringLiteral("roomId"), QStringLiteral("LP1") },
                                    { QStringLiteral("details"), QVariantMap { { "roomId", "LP2" } } } }));
    // The top-level room id and the one inside details are separate steps, each with its own
    // signal. The nested one is applied last, so LP2 remains.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(user.getRoomId(), QStringLiteral("LP2"));
    changed.clear();
    user.updateUserInfo(userEntry({ { QStringLiteral("nickName"), QStringLiteral("n") } }));
    // A message without a room id sends nothing, not even for the new nickname.
    QCOMPARE(changed.count(), 0);
}

void TstUserInfo::medalsCarryTableVersion()
{
    // Read at run time because the expected image URL and the local file name both contain it. A
    // new table version therefore leads to a different file name.
    const int version = VDataTableMgr::getInstance()->getTableVersion(26);
    vUserInfo user(QStringLiteral("42"));
    QSignalSpy changed(&user, SIGNAL(dataChanged(E_DataUpdateType)));
    user.updateMedals(userEntry({ { QStringLiteral("medals"),
                                    QVariantList { QVariantMap { { "id", "7" }, { "type", 1 }, { "showUserId", "9" } },
                                                   QVariantMap { { "id", "8" }, { "type", 4 } } } } }));
    const QVector<stUserMedal> medals = user.getMedalInfo().medals;
    QCOMPARE(medals.size(), 2);
    QCOMPARE(medals.at(0).type, 1);
    QCOMPARE(medals.at(0).showUserId, QStringLiteral("9"));
    QCOMPARE(medals.at(0).imageUrl,
             QStringLiteral("http://img.test/res//app/images/activity/tags/medal_7.png?%1").arg(version));
    QCOMPARE(medals.at(0).localPath, QStringLiteral("res/medal//7_%1.png").arg(version));
    QCOMPARE(medals.at(1).type, 4);
    // Two medals in one message give one signal.
    QCOMPARE(changed.count(), 1);

    // An id that would climb out of the medal folder names the file by its hash.
    user.updateMedals(
        userEntry({ { QStringLiteral("medals"), QVariantList { QVariantMap { { "id", "../logo/x" } } } } }));
    // value(0) returns an empty medal if the list is empty, so the checks below fail cleanly
    // instead of reading out of bounds.
    const QString path = user.getMedalInfo().medals.value(0).localPath;
    // The path is cleaned first so that ".." steps are resolved: "res/medal//../logo/x" would
    // become "res/logo/x" and fail the prefix check.
    QVERIFY2(QDir::cleanPath(path).startsWith(QLatin1String("res/medal/")), qPrintable(path));
    QVERIFY2(!path.contains(QLatin1String("..")), qPrintable(path));
}

// A message without medals does not empty the list. The font colour is still taken over and one
// signal goes out.
void TstUserInfo::emptyMedalListKeepsMedals()
{
    vUserInfo user(QStringLiteral("42"));
    user.updateMedals(userEntry({ { QStringLiteral("medals"), QVariantList { QVariantMap { { "id", "7" } } } } }));
    QSignalSpy changed(&user, SIGNAL(dataChanged(E_DataUpdateType)));
    user.updateMedals(userEntry({ { QStringLiteral("fontColor"), QStringLiteral("#f00") } }));
    QCOMPARE(user.getMedalInfo().medals.size(), 1);
    QCOMPARE(user.getMedalInfo().fontColor, QStringLiteral("#f00"));
    QCOMPARE(changed.count(), 1);
}

// Entries for the current room's anchor also fill both fans models of the live session, so the
// room state has to be set before the update.
void TstUserInfo::fansListFillsCurrentRoomModels()
{
    VLiveSession* live = VLiveSession::getInstance();
    live->roomType = 1;
    live->inRoom = true;
    live->liveRoomId = QStringLiteral("10002");
    vUserInfo user(QStringLiteral("42"));
    user.updateFansList(
        userEntry({ { QStringLiteral("fansList"),
                      QVariantList { QVariantMap { { "anchorId", "10002" }, { "buyFansMaxDay", 30 } },
                                     QVariantMap { { "anchorId", "777" }, { "buyFansMaxDay", 5 } },
                                     QVariantMap { { "anchorId", "10002" }, { "buyFansMaxDay", 90 } } } } }));
    // Anchor 10002 appears twice, with 30 and then 90 days, and ends up as a single entry of 90.
    QCOMPARE(user.getFansDays().value(QStringLiteral("10002")), 90);
    QCOMPARE(user.getFansDays().value(QStringLiteral("777")), 5);
    for (VFansModel* model : { live->getFansModel(), live->getFansModel2() }) {
        // The models are keyed by the user's id, not by the anchor's.
        QVERIFY(model->getIndex().contains(QStringLiteral("42")));
        QCOMPARE(model->getIndex().value(QStringLiteral("42")).buyFansMaxDay, 90);
    }
    // A message without a fans list keeps the two anchors already known.
    user.updateFansList(userEntry({}));
    QCOMPARE(user.getFansDays().size(), 2);
}

void TstUserInfo::liveFocusStepClearsWhenAbsent()
{
    vUserInfo user(QStringLiteral("42"));
    user.updateAll(
        userEntry({ { QStringLiteral("liveFocus"), true }, { QStringLiteral("headFrameId"), QStringLiteral("3") } }),
        true);
    QVERIFY(user.getLiveFocus());
    QCOMPARE(user.getHeadFrameId(), QStringLiteral("3"));
    // With false as the second argument, a message lacking both fields leaves the focus flag and
    // the head frame as they were.
    user.updateAll(userEntry({ { QStringLiteral("nickName"), QStringLiteral("n") } }), false);
    QVERIFY(user.getLiveFocus());
    QCOMPARE(user.getHeadFrameId(), QStringLiteral("3"));
    // Called directly, this step treats missing fields as values: the flag becomes false and the
    // head frame empty. Use it only with messages where absence means "not set".
    user.updateLiveFocus(userEntry({}));
    QVERIFY(!user.getLiveFocus());
    QVERIFY(user.getHeadFrameId().isEmpty());
}

// The outer fields of the reply fill the nobility block, and the nested userBase updates the
// record itself.
void TstUserInfo::nobleReplyReplacesBlock()
{
    CvLogCapture log;
    vUserInfo user(QStringLiteral("42"));
    QString error;
    user.updateNobleInfo(VDevPushBuilder::build(
        QStringLiteral("NobleCmd.getNobleInfoReply"),
        { { "nobleId", 3 },
          { "overTime", qint64(99) },
          { "nobleList", QVariantList { 2, 3 } },
          { "userBase", QVariantMap { { "nobleId", 3 }, { "funLevel", 7 }, { "level", 9 }, { "headFrameId", "2" } } } },
        &error));
    const QSharedPointer<stUserNobleInfo> first = user.getNobleInfo();
    QCOMPARE(first->nobleId, 3);
    // The reply's overTime is stored under a different name in the block.
    QCOMPARE(first->godNobleOverTime, qint64(99));
    QCOMPARE(first->nobleList, (QVector<int> { 2, 3 }));
    QCOMPARE(user.getNobleId(), 3);
    QCOMPARE(user.getFunLevel(), 7);
    QCOMPARE(user.getLevel(), 9);
    QCOMPARE(user.getHeadFrameId(), QStringLiteral("2"));
    user.updateNobleInfo(VDevPushBuilder::build(QStringLiteral("NobleCmd.getNobleInfoReply"), {}, &error));
    // Each reply creates a new block instead of editing the old one, so code still holding the
    // first pointer keeps reading 3 while the record now reports 0.
    QVERIFY(user.getNobleInfo() != first);
    QCOMPARE(first->nobleId, 3);
    QCOMPARE(user.getNobleInfo()->nobleId, 0);
    QVERIFY(log.joined().contains(QStringLiteral("可续费贵族id \"42\" 0")));
}

// A friend entry uses other fields than a user entry: its remark becomes the decoded nickname, and
// its head frame is checked in the image cache. Several changed fields give one signal.
void TstUserInfo::friendEntry()
{
    vUserInfo user(QStringLiteral("42"));
    QSignalSpy changed(&user, SIGNAL(dataChanged(E_DataUpdateType)));
    QString error;
    const VProtoMsgPtr entry = VDevPushBuilder::build(
        QStringLiteral("UserBase.FriendEntry"),
        { { "remark", "%E5%B0%8F" }, { "headUrl", "/h.png" }, { "headFrame", "4" }, { "online", true } }, &error);
    QVERIFY(user.updateFriendInfo(entry));
    QCOMPARE(user.getNickName(), QStringLiteral("小"));
    QVERIFY(user.isOnline());
    QCOMPARE(vUserImageInfoManager::getInstance()->getUserImageInfo(QStringLiteral("42"))->getHeadFrameId(),
             QStringLiteral("4"));
    QCOMPARE(user.getHeadUrl(), QStringLiteral("/h.png"));
    QCOMPARE(vUserImageInfoManager::getInstance()->getUserImageInfo(QStringLiteral("42"))->getUrl(E_LoadImage_Avatar),
             QStringLiteral("http://img.test/res//h.png"));
    QCOMPARE(changed.count(), 1);
}

// Every update method has to cope with a null message by returning false, with no signal sent.
void TstUserInfo::nullMessagesChangeNothing()
{
    vUserInfo user(QStringLiteral("42"));
    QSignalSpy changed(&user, SIGNAL(dataChanged(E_DataUpdateType)));
    const VProtoMsgPtr none;
    QVERIFY(!user.updateUserInfo(none));
    QVERIFY(!user.updateLiveFocus(none));
    QVERIFY(!user.updateFansList(none));
    QVERIFY(!user.updateHeadImage(none));
    QVERIFY(!user.updateMedals(none));
    QVERIFY(!user.updateAll(none, true));
    QVERIFY(!user.updateFriendInfo(none));
    QVERIFY(!user.updateNobleInfo(none));
    QCOMPARE(changed.count(), 0);
}

void TstUserInfo::registryAddsAndRelays()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    QSignalSpy relayed(users, SIGNAL(sigUserInfoDataChanged(QString, E_DataUpdateType)));
    // This is the account's own id from init(). The registry does not list it and announces
    // nothing.
    users->addUserInfo(QSharedPointer<vUserInfo>(new vUserInfo(QStringLiteral("10001"))));
    QVERIFY(!users->hasUserInfo(QStringLiteral("10001")));
    QCOMPARE(relayed.count(), 0);
    const auto record = registered(QStringLiteral("7"));
    // Adding a record is itself announced, with the record's id as the first argument.
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.at(0).at(0).toString(), QStringLiteral("7"));
    QCOMPARE(users->getUserInfo(QStringLiteral("7")), record);
    QCOMPARE(users->getUserInfo(QStringLiteral("7")), users->getUserInfo(QStringLiteral("7")));
    // The registry listens to its records and passes a change on with the user id added, so the
    // kind moves to the second argument.
    record->setOnline(true);
    QCOMPARE(relayed.count(), 2);
    QCOMPARE(relayed.at(1).at(1).value<E_DataUpdateType>(), E_DataUpdate_Online);
    // An empty id gives a null pointer instead of a new record.
    QVERIFY(!users->getUserInfo(QString()));
}

void TstUserInfo::memberEntriesRegister_data()
{
    QTest::addColumn<QVariantMap>("fields");
    // Empty means that the entry must not be registered at all.
    QTest::addColumn<QString>("registeredId");
    QTest::newRow("user id") << QVariantMap { { "userId", "21" }, { "nickName", "a" } } << "21";
    // Without a user id the member id takes its place.
    QTest::newRow("only member id") << QVariantMap { { "memberId", "22" } } << "22";
    QTest::newRow("no id") << QVariantMap { { "nickName", "a" } } << "";
}

void TstUserInfo::memberEntriesRegister()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, registeredId);
    const VProtoMsgPtr member = userEntry(fields);
    QVERIFY(member);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    users->addMemberInfo(member);
    if (registeredId.isEmpty()) {
        // Checks the ids of the other two rows, which works because cleanup() runs between rows.
        QVERIFY(!users->hasUserInfo(QStringLiteral("21")) && !users->hasUserInfo(QStringLiteral("22")));
        return;
    }
    QVERIFY(users->hasUserInfo(registeredId));
}

// Covers the values the registry keeps for the logged-in account, apart from the records of other
// users.
void TstUserInfo::accountState()
{
    CvLogCapture log;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    QSignalSpy vip(users, &vUserInfoManager::sigIsVipService);
    QSignalSpy beans(users, &vUserInfoManager::sigBeansCountUpdate);
    QSignalSpy diamonds(users, &vUserInfoManager::sigDiamondCountUpdate);
    users->setIsVipService(true);
    QCOMPARE(vip.count(), 1);
    QVERIFY(users->isVipService());
    QVERIFY(log.joined().contains(QStringLiteral("设置专属客服 true")));
    users->setBeansCount(12.99);
    QCOMPARE(users->getBeansCount(), 12.99);
    // The getter returns the exact 12.99, but the signal carries a whole number with the fraction
    // cut off: 12, not 13.
    QCOMPARE(beans.first().first().toLongLong(), 12LL);
    users->setDiamondCount(5);
    users->setDiamondCount(5);
    // Setting the same diamond count twice announces twice; there is no comparison with the old
    // value.
    QCOMPARE(diamonds.count(), 2);
    QVERIFY(!users->hasMobile());
    users->setMobile(QStringLiteral("13800000000"));
    QVERIFY(users->hasMobile());
    users->setUserAttr3(QStringLiteral("p"));
    QVERIFY(users->hasUserAttr3() && !users->hasUserAttr4());
    users->setLevelMedal({ 3, 20, QStringLiteral("i") });
    QCOMPARE(users->getLevelMedal().size, 20);
    users->setCheckSimplePwd(true);
    QVERIFY(users->isCheckSimplePwd());
    QVERIFY(!users->isMyWarriorCloak());
    bool resolved = false;
    users->resolvedRequest().then([&resolved] { resolved = true; });
    // The callback may run only once events are processed, so this waits with the event loop
    // running. The flag is captured by reference and must still exist when the callback fires.
    QTRY_VERIFY(resolved);
}

// Online friends come first, then the rest by sort letter, and ids without a record go last.
// "mike" is online and so precedes "amy", although A sorts before M.
void TstUserInfo::friendSortOnlineThenLetter()
{
    registered(QStringLiteral("1"))->setFriendRemark(QStringLiteral("zed"));
    registered(QStringLiteral("2"))->setFriendRemark(QStringLiteral("amy"));
    const auto online = registered(QStringLiteral("3"));
    online->setFriendRemark(QStringLiteral("mike"));
    online->setOnline(true);

    vUserListModel model;
    // Checks the model's signals and indexes during every insert and the sort, and reports a
    // violation as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The id without a record goes in first, so sorting has to move it from row 0 to row 3.
    for (const char* id : { "unknown", "1", "2", "3" })
        model.addUser(QLatin1String(id));
    // A persistent index follows its entry only if the model updates such indexes while sorting,
    // which the row check below proves.
    const QPersistentModelIndex unknown = model.indexOfUser(QStringLiteral("unknown"));
    QSignalSpy changed(&model, &vUserListModel::sigUserListChanged);
    model.sortFriends();
    QCOMPARE(model.getUserIds(), (QVector<QString> { "3", "2", "1", "unknown" }));
    QCOMPARE(unknown.row(), 3);
    // Sorting changes the order but not the membership, so the list-changed signal stays silent.
    QCOMPARE(changed.count(), 0);
}

// The class uses Q_OBJECT inside a .cpp file, so its generated meta-object code has to be included
// after the class, as the next line does.
CV_TEST_MAIN(TstUserInfo)
#include "tst_userinfo.moc"
