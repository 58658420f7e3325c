// The badge widgets and painters: wealth, platform, charm, achievement,
// brothers group, PK tier and gender-and-age.
#include "BadgeFolder.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "vAchieveLeveIIcon.h"
#include "vBroLevelIcon.h"
#include "VCharmLevel.h"
#include "VFunLevelIcon.h"
#include "VFunLevelIconDynamic.h"
#include "VFunLevelMgr.h"
#include "VInstanceOwner.h"
#include "VPkLevel.h"
#include "VPlatformLevelIcon.h"
#include "VSexAndAgeWidget.h"
#include "WidgetFlash.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// The fill is needed because a new QImage has undefined pixels. Tests read alpha 0 as "nothing was
// painted here", and paintFunLevel() compares a whole image with a fresh blank one.
QImage blankImage(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Compares channel by channel: with tolerance 30 an expected red of 70 accepts 40 to 100. The
// alpha test keeps an unpainted pixel, which reads as black with alpha 0, from passing as a dark
// colour.
bool near(QRgb pixel, const QColor& colour, int tolerance = 30)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance
        && qAbs(qBlue(pixel) - colour.blue()) <= tolerance && qAlpha(pixel) > 200;
}

// pixmap() gives a null pointer when the label has no picture, and a picture that failed to load
// is a null pixmap; both count as no picture.
bool hasPicture(const QLabel* label)
{
    return label->pixmap() && !label->pixmap()->isNull();
}

// The tests work out painted widths from this font, so family, size and weight must agree with
// what the badge painters use. A difference would shift the expected pen positions and sample
// points.
QFont painterFont(int points)
{
    QFont font(QStringLiteral("微软雅黑"));
    font.setPointSize(points);
    font.setWeight(QFont::Normal);
    return font;
}

// One row of badges of a class at the levels, saved as the class's picture.
template <typename Badge, typename Set> bool shotOfRow(const QString& name, const QList<int>& levels, Set set)
{
    // The row is never shown, just rendered by saveShot(). Badge needs a constructor taking a
    // parent; the badges belong to the row and go with it.
    QWidget row;
    QPalette dark = row.palette();
    dark.setColor(QPalette::Window, QColor(40, 40, 52));
    row.setPalette(dark);
    row.setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(&row);
    for (int level : levels) {
        auto* badge = new Badge(&row);
        set(badge, level);
        layout->addWidget(badge);
    }
    // Without a show() nothing sizes the row, so it takes its size hint by hand. This comes after
    // the loop because the hint depends on the badges and their levels.
    row.resize(row.sizeHint());
    return CvBadgeTest::saveShot(&row, name);
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row.
// Rows are fetched by column name, so the names in addColumn() and QFETCH must match, and so must
// the types.
class TstBadges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after each data row, not just after each slot. Tests that need the wealth level table
    // therefore load it themselves at their start and do not rely on an earlier test.
    void cleanup() { VInstanceOwner::resetAll(); }

    void funLevelStyle_data();
    void funLevelStyle();
    void paintFunLevel_data();
    void paintFunLevel();
    void stillFunBadge();
    void animatedFunBadgePicture();
    void platformBands_data();
    void platformBands();
    void charmLevels_data();
    void charmLevels();
    void achievementLevels_data();
    void achievementLevels();
    void achievementPainter();
    void broBadgeWidths_data();
    void broBadgeWidths();
    void pkLevels_data();
    void pkLevels();
    void sexAndAge_data();
    void sexAndAge();
    void badgePictures();

private:
    // Becomes the current directory of the whole process in initTestCase(). The badge pictures are
    // named by relative paths beginning with "ui", so the folder has to last as long as the tests.
    QTemporaryDir m_folder;
};

void TstBadges::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the symbols are embedded resources
    QVERIFY(CvBadgeTest::enterBadgeFolder(m_folder));
}

