/*
 * Builds gift cells from rows, labels, configuration and pictures loaded once in initTestCase,
 * then reads the cells' child widgets by object name to check text, geometry and visibility. Shop
 * gifts go in through setGift, package goods through setBagGoods and the free gift through
 * setFreeGift; later changes arrive through setters or signals of the gift manager. An absent
 * child often counts as a result, because the cells create tags, badges, icons and popups on
 * demand. The manager, the configuration and the live double are shared by the whole run, so a
 * test that alters the configuration or the week-star list loads the usual values again at its
 * end.
 */
#include "CountDownLabel.h"
#include "CvLiveDouble.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "GiftCellTables.h"
#include "VBagGoodsInfo.h"
#include "VCooldownGift.h"
#include "vGiftItem.h"
#include "vGiftManager.h"
#include "VLiveSession.h"
#include "vPKGuardGiftTips.h"

#include <QApplication>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

namespace {
// Picture expected in label_image while a type 36 goods still has time left. It is an embedded
// resource, so it loads only after initTestCase has called cv::resourcesAnchor().
const QString kHelperImage = QStringLiteral(":/2022Annual/2022Annual/luckyBagHelperOff.png");

// Sets just the five fields that most tests vary. The scope text, giftCanUse and isTimedGift keep
// the struct's defaults until a test fills them in. The meaning of remain depends on the goods:
// seconds left for ordinary goods, a point in server time for a timed gift.
VBagGoodsInfo goods(const QString& id, int type, qint64 remain = 0, int num = 1, int status = 0)
{
    VBagGoodsInfo info;
    info.goodsId = id;
    info.goodsType = type;
    info.remainTime = remain;
    info.num = num;
    info.status = status;
    return info;
}

// Searches the children recursively and returns null when there is no label of that name. Tests
// rely on that null to see that a tag, tips icon or lock was not created; where a label is
// expected they dereference the result directly.
QLabel* label(const QWidget& cell, const char* name)
{
    return cell.findChild<QLabel*>(QLatin1String(name));
}

// Compares pixels, not paths. The null check comes first because two null images are equal: a cell
// without a picture would otherwise match a path that fails to load.
bool samePicture(const QPixmap& shown, const QString& path)
{
    return !shown.isNull() && shown.toImage() == QPixmap(path).toImage();
}

// Counts the popups of the whole process, hidden ones included, since topLevelWidgets() lists
// windows whether shown or not. A popup left behind by an earlier test would therefore be counted
// too.
int tipsWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<vPKGuardGiftTips*>(widget) ? 1 : 0;
    return count;
}
} // namespace

// There is no init() or cleanup() between the tests, so they all see the state initTestCase sets
// up plus whatever earlier tests changed in the singletons.
class TstGiftCell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void prices_data();
    void prices();
    void packagePrice();
    void unknownAndEmpty();
    void tags_data();
    void tags();
    void goodsTypes_data();
    void goodsTypes();
    void checkToggles_data();
    void checkToggles();
    void heatCardToast_data();
    void heatCardToast();
    void lock_data();
    void lock();
    void unlockAfterLock();
    void packageUpdate();
    void timedGift_data();
    void timedGift();
    void tipsOnFirstPress();
    void freeAndIntervalGifts();
    void screenshots();

private:
    // Passed to the table loaders in several tests, not just in initTestCase, so it is a member
    // and is removed from disk when the test object goes.
    QTemporaryDir m_folder;
    // The live manager's requests (the cells' toasts), answered empty.
    CvLiveDouble m_live;
};

