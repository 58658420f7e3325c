// The card's level medals: the pictures and texts of each level band, and
// the pictures read from the run folder.
#include "BadgeFolder.h"
#include "CvTestMain.h"
#include "VFunLevelMgr.h"
#include "VInstanceOwner.h"
#include "VNewUserMedalWidget.h"
#include "WindowShots.h"

#include <QFileInfo>
#include <QLabel>
#include <QTest>

using Pictures = VNewUserMedalWidget::Pictures;
Q_DECLARE_METATYPE(Pictures)

namespace {

// The separator is a double slash, and the tests compare paths as plain strings, so a widget
// reporting "ui/charmlevel/0.png" would fail even though it names the same file.
QString ui(const QString& path)
{
    return QStringLiteral("ui//") + path;
}

// QLabel::pixmap() returns a null pointer when nothing was set, and a set pixmap can itself be
// null after a failed load, so both are tested. The name must belong to an existing QLabel child,
// because the findChild() result is used without a check.
bool hasPicture(const VNewUserMedalWidget& medal, const char* label)
{
    const QPixmap* picture = medal.findChild<QLabel*>(QLatin1String(label))->pixmap();
    return picture && !picture->isNull();
}

} // namespace

class TstUserMedal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Qt Test runs init() and cleanup() around each data row, so every row starts from reset
    // instances and init() has to load the level table again.
    void cleanup() { VInstanceOwner::resetAll(); }

    void charmPictures_data();
    void charmPictures();
    void funPictures_data();
    void funPictures();
    void platformPictures_data();
    void platformPictures();
    void picturesShipWithTheRunFolder();
    void missingPictureKeepsTheText();

private:
    // Held as a member so the directory lasts through every test; QTemporaryDir removes it on
    // destruction. The picture paths are relative and resolve against the working directory.
    QTemporaryDir m_folder;
};

void TstUserMedal::initTestCase()
{
    QVERIFY(CvBadgeTest::enterBadgeFolder(m_folder));
}

void TstUserMedal::init()
{
    // CV_SOURCE_DIR must be set in the environment: when it is unset the path starts at "/config".
    // A failed check here makes Qt Test skip the test function.
    const QString table = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/FunLevel.json");
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(table));
}

// Backgrounds come in bands of five levels, rounded up: 5 gives bg1, 6 gives bg2 and 25 gives bg5,
// while 0 has its own bg0. Above 25 both pictures stay at the top while the text goes on counting.
void TstUserMedal::charmPictures_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << ui("charmlevel/0.png") << ui("charmlevel/bg/bg0.png") << "LV0";
    QTest::newRow("5: first band") << 5 << ui("charmlevel/5.png") << ui("charmlevel/bg/bg1.png") << "LV5";
    QTest::newRow("6: second band") << 6 << ui("charmlevel/6.png") << ui("charmlevel/bg/bg2.png") << "LV6";
    QTest::newRow("25: top") << 25 << ui("charmlevel/25.png") << ui("charmlevel/bg/bg5.png") << "LV25";
    QTest::newRow("26: top pictures, own text")
        << 26 << ui("charmlevel/25.png") << ui("charmlevel/bg/bg5.png") << "LV26";
    // A negative level still yields an icon path built from the number, but an empty background
    // path.
    QTest::newRow("negative: no background") << -1 << ui("charmlevel/-1.png") << QString() << "LV-1";
}

void TstUserMedal::charmPictures()
{
    QFETCH(int, level);
    QFETCH(QString, icon);
    QFETCH(QString, background);
    QFETCH(QString, text);
    VNewUserMedalWidget medal;
    medal.setCharmLevel(level);
    QCOMPARE(medal.shown().icon, icon);
    QCOMPARE(medal.shown().background, background);
    // Read from the label, not from shown(), so the row also proves that the text reaches the
    // screen.
    QCOMPARE(medal.findChild<QLabel*>(QStringLiteral("label_level"))->text(), text);
}

// Bands hold five levels up to 70 and ten after it: 70 / 5 gives bg14, 71 opens bg15, and 140 ends
// bg21, seven bands later. Level 141 keeps bg21 and changes just the icon.
void TstUserMedal::funPictures_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("topIcon");
    QTest::newRow("0: no background") << 0 << QString() << false;
    QTest::newRow("70: last of five a band") << 70 << ui("funlevel/bg/bg14.png") << false;
    QTest::newRow("71: first of ten a band") << 71 << ui("funlevel/bg/bg15.png") << false;
    QTest::newRow("140") << 140 << ui("funlevel/bg/bg21.png") << false;
    QTest::newRow("141: the top icon") << 141 << ui("funlevel/bg/bg21.png") << true;
}

