/*
 * Checks the table managers against the shipped tables and against deliberately broken ones.
 * init() runs before each data row: it sets the server addresses and loads the tables into the
 * shared manager instances, and cleanup() calls VInstanceOwner::resetAll() afterwards. Tests that
 * overwrite a table or load a bad one end with loadShipped(); if they stop early, cleanup() puts
 * the files back. Many expected values are literal contents of the shipped tables, so an edit to a
 * table can require an edit here.
 */
#include "CfgTestSupport.h"
#include "CvTestMain.h"
#include "VInstanceOwner.h"

#include "EDataTable.h"
#include "VBannerMgr.h"
#include "VBubbleConfigMgr.h"
#include "VDataTableLoader.h"
#include "VDataTableMgr.h"
#include "VDoutuMgr.h"
#include "VFansConfigMgr.h"
#include "vFirstRechargeBox.h"
#include "VFlashConfigMgr.h"
#include "VFunLevelMgr.h"
#include "vFunStampMgr.h"
#include "VGiftLabelMgr.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VGroupWelcomelMgr.h"
#include "vH5WebConfigMgr.h"
#include "VImageCarInfoListMgr.h"
#include "VImageFrameInfoListMgr.h"
#include "VMedalMgr.h"
#include "VMessageMgr.h"
#include "VNobilityListMgr.h"
#include "vNoblePrivilegeMgr.h"
#include "VPCSkinMgr.h"
#include "VPublicConfigMgr.h"
#include "VQuickInputMessageMgr.h"
#include "VRecreationMgr.h"
#include "VSystemConfigMgr.h"
#include "VTableFile.h"
#include "VTableRow.h"
#include "VUserStampMgr.h"

#include <QDateTime>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

using namespace CfgTest;

namespace {
// Loopback addresses, so nothing built from them points to an outside server. Both end in a slash
// because the expected addresses simply append a relative path.
const QString kImageBase = QStringLiteral("http://127.0.0.1:9/res/");
const QString kH5Base = QStringLiteral("http://127.0.0.1:9/h5/");

// Seconds, not milliseconds: the gift checks take times in the same unit as values such as
// 1690000000.
qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Text that is no JSON object yields an empty object, so a caller has to check the members it
// expects; there is no parse error to look at.
QJsonObject parseObject(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}
} // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data supplies the rows
// for the test of the same name, and init() and cleanup() run around each row. loadShipped() and
// loadTables() are declared outside the slots section, so they are not run as tests.
class TstTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tableTypesAndFiles_data();
    void tableTypesAndFiles();
    void everyShippedTableLoads();
    void publicConfigValues_data();
    void publicConfigValues();
    void systemConfigValues_data();
    void systemConfigValues();
    void jsonValuesParse();
    void h5Addresses_data();
    void h5Addresses();
    void giftLookups();
    void giftValidity_data();
    void giftValidity();
    void giftPathsAndAddresses();
    void levelsNobilityAndMedals();
    void framesCarsBubbles();
    void bannersMessagesSkins();
    void smallerManagers();
    void unknownIdsGiveEmptyRecords();
    void badFileLeavesManagerEmpty_data();
    void badFileLeavesManagerEmpty();
    void unsafeNamesNeverReachPaths();
    void loadAllTablesRequiredTables_data();
    void loadAllTablesRequiredTables();
    void versionsFromJson();
    void rowReadsAreForgiving();

private:
    void loadShipped();
    void loadTables();
};

// Runs once before the first test. If it fails, Qt Test runs none of the tests, since none of them
// can work without the files.
void TstTables::initTestCase()
{
    QVERIFY(installShippedTables());
}

// Setting the addresses again for each row matters after a row that stopped early:
// loadAllTablesRequiredTables() empties ImageResServer, and a failed check there returns before
// the address is put back.
void TstTables::init()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), kImageBase);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), kH5Base);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("DataTableServer"), QString());
    loadTables();
}

// For tests that spoiled a file or a manager: the files go back first, because the load reads
// them. QVERIFY leaves only the function it stands in, so a failed copy skips loadTables() here
// while the calling test runs on with the failure recorded.
void TstTables::loadShipped()
{
    QVERIFY(installShippedTables());
    loadTables();
}

// Without a picture server the loads start no downloads.
void TstTables::loadTables()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("ImageResServer"), QString());
    const bool loaded = VDataTableMgr::getInstance()->loadAllTables();
    // The address goes back before the result is checked. QVERIFY returns at once on failure and
    // would otherwise leave the picture server empty.
    config->setConfig(QStringLiteral("ImageResServer"), kImageBase);
    QVERIFY(loaded);
}

// Files are copied again only after a failure, because a test that passes has already restored
// what it changed. Nothing is loaded here; init() of the next row does that.
void TstTables::cleanup()
{
    // A test that failed may have spoiled a table file: the shipped set goes back.
    if (QTest::currentTestFailed())
        installShippedTables();
    VInstanceOwner::resetAll();
}

// The numbers are written out instead of taken from the enum, so renumbering an enumerator fails
// here. Table files carry the same number in "type", which makes it part of the file format. The
// numbers have gaps: versionsFromJson() uses 7 as one without a table.
void TstTables::tableTypesAndFiles_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");
    const QList<QPair<const char*, int>> fixed
        = { { "PublicConfig", 0 },        { "SystemConfig", 1 },  { "NobleConsume", 2 },
            { "NobleConfig", 3 },         { "NobleGrade", 4 },    { "FansConfig", 5 },
            { "FlashConfig", 6 },         { "AnchorLevel", 8 },   { "UserStamp", 9 },
            { "QuickInput", 15 },         { "BubbleConfig", 18 }, { "NoblePrivilege", 19 },
            { "H5WebConfig", 21 },        { "Message", 22 },      { "GiftList", 24 },
            { "ImageCarInfo", 25 },       { "Medal", 26 },        { "ImageFrameInfo", 27 },
            { "CS_AnchorLableList", 33 }, { "GiftLabel", 34 },    { "Banner", 40 },
            { "FunLevel", 61 },           { "PCSkin", 71 },       { "FunStamp", 81 },
            { "VoiceBanner", 82 } };
    for (const auto& entry : fixed)
        QTest::newRow(entry.first) << QString::fromLatin1(entry.first) << entry.second;
}

// Key text <-> value through the meta enum, the file name, and the shipped
// file holding that very table.
void TstTables::tableTypesAndFiles()
{
    QFETCH(QString, key);
    QFETCH(int, value);
    const QMetaEnum meta = QMetaEnum::fromType<EDataTable::EDataTableType>();
    bool ok = false;
    QCOMPARE(meta.keyToValue(key.toLatin1().constData(), &ok), value);
    QVERIFY(ok);
    const QString fileName = VDataTableMgr::getInstance()->getTableFileName(value);
    QCOMPARE(fileName, key + QStringLiteral(".json"));
    // Asked once with a plain int and once with an enumerator; both must lead to the same name.
    QCOMPARE(VDataTableMgr::getInstance()->getTableFileName(static_cast<EDataTable::EDataTableType>(value)), fileName);

    // Reads the source folder, not the installed copy, so the result does not depend on what other
    // tests wrote into the copy.
    VTableFile file;
    QString error;
    QVERIFY2(file.load(shippedDir() + fileName, &error), qPrintable(error));
    QCOMPARE(file.type(), value);
    QCOMPARE(file.name(), key);
    // A version above 0 also stays distinct from the 0 that getTableVersion() gives for a number
    // without a table.
    QVERIFY(file.version() > 0);
    QVERIFY(!file.rows().isEmpty());
}