// Rows are collected first and loaded in one go. A QVERIFY that fails here makes QtTest skip the
// test functions, so none of them runs on half-loaded tables.
void TstGiftCell::initTestCase()
{
    // Keeps the embedded pictures (":/...") loaded.
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_folder.isValid());
    // The label windows and the timed gift's end are both taken from the session's server time, so
    // the tests don't depend on the machine's clock agreeing with it.
    const qint64 now = VLiveSession::getInstance()->getServerTime();
    QJsonArray gifts;
    GiftCellTables::appendPriceRows(gifts);
    gifts.append(GiftCellTables::giftRow("WS", { { "price", 10 } }));
    // WT and TR carry a label on purpose although their tags never show it. With the lists set
    // below, WT matches week star, trump and label, and TR matches trump and label, which makes
    // the order of precedence testable.
    gifts.append(GiftCellTables::giftRow("WT", { { "labelId", 1 } }));
    gifts.append(GiftCellTables::giftRow("TR", { { "labelId", 1 } }));
    gifts.append(GiftCellTables::giftRow("TRT", {}));
    gifts.append(GiftCellTables::giftRow("LB", { { "labelId", 1 } }));
    // Same label, different kinds: kind 1 still shows the label and kind 2 suppresses it. The kind
    // 3 row uses label 2 instead, whose start colour is empty.
    gifts.append(GiftCellTables::giftRow("LBK1", { { "labelId", 1 }, { "kind", 1 } }));
    gifts.append(GiftCellTables::giftRow("LBK2", { { "labelId", 1 }, { "kind", 2 } }));
    gifts.append(GiftCellTables::giftRow("LBK3", { { "labelId", 2 }, { "kind", 3 } }));
    GiftCellTables::appendLabelWindowRows(gifts, now);
    // Label 3 is the malformed one appended further down. Id 99 has no label row, which gives the
    // case of a gift pointing at a label that isn't in the map.
    gifts.append(GiftCellTables::giftRow("LBBAD", { { "labelId", 3 } }));
    gifts.append(GiftCellTables::giftRow("LBNONE", { { "labelId", 99 } }));
    // Goods ids are "B" plus the goods type. checkToggles depends on this when it builds the id
    // from the type, for example 34 gives B34.
    for (const char* id : { "B13", "B15", "B33", "B34", "B35", "B36", "B1" })
        gifts.append(GiftCellTables::giftRow(id, { { "kind", 4 } }));
    gifts.append(GiftCellTables::giftRow("B20", { { "kind", 4 }, { "price", 20 } }));
    gifts.append(GiftCellTables::giftRow("A191G11", { { "kind", 4 } }));
    gifts.append(GiftCellTables::giftRow("CUPID", { { "price", 52 } }));
    gifts.append(GiftCellTables::giftRow("FG", { { "name", "小心心" } }));
    // The sendInterval is what gives this cell a cooldown: freeAndIntervalGifts expects its total
    // to be these 60 seconds.
    gifts.append(GiftCellTables::giftRow("IV", { { "price", 100 }, { "sendInterval", 60 } }));
    QVERIFY(GiftCellTables::loadGifts(m_folder, gifts));
    QJsonArray labels = GiftCellTables::labelRows();
    // Neither colour has the #RRGGBB form: the first smuggles a further style rule behind a colour
    // name, the second has five digits. The tags test expects default colours in place of both.
    labels.append(QJsonObject {
        { "id", 3 }, { "text", "坏色" }, { "startColor", "red;image:url(x)" }, { "endColor", "#12345" } });
    QVERIFY(GiftCellTables::loadLabels(m_folder, labels));
    // Key 190 is the free gift's cooldown total, 191 its gift id and 482 the text the heat card
    // takes its hours from. A load replaces the previous configuration completely, so tests that
    // change one key have to pass the others again.
    QVERIFY(GiftCellTables::loadConfig(m_folder, { { "190", "300" }, { "191", "FG" }, { "482", "热度卡:24,持续" } }));
    // The flag selects the titled wording: WS with false reads 周星, WT with true reads 周星冠名. The
    // trump list works the same way, with TR and TRT.
    vGiftManager::getInstance()->setWeekStarGifts({ { "WS", false }, { "WT", true } });
    vGiftManager::getInstance()->setTrumpGifts({ { "WT", false }, { "TR", false }, { "TRT", true } });
    // Gifts that a test compares by picture or that appear in the screenshot need a real image
    // file. B36, for one, must have its own picture so that goodsTypes can tell it from the helper
    // picture.
    const std::vector<std::pair<const char*, QColor>> pictures {
        { "P999", QColor("#FF7AA2") }, { "WS", QColor("#FFC24B") }, { "B15", QColor("#6FD3FF") },
        { "B36", QColor("#B48CFF") },  { "FG", QColor("#FF5A7A") }, { "IV", QColor("#7CFFB2") },
        { "CUPID", QColor("#FF8A3D") }
    };
    for (const auto& picture : pictures)
        QVERIFY(GiftCellTables::drawGiftImage(picture.first, picture.second));
}

// The row name is the price stored for the gift. Zero and negative prices both read as free, and
// from 1000 on the digits are grouped in threes.
void TstGiftCell::prices_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << "P0"
                       << "免费";
    QTest::newRow("-5") << "PN"
                        << "免费";
    QTest::newRow("999") << "P999"
                         << "999 钻石";
    QTest::newRow("1000") << "P1000"
                          << "1,000 钻石";
    QTest::newRow("1234567") << "PBIG"
                             << "1,234,567 钻石";
}

