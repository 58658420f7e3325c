// The login parameter list, the password hash, the table versions of the
// login reply and the data-table sync push.
#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "EDataTable.h"
#include "KxLoginOut.h"
#include "VDataTableMgr.h"
#include "VGlobalConfig.h"
#include "VGroupNotify.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "VWsComm.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The order counts as well as the names: parameterList() compares the whole list, so a key added,
// dropped or moved fails there. A plain login has exactly these 14 keys, and a re-logon appends
// four more for 18.
const QStringList kLoginKeys { "fromSite", "phoneNumber", "password",     "version", "appId",
                               "deviceId", "deviceType",  "mcId",         "scId",    "source",
                               "product",  "osVersion",   "terminalType", "roleType" };

// Looked up anew on each call, because init() loads the key file for each row. A name that is
// absent or not a number reads as 0, which init() takes as a failed load.
int syncKey()
{
    return VProtoKeyMgr::getInstance()->value(QStringLiteral("CommonResult.SyncDataBroadcast")).toInt();
}

VProtoMsgPtr makeSyncPush(const QString& name, int version)
{
    // QVERIFY returns without a value and cannot stand in a function that returns a pointer, so a
    // null push goes back to syncPush(), which checks it.
    VProtoMsgPtr push = VProtoBufMessage::createByTypeName(QStringLiteral("CommonResult.SyncDataBroadcast"));
    if (push) {
        push->setString(QStringLiteral("name"), name);
        push->setInt32(QStringLiteral("version"), version);
    }
    return push;
}
} // namespace

// Every data row runs between its own init() and cleanup(). The rows depend on that: in
// tableVersions() the row after "number" expects 0 again, so a version recorded by one row must
// not reach the next.
class TestLoginExchanges : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void parameterList_data();
    void parameterList();
    void passwordHash_data();
    void passwordHash();
    void tableVersions_data();
    void tableVersions();
    void syncPush_data();
    void syncPush();

private:
    // Lives as long as the test object, so all rows share one folder. It has to stay without table
    // files, or an unrecorded version would no longer read 0.
    QTemporaryDir folder;
    QString previous;
};

void TestLoginExchanges::initTestCase()
{
    initComlane();
}

void TestLoginExchanges::init()
{
    // The working directory belongs to the whole process, so the old one is kept here for
    // cleanup() to put back.
    previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(qEnvironmentVariable("CV_SOURCE_DIR")
                                                      + QStringLiteral("/config/ProtoKey.json"));
    // Without a key syncPush() could not tell the sync broadcast from others, so the row stops
    // here.
    QVERIFY(syncKey() != 0);
}

void TestLoginExchanges::cleanup()
{
    QDir::setCurrent(previous);
    VInstanceOwner::resetAll();
}

void TestLoginExchanges::parameterList_data()
{
    QTest::addColumn<bool>("reLogon");
    QTest::addColumn<int>("roleType");
    QTest::newRow("login") << false << 0;
    QTest::newRow("re-logon") << true << 2;
}

void TestLoginExchanges::parameterList()
{
    QFETCH(bool, reLogon);
    QFETCH(int, roleType);
    // Set before the list is filled; the same text must come back under "deviceId" below, which
    // shows that the value is read from the configuration.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("deviceId"), QStringLiteral("AA:BB:CC"));
    VProtoBufMessage message;
    QVERIFY(message.make(QStringLiteral("UserCmd.proto"),
                         reLogon ? QStringLiteral("UserCmd.logon") : QStringLiteral("UserCmd.login")));
    KxLoginOut::fillLoginParams(message, QStringLiteral("10001"), QStringLiteral("HASH"), reLogon,
                                QStringLiteral("ticket"), roleType);
    const QStringList keys = message.getRepeatedString(QStringLiteral("paramKey"));
    const QStringList values = message.getRepeatedString(QStringLiteral("paramValue"));
    QStringList expected = kLoginKeys;
    if (reLogon)
        expected << "userId"
                 << "tickToken"
                 << "refToken"
                 << "reLogon";
    // Comparing the key lists first also proves that a plain login carries none of the four
    // re-logon keys, so that row can stop early below.
    QCOMPARE(keys, expected);
    QCOMPARE(values.size(), keys.size());
    // Keys and values are parallel lists joined by index. For a key that is not there indexOf()
    // gives -1, and value(-1) returns an empty string instead of failing on the range.
    const auto valueOf = [&](const char* key) { return values.value(keys.indexOf(QLatin1String(key))); };
    QCOMPARE(valueOf("phoneNumber"), QStringLiteral("10001"));
    QCOMPARE(valueOf("password"), QStringLiteral("HASH"));
    QCOMPARE(valueOf("deviceId"), QStringLiteral("AA:BB:CC"));
    QCOMPARE(valueOf("roleType"), QString::number(roleType));
    QVERIFY(valueOf("osVersion").startsWith(QLatin1String("win ")));
    if (!reLogon)
        return;
    QCOMPARE(valueOf("userId"), QStringLiteral("10001"));
    QCOMPARE(valueOf("tickToken"), QStringLiteral("ticket"));
    // Both flags travel as the words "false" and "true", because every parameter value is a
    // string.
    QCOMPARE(valueOf("refToken"), QStringLiteral("false"));
    QCOMPARE(valueOf("reLogon"), QStringLiteral("true"));
}