// Walks two lists: the tables of knownTables() are only read as files and compared by type, while
// those of loadOrder() go through their loaders into the managers. The counts further down look at
// what the loaders left in the managers.
void TstTables::everyShippedTableLoads()
{
    // Every enumerator has a shipped table of its own type.
    for (int type : VDataTableMgr::knownTables()) {
        // A fresh object for each turn, so nothing read from the previous file can make the next
        // one pass.
        VTableFile file;
        const QString name = VDataTableMgr::getInstance()->getTableFileName(type);
        QVERIFY2(file.load(shippedDir() + name) && file.type() == type, qPrintable(name));
    }
    // Each loader accepts its shipped table.
    for (int type : VDataTableLoader::loadOrder())
        QVERIFY2(VDataTableLoader::load(type), qPrintable(VDataTableMgr::getInstance()->getTableFileName(type)));

    // Lower bounds let a table grow without touching the test. The exact 150 for VFunLevelMgr is
    // different: loadAllTablesRequiredTables() relies on the same number.
    QVERIFY(VPublicConfigMgr::getInstance()->count() >= 26);
    QVERIFY(VSystemConfigMgr::getInstance()->count() >= 24);
    QVERIFY(vH5WebConfigMgr::getInstance()->count() >= 24);
    QVERIFY(VFlashConfigMgr::getInstance()->count() > 20);
    QVERIFY(VGiftListMgr::getInstance()->getGiftList().size() > 50);
    QVERIFY(VGiftLabelMgr::getInstance()->getGiftLabelMap().size() > 0);
    QCOMPARE(VFunLevelMgr::getInstance()->count(), 150);
    QVERIFY(VNobilityListMgr::getInstance()->getListNobleId().size() >= 11);
    QVERIFY(!vNoblePrivilegeMgr::getInstance()->getNoblePrivilegeList().isEmpty());
    QVERIFY(!VUserStampMgr::getInstance()->getStampMap().isEmpty());
    QVERIFY(!vFunStampMgr::getInstance()->getMgrList().isEmpty());
    QVERIFY(!VMessageMgr::getInstance()->getMessageMap().isEmpty());
    QVERIFY(!VBubbleConfigMgr::getInstance().getMessageList().isEmpty());
    QVERIFY(!VBannerMgr::getInstance()->getList(false).isEmpty());
    QVERIFY(!VBannerMgr::getInstance()->getList(true).isEmpty());
    QVERIFY(!VPCSkinMgr::getInstance()->getSkinList().isEmpty());
    QVERIFY(!VQuickInputMessageMgr::getInstance()->getQuickInputMessages().isEmpty());
    QVERIFY(!VDoutuMgr::getInstance()->getMessageMap().isEmpty());
    QVERIFY(!VGroupWelcomelMgr::getInstance()->getWelcomeList().isEmpty());
}

// Each entry is checked in both readings, so a row gives the stored text and the number expected
// from it: "300" must read as 300.
void TstTables::publicConfigValues_data()
{
    QTest::addColumn<int>("define");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("number");
    QTest::newRow("190 free gift cool-down") << 190 << "300" << 300;
    // "G100" is an id and no number, so intValue() must give 0 while value keeps the text.
    // giftLookups() follows this same entry to the daily free gift.
    QTest::newRow("191 free gift id") << 191 << "G100" << 0;
    QTest::newRow("304 vote") << 304 << "1" << 1;
    // Plain text reads as 0 too, so a 0 from intValue() does not tell whether the entry is
    // numeric.
    QTest::newRow("331 tip text") << 331 << "匿名送礼后，主播和其他观众将看不到你的昵称" << 0;
    QTest::newRow("389 trigger text") << 389 << "1" << 1;
    QTest::newRow("390 trigger text (chat)") << 390 << "1" << 1;
    QTest::newRow("414 level gap") << 414 << "5000" << 5000;
    QTest::newRow("442 envelope max") << 442 << "100000" << 100000;
}

// The value is the second text, read as text or int (non-number -> 0), by
// define and by id alike.
void TstTables::publicConfigValues()
{
    QFETCH(int, define);
    QFETCH(QString, value);
    QFETCH(int, number);
    const VPublicConfigInfo info = VPublicConfigMgr::getInstance()->getInfoByDefine(define);
    // The record's id is the define as decimal text, so the int 190 and the text "190" must reach
    // the same record.
    QCOMPARE(info.id, QString::number(define));
    QCOMPARE(info.value, value);
    QCOMPARE(info.intValue(), number);
    QCOMPARE(VPublicConfigMgr::getInstance()->getInfoById(QString::number(define)).value, value);
}

void TstTables::systemConfigValues_data()
{
    QTest::addColumn<int>("define");
    QTest::addColumn<QString>("value");
    QTest::newRow("32 public chat on") << 32 << "1";
    // A stored "0" has to come back as that text. An entry that is absent gives an empty text
    // instead, and readers can tell the two apart.
    QTest::newRow("89 horn maintenance off") << 89 << "0";
    QTest::newRow("90 level threshold") << 90 << "30";
    QTest::newRow("146 service account") << 146 << "10000";
    QTest::newRow("156 fragments") << 156 << "10";
}

void TstTables::systemConfigValues()
{
    QFETCH(int, define);
    QFETCH(QString, value);
    // The third text is the value.
    QCOMPARE(VSystemConfigMgr::getInstance()->getInfoByDefine(define).value, value);
    // The same record by its text id; both lookups have to agree on which of the row's texts is
    // the value.
    QCOMPARE(VSystemConfigMgr::getInstance()->getInfoById(QString::number(define)).value, value);
}

// The configuration values that hold JSON parse with the shape readers need.
void TstTables::jsonValuesParse()
{
    const QJsonObject tabs = parseObject(VSystemConfigMgr::getInstance()->getInfoByDefine(165).value);
    const QJsonArray video = tabs.value("video").toArray();
    // A value that does not parse has become an empty object by now, so this size check is what
    // catches it.
    QVERIFY(video.size() >= 9);
    QList<int> codes;
    for (const QJsonValue& tab : video) {
        // The types are checked explicitly, because toString() and toBool() quietly give an empty
        // text or false for a value of another type.
        QVERIFY(tab.toObject().value("name").isString() && tab.toObject().value("isDefault").isBool());
        codes << tab.toObject().value("code").toInt();
    }
    // The order counts as well: a moved tab fails the comparison. With nine codes listed, it also
    // fixes the number of tabs, so a new tab must be added here.
    QCOMPARE(codes, (QList<int> { 0, 1, 2, 4, 5, 7, 102, 103, 104 }));
    const QJsonObject banner = parseObject(VSystemConfigMgr::getInstance()->getInfoByDefine(110).value);
    // The format has no AM/PM mark, so hh reads hours from 00 to 23. A missing member gives an
    // empty text, which is not a valid time.
    QVERIFY(QDateTime::fromString(banner.value("endTime").toString(), "yyyy-MM-dd hh:mm:ss").isValid());
    const QJsonObject speak = parseObject(VPublicConfigMgr::getInstance()->getInfoByDefine(449).value);
    QVERIFY(!speak.value("fun").toArray().isEmpty() && !speak.value("noble").toArray().isEmpty());
    QVERIFY(speak.value("fun").toArray().first().toObject().contains("neq"));
    // 482: the hours lie between the first ':' and the first ','.
    const QString heat = VPublicConfigMgr::getInstance()->getInfoByDefine(482).value;
    // section(':', 1) keeps everything after the first ':', later colons included, and
    // section(',', 0, 0) then cuts at the first ','. A text of the form "a:2,b:5" becomes "2,b:5"
    // and then "2".
    QCOMPARE(heat.section(':', 1).section(',', 0, 0), QStringLiteral("2"));
}

