// What the gift features read of the configuration tables and of server
// replies: every configured value they use is there in the shipped tables
// and has the form they parse, and the typed reply getters tell a missing
// field from one set to its default.
#include "../platform/cfgbase/CfgTestSupport.h"
#include "CvTestMain.h"

#include "VDataTableMgr.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "VSystemConfigMgr.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Checks the shipped configuration through the same manager singletons the gift features read.
// Setup installs and loads the tables once, and the tests then look entries up by define number or
// gift id and judge the form of their text. Tests with a matching data function run once per row,
// so a failure names the entry at fault. Nothing here changes the loaded tables, so the tests
// don't depend on each other's order. The last test needs no table: it builds a reply message by
// type name and reads it before and after a field is set.
class TstGiftLayerCalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void giftTabConfiguration();
    void systemNumbers_data();
    void systemNumbers();
    void publicValues_data();
    void publicValues();
    void publicGiftLists_data();
    void publicGiftLists();
    void giftPages_data();
    void giftPages();
    void absentEntriesAreEmpty();
    void typedGettersTellPresence();
};

void TstGiftLayerCalls::initTestCase()
{
    // The tables have to be in place before loadAllTables() below. A failed check in this function
    // makes Qt Test skip every test of the class.
    QVERIFY(CfgTest::installShippedTables());
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("ImageResServer"), QString());
    config->setConfig(QStringLiteral("DataTableServer"), QString());
    // giftPages() compares against this same text, so the two must change together.
    config->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://127.0.0.1:1/h5/"));
    QVERIFY(VDataTableMgr::getInstance()->loadAllTables());
}

void TstGiftLayerCalls::cleanupTestCase()
{
    VInstanceOwner::resetAll();
}

// Define 165: {"video": [{"name", "code", "status", "isDefault"}]}, one default tab.
void TstGiftLayerCalls::giftTabConfiguration()
{
    const QString text = VSystemConfigMgr::getInstance()->getInfoByDefine(165).value;
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(text.toUtf8(), &error).object();
    // A parse failure gives an empty object rather than stopping the code, so it is reported here,
    // ahead of the less telling empty tab list.
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray tabs = root.value(QStringLiteral("video")).toArray();
    QVERIFY(!tabs.isEmpty());
    int defaults = 0;
    for (const QJsonValue& value : tabs) {
        const QJsonObject tab = value.toObject();
        QVERIFY(!tab.value(QStringLiteral("name")).toString().isEmpty());
        // A quoted number such as "1" is a JSON string and fails here; toInt() on such a value
        // would quietly give 0.
        QVERIFY(tab.value(QStringLiteral("code")).isDouble());
        QVERIFY(tab.value(QStringLiteral("status")).isDouble());
        QVERIFY(tab.value(QStringLiteral("isDefault")).isBool());
        // Flags of true, false, false add up to 1; no default gives 0 and two give 2, and both
        // fail the final comparison.
        defaults += tab.value(QStringLiteral("isDefault")).toBool() ? 1 : 0;
    }
    QCOMPARE(defaults, 1);
}

void TstGiftLayerCalls::systemNumbers_data()
{
    QTest::addColumn<int>("define");
    // Both bounds are inclusive.
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::newRow("89 horn maintenance") << 89 << 0 << 1;
    QTest::newRow("156 fragments per pretty-number card") << 156 << 1 << 1000;
}

// The third text of the entry is the value the callers read as a number.
void TstGiftLayerCalls::systemNumbers()
{
    QFETCH(int, define);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    const VSystemConfigInfo info = VSystemConfigMgr::getInstance()->getInfoByDefine(define);
    // Shows that the entry asked for was really found before its value is judged.
    QCOMPARE(info.id, QString::number(define));
    bool number = false;
    // Text that doesn't parse gives 0, which lies within the range of define 89, so only the flag
    // tells a real 0 from a broken entry.
    const int value = info.value.trimmed().toInt(&number);
    QVERIFY2(number, qPrintable(info.value));
    QVERIFY(value >= lowest && value <= highest);
}

void TstGiftLayerCalls::publicValues_data()
{
    QTest::addColumn<int>("define");
    // False means the text must not parse as a whole number; it is checked as strictly as true.
    QTest::addColumn<bool>("numeric");
    QTest::newRow("190 free-gift maximum") << 190 << true;
    QTest::newRow("331 anonymous tip") << 331 << false;
    QTest::newRow("364 stamp red-dot threshold") << 364 << true;
    QTest::newRow("372 level-locked tab switch") << 372 << true;
    QTest::newRow("433 recharge-level badge") << 433 << true;
}