void TstBadges::funLevelStyle_data()
{
    // The start and end columns hold red, green and blue, and the test adds the alpha of 255. The
    // border column brings its own alpha, since that is what differs between levels: 0 up to level
    // 50 in these rows, 255 from 51.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("border");
    QTest::newRow("3") << 3 << "73, 75, 85"
                       << "117, 122, 125"
                       << "255, 255, 255, 0";
    QTest::newRow("50 transparent border") << 50 << "21, 52, 145"
                                           << "97, 110, 255"
                                           << "255, 255, 255, 0";
    QTest::newRow("51 light border") << 51 << "50, 9, 128"
                                     << "204, 90, 230"
                                     << "240, 237, 234, 255";
    // Start and end are the same here, so the gradient comes out as a flat colour.
    QTest::newRow("91 flat bar") << 91 << "79, 16, 2"
                                 << "79, 16, 2"
                                 << "247, 199, 0, 255";
    // Levels above 150 take the look of 150. The row for level 230 in paintFunLevel_data() expects
    // the same end colour, 70, 4, 77, from the painter.
    QTest::newRow("200 as 150") << 200 << "206, 38, 81"
                                << "70, 4, 77"
                                << "254, 196, 0, 255";
    // An empty start colour tells the test to expect an empty style, not a style with empty
    // colours.
    QTest::newRow("0") << 0 << ""
                       << ""
                       << "";
}

void TstBadges::funLevelStyle()
{
    QFETCH(int, level);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, border);
    // The comparison is exact, spaces included. For level 3 the text contains "stop:0 rgba(73, 75,
    // 85, 255)" and "stop:1 rgba(117, 122, 125, 255)". No table is loaded, so the style has to
    // come from the level alone.
    const QString expected = start.isEmpty()
        ? QString()
        : QStringLiteral("#widget_container { background:qlineargradient(spread:pad, x1:0, y1:0, x2:1, "
                         "y2:0, stop:0 rgba(%1, 255), stop:1 rgba(%2, 255)); border:1px solid "
                         "rgba(%3); }")
              .arg(start, end, border);
    QCOMPARE(VFunLevelIcon::getFunLevelStyle(level), expected);
}

void TstBadges::paintFunLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QColor>("barEnd");
    QTest::newRow("level 40") << 40 << true << QColor(0, 153, 135);
    // Without colour the bar ends in grey for a level that is otherwise green.
    QTest::newRow("level 40 grey") << 40 << false << QColor(220, 220, 220);
    QTest::newRow("level 230 as 150") << 230 << true << QColor(70, 4, 77);
    // An invalid colour marks the case in which nothing may be painted.
    QTest::newRow("level 0") << 0 << true << QColor();
}

// Called with x 7 and y 7 the bar is (11, 5, w + 21, 14) and x ends at w + 34.
void TstBadges::paintFunLevel()
{
    QFETCH(int, level);
    QFETCH(bool, colour);
    QFETCH(QColor, barEnd);
    const QString table = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/FunLevel.json");
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(table));
    QImage image = blankImage(200, 40);
    QPainter painter(&image);
    int x = 7;
    VFunLevelIcon::paintFunLevel(&painter, x, 7, level, colour);
    // Painting has to be finished before the pixels are read or compared.
    painter.end();
    // Level 0 must leave both the pen position and the picture untouched, so a caller painting
    // several badges in a row gets no gap.
    if (!barEnd.isValid()) {
        QCOMPARE(x, 7);
        QCOMPARE(image, blankImage(200, 40));
        return;
    }
    // The painter shows the name of the capped level, so 230 is measured with the name of level
    // 150. An empty name would make the widths below meaningless, hence the check.
    const QString name = VFunLevelMgr::getInstance()->getLevelNameByLevel(qMin(level, 150), true);
    QVERIFY(!name.isEmpty());
    const int w = QFontMetrics(painterFont(7)).horizontalAdvance(name);
    // The pen starts at 7 and moves on by the text width plus 27. With a text 20 wide it ends at
    // 54, the bar covers x 11 to 51, the colour is sampled at 49 and the empty spot at 54.
    QCOMPARE(x, w + 34);
    // The bar's right end carries the end colour; nothing right of the bar or above it.
    QVERIFY2(near(image.pixel(w + 29, 12), barEnd), qPrintable(QColor(image.pixel(w + 29, 12)).name()));
    QCOMPARE(qAlpha(image.pixel(w + 34, 12)), 0);
    QCOMPARE(qAlpha(image.pixel(w + 20, 2)), 0);
}