// An empty serverKey makes the test call getURLByDefine(), which builds below H5WebServer. With a
// key it calls getAppURLByDefine(), which builds below the server configured under that key.
void TstTables::h5Addresses_data()
{
    QTest::addColumn<int>("define");
    QTest::addColumn<QString>("serverKey");
    QTest::addColumn<QString>("expected");
    QTest::newRow("25 below H5WebServer") << 25 << QString() << kH5Base + "recharge/agreement.html";
    QTest::newRow("55 keeps its query") << 55 << "H5WebServer" << kH5Base + "activity/treasureBox.html?from=pc";
    QTest::newRow("47 below ImageResServer") << 47 << "ImageResServer" << kImageBase + "rules/civility.html";
    // A define outside the table must give an empty address, not the bare server address.
    QTest::newRow("unknown define") << 9999 << QString() << QString();
    // No server is set under this key, so the result must be empty; a relative path on its own
    // would be no usable address.
    QTest::newRow("unconfigured server key") << 58 << "NoSuchServer" << QString();
}

void TstTables::h5Addresses()
{
    QFETCH(int, define);
    QFETCH(QString, serverKey);
    QFETCH(QString, expected);
    const vH5WebConfigMgr* h5 = vH5WebConfigMgr::getInstance();
    QCOMPARE(serverKey.isEmpty() ? h5->getURLByDefine(define) : h5->getAppURLByDefine(define, serverKey), expected);
}

void TstTables::giftLookups()
{
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    // Every id the client names is in the table.
    const QStringList needed = { "G28",
                                 "G35",
                                 "G29",
                                 "G36",
                                 "lhspk",
                                 "fdzlx",
                                 "A191G11",
                                 "A184G032",
                                 "A184G016",
                                 "pkProp_blood_60_10",
                                 "pkProp_blood_60_20",
                                 "pkProp_guard_0_0",
                                 "BRO_SUMMON",
                                 "TREASURE_MAP_S",
                                 "customized_car_card",
                                 "A125G07",
                                 "A140G07",
                                 "A163G08",
                                 "A172G05",
                                 "A173G08",
                                 "A176G11",
                                 "A181G10",
                                 "A184G029",
                                 "A68G33",
                                 "A98G05" };
    const QHash<QString, VGiftInfo> map = gifts->getGiftMap();
    // The message names the missing id; without it, a failure inside the loop would not tell which
    // gift is gone.
    for (const QString& id : needed)
        QVERIFY2(map.contains(id), qPrintable(id));

    // The daily free gift named by public configuration 191.
    const QString freeGift = VPublicConfigMgr::getInstance()->getInfoByDefine(191).value;
    // The link runs through two tables: define 191 gives "G100", and the gift with that id must
    // cost nothing. Changing one table means looking at the other.
    QCOMPARE(gifts->getGiftInfoById(freeGift).price, 0);

    // Prank gifts: kind 1 on the prank tab; kind and effect kind are two fields.
    for (const QString& id :
         { QStringLiteral("G28"), QStringLiteral("G35"), QStringLiteral("G29"), QStringLiteral("G36") }) {
        const VGiftInfo info = gifts->getGiftInfoById(id);
        QCOMPARE(info.giftKind, 1);
        QCOMPARE(info.showTab, 103);
    }
    // Here the kind is 3 while typeValue is 5, so neither field can be worked out from the other.
    const VGiftInfo lhspk = gifts->getGiftInfoById(QStringLiteral("lhspk"));
    QCOMPARE(lhspk.giftKind, 3);
    QCOMPARE(lhspk.typeValue, 5);
    QCOMPARE(gifts->getGiftInfoById(QStringLiteral("BRO_SUMMON")).giftKind, 4);

    // Table order is kept, and the list agrees with the file.
    const QList<VGiftInfo> list = gifts->getGiftList();
    // Reads the installed file, the one init() loaded, and compares by position. A dropped or
    // doubled row shows in the size, a re-sorted one in the loop.
    const QJsonArray rows = tableObject(readAll(tablePath("GiftList.json"))).value("rows").toArray();
    QCOMPARE(list.size(), rows.size());
    for (int i = 0; i < list.size(); ++i)
        QCOMPARE(list.at(i).giftId, rows.at(i).toObject().value("id").toString());

    QCOMPARE(gifts->getGiftNameById(QStringLiteral("G09")), QStringLiteral("跑车"));
    QVERIFY(gifts->checkGiftFamilyEq(QStringLiteral("A125G07")));
    QVERIFY(!gifts->checkGiftFamilyEq(QStringLiteral("G01")));
    QVERIFY(gifts->checkShowTabEq(QStringLiteral("A125G09"), 5));
    QVERIFY(!gifts->checkShowTabEq(QStringLiteral("G01"), 5));
    QCOMPARE(gifts->getGiftInfoById(QStringLiteral("G100")).maxGroup, 1);
    // QCOMPARE compares doubles with a small relative tolerance, so the value need not match 1.0
    // to the last bit.
    QCOMPARE(gifts->getGiftInfoById(QStringLiteral("G01")).animationScale, 1.0);
}

// Two things decide the result: the time window and whether the gift is shown. checkGiftValid()
// wants both unless its third argument is false, and the time checks look at the window alone.
// isGiftInvalid() takes no time at all: it is true for a hidden or unknown gift and says nothing
// about the window.
void TstTables::giftValidity_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<qint64>("time");
    QTest::addColumn<bool>("valid"); // checkGiftValid(id, time) (shown required)
    QTest::addColumn<bool>("validAny"); // checkGiftValid(id, time, false)
    QTest::addColumn<bool>("timeValid"); // checkGiftTimeValid / checkGiftValidForVote
    QTest::addColumn<bool>("invalid"); // isGiftInvalid
    QTest::newRow("open window") << "G01" << now() << true << true << true << false;
    // The same gift is asked at two times. Now lies past its window, so the time-based checks are
    // false; 1690000000 lies inside it, so they are true. isGiftInvalid() stays false both times,
    // because the gift is shown.
    QTest::newRow("expired") << "A140G07" << now() << false << false << false << false;
    QTest::newRow("expired, inside its window") << "A140G07" << qint64(1690000000) << true << true << true << false;
    // The window is open but the gift is not shown, so only the default form of checkGiftValid()
    // refuses it. This is the row that separates valid from validAny.
    QTest::newRow("hidden") << "A140G08" << now() << false << true << true << true;
    // The window has a start as well as an end: 1600000000 is too early, and the gift is refused
    // just like an expired one.
    QTest::newRow("before its window") << "A172G01" << qint64(1600000000) << false << false << false << false;
    // Nothing is known about this id, so the time checks fail and isGiftInvalid() turns true,
    // without any error for the caller.
    QTest::newRow("unknown") << "NOPE" << now() << false << false << false << true;
}