// The text must be the same by both routes, first through setGift and then through setPrice with
// the price read back from the gift list. The name check works because rows given no name are
// called 礼物 plus their id.
void TstGiftCell::prices()
{
    QFETCH(QString, giftId);
    QFETCH(QString, text);
    vGiftItem cell;
    cell.setGift(giftId, 0);
    QCOMPARE(label(cell, "label_price")->text(), text);
    QCOMPARE(label(cell, "label_name")->text(), QStringLiteral("礼物") + giftId);
    // The grid page rewrites the price later.
    cell.setPrice(VGiftListMgr::getInstance()->getGiftInfoById(giftId).price);
    QCOMPARE(label(cell, "label_price")->text(), text);
}

// A package cell leaves the price empty for B1, whose row sets no price, whereas a shop cell
// writes 免费 for a price of 0. B20 shows that a priced goods still gets its text.
void TstGiftCell::packagePrice()
{
    vGiftItem free;
    free.setBagGoods(goods("B1", 1));
    QCOMPARE(label(free, "label_price")->text(), QString());
    vGiftItem priced;
    priced.setBagGoods(goods("B20", 1));
    QCOMPARE(label(priced, "label_price")->text(), QStringLiteral("20 钻石"));
}

// An unknown id and an empty id behave differently. The unknown one is taken and gives a blank
// name, the free text and no picture; the empty one is ignored, so even the price label stays
// blank.
void TstGiftCell::unknownAndEmpty()
{
    vGiftItem unknown;
    unknown.setGift("NOSUCH", 0);
    QCOMPARE(label(unknown, "label_name")->text(), QString());
    QCOMPARE(label(unknown, "label_price")->text(), QStringLiteral("免费"));
    QVERIFY(label(unknown, "label_image")->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!label(unknown, "label_tag"));

    vGiftItem empty;
    empty.setGift(QString(), 0);
    // Type 15 is chosen because such goods normally get a pushButton_more. Finding no button
    // proves that an empty goods id stops setBagGoods before it builds anything for the type.
    empty.setBagGoods(goods(QString(), 15));
    QCOMPARE(empty.giftId(), QString());
    QCOMPARE(label(empty, "label_price")->text(), QString());
    QVERIFY(!empty.findChild<QPushButton*>());
}

// An empty text means that no tag label may exist at all. The two colours are the gradient's
// stops, and the rows together fix the order week star, then trump, then label.
void TstGiftCell::tags_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("week star") << "WS"
                               << "周星"
                               << "#5998FF"
                               << "#7366FF";
    QTest::newRow("week star titled, also trump") << "WT"
                                                  << "周星冠名"
                                                  << "#5998FF"
                                                  << "#7366FF";
    QTest::newRow("trump over label") << "TR"
                                      << "王牌"
                                      << "#43B1FF"
                                      << "#953EFF";
    QTest::newRow("trump titled") << "TRT"
                                  << "王牌冠名"
                                  << "#43B1FF"
                                  << "#953EFF";
    QTest::newRow("label, no window") << "LB"
                                      << "热门"
                                      << "#FF6A00"
                                      << "#FF2D55";
    QTest::newRow("label, kind 1") << "LBK1"
                                   << "热门"
                                   << "#FF6A00"
                                   << "#FF2D55";
    QTest::newRow("label, kind 2") << "LBK2"
                                   << ""
                                   << ""
                                   << "";
    // Each stop falls back separately: the empty start becomes #5998FF while the label's own end
    // colour #0072FF is kept.
    QTest::newRow("label, kind 3, empty start colour") << "LBK3"
                                                       << "新品"
                                                       << "#5998FF"
                                                       << "#0072FF";
    QTest::newRow("label inside its window") << "LBIN"
                                             << "热门"
                                             << "#FF6A00"
                                             << "#FF2D55";
    QTest::newRow("label window past") << "LBOUT"
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("label window ahead") << "LBSOON"
                                        << ""
                                        << ""
                                        << "";
    // Both colours are malformed here, so both stops take the defaults, yet the label's text is
    // still shown.
    QTest::newRow("label colours not #RRGGBB") << "LBBAD"
                                               << "坏色"
                                               << "#5998FF"
                                               << "#7366FF";
    QTest::newRow("label missing from the map") << "LBNONE"
                                                << ""
                                                << ""
                                                << "";
    QTest::newRow("no label") << "P999"
                              << ""
                              << ""
                              << "";
}