void TstBadges::stillFunBadge()
{
    const QString table = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/FunLevel.json");
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(table));
    VFunLevelIcon badge;
    auto* number = badge.findChild<QLabel*>(QStringLiteral("label_funLevel"));
    auto* bar = badge.findChild<QWidget*>(QStringLiteral("widget_container"));
    QVERIFY(number && bar);
    // Never set: the form's look.
    QCOMPARE(number->text(), QStringLiteral("平民"));
    QCOMPARE(bar->styleSheet(), QString());
    // A level over 150 keeps its own number on the badge but takes the name and colours of 150.
    badge.setFunLevel(200);
    QCOMPARE(number->text(), QStringLiteral("200"));
    QCOMPARE(badge.levelName(), VFunLevelMgr::getInstance()->getFunLevelNameById(150));
    QCOMPARE(bar->styleSheet(), VFunLevelIcon::getFunLevelStyle(150));
    // Zero and negative levels are ignored and not treated as a reset: the badge still shows 200
    // from the call before.
    for (int ignored : { 0, -4 }) {
        badge.setFunLevel(ignored);
        QCOMPARE(number->text(), QStringLiteral("200"));
        QCOMPARE(badge.funLevel(), 200);
    }
}

void TstBadges::animatedFunBadgePicture()
{
    const QString table = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/FunLevel.json");
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(table));
    int still = 0;
    int animated = 0;
    // Looks for one level without an animation address and one with. The conditional picks which
    // variable gets the level, and the search ends once both are set. If level 30 were the first
    // with an address, still would end as 29 and animated as 30.
    for (int level = 1; level <= 150 && (!still || !animated); ++level) {
        const bool has = !VFunLevelMgr::getInstance()->getFunLevelFlashUrlById(level).isEmpty();
        (has ? animated : still) = level;
    }
    QVERIFY(still > 0);
    VFunLevelIconDynamic badge;
    // isVisible() is false for children of a hidden window, so without this the checks for hidden
    // parts would pass whatever the badge did.
    badge.show();
    auto* flash = badge.findChild<WidgetFlash*>(QStringLiteral("webEngineView_pic"));
    auto* icon = badge.findChild<QLabel*>(QStringLiteral("label_icon"));
    QVERIFY(flash && icon);
    // The table may have no animated level at all; then this half is left out, while a still level
    // is required above.
    if (animated) {
        badge.setFunLevel(animated);
        QVERIFY(!icon->isVisible());
    }
    // Set after the animated level on the same badge, so this also proves that the animation is
    // put away and the icon comes back.
    badge.setFunLevel(still);
    QVERIFY(!flash->isVisible());
    QVERIFY(icon->isVisible());
    QCOMPARE(badge.levelName(), VFunLevelMgr::getInstance()->getFunLevelNameById(still));
    QCOMPARE(badge.findChild<QLabel*>(QStringLiteral("label_funLevel"))->text(), QString::number(still));
}

void TstBadges::platformBands_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("startColour");
    QTest::addColumn<int>("picture");
    // Levels are held within 1 to 30 for the number shown: 0 and -3 appear as 1, and 31 as 30. The
    // rows for 5 and 6 sit on either side of the first change of colour and picture.
    QTest::newRow("0") << 0 << "1"
                       << "rgba(57, 135, 25, 255)" << 1;
    QTest::newRow("-3") << -3 << "1"
                        << "rgba(57, 135, 25, 255)" << 1;
    QTest::newRow("5") << 5 << "5"
                       << "rgba(57, 135, 25, 255)" << 1;
    QTest::newRow("6") << 6 << "6"
                       << "rgba(45, 110, 209, 255)" << 2;
    QTest::newRow("18") << 18 << "18"
                        << "rgba(186, 11, 107, 255)" << 4;
    QTest::newRow("26") << 26 << "26"
                        << "rgba(174, 37, 18, 255)" << 6;
    QTest::newRow("31") << 31 << "30"
                        << "rgba(174, 37, 18, 255)" << 6;
}