void TstTables::giftValidity()
{
    QFETCH(QString, id);
    QFETCH(qint64, time);
    QFETCH(bool, valid);
    QFETCH(bool, validAny);
    QFETCH(bool, timeValid);
    QFETCH(bool, invalid);
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    QCOMPARE(gifts->checkGiftValid(id, time), valid);
    QCOMPARE(gifts->checkGiftValid(id, time, false), validAny);
    QCOMPARE(gifts->checkGiftTimeValid(id, time), timeValid);
    // Shares the timeValid column: the vote check ignores whether the gift is shown, so the hidden
    // gift A140G08 still passes.
    QCOMPARE(gifts->checkGiftValidForVote(id, time), timeValid);
    QCOMPARE(gifts->isGiftInvalid(id), invalid);
}

// The tables were loaded while ImageResServer was empty, yet the addresses are expected below
// kImageBase. They must therefore be put together when asked for, from the setting at that moment,
// and not stored during the load.
void TstTables::giftPathsAndAddresses()
{
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    QCOMPARE(gifts->getGiftImagePathById(QStringLiteral("G28")), QStringLiteral("res/cfg/gift/G28.png"));
    QCOMPARE(gifts->getGiftImageUrlById(QStringLiteral("G28")), kImageBase + "app/images/gift/G28.png");
    QCOMPARE(gifts->getGiftShowTabIconPathById(QStringLiteral("A125G07")),
             QStringLiteral("res/cfg/gift/tab/tab_a125g07.png"));
    // A gift without a tab icon gives an empty address, not one that ends at the folder.
    QCOMPARE(gifts->getGiftShowTabIconUrlById(QStringLiteral("G01")), QString());
    QCOMPARE(gifts->getGiftAnimationNameById(QStringLiteral("G09")), QStringLiteral("gift_g09"));
    // The local folder carries a suffix that the archive does not: gift_g09 unpacks to
    // "gift_g09_1" but is fetched as "gift_g09.zip". The background animation below has no suffix
    // on its folder, so the two path rules must not be merged.
    QCOMPARE(gifts->getGiftAnimationPathById(QStringLiteral("G09")), QStringLiteral("res/flashext/gift_g09_1"));
    QCOMPARE(gifts->getGiftAnimationUrlById(QStringLiteral("G09")), kImageBase + "app/flash/gift/gift_g09.zip");
    QCOMPARE(gifts->getGiftBGImageUrlById(QStringLiteral("G09")), kImageBase + "app/images/gift/bg/bg_g09.png");
    QCOMPARE(gifts->getGiftBGAnimationPathById(QStringLiteral("G09")), QStringLiteral("res/flashext/giftbg_g09"));
    QCOMPARE(gifts->getGiftAnimationUrlById(QStringLiteral("G01")), QString());

    // Picture addresses map to a cache file named by digest, suffix kept.
    const QString award = gifts->getGiftImagePathByUrl(QStringLiteral("rn/images/lq/live/linkRoom/award/12.png"));
    QVERIFY(award.startsWith(QStringLiteral("res/cfg/gift/url/")));
    QVERIFY(award.endsWith(QStringLiteral(".png")));
    // The same address has to give the same file name each time, or a picture already stored would
    // not be found again. The next check is the other half: two addresses sharing one name would
    // show each other's picture.
    QCOMPARE(gifts->getGiftImagePathByUrl(QStringLiteral("rn/images/lq/live/linkRoom/award/12.png")), award);
    QVERIFY(gifts->getGiftImagePathByUrl(QStringLiteral("rn/images/lq/live/linkRoom/award/13.png")) != award);
    // The file name comes from the digest, so the steps upwards in this address leave no trace in
    // the path, which stays in the url folder.
    const QString hostile = gifts->getGiftImagePathByUrl(QStringLiteral("../../../etc/passwd"));
    QVERIFY(hostile.startsWith(QStringLiteral("res/cfg/gift/url/")));
    QVERIFY(!hostile.contains(QStringLiteral("..")));
    // No address means no path; the digest of an empty text would look like a real cache file.
    QCOMPARE(gifts->getGiftImagePathByUrl(QString()), QString());
}

void TstTables::levelsNobilityAndMedals()
{
    const VFunLevelMgr* levels = VFunLevelMgr::getInstance();
    QCOMPARE(levels->getLevelNameByLevel(12), QStringLiteral("骑士2"));
    // With true as second argument the level itself comes back as text: 12 gives "12" instead of
    // the rank name "骑士2".
    QCOMPARE(levels->getLevelNameByLevel(12, true), QStringLiteral("12"));
    QCOMPARE(levels->getFunLevelNameById(150), QStringLiteral("传说"));
    QCOMPARE(levels->getLocalFunLevelImagePathById(7), QStringLiteral("res/cfg/funlevel/funlevel_7.png"));
    QCOMPARE(levels->getFunLevelFlashUrlById(120), QStringLiteral("fun_badge_120"));
    QCOMPARE(levels->getFunLevelFlashUrlById(20), QString());
    QCOMPARE(levels->getFunLevelItem(50).entranceAnimation, QStringLiteral("fun_enter_50"));
    // An entrance animation belongs to exactly one level row. Level 55 does not take over the one
    // of level 50.
    QCOMPARE(levels->getFunLevelItem(55).entranceAnimation, QString());
    // The 4 in the name is not the level 35, so the name has to come from the table and cannot be
    // built from the level.
    QCOMPARE(levels->getFunLevelItem(35).upgradeAnimation, QStringLiteral("fun_upgrade_4"));
    // Level animations are named animations.
    QVERIFY(!VFlashConfigMgr::getInstance()->getFlashPath(levels->getFunLevelItem(50).entranceAnimation).isEmpty());

    const VNobilityListMgr* nobles = VNobilityListMgr::getInstance();
    const QVector<int>& ids = nobles->getListNobleId();
    // The first six ids are checked with their order; 100 and 200 only have to be present
    // somewhere in the list.
    QCOMPARE(ids.mid(0, 6), (QVector<int> { 1, 2, 3, 4, 5, 6 }));
    QVERIFY(ids.contains(100));
    QVERIFY(ids.contains(200));
    const VNobleConsumeInfo knight = nobles->getNobleConsumeInfoById(2);
    QCOMPARE(knight.nobleName, QStringLiteral("骑士"));
    QCOMPARE(knight.openPrice, QStringLiteral("150000"));
    // One entry for each noble id, so adding a noble to the table also means lengthening this
    // row's list.
    QCOMPARE(knight.upgradeReturns.size(), ids.size());
    QVERIFY(knight.validMinutes > 0);
    // The two noble lookups take different id types: getNobleConsumeInfoById() an int,
    // getNobleConfigInfoById() a text. The car id found here is followed on into the car table
    // below.
    const QString car = nobles->getNobleConfigInfoById(QStringLiteral("6")).carId;
    QCOMPARE(car, QStringLiteral("noble_car_6"));
    QVERIFY(nobles->isExclusiveCar(car));
    QVERIFY(!nobles->isExclusiveCar(QStringLiteral("101")));
    // An unknown noble's record has an empty carId, so callers can arrive here with an empty text.
    // It must not count as an exclusive car.
    QVERIFY(!nobles->isExclusiveCar(QString()));
    QCOMPARE(VImageCarInfoListMgr::getInstance()->getInfoById(car).type, QStringLiteral("1"));

    const vNoblePrivilegeMgr* privileges = vNoblePrivilegeMgr::getInstance();
    // value(0) gives 0 for an empty list, where first() or at(0) would be an out-of-range access.
    const int first = privileges->getNoblePrivilegeList().value(0);
    const VNoblePrivilegeInfo privilege = privileges->getNoblePrivilegeInfoById(first);
    QVERIFY(privilege.privilegeDesc.contains(QStringLiteral("{0}")));
    // Two comma lists that must be equally long, so that each id in one has its value at the same
    // position in the other.
    QCOMPARE(privilege.nobleIds.split(',').size(), privilege.nobleValues.split(',').size());
    QCOMPARE(privileges->getNobilityImagePathById(1, QStringLiteral("privilege_1")),
             QStringLiteral("res/cfg/noble/1/privilege_1.png"));

    const VMedalMgr* medals = VMedalMgr::getInstance();
    QCOMPARE(medals->getMedalNameById(QStringLiteral("1001")), QStringLiteral("年度人气王"));
    QCOMPARE(medals->getMedalImageUrlById(QStringLiteral("1001")), kImageBase + "app/images/medal/medal_1001.png");
    QCOMPARE(medals->getShouHuMedalImagePathById(QStringLiteral("sh2")), QStringLiteral("res/cfg/medal/shouhu_2.png"));
    // Medal 1001 exists, as the name lookup above shows, but it is none of the kind asked for
    // here, so the path is empty. "sh2" gives "shouhu_2.png".
    QCOMPARE(medals->getShouHuMedalImagePathById(QStringLiteral("1001")), QString());
}