void TstGiftCell::tags()
{
    QFETCH(QString, giftId);
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(QString, end);
    vGiftItem cell;
    cell.setGift(giftId, 0);
    QLabel* tag = label(cell, "label_tag");
    if (text.isEmpty()) {
        QVERIFY(!tag);
        return;
    }
    QVERIFY(tag);
    QCOMPARE(tag->text(), text);
    QCOMPARE(tag->height(), 14);
    // QRect::right() is x + width - 1, hence the + 1 to get the outer edge. The tag's width
    // follows its text, so its right edge is what has to stay 4 pixels inside the cell.
    QCOMPARE(tag->geometry().right() + 1, cell.width() - 4);
    QCOMPARE(tag->y(), 4);
    // Looks for the two stops side by side, for example "stop:0 #43B1FF, stop:1 #953EFF" for a
    // trump gift. The style sheet is passed as the message, so a failure prints what was really
    // set.
    QVERIFY2(tag->styleSheet().contains(QStringLiteral("stop:0 %1, stop:1 %2").arg(start, end)),
             qPrintable(tag->styleSheet()));
    // Catches label data that reaches the style sheet unchecked: LBBAD's start colour contains
    // url(, which would show up here if it were pasted in.
    QVERIFY(!tag->styleSheet().contains(QStringLiteral("url(")));
}

// range: the scope text shown ("" hidden); helper: the helper picture; countDown: its text ("" none).
void TstGiftCell::goodsTypes_data()
{
    QTest::addColumn<QString>("goodsId");
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("remain");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("helper");
    QTest::addColumn<QString>("countDown");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("tipsIcon");
    QTest::addColumn<bool>("more");
    // Status 1 gives the active mark for type 13; the type 34 row below also has status 1 and
    // expects none. A count of 0 hides the number label.
    QTest::newRow("13 active, count 0") << "B13" << 13 << qint64(0) << 0 << 1 << "" << false << "" << true << false
                                        << false;
    QTest::newRow("13 not active") << "B13" << 13 << qint64(0) << 2 << 0 << "" << false << "" << false << false
                                   << false;
    // 2 * 86400 + 3 * 3600 is 183600 seconds, shown as 2天3时. The text uses at most two units, so
    // 90 seconds in the type 34 row become 1分 and the remaining 30 are dropped.
    QTest::newRow("15 tips goods, two days")
        << "B15" << 15 << qint64(2 * 86400 + 3 * 3600) << 1 << 0 << "" << false << "2天3时" << false << true << true;
    QTest::newRow("33 heat card") << "B33" << 33 << qint64(0) << 1 << 0 << "" << false << "" << false << false << true;
    QTest::newRow("34") << "B34" << 34 << qint64(90) << 1 << 1 << "" << false << "1分" << false << false << true;
    QTest::newRow("35") << "B35" << 35 << qint64(0) << 1 << 0 << "" << false << "" << false << false << true;
    // Remaining time decides the look of type 36. With 3600 seconds left it shows the scope and
    // the helper picture, but no countdown badge; with 0 it goes back to its own picture and hides
    // the scope.
    QTest::newRow("36 helper, running") << "B36" << 36 << qint64(3600) << 1 << 0 << "5~10" << true << "" << false
                                        << true << true;
    QTest::newRow("36 helper, used up") << "B36" << 36 << qint64(0) << 1 << 0 << "" << false << "" << false << true
                                        << true;
}

void TstGiftCell::goodsTypes()
{
    QFETCH(QString, goodsId);
    QFETCH(int, type);
    QFETCH(qint64, remain);
    QFETCH(int, num);
    QFETCH(int, status);
    QFETCH(QString, range);
    QFETCH(bool, helper);
    QFETCH(QString, countDown);
    QFETCH(bool, active);
    QFETCH(bool, tipsIcon);
    QFETCH(bool, more);
    VBagGoodsInfo info = goods(goodsId, type, remain, num, status);
    // Set for every row, so the rows that expect no range prove that the cell hides the scope, not
    // that there was none to show.
    info.luckyBagScope = QStringLiteral("5~10");
    vGiftItem cell;
    cell.setBagGoods(info);
    // isVisible() is false for children of a window that hasn't been shown, so the visibility
    // checks below mean something only from here on.
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));

    QCOMPARE(label(cell, "label_range")->isVisible(), !range.isEmpty());
    if (!range.isEmpty())
        QCOMPARE(label(cell, "label_range")->text(), range);
    const QPixmap image = label(cell, "label_image")->pixmap(Qt::ReturnByValue);
    QCOMPARE(samePicture(image, kHelperImage), helper);
    // Not being the helper picture isn't enough for a used-up B36, as an empty label would pass
    // too. This asks for the gift's own picture.
    if (goodsId == "B36" && !helper)
        QVERIFY(samePicture(image, VGiftListMgr::getInstance()->getGiftImagePathById(goodsId)));
    QCOMPARE(label(cell, "label_num")->isVisible(), num >= 1);
    if (num >= 1)
        QCOMPARE(label(cell, "label_num")->text(), QStringLiteral("x%1").arg(num));

    // Existence is compared, not visibility: without a countdown text there must be no badge
    // object in the cell.
    auto* badge = cell.findChild<CountDownLabel*>();
    QCOMPARE(bool(badge), !countDown.isEmpty());
    if (badge) {
        QCOMPARE(label(*badge, "label_CountDownLabel")->text(), countDown);
        QCOMPARE(badge->height(), 12);
        QCOMPARE(badge->y(), 42);
        // One pixel of tolerance covers integer rounding. In an 86 wide cell, a badge 30 wide at x
        // 28 covers 28 to 57, so its centre is 42 while half the cell is 43.
        QVERIFY(qAbs(badge->geometry().center().x() - cell.width() / 2) <= 1);
    }
    QLabel* activeLabel = label(cell, "label_active");
    QCOMPARE(bool(activeLabel), active);
    if (activeLabel) {
        QCOMPARE(activeLabel->text(), QStringLiteral("生效中"));
        QCOMPARE(activeLabel->pos(), QPoint(4, 4));
    }
    QLabel* tips = label(cell, "label_tips");
    QCOMPARE(bool(tips), tipsIcon);
    if (tips) {
        // 86 - 26 - 4 is 56: the icon covers pixels 56 to 81 and leaves 4 free at the right edge.
        QCOMPARE(tips->geometry(), QRect(86 - 26 - 4, 4, 26, 14));
        QVERIFY(!tips->pixmap(Qt::ReturnByValue).isNull());
    }
    auto* moreButton = cell.findChild<QPushButton*>("pushButton_more");
    QCOMPARE(bool(moreButton), more);
    // The button is created with the cell but stays hidden until the cell is checked, which
    // checkToggles covers.
    if (moreButton) {
        QVERIFY(!moreButton->isVisible());
        QCOMPARE(moreButton->geometry(), QRect(65, 4, 16, 16));
        // It keeps the cell's cursor.
        QVERIFY(!moreButton->testAttribute(Qt::WA_SetCursor));
    }
    QVERIFY(!cell.findChild<QLabel*>("label_lock"));
}