void TstBadges::platformBands()
{
    QFETCH(int, level);
    QFETCH(QString, shown);
    QFETCH(QString, startColour);
    QFETCH(int, picture);
    VPlatformLevelIcon badge;
    badge.setPlatformLevel(level);
    auto* rect = badge.findChild<QLabel*>(QStringLiteral("label_rect"));
    auto* pic = badge.findChild<QLabel*>(QStringLiteral("label_pic"));
    QCOMPARE(rect->text(), shown);
    // Looks at the first gradient stop alone; the prefix keeps a match at the other end of the
    // gradient from counting.
    QVERIFY(rect->styleSheet().contains(QStringLiteral("stop:0 ") + startColour));
    // bandPicture() gets the raw level, so it has to limit -3 and 31 by itself. Paths are compared
    // as text, which makes the double slash part of the expected value.
    QCOMPARE(VPlatformLevelIcon::bandPicture(level), QStringLiteral("ui//levels/platformLevel/%1.png").arg(picture));
    QVERIFY(hasPicture(pic));
}

void TstBadges::charmLevels_data()
{
    // The icon follows the level, the band changes with the title, and the tip counts afresh
    // within each title: level 6 is the first of its title and 15 the fifth, being 15 - 10. Level
    // 0 shares the title of level 5 but has a band of its own.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("tip");
    QTest::newRow("0") << 0 << "0"
                       << "color0"
                       << "魅力等级，小小萌新0级";
    QTest::newRow("5") << 5 << "5"
                       << "color1"
                       << "魅力等级，小小萌新5级";
    QTest::newRow("6") << 6 << "6"
                       << "color2"
                       << "魅力等级，明日之星1级";
    QTest::newRow("15") << 15 << "15"
                        << "color3"
                        << "魅力等级，星芒初露5级";
    QTest::newRow("16") << 16 << "16"
                        << "color4"
                        << "魅力等级，一举成名1级";
    QTest::newRow("21") << 21 << "21"
                        << "color5"
                        << "魅力等级，星途璀璨1级";
    QTest::newRow("25") << 25 << "25"
                        << "color5"
                        << "魅力等级，星途璀璨5级";
    // The icon and band stop at 25 while the tip counts on, from 21 as the first level of the last
    // title: 26 gives 26 - 20 = 6, and 99 gives 79.
    QTest::newRow("26") << 26 << "25"
                        << "color5"
                        << "魅力等级，星途璀璨6级";
    QTest::newRow("99") << 99 << "25"
                        << "color5"
                        << "魅力等级，星途璀璨79级";
    // A negative level has no pictures, yet its tip is still built from the first title.
    QTest::newRow("-1") << -1 << ""
                        << ""
                        << "魅力等级，小小萌新-1级";
}

void TstBadges::charmLevels()
{
    QFETCH(int, level);
    QFETCH(QString, icon);
    QFETCH(QString, band);
    QFETCH(QString, tip);
    VCharmLevel badge;
    badge.setCharmLevel(level);
    QCOMPARE(VCharmLevel::setCharmToolTip(level), tip);
    auto* iconLabel = badge.findChild<QLabel*>(QStringLiteral("label_icon"));
    auto* bandLabel = badge.findChild<QLabel*>(QStringLiteral("label_bg"));
    // Checked in both directions, so a negative level must leave the labels empty. The picture
    // paths are compared further down just for levels that have one.
    QCOMPARE(hasPicture(iconLabel), !icon.isEmpty());
    QCOMPARE(hasPicture(bandLabel), !band.isEmpty());
    if (!icon.isEmpty()) {
        QCOMPARE(VCharmLevel::iconPicture(level), QStringLiteral("ui//charmlevel/%1.png").arg(icon));
        QCOMPARE(VCharmLevel::bandPicture(level), QStringLiteral("ui//charmlevel/color/%1.png").arg(band));
    }
}