void TstTables::framesCarsBubbles()
{
    const VImageFrameInfoListMgr* frames = VImageFrameInfoListMgr::getInstance();
    const VImageFrameInfo still = frames->getInfoById(1001);
    QCOMPARE(still.id, 1001);
    QCOMPARE(still.kind, 1); // the second int: size class
    QVERIFY(still.animationName.isEmpty());
    // The local file name puts the id in front of the file name, while the address checked next
    // uses the file name alone. Changing one rule must leave the other as it is.
    QCOMPARE(frames->getFramePathById(1001), QStringLiteral("res/logo/frame/%1_%2").arg(still.id).arg(still.fileName));
    QCOMPARE(frames->getFrameUrlById(1002), kImageBase + "app/images/frame/frame_1002.png");
    QCOMPARE(frames->getInfoById(1002).kind, 2);
    const VImageFrameInfo animated = frames->getInfoById(1007);
    QCOMPARE(animated.animationName, QStringLiteral("txk_1007"));
    // The frame row holds only the name of its animation; the address comes from VFlashConfigMgr.
    // An animated frame therefore needs an entry in both tables.
    QVERIFY(!VFlashConfigMgr::getInstance()->getFlashUrl(animated.animationName).isEmpty());

    const VImageCarInfoListMgr* cars = VImageCarInfoListMgr::getInstance();
    const VImageCarInfo car = cars->getInfoById(QStringLiteral("102"));
    QCOMPARE(car.name, QStringLiteral("敞篷跑车"));
    QCOMPARE(car.type, QStringLiteral("1"));
    QVERIFY(QDateTime::fromString(car.date, Qt::ISODate).isValid());
    QCOMPARE(cars->getCarPathById(QStringLiteral("102")), QStringLiteral("res/cfg/car/car_102.png"));
    QCOMPARE(cars->getCarUrlById(QStringLiteral("102")), kImageBase + "app/images/car/car_102.png");
    QCOMPARE(cars->getCarFlashUrlById(QStringLiteral("102")), kImageBase + "app/flash/car/car_102.zip");
    // Car 101 has no animation, and the empty address says so; car 102 above has one.
    QCOMPARE(cars->getCarFlashUrlById(QStringLiteral("101")), QString());

    // Both call styles of the bubble manager reach the same instance.
    VBubbleConfigMgr* pointer = VBubbleConfigMgr::getInstance();
    // getInstance() has to serve two forms here: as a pointer, and as an object used with a dot.
    // Comparing the addresses makes sure that both mean one shared manager and not a copy.
    QCOMPARE(pointer, &VBubbleConfigMgr::getInstance());
    QCOMPARE(VBubbleConfigMgr::getInstance()->getMessageList().size(),
             VBubbleConfigMgr::getInstance().getMessageList().size());
    QSignalSpy spy(VBubbleConfigMgr::getInstance(), &VBubbleConfigMgr::sigBubbleLoadFinish);
    // Checks only that the signal can be connected. No load is started afterwards, so nothing is
    // expected to arrive.
    QVERIFY(spy.isValid());

    const VBubbleConfigInfo noble = VBubbleConfigMgr::getInstance().getInfoById(QStringLiteral("4"));
    QCOMPARE(noble.kind, QStringLiteral("1"));
    QCOMPARE(noble.name, QStringLiteral("游侠气泡"));
    // This path has no file suffix, while the chat picture adds "_chat.png" to the same stem.
    // Callers cannot open it as a picture file as it stands.
    QCOMPARE(VBubbleConfigMgr::getInstance().getImagePathById(QStringLiteral("4")), QStringLiteral("res/cfg/bubble/4"));
    QCOMPARE(VBubbleConfigMgr::getInstance().getChatPathById(QStringLiteral("4")),
             QStringLiteral("res/cfg/bubble/4_chat.png"));
    QCOMPARE(VBubbleConfigMgr::getInstance().getImageUrlById(QStringLiteral("4")),
             kImageBase + "app/images/bubble/bubble_4.png");
}

void TstTables::bannersMessagesSkins()
{
    const VBannerMgr* banners = VBannerMgr::getInstance();
    const QVector<VBannerInfo> video = banners->getList(false);
    const QVector<VBannerInfo> voice = banners->getList(true);
    // first() must not be called on an empty list, so both banner tables need at least one entry.
    // The ids also tell the two lists apart: a mix-up would give 201 here.
    QCOMPARE(video.first().id, 101);
    QCOMPARE(voice.first().id, 201); // true = the voice room's list (table 82)
    // The voice room's strip shows every entry, and a click opens its jump address.
    for (const VBannerInfo& entry : voice)
        QVERIFY2(!entry.jumpUrl.isEmpty(), qPrintable(entry.title));
    QCOMPARE(video.first().tipNum, -1);
    // The path joins the id and the file name: 101 and "video_101.png" give "101_video_101.png",
    // while the address uses the file name alone. One lookup serves both lists, as 101 comes from
    // the video list and 201 from the voice list, so an id must not occur in both.
    QCOMPARE(banners->getBannerImagePathById(101), QStringLiteral("res/cfg/banner/101_video_101.png"));
    QCOMPARE(banners->getBannerImagePathById(201), QStringLiteral("res/cfg/banner/201_voice_201.png"));
    QCOMPARE(banners->getBannerImagePathById(103), QString()); // an H5 banner has no picture
    QCOMPARE(banners->getBannerImageUrlById(101), kImageBase + "app/images/banner/video_101.png");

    const VMessageMgr* messages = VMessageMgr::getInstance();
    const VMessageInfo penalty = messages->getMessageInfoById(QStringLiteral("1104"));
    // The content comes back as stored, with {1} still unfilled. Filling it in is left to the
    // caller, so the mark must survive edits to the table.
    QVERIFY(penalty.content.contains(QStringLiteral("{1}")));
    QCOMPARE(penalty.linkText, QStringLiteral("联系客服"));
    QCOMPARE(penalty.jumpType, 8);
    QVERIFY(messages->getMessageInfoById(QStringLiteral("1103")).content.contains(QStringLiteral("{1}")));
    QCOMPARE(messages->getMessageInfoById(QStringLiteral("44")).jumpType, 7);
    QVERIFY(!messages->getMessageInfoById(QStringLiteral("44")).jumpPath.isEmpty());
    QCOMPARE(messages->getMessageTabType(QStringLiteral("105")), 17);
    QCOMPARE(messages->getMessageMap().value(QStringLiteral("46")).title, QStringLiteral("扩列广场"));

    // The 2023 skin is out of its window; the open one shows.
    QCOMPARE(VPCSkinMgr::getInstance()->getSkinPath(0), QStringLiteral("res/cfg/skin/skin_border.png"));
    QCOMPARE(VPCSkinMgr::getInstance()->getSkinPath(1), QStringLiteral("res/cfg/skin/skin_overlay.png"));
    QCOMPARE(VPCSkinMgr::getInstance()->getSkinPath(7), QString());
}