// Type 33 opens no popup because its button sends a toast through the live manager instead;
// heatCardToast checks that half.
void TstGiftCell::checkToggles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("opensTips");
    QTest::newRow("15") << 15 << true;
    QTest::newRow("33") << 33 << false;
    QTest::newRow("34") << 34 << true;
    QTest::newRow("35") << 35 << true;
    QTest::newRow("36") << 36 << true;
}

void TstGiftCell::checkToggles()
{
    QFETCH(int, type);
    QFETCH(bool, opensTips);
    // A week-star goods id, so that the cell has a tag to hide.
    vGiftManager::getInstance()->setWeekStarGifts({ { QStringLiteral("B%1").arg(type), false } });
    vGiftItem cell;
    cell.setBagGoods(goods(QStringLiteral("B%1").arg(type), type));
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    auto* more = cell.findChild<QPushButton*>("pushButton_more");
    QLabel* tips = label(cell, "label_tips");
    QLabel* tag = label(cell, "label_tag");
    QVERIFY(more && tag);
    // Alone, not in its grid's group: let it be unchecked again.
    cell.setAutoExclusive(false);
    cell.setChecked(true);
    QVERIFY(more->isVisible());
    // Types 33, 34 and 35 have no tips icon, so the checks on it are guarded. Where there is one,
    // it gives way to the more button while the cell is checked.
    if (tips)
        QVERIFY(!tips->isVisible());
    // Only the heat card and the 34/35 cards hide the tag while checked.
    const bool hidesTag = type == 33 || type == 34 || type == 35;
    QCOMPARE(tag->isVisible(), !hidesTag);
    // Checking the cell must not create the popup; only the click on the more button may.
    QVERIFY(!cell.tipsPopup());
    QTest::mouseClick(more, Qt::LeftButton);
    QCOMPARE(bool(cell.tipsPopup()), opensTips);
    cell.setChecked(false);
    QVERIFY(!more->isVisible());
    QVERIFY(tag->isVisible());
    if (tips)
        QVERIFY(tips->isVisible());
    // Brings back the list from initTestCase, because the manager is shared and screenshots needs
    // WS to be a week-star gift again.
    vGiftManager::getInstance()->setWeekStarGifts({ { "WS", false }, { "WT", true } });
}

// The hours are whatever stands between the first colon and the first comma. In "a:1:2,3,4" that
// is "1:2"; cutting at the last colon would give "2".
void TstGiftCell::heatCardToast_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("hours");
    QTest::newRow("24 between colon and comma") << "热度卡:24,持续"
                                                << "24";
    QTest::newRow("first colon, first comma") << "a:1:2,3,4"
                                              << "1:2";
}