void TstBadges::achievementLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("tier");
    QTest::addColumn<int>("digits");
    // A tier covers ten levels, with 10 still in tier 1 and 11 already in tier 2. Levels over 50
    // count as 50, so 57 gives tier 5 and two digits. Zero and below show neither icon nor digits.
    QTest::newRow("57 as 50") << 57 << 5 << 2;
    QTest::newRow("10") << 10 << 1 << 2;
    QTest::newRow("11") << 11 << 2 << 2;
    QTest::newRow("7") << 7 << 1 << 1;
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("-2") << -2 << 0 << 0;
}

void TstBadges::achievementLevels()
{
    QFETCH(int, level);
    QFETCH(int, tier);
    QFETCH(int, digits);
    vAchieveLeveIIcon badge;
    // A first level's digits go before the next level's come.
    badge.setAchieveLevel(123);
    badge.setAchieveLevel(level);
    // Digits are recognised by their size of 5 x 7 and by having a picture. No event loop runs
    // between the two calls and the count, so old digit labels that merely waited for
    // deleteLater() would still be found and counted.
    const auto digitLabels = [&badge] {
        int count = 0;
        for (QLabel* label : badge.findChildren<QLabel*>())
            count += label->size() == QSize(5, 7) && hasPicture(label) ? 1 : 0;
        return count;
    };
    QCOMPARE(digitLabels(), digits);
    auto* ico = badge.findChild<QLabel*>(QStringLiteral("label_ico"));
    QCOMPARE(hasPicture(ico), tier > 0);
    if (tier > 0)
        QCOMPARE(vAchieveLeveIIcon::tierPicture(level), QStringLiteral("ui/medal/achieveLevel/ic_lv%1.png").arg(tier));
}

// Level 7 at pen (100, 40): the icon at (100, 36) 25 x 25, the digit at (119, 51), the pen then at (128, 40).
void TstBadges::achievementPainter()
{
    QImage image = blankImage(160, 80);
    QPainter painter(&image);
    int x = 100;
    int y = 40;
    // The pen is passed by reference: x moves on by 28 for this one-digit level and y stays.
    vAchieveLeveIIcon::makeAchievePixmap(&painter, x, y, 7);
    int x0 = 10;
    // Level 0 paints nothing and leaves its pen where it was; the pixel at (20, 40) below is
    // checked for that.
    vAchieveLeveIIcon::makeAchievePixmap(&painter, x0, y, 0);
    painter.end();
    QCOMPARE(x, 128);
    QCOMPARE(y, 40);
    QCOMPARE(x0, 10);
    // One point inside the icon, which covers x 100 to 124 and y 36 to 60, then points just left
    // of it, right of it and above it that must be empty.
    QVERIFY(qAlpha(image.pixel(112, 48)) > 0);
    QCOMPARE(qAlpha(image.pixel(99, 48)), 0);
    QCOMPARE(qAlpha(image.pixel(126, 48)), 0);
    QCOMPARE(qAlpha(image.pixel(112, 34)), 0);
    QCOMPARE(qAlpha(image.pixel(20, 40)), 0);
    // The digit's picture over the icon's lower right.
    QImage digit(QStringLiteral("ui/medal/achieveLevel/sz_7.png"));
    QVERIFY(!digit.isNull());
}

void TstBadges::broBadgeWidths_data()
{
    QTest::addColumn<QString>("name");
    // The names are picked for the width rule in the test: a very short one for the lower limit
    // and a long one for the upper range. The one with tags must appear letter by letter, so its
    // tags count towards the width.
    QTest::newRow("one character") << "兄";
    QTest::newRow("markup") << "<b>铁</b>";
    QTest::newRow("long") << "演示兄弟团的很长名字";
}