void TestLoginExchanges::passwordHash_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("hash");
    // The comparison is case-sensitive, so the hash must come as 32 hex digits with upper-case
    // letters.
    QTest::newRow("ascii") << QStringLiteral("demo1234") << QStringLiteral("6E9BECE1914809FB8493146417E722F6");
    QTest::newRow("empty") << QString() << QStringLiteral("D41D8CD98F00B204E9800998ECF8427E");
    // These two characters are six bytes in UTF-8. Hashing them in another encoding would give a
    // different result.
    QTest::newRow("non-ascii, UTF-8 bytes")
        << QStringLiteral("密码") << QStringLiteral("A8105204604A0B11E916F3879AAE3B0B");
}

void TestLoginExchanges::passwordHash()
{
    QFETCH(QString, password);
    QFETCH(QString, hash);
    QCOMPARE(KxLoginOut::passwordHash(password), hash);
}

void TestLoginExchanges::tableVersions_data()
{
    QTest::addColumn<QString>("json");
    // The -1 becomes 0 through qMax() in the test, the version read for a table that has none.
    QTest::addColumn<int>("giftVersion"); // -1: none recorded
    QTest::addColumn<QString>("logged");
    QTest::newRow("number") << QStringLiteral("{\"GiftList\":3}") << 3 << QString();
    // Only a JSON number is recorded; the same digit in quotes leaves the version at 0.
    QTest::newRow("text is skipped") << QStringLiteral("{\"GiftList\":\"3\"}") << -1 << QString();
    QTest::newRow("unknown key") << QStringLiteral("{\"NoSuchTable\":3}") << -1 << QString();
    QTest::newRow("empty") << QString() << -1 << QStringLiteral("初始化静态表为空");
    QTest::newRow("not an object") << QStringLiteral("[1,2]") << -1 << QStringLiteral("静态表结构错误");
}

void TestLoginExchanges::tableVersions()
{
    QFETCH(QString, json);
    QFETCH(int, giftVersion);
    QFETCH(QString, logged);
    CvLogCapture log;
    KxLoginOut::parseDataTableVersions(json);
    // No file here, so an unrecorded version reads 0.
    QCOMPARE(VDataTableMgr::getInstance()->getTableVersion(EDataTable::GiftList), qMax(0, giftVersion));
    if (!logged.isEmpty())
        QVERIFY(log.joined().contains(logged));
}

void TestLoginExchanges::syncPush_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("recorded"); // the version recorded for NobleGrade (4), -1 for none
    QTest::addColumn<int>("lines"); // log lines of the sync object
    // The rows expect one log line even for an empty or unknown name: the push is logged whether
    // or not a version can be recorded.
    QTest::newRow("known, not reloaded") << QStringLiteral("NobleGrade") << 1 << 7 << 1;
    QTest::newRow("started twice") << QStringLiteral("NobleGrade") << 2 << 7 << 1;
    QTest::newRow("empty name") << QString() << 1 << -1 << 1;
    QTest::newRow("no such table") << QStringLiteral("NoSuchTable") << 1 << -1 << 1;
}

// A sync push is logged once and records the version of a known table;
// "start" twice still handles it once.
void TestLoginExchanges::syncPush()
{
    QFETCH(QString, name);
    QFETCH(int, starts);
    QFETCH(int, recorded);
    QFETCH(int, lines);
    for (int i = 0; i < starts; ++i)
        VGroupNotify::getInstance()->start();
    const VProtoMsgPtr push = makeSyncPush(name, 7);
    QVERIFY(push);
    CvLogCapture log;
    // The first signal carries a neighbouring key and must be ignored, or two lines would be
    // counted. Nothing runs the event loop before the count, so the handling has to finish inside
    // the emit.
    emit VWsComm::getInstance()->sigRecvBroadCast(syncKey() + 1, push);
    emit VWsComm::getInstance()->sigRecvBroadCast(syncKey(), push);
    QCOMPARE(log.joined().count(QStringLiteral("系统通知更新")), lines);
    QCOMPARE(VDataTableMgr::getInstance()->getTableVersion(EDataTable::NobleGrade), qMax(0, recorded));
}

CV_TEST_MAIN(TestLoginExchanges)
#include "tst_loginexchanges.moc"