void TstGiftCell::heatCardToast()
{
    QFETCH(QString, value);
    QFETCH(QString, hours);
    QVERIFY(GiftCellTables::loadConfig(m_folder, { { "190", "300" }, { "191", "FG" }, { "482", value } }));
    // Drops calls recorded by earlier tests or rows. The comparison below covers the whole list,
    // so it also proves that one click sends exactly one toast.
    m_live.calls.clear();
    QWidget grid;
    grid.resize(300, 200);
    auto* cell = new vGiftItem(&grid);
    cell->move(40, 30);
    cell->setBagGoods(goods("B33", 33));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    cell->setChecked(true);
    QTest::mouseClick(cell->findChild<QPushButton*>("pushButton_more"), Qt::LeftButton);
    const QPoint place = cell->mapToGlobal(cell->pos());
    QCOMPARE(
        m_live.calls,
        QStringList { QStringLiteral("showGiftToast 使用热度卡后将增加房间热度，并获得直播间推荐加成%1小时, %2, %3")
                          .arg(hours)
                          .arg(place.x())
                          .arg(place.y()) });
    QVERIFY(GiftCellTables::loadConfig(m_folder, { { "190", "300" }, { "191", "FG" }, { "482", "热度卡:24,持续" } }));
}

// Just -1 locks a cell. The row with 0 guards against reading giftCanUse as a boolean.
void TstGiftCell::lock_data()
{
    QTest::addColumn<int>("canUse");
    QTest::addColumn<bool>("locked");
    QTest::newRow("cannot be used") << -1 << true;
    QTest::newRow("usable") << 1 << false;
    QTest::newRow("other value") << 0 << false;
}

void TstGiftCell::lock()
{
    QFETCH(int, canUse);
    QFETCH(bool, locked);
    VBagGoodsInfo info = goods("B1", 1);
    info.giftCanUse = canUse;
    vGiftItem cell;
    cell.setBagGoods(info);
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    QLabel* lockIcon = label(cell, "label_lock");
    QCOMPARE(bool(lockIcon), locked);
    // The dimming effect must come and go together with the icon: a usable cell has no graphics
    // effect at all.
    QCOMPARE(bool(cell.graphicsEffect()), locked);
    if (!locked)
        return;
    QVERIFY(lockIcon->isVisible());
    QCOMPARE(lockIcon->geometry(), QRect(3, 4, 14, 14));
    QVERIFY(!lockIcon->pixmap(Qt::ReturnByValue).isNull());
    auto* dimming = qobject_cast<QGraphicsOpacityEffect*>(cell.graphicsEffect());
    QVERIFY(dimming && dimming->isEnabled());
    QCOMPARE(dimming->opacity(), 0.5);
}

// Unlocking a cell that was never locked creates nothing. Unlocking after a lock hides the icon
// and disables the effect but keeps both objects, so graphicsEffect() is still non-null below.
void TstGiftCell::unlockAfterLock()
{
    vGiftItem cell;
    cell.setGift("P999", 0);
    cell.setLocked(false);
    QVERIFY(!label(cell, "label_lock"));
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    // Locked only after the cell is on screen, because Qt doesn't show a child added to a visible
    // parent by itself; the cell has to show the icon explicitly.
    cell.setLocked(true);
    QLabel* lockIcon = label(cell, "label_lock");
    QVERIFY(lockIcon && lockIcon->isVisible());
    cell.setLocked(false);
    QVERIFY(!lockIcon->isVisible());
    QVERIFY(!cell.graphicsEffect()->isEnabled());
    QCOMPARE(cell.findChildren<QLabel*>("label_lock").size(), 1);
}

// The manager's signal reaches every cell, and each has to pick out its own goods by id. An update
// rewrites the number's text and leaves its visibility as setBagGoods decided it.
void TstGiftCell::packageUpdate()
{
    vGiftItem empty;
    empty.setBagGoods(goods("B1", 1, 0, 0));
    vGiftItem counted;
    counted.setBagGoods(goods("B20", 1, 0, 5));
    vGiftItem other;
    other.setBagGoods(goods("B15", 15, 0, 2));
    empty.show();
    counted.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&counted));
    vGiftManager* gifts = vGiftManager::getInstance();
    emit gifts->sigPackageItemUpdate(goods("B1", 1, 0, 3));
    QCOMPARE(label(empty, "label_num")->text(), QStringLiteral("x3"));
    // Built with a count of 0, so the label was hidden; the update to 3 changes the text without
    // showing it.
    QVERIFY(!label(empty, "label_num")->isVisible());
    emit gifts->sigPackageItemUpdate(goods("B20", 1, 0, 3));
    QCOMPARE(label(counted, "label_num")->text(), QStringLiteral("x3"));
    emit gifts->sigPackageItemUpdate(goods("B20", 1, 0, 0));
    QCOMPARE(label(counted, "label_num")->text(), QStringLiteral("x0"));
    // The reverse case: a count that falls to 0 reads x0 and stays visible.
    QVERIFY(label(counted, "label_num")->isVisible());
    QCOMPARE(label(other, "label_num")->text(), QStringLiteral("x2"));
    // An empty id must match no cell, so the 9 may not appear anywhere.
    emit gifts->sigPackageItemUpdate(goods(QString(), 1, 0, 9));
    QCOMPARE(label(other, "label_num")->text(), QStringLiteral("x2"));
}