void TstBadges::broBadgeWidths()
{
    QFETCH(QString, name);
    vBroLevelIcon badge;
    badge.setBroLevel(3, name);
    auto* text = badge.findChild<QLabel*>(QStringLiteral("label_Text"));
    QCOMPARE(text->text(), name);
    QCOMPARE(text->textFormat(), Qt::PlainText);
    int w = QFontMetrics(text->font()).horizontalAdvance(name);
    // Widths under 16 are raised to 16, those over 47 lose 7, and the rest stay: 47 remains 47 but
    // 48 becomes 41. A name 10 wide gives a label of 19 and a badge of 45; one 60 wide counts as
    // 53 and gives 56 and 82.
    w = w < 16 ? 16 : (w > 47 ? w - 7 : w);
    QCOMPARE(text->width(), w + 3);
    QCOMPARE(badge.findChild<QWidget*>(QStringLiteral("widget_label"))->width(), w + 15);
    QCOMPARE(badge.findChild<QWidget*>(QStringLiteral("widget_main"))->width(), w + 27);
    QCOMPARE(badge.width(), w + 29);
    // The width reported to callers is 2 more than the widget's own width.
    QCOMPARE(badge.badgeWidth(), w + 31);
    QVERIFY(hasPicture(badge.findChild<QLabel*>(QStringLiteral("label_icon"))));
}

void TstBadges::pkLevels_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QString>("tip");
    // Levels 1 to 6 have pictures. Level 7 is still reported as shown but has neither pictures nor
    // tip, and zero or less hides the badge.
    QTest::newRow("1") << 1 << true << true << "新锐段位";
    QTest::newRow("6") << 6 << true << true << "王者段位";
    QTest::newRow("7 without pictures") << 7 << true << false << "";
    QTest::newRow("0") << 0 << false << false << "";
    QTest::newRow("-1") << -1 << false << false << "";
}

void TstBadges::pkLevels()
{
    QFETCH(int, level);
    QFETCH(bool, shown);
    QFETCH(bool, pictures);
    QFETCH(QString, tip);
    VPkLevel badge;
    QSignalSpy adjust(&badge, &VPkLevel::sigAdjustPkLevel);
    badge.setPkLevel(level);
    // The same level is set twice on purpose: the signal has to come each time, even when nothing
    // changed.
    badge.setPkLevel(level);
    QCOMPARE(adjust.count(), 2);
    QCOMPARE(adjust.last().at(0).toBool(), shown);
    // The enabled state carries the same answer as the signal. It can be tested on a badge that is
    // not on screen, where visibility could not.
    QCOMPARE(badge.isEnabled(), shown);
    QCOMPARE(hasPicture(badge.findChild<QLabel*>(QStringLiteral("label_icon"))), pictures);
    QCOMPARE(hasPicture(badge.findChild<QLabel*>(QStringLiteral("label_bg"))), pictures);
    QCOMPARE(VPkLevel::getPkLevelTip(level), tip);
    badge.clearPkLevel();
    // For the shown levels the last signal carried true, so a false here must come from
    // clearPkLevel().
    QCOMPARE(adjust.last().at(0).toBool(), false);
    QVERIFY(!hasPicture(badge.findChild<QLabel*>(QStringLiteral("label_icon"))));
}

void TstBadges::sexAndAge_data()
{
    QTest::addColumn<int>("sex");
    QTest::addColumn<int>("age");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QColor>("painted");
    // Sex 1 is a man and the other values tried, 0 and 2, give a woman. The widget's background
    // and the painted pill use different colours, hence two columns. The ages have one, two and
    // three digits, to vary the pill's width.
    QTest::newRow("man") << 1 << 23 << ":/icon_man.png"
                         << "rgb(0, 170, 231)" << QColor(73, 143, 255);
    QTest::newRow("0 is a woman") << 0 << 0 << ":/icon_women.png"
                                  << "rgb(255, 0, 0)" << QColor(255, 76, 136);
    QTest::newRow("2 is a woman") << 2 << 105 << ":/icon_women.png"
                                  << "rgb(255, 0, 0)" << QColor(255, 76, 136);
}