void TstTables::smallerManagers()
{
    const auto phrases = VQuickInputMessageMgr::getInstance()->getQuickInputMessages();
    // Each phrase is a pair, and its second member is the text.
    QCOMPARE(phrases.first().second, QStringLiteral("主播好棒！"));

    const auto groups = VDoutuMgr::getInstance()->getMessageMap();
    QCOMPARE(groups.firstKey(), 1);
    // Nine pictures mean the indexes 0 to 8. Index 0 gives a path below, and 9, the first one past
    // the end, must give an empty path.
    QCOMPARE(groups.value(1).size(), 9);
    QCOMPARE(VDoutuMgr::getInstance()->getImagePathById(1, 0), QStringLiteral("res/cfg/doutu/1/doutu_1_0.png"));
    QCOMPARE(VDoutuMgr::getInstance()->getImagePathById(1, 9), QString());

    const VRecreationMgr* games = VRecreationMgr::getInstance();
    // The play type is a comma list and the third part is wanted. value(2) and toInt() turn a list
    // that is too short into 0, so the comparison with 30 fails without an out-of-range access.
    QCOMPARE(games->getRecreationPlayType(QStringLiteral("1")).split(',').value(2).toInt(), 30);
    QCOMPARE(games->getRecreationAnimationNameById(QStringLiteral("1")), QStringLiteral("yl_shaizi"));
    QCOMPARE(games->getRecreationAnimationPathById(QStringLiteral("1")), QStringLiteral("res/flashext/yl_shaizi_1"));

    QCOMPARE(VFansConfigMgr::getInstance()->getInfoById(QStringLiteral("2")).price, QStringLiteral("5400"));
    // The choice is random, so the test can only check that it is one of the list's texts and not
    // which one.
    const QString welcome = VGroupWelcomelMgr::getInstance()->getRandWelcome();
    QVERIFY(VGroupWelcomelMgr::getInstance()->getWelcomeList().contains(welcome));

    const vFirstRechargeBoxInfo task = vFirstRechargeBox::getInstance()->getInfoById(QStringLiteral("1"));
    QCOMPARE(task.taskName, QStringLiteral("首次充值"));
    QCOMPARE(task.target, 1);
    // Each "##" in the description is a place for one figure, so the counts must agree. split()
    // gives one part even for an empty text, so a task without any figure would not satisfy this
    // comparison.
    QCOMPARE(task.description.count(QStringLiteral("##")), task.figures.split(',').size());

    const VUserStamp stamp = VUserStampMgr::getInstance()->getStampInfoById(QStringLiteral("4"));
    QCOMPARE(stamp.name, QStringLiteral("土豪"));
    QCOMPARE(stamp.price, 500);
    QCOMPARE(VUserStampMgr::getInstance()->getStampNameById(QStringLiteral("4")), stamp.name);

    const QList<vFunStampInfo> funStamps = vFunStampMgr::getInstance()->getMgrList();
    QCOMPARE(funStamps.first().id, QStringLiteral("fs1"));
    // This also depends on the clock: the first stamp's window must be open during the run. Both
    // ends belong to the window and are in seconds, like now().
    QVERIFY(funStamps.first().start <= now() && now() <= funStamps.first().end);
    QCOMPARE(vFunStampMgr::getInstance()->getFunStampPath(QStringLiteral("fs1")),
             QStringLiteral("res/cfg/funstamp/funstamp_fs1.png"));

    const QMap<int, VGiftLabelInfo> labels = VGiftLabelMgr::getInstance()->getGiftLabelMap();
    // Goes through two tables: the gift gives a labelId, and that is the key into the label map.
    // value() gives a default label for an unknown key, so a broken link shows up as a wrong text.
    QCOMPARE(labels.value(VGiftListMgr::getInstance()->getGiftInfoById(QStringLiteral("lhspk")).labelId).labelText,
             QStringLiteral("新品"));

    const VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
    // Same folder rule as for gift animations: the local folder ends in "_1", while the archive in
    // the address keeps the plain name.
    QCOMPARE(flashes->getFlashPath(QStringLiteral("cybydx1")), QStringLiteral("res/flashext/cybydx1_1"));
    QCOMPARE(flashes->getFlashUrl(QStringLiteral("ic_gj_spf")), kImageBase + "app/flash/ic_gj_spf.zip");
    QVERIFY(!flashes->getFlashPath(QStringLiteral("gzxzxiaonew100")).isEmpty());
}