// A timed gift of the package carries the end of its validity, not the seconds left.
void TstGiftCell::timedGift_data()
{
    QTest::addColumn<qint64>("secondsLeft");
    QTest::addColumn<QString>("countDown");
    // 7830 seconds read as 2时5分. The odd 30 seconds are a margin: time passing between building
    // the cell and reading the badge doesn't tip the minutes over.
    QTest::newRow("two hours five minutes") << qint64(2 * 3600 + 5 * 60 + 30) << "2时5分";
    QTest::newRow("three days") << qint64(3 * 86400 + 600) << "3天0时";
    // An end one minute in the past gives no badge, not a negative countdown.
    QTest::newRow("ended") << qint64(-60) << "";
}

void TstGiftCell::timedGift()
{
    QFETCH(qint64, secondsLeft);
    QFETCH(QString, countDown);
    VBagGoodsInfo info = goods("CUPID", 1001, VLiveSession::getInstance()->getServerTime() + secondsLeft, 2, 1);
    // With this flag the cell has to subtract the current server time from remainTime. Without it
    // the end time would be taken as seconds left and show an enormous countdown.
    info.isTimedGift = true;
    vGiftItem cell;
    cell.setBagGoods(info);
    auto* badge = cell.findChild<CountDownLabel*>();
    QCOMPARE(bool(badge), !countDown.isEmpty());
    if (badge)
        QCOMPARE(label(*badge, "label_CountDownLabel")->text(), countDown);
}

void TstGiftCell::tipsOnFirstPress()
{
    // Also fails if cells of earlier tests, such as those checkToggles opened tips on, left their
    // popups behind.
    QCOMPARE(tipsWindows(), 0);
    QWidget grid;
    grid.resize(900, 120);
    std::vector<vGiftItem*> cells;
    for (int i = 0; i < 8; ++i) {
        auto* cell = new vGiftItem(&grid);
        cell->move(200 + i * 86, 10);
        cell->setGift("P999", 0);
        cell->enablePressTips();
        // The second call is deliberate: enabling twice must still give one popup per cell.
        cell->enablePressTips();
        cells.push_back(cell);
    }
    auto* goodsCell = new vGiftItem(&grid);
    // This cell never gets enablePressTips() from the test; its goods alone must be enough for the
    // press to open a popup.
    goodsCell->setBagGoods(goods("A191G11", 1));
    goodsCell->move(10, 10);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Nine cells and not one popup until a press.
    QCOMPARE(tipsWindows(), 0);
    QVERIFY(!cells[2]->tipsPopup());

    QTest::mousePress(cells[2], Qt::LeftButton);
    QTest::mouseRelease(cells[2], Qt::LeftButton);
    vPKGuardGiftTips* popup = cells[2]->tipsPopup();
    QVERIFY(popup);
    QCOMPARE(tipsWindows(), 1);
    // Without a parent the popup is a window of its own, free to extend beyond the grid.
    QVERIFY(!popup->parentWidget());
    const QPoint origin = cells[2]->mapToGlobal(QPoint(0, 0));
    // The popup's outer right edge ends 12 pixels left of the cell and the tops line up, so its
    // position depends on its own width as well as on the cell.
    QCOMPARE(popup->geometry().right() + 1, origin.x() - 12);
    QCOMPARE(popup->y(), origin.y());

    QTest::mousePress(cells[2], Qt::LeftButton);
    QTest::mouseRelease(cells[2], Qt::LeftButton);
    // A second press must bring back the same object; the window count would otherwise grow with
    // each press.
    QCOMPARE(cells[2]->tipsPopup(), popup);
    QCOMPARE(tipsWindows(), 1);

    QTest::mousePress(goodsCell, Qt::LeftButton);
    QTest::mouseRelease(goodsCell, Qt::LeftButton);
    QVERIFY(goodsCell->tipsPopup());
    QCOMPARE(tipsWindows(), 2);
}