void TstGiftLayerCalls::publicValues()
{
    QFETCH(int, define);
    QFETCH(bool, numeric);
    const VPublicConfigInfo info = VPublicConfigMgr::getInstance()->getInfoByDefine(define);
    // The lookups by number and by text must agree. Two missed lookups would agree as well, both
    // being empty, so the next check is needed too.
    QCOMPARE(VPublicConfigMgr::getInstance()->getInfoById(QString::number(define)).value, info.value);
    QVERIFY(!info.value.trimmed().isEmpty());
    bool number = false;
    // Only the flag matters here; the parsed number is dropped.
    info.value.trimmed().toInt(&number);
    QCOMPARE(number, numeric);
}

void TstGiftLayerCalls::publicGiftLists_data()
{
    QTest::addColumn<int>("define");
    QTest::newRow("191 the daily free gift") << 191;
    QTest::newRow("379 snow progress gifts") << 379;
    QTest::newRow("383 headline progress gifts") << 383;
    QTest::newRow("536 gifts with tips") << 536;
}

// Every id of the gift id lists is a gift of the table.
void TstGiftLayerCalls::publicGiftLists()
{
    QFETCH(int, define);
    const QString value = VPublicConfigMgr::getInstance()->getInfoByDefine(define).value;
    // Empty parts are dropped, so "a,,b," gives two ids, while a text of commas alone gives none
    // and fails the next check.
    const QStringList ids = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVERIFY(!ids.isEmpty());
    for (const QString& id : ids) {
        // Blanks around an id are allowed, as in "a, b". An unknown id comes back with an empty
        // giftId, which absentEntriesAreEmpty() pins down.
        QVERIFY2(!VGiftListMgr::getInstance()->getGiftInfoById(id.trimmed()).giftId.isEmpty(), qPrintable(id));
    }
}

void TstGiftLayerCalls::giftPages_data()
{
    QTest::addColumn<int>("define");
    // newRow() copies the name, so the temporary text may go once the statement ends.
    for (int define : { 16, 24, 26, 43, 44, 52, 54 })
        QTest::newRow(qPrintable(QString::number(define))) << define;
}

// The H5 pages the gift pages open sit under the "H5WebServer" address.
void TstGiftLayerCalls::giftPages()
{
    QFETCH(int, define);
    const QString url = vH5WebConfigMgr::getInstance()->getURLByDefine(define);
    QVERIFY2(url.startsWith(QStringLiteral("http://127.0.0.1:1/h5/")), qPrintable(url));
    // The bare server address passes the prefix check, so the length shows that a page follows it.
    QVERIFY(url.size() > QStringLiteral("http://127.0.0.1:1/h5/").size());
}

// An absent entry yields empty texts, which the callers treat as 0 or not listed.
void TstGiftLayerCalls::absentEntriesAreEmpty()
{
    // The test relies on no table having an entry with this number.
    QVERIFY(VSystemConfigMgr::getInstance()->getInfoByDefine(987654).value.isEmpty());
    QCOMPARE(VSystemConfigMgr::getInstance()->getInfoByDefine(987654).intValue(), 0);
    QVERIFY(VPublicConfigMgr::getInstance()->getInfoByDefine(987654).value.isEmpty());
    QVERIFY(VGiftListMgr::getInstance()->getGiftInfoById(QStringLiteral("no-such-gift")).giftId.isEmpty());
}

// The getters return whether the field was there and leave the default otherwise.
void TstGiftLayerCalls::typedGettersTellPresence()
{
    const VProtoMsgPtr reply = VProtoBufMessage::createByTypeName(QStringLiteral("BagCmd.getWeekStarByGiftIdReply"));
    QVERIFY(reply);
    // Starts as neither the default nor empty, so a getter that left it untouched would be
    // noticed.
    QString text = QStringLiteral("x");
    QVERIFY(!reply->getString(QStringLiteral("anchorId"), text, QStringLiteral("fallback")));
    QCOMPARE(text, QStringLiteral("fallback"));
    // Setting an empty text still counts as setting the field: the getter then returns true and
    // gives the empty text, not the fallback.
    reply->setString(QStringLiteral("anchorId"), QString());
    QVERIFY(reply->hasField(QStringLiteral("anchorId")));
    QVERIFY(reply->getString(QStringLiteral("anchorId"), text, QStringLiteral("fallback")));
    QCOMPARE(text, QString());
    // Differs from the default 9, so the comparison proves that the getter wrote it.
    qint64 score = 5;
    QVERIFY(!reply->getInt64(QStringLiteral("score"), score, 9));
    QCOMPARE(score, qint64(9));
}

CV_TEST_MAIN(TstGiftLayerCalls)
#include "tst_giftlayercalls.moc"