// Unknown ids are no error for the lookups checked here: they answer with a default record, an
// empty text or 0. Callers can read fields without asking first whether the id exists, so a new
// field needs a default that readers can take as nothing.
void TstTables::unknownIdsGiveEmptyRecords()
{
    const QString nope = QStringLiteral("no-such-id");
    const VGiftInfo gift = VGiftListMgr::getInstance()->getGiftInfoById(nope);
    QVERIFY(gift.giftId.isEmpty() && gift.giftName.isEmpty() && gift.price == 0 && !gift.isShow);
    QCOMPARE(VGiftListMgr::getInstance()->getGiftNameById(nope), QString());
    QCOMPARE(VGiftListMgr::getInstance()->getGiftImagePathById(nope), QString());
    QCOMPARE(VPublicConfigMgr::getInstance()->getInfoByDefine(123456).value, QString());
    // The empty value reads as 0, the same as a stored "0" would. Only the text tells them apart.
    QCOMPARE(VPublicConfigMgr::getInstance()->getInfoByDefine(123456).intValue(), 0);
    QCOMPARE(VSystemConfigMgr::getInstance()->getInfoById(nope).value, QString());
    const VImageFrameInfo frame = VImageFrameInfoListMgr::getInstance()->getInfoById(0);
    QVERIFY(frame.id == 0 && frame.kind == 0 && frame.animationName.isEmpty());
    QCOMPARE(VImageFrameInfoListMgr::getInstance()->getFramePathById(0), QString());
    // Negative ids take the same way out as 0, so an int id needs no range check before the call.
    QCOMPARE(VImageFrameInfoListMgr::getInstance()->getFrameUrlById(-5), QString());
    QVERIFY(VImageCarInfoListMgr::getInstance()->getInfoById(nope).name.isEmpty());
    QCOMPARE(VImageCarInfoListMgr::getInstance()->getCarPathById(nope), QString());
    // The default bubble keeps its border and padding defaults.
    const VBubbleConfigInfo bubble = VBubbleConfigMgr::getInstance().getInfoById(nope);
    QVERIFY(bubble.id.isEmpty() && bubble.kind.isEmpty() && bubble.name.isEmpty());
    // These two defaults are not empty. Code that draws a bubble gets usable measures even for an
    // id it does not find.
    QCOMPARE(bubble.border, QStringLiteral("17"));
    QCOMPARE(bubble.padding, QStringLiteral("-10"));
    QCOMPARE(VBubbleConfigMgr::getInstance().getImagePathById(nope), QString());
    QCOMPARE(VFunLevelMgr::getInstance()->getLevelNameByLevel(999), QString());
    QCOMPARE(VFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(0), QString());
    QCOMPARE(VMedalMgr::getInstance()->getMedalNameById(nope), QString());
    QCOMPARE(VMessageMgr::getInstance()->getMessageTabType(nope), 0);
    QCOMPARE(VUserStampMgr::getInstance()->getStampInfoById(nope).price, 0);
    QCOMPARE(VNobilityListMgr::getInstance()->getNobleConsumeInfoById(77).nobleName, QString());
    QCOMPARE(VNobilityListMgr::getInstance()->getNobleConfigInfoById(nope).carId, QString());
    QCOMPARE(vNoblePrivilegeMgr::getInstance()->getNoblePrivilegeInfoById(9999).id, 0);
    QCOMPARE(VFlashConfigMgr::getInstance()->getFlashPath(nope), QString());
    QCOMPARE(VFlashConfigMgr::getInstance()->getFlashUrl(nope), QString());
    QCOMPARE(VBannerMgr::getInstance()->getBannerImagePathById(-1), QString());
    QCOMPARE(VRecreationMgr::getInstance()->getRecreationPlayType(nope), QString());
    QCOMPARE(VFansConfigMgr::getInstance()->getInfoById(QStringLiteral("9")).price, QString());
    const vFirstRechargeBoxInfo task = vFirstRechargeBox::getInstance()->getInfoById(nope);
    QVERIFY(task.taskName.isEmpty() && task.type == 0 && task.target == 0 && task.lineBreaks.isEmpty());
    QCOMPARE(vFunStampMgr::getInstance()->getFunStampUrl(nope), QString());
    QCOMPARE(VDoutuMgr::getInstance()->getImagePathById(99, 0), QString());
    // Built directly, without a lookup. These three fields start at -1, so that a value left unset
    // differs from a stored 0.
    const VBannerInfo banner;
    QVERIFY(banner.client == -1 && banner.halfScreen == -1 && banner.tipNum == -1);
}

// The rows go from no file, through text that is no proper JSON, to well-formed files that break
// one rule of the table format. Each must lead to the same result in the test.
void TstTables::badFileLeavesManagerEmpty_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    const QJsonArray rows = { QJsonObject { { "id", "1" }, { "value", "x" } } };
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("{\"type\": 0, \"rows\": [");
    QTest::newRow("JSON array") << QByteArray("[1, 2, 3]");
    QTest::newRow("rows not an array") << QByteArray(
        "{\"type\":0,\"name\":\"PublicConfig\",\"version\":1,\"rows\":{}}");
    // An empty "rows" list would be harmless; the missing version is what makes this file bad.
    QTest::newRow("no version") << QByteArray("{\"type\":0,\"name\":\"PublicConfig\",\"rows\":[]}");
    QTest::newRow("a row is no object") << QByteArray(
        "{\"type\":0,\"name\":\"PublicConfig\",\"version\":1,\"rows\":[1]}");
    // A well-formed file with a usable row, but with the type and name of another table. It is
    // refused only if the loader compares them with what it expects, not just the format.
    QTest::newRow("another table") << tableBytes(EDataTable::SystemConfig, "SystemConfig", 1, rows);
    // The length 4 is needed because the first byte is 0. Without it the array would end there and
    // be empty, and the test would take it for the missing-file row.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4);
}

// A failed load must empty the manager and not leave the earlier records standing. init() has
// filled it, which the count above 0 confirms, so the 0 afterwards can only come from the failed
// load.
void TstTables::badFileLeavesManagerEmpty()
{
    QFETCH(QByteArray, content);
    const QString path = QStringLiteral("bad/PublicConfig.json");
    // The file of the previous row may still be there, and the missing-file row must not find it.
    QFile::remove(path);
    if (!content.isEmpty())
        QVERIFY(writeFile(path, content));
    // Set up after init() has loaded the tables, so it hears only the load below. A failed load
    // must not announce an update.
    QSignalSpy updated(VPublicConfigMgr::getInstance(), &VPublicConfigMgr::sigUpdateFinished);
    QVERIFY(VPublicConfigMgr::getInstance()->count() > 0);
    QVERIFY(!VPublicConfigMgr::getInstance()->loadListTable(path));
    QCOMPARE(VPublicConfigMgr::getInstance()->count(), 0);
    QCOMPARE(VPublicConfigMgr::getInstance()->getInfoByDefine(191).value, QString());
    QCOMPARE(updated.count(), 0);

    // The same holds for a manager with a list.
    QVERIFY(!VGiftListMgr::getInstance()->loadGiftListTable(path));
    QVERIFY(VGiftListMgr::getInstance()->getGiftList().isEmpty());
    QVERIFY(!VGiftListMgr::getInstance()->checkGiftValid(QStringLiteral("G01"), now()));
    // The bad file lies in a folder of its own and the installed tables are untouched; this
    // refills the two managers emptied above.
    loadShipped();
}

// A row with a refused name is no reason to refuse the file: the load succeeds, and only the paths
// and addresses made from that name stay empty. The row "OK" shows that its neighbours keep
// working.
void TstTables::unsafeNamesNeverReachPaths()
{
    // The rows cover steps upwards, an absolute path and a plain subfolder. "a/b.png" neither
    // climbs nor is absolute, yet the slash alone is enough to give no path.
    const QJsonArray rows = {
        QJsonObject {
            { "id", "EVIL1" }, { "name", "x" }, { "image", "../../../etc/passwd" }, { "animation", "../up" } },
        QJsonObject { { "id", "EVIL2" }, { "name", "y" }, { "image", "/abs/path.png" }, { "showTabIcon", "a/b.png" } },
        QJsonObject { { "id", "OK" }, { "name", "z" }, { "image", "ok.png" } },
    };
    const QString path = QStringLiteral("unsafe/GiftList.json");
    QVERIFY(writeFile(path, tableBytes(EDataTable::GiftList, "GiftList", 1, rows)));
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(path));
    const VGiftListMgr* gifts = VGiftListMgr::getInstance();
    QCOMPARE(gifts->getGiftImagePathById(QStringLiteral("EVIL1")), QString());
    QCOMPARE(gifts->getGiftImageUrlById(QStringLiteral("EVIL1")), QString());
    QCOMPARE(gifts->getGiftAnimationPathById(QStringLiteral("EVIL1")), QString());
    QCOMPARE(gifts->getGiftAnimationUrlById(QStringLiteral("EVIL1")), QString());
    QCOMPARE(gifts->getGiftImagePathById(QStringLiteral("EVIL2")), QString());
    QCOMPARE(gifts->getGiftShowTabIconPathById(QStringLiteral("EVIL2")), QString());
    QCOMPARE(gifts->getGiftImagePathById(QStringLiteral("OK")), QStringLiteral("res/cfg/gift/ok.png"));
    QVERIFY(!VCfgPaths::isSafeName(QStringLiteral("..")));
    QVERIFY(!VCfgPaths::isSafeName(QStringLiteral(".hidden")));
    QVERIFY(!VCfgPaths::isSafeName(QStringLiteral("a\\b.png")));
    // The letters are all harmless, so this one is refused for its length alone.
    QVERIFY(!VCfgPaths::isSafeName(QString(200, QLatin1Char('a'))));
    // The gift manager now holds only the three rows from above, so the shipped gifts are loaded
    // again.
    loadShipped();
}