void TstUserMedal::funPictures()
{
    QFETCH(int, level);
    QFETCH(QString, background);
    QFETCH(bool, topIcon);
    VNewUserMedalWidget medal;
    medal.setFunLevel(level);
    // Up to 140 the expected icon is looked up in the table that init() loaded, so the test
    // follows the table's data; above 140 it is one fixed picture.
    const QString icon
        = topIcon ? ui("funlevel/lv140.png") : VFunLevelMgr::getInstance()->getLocalFunLevelImagePathById(level);
    QCOMPARE(medal.shown().icon, icon);
    QCOMPARE(medal.shown().background, background);
    QCOMPARE(medal.shown().text, QStringLiteral("LV%1").arg(level));
}

void TstUserMedal::platformPictures_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << ui("platformLevel/0.png") << ui("platformLevel/bg/bg0.png") << "LV0";
    QTest::newRow("26: sixth band") << 26 << ui("platformLevel/26.png") << ui("platformLevel/bg/bg6.png") << "LV26";
    QTest::newRow("30") << 30 << ui("platformLevel/30.png") << ui("platformLevel/bg/bg6.png") << "LV30";
    // Unlike the charm medal, the cap covers the text too: level 45 reads LV30.
    QTest::newRow("45: capped at 30") << 45 << ui("platformLevel/30.png") << ui("platformLevel/bg/bg6.png") << "LV30";
}

void TstUserMedal::platformPictures()
{
    QFETCH(int, level);
    QFETCH(QString, icon);
    QFETCH(QString, background);
    QFETCH(QString, text);
    VNewUserMedalWidget medal;
    medal.setPlatformLevel(level);
    QCOMPARE(medal.shown().icon, icon);
    QCOMPARE(medal.shown().background, background);
    QCOMPARE(medal.shown().text, text);
}

// Every band's pictures lie in the run folder and reach the labels.
void TstUserMedal::picturesShipWithTheRunFolder()
{
    QStringList missing;
    // Passing false for icon swaps in an empty path, which the loop skips. Failed paths are
    // gathered, so one bad picture doesn't end the sweep.
    auto check = [&missing](const Pictures& pictures, bool icon) {
        for (const QString& path : { pictures.background, icon ? pictures.icon : QString() })
            if (!path.isEmpty() && QPixmap(path).isNull())
                missing << path;
    };
    // Each sweep runs one level past its cap (25, 140 and 30) to take in the capped pictures as
    // well.
    for (int level = 0; level <= 26; ++level)
        check(VNewUserMedalWidget::charmPictures(level), true);
    // Fun icons up to 140 come from the table and are left out here; 141 is the one level whose
    // icon is checked.
    for (int level = 1; level <= 141; ++level)
        check(VNewUserMedalWidget::funPictures(level), level > 140);
    for (int level = 0; level <= 31; ++level)
        check(VNewUserMedalWidget::platformPictures(level), true);
    QCOMPARE(missing, QStringList());

    // The sweeps prove that the files load; this part proves that a widget hands them to its two
    // picture labels.
    VNewUserMedalWidget medal;
    medal.setPlatformLevel(12);
    QVERIFY(hasPicture(medal, "label_main"));
    QVERIFY(hasPicture(medal, "label_levelicon"));
    QVERIFY(grabWindowShot(&medal, QStringLiteral("VNewUserMedalWidget")));
}

void TstUserMedal::missingPictureKeepsTheText()
{
    VNewUserMedalWidget medal;
    medal.setPlatformLevel(12);
    // Level 12 fills both labels first, so this also shows that old pictures are cleared when the
    // new level has none to load.
    medal.setCharmLevel(-3);
    QVERIFY(!hasPicture(medal, "label_main"));
    QVERIFY(!hasPicture(medal, "label_levelicon"));
    QCOMPARE(medal.findChild<QLabel*>(QStringLiteral("label_level"))->text(), QStringLiteral("LV-3"));
}

CV_TEST_MAIN(TstUserMedal)
#include "tst_usermedal.moc"