void TstBadges::sexAndAge()
{
    QFETCH(int, sex);
    QFETCH(int, age);
    QFETCH(QString, symbol);
    QFETCH(QString, background);
    QFETCH(QColor, painted);
    VSexAndAgeWidget badge;
    // Before any call the badge shows the form's own text, 18.
    QCOMPARE(badge.findChild<QLabel*>(QStringLiteral("label_age"))->text(), QStringLiteral("18"));
    badge.setSexAndAge(sex, age);
    QCOMPARE(badge.findChild<QLabel*>(QStringLiteral("label_age"))->text(), QString::number(age));
    QVERIFY(badge.findChild<QLabel*>(QStringLiteral("label_pic"))->styleSheet().contains(symbol));
    QVERIFY(badge.findChild<QWidget*>(QStringLiteral("widget_container"))->styleSheet().contains(background));
    // The style sheet just names the symbol; this makes sure that the embedded picture can be
    // loaded.
    QVERIFY(!QPixmap(symbol).isNull());

    QImage image = blankImage(120, 30);
    QPainter painter(&image);
    int x = 10;
    // Age comes before sex here, the reverse of setSexAndAge(). Both are plain integers, so the
    // compiler would not notice a swap.
    VSexAndAgeWidget::paintSexAndAge(&painter, x, 10, age, sex);
    painter.end();
    // Unlike the wealth and achievement painters, this one leaves the pen alone, so its caller has
    // to move on by itself.
    QCOMPARE(x, 10);
    const int w = QFontMetrics(painterFont(9)).horizontalAdvance(QString::number(age));
    // The pill (x + 4, y - 2, w + 21, 14): its right part is the flat colour.
    QVERIFY2(near(image.pixel(14 + w + 18, 15), painted, 10), qPrintable(QColor(image.pixel(14 + w + 18, 15)).name()));
    QCOMPARE(qAlpha(image.pixel(14 + w + 24, 15)), 0);
}

// These checks prove that each row of badges could be rendered and saved; how the badges look is
// left to whoever opens the pictures.
void TstBadges::badgePictures()
{
    // Loaded again because cleanup() has run since the earlier tests; the wealth badges in the
    // first row take their names from it.
    const QString table = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/FunLevel.json");
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(table));
    const QList<int> levels { 1, 50, 51, 150 };
    QVERIFY(shotOfRow<VFunLevelIcon>("VFunLevelIcon", levels, [](VFunLevelIcon* b, int l) { b->setFunLevel(l); }));
    QVERIFY(shotOfRow<VPlatformLevelIcon>("VPlatformLevelIcon", { 1, 6, 16, 30 },
                                          [](VPlatformLevelIcon* b, int l) { b->setPlatformLevel(l); }));
    QVERIFY(
        shotOfRow<VCharmLevel>("VCharmLevel", { 0, 5, 12, 26 }, [](VCharmLevel* b, int l) { b->setCharmLevel(l); }));
    QVERIFY(shotOfRow<vAchieveLeveIIcon>("vAchieveLeveIIcon", { 1, 15, 33, 50 },
                                         [](vAchieveLeveIIcon* b, int l) { b->setAchieveLevel(l); }));
    QVERIFY(shotOfRow<vBroLevelIcon>("vBroLevelIcon", { 1, 3, 5 },
                                     [](vBroLevelIcon* b, int l) { b->setBroLevel(l, QStringLiteral("演示兄弟团")); }));
    QVERIFY(shotOfRow<VPkLevel>("VPkLevel", { 1, 3, 6 }, [](VPkLevel* b, int l) { b->setPkLevel(l); }));
    // The number handed over is the sex, not a level, and the age is made from it: 1 gives a man
    // of 21 and 2 a woman of 22.
    QVERIFY(shotOfRow<VSexAndAgeWidget>("VSexAndAgeWidget", { 1, 2 },
                                        [](VSexAndAgeWidget* b, int sex) { b->setSexAndAge(sex, 20 + sex); }));
}

CV_TEST_MAIN(TstBadges)
#include "tst_badges.moc"