void TstGiftCell::freeAndIntervalGifts()
{
    vGiftItem free;
    free.setFreeGift();
    QCOMPARE(free.giftId(), QStringLiteral("FG"));
    QCOMPARE(label(free, "label_name")->text(), QStringLiteral("小心心"));
    QCOMPARE(label(free, "label_price")->text(), QStringLiteral("免费"));
    QVERIFY(free.cooldown());
    QCOMPARE(free.cooldown()->kind(), CooldownFreeGift);
    QCOMPARE(free.cooldown()->total(), 300);
    QCOMPARE(free.cooldown()->giftId(), QStringLiteral("FG"));
    QVERIFY(!free.cooldown()->isCounting());
    QVERIFY(!label(free, "label_tag"));
    // With a cooldown the picture belongs to the cooldown widget's label_gift. That is why the
    // interval cell's own label_image is expected to be empty below, although an image was drawn
    // for IV.
    QLabel* image = label(*free.cooldown(), "label_gift");
    QCOMPARE(image->geometry(), QRect(17, 5, 52, 52));
    QVERIFY(!image->pixmap(Qt::ReturnByValue).isNull());

    vGiftItem interval;
    interval.setGift("IV", 0);
    QVERIFY(interval.cooldown());
    QCOMPARE(interval.cooldown()->kind(), CooldownIntervalGift);
    QCOMPARE(interval.cooldown()->total(), 60);
    QVERIFY(label(interval, "label_image")->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(label(interval, "label_price")->text(), QStringLiteral("100 钻石"));

    // No free gift configured: the cell stays as built.
    QVERIFY(GiftCellTables::loadConfig(m_folder, { { "190", "300" } }));
    vGiftItem none;
    none.setFreeGift();
    QVERIFY(!none.cooldown());
    QCOMPARE(none.giftId(), QString());
    // The id as the configuration gives it, as the gift tab compares it.
    QVERIFY(GiftCellTables::loadConfig(m_folder, { { "190", "300" }, { "191", " FG" } }));
    vGiftItem spaced;
    spaced.setFreeGift();
    QCOMPARE(spaced.giftId(), QStringLiteral(" FG"));
    QVERIFY(GiftCellTables::loadConfig(m_folder, { { "190", "300" }, { "191", "FG" }, { "482", "热度卡:24,持续" } }));
}

void TstGiftCell::screenshots()
{
    QWidget grid;
    // The grid's own background only: a plain rule would reach every child.
    grid.setObjectName(QStringLiteral("shotBackground"));
    grid.setStyleSheet(QStringLiteral("QWidget#shotBackground { background: #24213A; }"));
    grid.resize(6 * 90 + 4, 95);
    std::vector<vGiftItem*> cells;
    // The number of cells placed so far is the column, so the position must be computed before
    // push_back. The third cell, for example, lands at 4 + 2 * 90 = 184.
    auto place = [&](vGiftItem* cell) {
        cell->move(4 + int(cells.size()) * 90, 2);
        cells.push_back(cell);
    };
    auto* weekStar = new vGiftItem(&grid);
    weekStar->setGift("WS", 0);
    weekStar->setChecked(true);
    place(weekStar);
    auto* priced = new vGiftItem(&grid);
    priced->setGift("P999", 0);
    place(priced);
    auto* interval = new vGiftItem(&grid);
    interval->setGift("IV", 0);
    place(interval);
    auto* helperCell = new vGiftItem(&grid);
    VBagGoodsInfo helper = goods("B36", 36, 3600, 2);
    helper.luckyBagScope = QStringLiteral("3~8");
    helperCell->setBagGoods(helper);
    place(helperCell);
    auto* tipsCell = new vGiftItem(&grid);
    tipsCell->setBagGoods(goods("B15", 15, 2 * 86400 + 3600, 4, 1));
    place(tipsCell);
    auto* locked = new vGiftItem(&grid);
    VBagGoodsInfo lockedGoods = goods("B20", 1, 0, 1);
    lockedGoods.giftCanUse = -1;
    locked->setBagGoods(lockedGoods);
    place(locked);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Starts the cooldown by the manager's signal, so that the picture shows the interval cell
    // while it is counting. The wait ends as soon as the count is running.
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownIntervalGift, "IV", false);
    QTRY_VERIFY_WITH_TIMEOUT(interval->cooldown()->isCounting(), 30000);
    const QImage shot = grid.grab().toImage();
    QVERIFY(!shot.isNull());
    // The checked week-star cell draws its border.
    QCOMPARE(shot.pixelColor(4 + 43, 2).name(), QStringLiteral("#01eec3"));
    const QString folder = qEnvironmentVariable("CV_BINARY_DIR") + "/screens";
    QDir().mkpath(folder);
    QVERIFY(shot.save(folder + "/giftcell-row.png"));
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownIntervalGift, QString());
}

// The class with Q_OBJECT is defined in a source file, so moc's output has to be included after
// it.
CV_TEST_MAIN(TstGiftCell)
#include "tst_giftcell.moc"