// A broken required table makes loadAllTables() return false; a broken optional one does not
// change the result. Moving a table from one group to the other means changing its row here.
void TstTables::loadAllTablesRequiredTables_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("required");
    QTest::newRow("gifts") << "GiftList.json" << true;
    QTest::newRow("public configuration") << "PublicConfig.json" << true;
    QTest::newRow("system configuration") << "SystemConfig.json" << true;
    QTest::newRow("H5 pages") << "H5WebConfig.json" << true;
    QTest::newRow("banners") << "Banner.json" << false;
    QTest::newRow("bubbles") << "BubbleConfig.json" << false;
}

void TstTables::loadAllTablesRequiredTables()
{
    QFETCH(QString, fileName);
    QFETCH(bool, required);
    // Written over the installed copy, because loadAllTables() reads from there. The closing
    // loadShipped() therefore has to copy the files back before it loads; if a check fails first,
    // cleanup() does the copying.
    QVERIFY(writeFile(tablePath(fileName), QByteArray("{ broken")));
    // Emptied as in loadTables(), so that this load starts no downloads either. loadShipped() sets
    // the address again.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QString());
    // A broken GiftList.json must give false, a broken Banner.json true.
    QCOMPARE(VDataTableMgr::getInstance()->loadAllTables(), !required);
    // The other tables loaded all the same.
    QVERIFY(VFunLevelMgr::getInstance()->count() == 150);
    loadShipped();
}

// A table's version has two sources: the number in its file and one recorded through
// setTableVersion() or setTableVersions(). A recorded number wins until clear() drops it.
void TstTables::versionsFromJson()
{
    VDataTableMgr* tables = VDataTableMgr::getInstance();
    // Starts without recorded versions, so the first check sees the number from the file.
    tables->clear();
    loadShipped();
    const int fileGiftVersion = tableObject(readAll(tablePath("GiftList.json"))).value("version").toInt();
    QCOMPARE(tables->getTableVersion(EDataTable::GiftList), fileGiftVersion);

    // As the login reply carries them: key text -> number; texts are skipped.
    const QJsonObject versions = parseObject(QStringLiteral(
        "{\"GiftList\": 7, \"SystemConfig\": \"9\", \"Medal\": 4, \"AnchorLevel\": 2, \"CS_AnchorLableList\": 5,"
        " \"NoSuchTable\": 3, \"PublicConfig\": null}"));
    // Counts the entries taken over: GiftList, Medal, AnchorLevel and CS_AnchorLableList make 4.
    // The text "9", the null and the unknown table name are passed over without failing the rest.
    QCOMPARE(tables->setTableVersions(versions), 4);
    QCOMPARE(tables->getTableVersion(EDataTable::GiftList), 7);
    QCOMPARE(tables->getTableVersion(24), 7);
    QCOMPARE(tables->getTableVersion(26), 4);
    QCOMPARE(tables->getTableVersion(EDataTable::AnchorLevel), 2);
    QCOMPARE(tables->getTableVersion(33), 5);
    // The text "9" was skipped, so SystemConfig still answers with the version from its file.
    QCOMPARE(tables->getTableVersion(EDataTable::SystemConfig), tables->getFileVersion(EDataTable::SystemConfig));

    QVERIFY(tables->setTableVersion(EDataTable::NobleGrade, 12));
    QCOMPARE(tables->getTableVersion(4), 12);
    QVERIFY(!tables->setTableVersion(7, 1)); // no such table
    QVERIFY(!tables->setTableVersion(24, -1)); // negative
    QCOMPARE(tables->getTableVersion(7), 0);
    QCOMPARE(tables->getTableFileName(7), QString());

    // clear() forgets the recorded versions and empties the managers.
    tables->clear();
    // The managers are empty at this point, yet the file's version is still given. It does not
    // depend on the gifts being loaded.
    QCOMPARE(tables->getTableVersion(EDataTable::GiftList), fileGiftVersion);
    QVERIFY(VGiftListMgr::getInstance()->getGiftList().isEmpty());
    QCOMPARE(VBubbleConfigMgr::getInstance().getMessageList().size(), 0);
    loadShipped();
}

// The reads convert between JSON types where that makes sense and otherwise give the fallback
// passed as second argument. A table may thus write a number as 17 or "17" without breaking its
// reader.
void TstTables::rowReadsAreForgiving()
{
    const VTableRow row(QJsonObject { { "n", 42 },
                                      { "t", "17" },
                                      { "f", 1.5 },
                                      { "b", true },
                                      { "s", "abc" },
                                      { "l", "a,b,,c" },
                                      { "a", QJsonArray { 1, "x" } },
                                      { "big", 4102444800.0 } });
    QCOMPARE(row.text("n"), QStringLiteral("42"));
    QCOMPARE(row.integer("t"), 17);
    // "abc" is no number, so the fallback comes back, just as for the missing key on the next
    // line.
    QCOMPARE(row.integer("s", -1), -1);
    QCOMPARE(row.integer("missing", 3), 3);
    // 4102444800 is above the int limit of 2147483647, so the fallback is given and not a wrapped
    // number. int64() reads the same value exactly, because a double holds whole numbers of this
    // size without loss.
    QCOMPARE(row.integer("big", -1), -1); // beyond int
    QCOMPARE(row.int64("big"), Q_INT64_C(4102444800));
    QCOMPARE(row.real("f"), 1.5);
    QCOMPARE(row.text("f"), QStringLiteral("1.5"));
    // A number other than 0 counts as true, so 42 does; the text "abc" counts as false; a missing
    // key gives the fallback.
    QVERIFY(row.flag("b") && row.flag("n") && !row.flag("s") && row.flag("missing", true));
    // The empty part between the two commas is kept, so later entries hold their positions: "c"
    // stays at index 3.
    QCOMPARE(row.list("l"), (QStringList { "a", "b", "", "c" }));
    // An array is accepted as well as a comma text, and its entries become text: the number 1
    // gives "1".
    QCOMPARE(row.list("a"), (QStringList { "1", "x" }));
}

// The .moc file is included below because a class with Q_OBJECT is defined in this .cpp file;
// without it the meta-object code of TstTables would be missing when linking.
CV_TEST_GUILESS_MAIN(TstTables)
#include "tst_tables.moc"
