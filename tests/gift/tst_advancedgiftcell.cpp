/*
 * Checks how one advanced gift cell turns an authority record and the gift and label tables into
 * texts, badges, a lock and a cool-down overlay. initTestCase loads the tables and draws a few
 * gift pictures once; the tests then build a cell, hand it a record with setData and read its
 * child widgets by object name. The tables and the gift manager are shared by all tests here, so
 * the gift ids and the pictures left out in initTestCase matter to tests further down. Two tests
 * go beyond a single cell: one fills a tab of the panel, the other saves a picture of a row of
 * cells.
 */
#include "AuthorityGiftInfo.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "GiftCellTables.h"
#include "vAdvancedGiftItem.h"
#include "vAdvancedGiftScroll.h"
#include "VCooldownGift.h"
#include "vGiftCellProperties.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "VLiveSession.h"

#include <QFile>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <vector>

namespace {
// The level type decides how the limit is read: a nobility for 2, a guard kind for 3, a paid level
// for 4 and a number of days for 5. The tests use 0 and 1 for cells that fall back to the table
// label.
AuthorityGiftInfo advancedRecord(const QString& giftId, int levelType, int levelLimit, bool locked = false,
                                 const QString& tagName = QString())
{
    AuthorityGiftInfo record;
    record.giftId = giftId;
    record.levelType = levelType;
    record.levelLimit = levelLimit;
    record.isLock = locked;
    record.tagName = tagName;
    return record;
}

// Searches the whole tree below the cell and gives null unless both type and object name match, so
// renaming a child of the cell means renaming it in these tests too.
template <typename T> T* part(const QWidget& cell, const char* name)
{
    return cell.findChild<T*>(QLatin1String(name));
}

QLabel* label(const QWidget& cell, const char* name)
{
    return part<QLabel>(cell, name);
}
} // namespace

// Qt Test runs the private slots in the order declared, initTestCase first, and calls a test once
// for each row of the slot with the same name plus _data.
class TstAdvancedGiftCell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void constructed();
    void prices_data();
    void prices();
    void tableTags_data();
    void tableTags();
    void nobleTags_data();
    void nobleTags();
    void guardTags_data();
    void guardTags();
    void paidLevel_data();
    void paidLevel();
    void vip_data();
    void vip();
    void lock_data();
    void lock();
    void intervalGift();
    void missingImage();
    void tabProperties();
    void screenshot();

private:
    // Holds the table files; a member, so that the folder exists until the last test has run.
    QTemporaryDir m_folder;
};

void TstAdvancedGiftCell::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_folder.isValid());
    // Read once, so the three label windows are laid around the same moment.
    const qint64 now = VLiveSession::getInstance()->getServerTime();
    QJsonArray gifts;
    GiftCellTables::appendPriceRows(gifts);
    gifts.append(GiftCellTables::giftRow("LB", { { "labelId", 1 }, { "price", 520 } }));
    // The same label as LB but kind 2, which must suppress it. It also gets no picture below, and
    // missingImage depends on that.
    gifts.append(GiftCellTables::giftRow("LBK2", { { "labelId", 1 }, { "kind", 2 } }));
    GiftCellTables::appendLabelWindowRows(gifts, now);
    gifts.append(GiftCellTables::giftRow("LBNEW", { { "labelId", 2 } }));
    gifts.append(GiftCellTables::giftRow("WSL", { { "labelId", 1 } }));
    gifts.append(GiftCellTables::giftRow("WS", {}));
    gifts.append(GiftCellTables::giftRow("IV", { { "price", 100 }, { "sendInterval", 60 } }));
    gifts.append(GiftCellTables::giftRow("MG", { { "maxGroup", -1 }, { "price", 1314 } }));
    // The tables are loaded before any picture is drawn, because drawGiftImage asks the gift list
    // manager for the path to save to.
    QVERIFY(GiftCellTables::loadGifts(m_folder, gifts));
    QVERIFY(GiftCellTables::loadLabels(m_folder, GiftCellTables::labelRows()));
    // The advanced cell reads table labels only, never the week-star or trump maps.
    vGiftManager::getInstance()->setWeekStarGifts({ { "WS", false }, { "WSL", true } });
    // WS is in both maps but has no table label, so a tag on it could only come from the maps; WSL
    // is in the week-star map and must still show its table label.
    vGiftManager::getInstance()->setTrumpGifts({ { "WS", false } });
    // Gifts whose picture tests look at or the screenshot shows. LBK2 must stay out of this list.
    const std::vector<std::pair<const char*, QColor>> pictures {
        { "P999", QColor("#FF7AA2") }, { "LB", QColor("#FFC24B") }, { "IV", QColor("#7CFFB2") },
        { "MG", QColor("#6FD3FF") },   { "P0", QColor("#B48CFF") }, { "P1000", QColor("#FF8A3D") }
    };
    for (const auto& picture : pictures)
        QVERIFY(GiftCellTables::drawGiftImage(picture.first, picture.second));
}

void TstAdvancedGiftCell::constructed()
{
    vAdvancedGiftItem cell;
    QCOMPARE(cell.objectName(), QStringLiteral("vAdvancedGiftItem"));
    QCOMPARE(cell.size(), QSize(86, 91));
    QVERIFY(cell.isCheckable());
    // A cell that has not been given a record holds a default one, recognisable by the limit of
    // -1.
    const AuthorityGiftInfo defaults = cell.data();
    QCOMPARE(defaults.giftId, QString());
    QCOMPARE(defaults.levelType, 0);
    QCOMPARE(defaults.levelLimit, -1);
    QVERIFY(!defaults.isLock);
    // isHidden() rather than isVisible(): the cell has not been shown yet, so every child would
    // count as not visible, whatever its own state.
    QVERIFY(part<QFrame>(cell, "frame_tag")->isHidden());
    QVERIFY(label(cell, "label_lock")->isHidden());
    QVERIFY(label(cell, "label_advImage")->isHidden());
    // Bottom to top: the main frame, the lock, the tag frame, the level picture.
    const QObjectList order = cell.children();
    // A widget's child list is also its stacking order, so a larger index means drawn further up.
    // Raising or lowering a child in the cell changes these results.
    auto at = [&](const char* name) { return order.indexOf(cell.findChild<QWidget*>(QLatin1String(name))); };
    QVERIFY(at("frame_main") < at("label_lock"));
    QVERIFY(at("label_lock") < at("frame_tag"));
    QVERIFY(at("frame_tag") < at("label_advImage"));
    // The name, price and picture lie inside the main frame.
    QCOMPARE(label(cell, "label_name")->parentWidget()->objectName(), QStringLiteral("frame_main"));
    QCOMPARE(label(cell, "label_price")->geometry(), QRect(0, 73, 86, 10));
    // The picture is centred across the cell: 20 + 46 + 20 = 86.
    QCOMPARE(label(cell, "label_image")->geometry(), QRect(20, 8, 46, 46));

    // An empty gift id keeps the cell as constructed but stores the record.
    cell.setData(advancedRecord(QString(), 4, 7, true));
    // The record asked for a lock and, with level type 4, for a paid-level badge. Both staying
    // hidden shows that setData stores the record but stops before drawing when the id is empty.
    QCOMPARE(cell.data().levelLimit, 7);
    QVERIFY(label(cell, "label_lock")->isHidden());
    QVERIFY(label(cell, "label_advImage")->isHidden());
    QCOMPARE(label(cell, "label_price")->text(), QString());
}

// Zero, negative prices and unknown gifts all read as free; grouping commas begin at four digits,
// so 999 stays plain and 1000 becomes 1,000.
void TstAdvancedGiftCell::prices_data()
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
    QTest::newRow("not in the table") << "NOSUCH"
                                      << "免费";
}

void TstAdvancedGiftCell::prices()
{
    QFETCH(QString, giftId);
    QFETCH(QString, text);
    vAdvancedGiftItem cell;
    cell.setData(advancedRecord(giftId, 1, 10));
    QCOMPARE(label(cell, "label_price")->text(), text);
    // The expected name comes from the same table lookup, which also covers the id that has no
    // row.
    const QString name = VGiftListMgr::getInstance()->getGiftInfoById(giftId).giftName;
    QCOMPARE(label(cell, "label_name")->text(), name);
    // Going to 0 and back to the table price shows that the label follows each later call and does
    // not keep the text set by setData.
    cell.setPrice(0);
    QCOMPARE(label(cell, "label_price")->text(), QStringLiteral("免费"));
    cell.setPrice(VGiftListMgr::getInstance()->getGiftInfoById(giftId).price);
    QCOMPARE(label(cell, "label_price")->text(), text);
}

// Level types other than 2 to 5 show the table label, inside its time window only.
void TstAdvancedGiftCell::tableTags_data()
{
    // An empty text stands for "no tag at all"; the colours of such a row are not looked at.
    QTest::addColumn<int>("levelType");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("wealth, label without window") << 1 << "LB"
                                                  << "热门"
                                                  << "#FF6A00"
                                                  << "#FF2D55";
    // Type 0 gives the same tag as type 1, since only types 2 to 5 have badges of their own.
    QTest::newRow("no level type") << 0 << "LB"
                                   << "热门"
                                   << "#FF6A00"
                                   << "#FF2D55";
    QTest::newRow("label inside its window") << 1 << "LBIN"
                                             << "热门"
                                             << "#FF6A00"
                                             << "#FF2D55";
    QTest::newRow("label window past") << 1 << "LBOUT"
                                       << ""
                                       << ""
                                       << "";
    QTest::newRow("label window ahead") << 1 << "LBSOON"
                                        << ""
                                        << ""
                                        << "";
    // LBK2 has label 1 without a time window, just as LB does, so its kind is the one thing that
    // removes the tag.
    QTest::newRow("gift kind 2") << 1 << "LBK2"
                                 << ""
                                 << ""
                                 << "";
    // Label 2 has an empty startColor in the table, and the cell puts in #5998FF; the end colour
    // still comes from the table.
    QTest::newRow("empty start colour") << 1 << "LBNEW"
                                        << "新品"
                                        << "#5998FF"
                                        << "#0072FF";
    QTest::newRow("week-star gift with a label") << 1 << "WSL"
                                                 << "热门"
                                                 << "#FF6A00"
                                                 << "#FF2D55";
    QTest::newRow("week-star and trump gift, no label") << 1 << "WS"
                                                        << ""
                                                        << ""
                                                        << "";
    QTest::newRow("no label") << 1 << "P999"
                              << ""
                              << ""
                              << "";
}

void TstAdvancedGiftCell::tableTags()
{
    QFETCH(int, levelType);
    QFETCH(QString, giftId);
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(QString, end);
    vAdvancedGiftItem cell;
    cell.setData(advancedRecord(giftId, levelType, 10));
    auto* frame = part<QFrame>(cell, "frame_tag");
    QLabel* tag = label(cell, "label_tag");
    // The level picture belongs to types 4 and 5 and must not appear beside a table label.
    QVERIFY(label(cell, "label_advImage")->isHidden());
    if (text.isEmpty()) {
        QVERIFY(frame->isHidden());
        // Hiding the frame is not enough: the text must be empty as well.
        QCOMPARE(tag->text(), QString());
        return;
    }
    QVERIFY(!frame->isHidden());
    QCOMPARE(tag->text(), text);
    QCOMPARE(tag->height(), 14);
    // For LB this looks for "stop:0 #FF6A00, stop:1 #FF2D55" in the style sheet; a failure prints
    // the whole sheet.
    QVERIFY2(tag->styleSheet().contains(QStringLiteral("stop:0 %1, stop:1 %2").arg(start, end)),
             qPrintable(tag->styleSheet()));
    QVERIFY(tag->styleSheet().contains(QStringLiteral("font: 8px")));
    // The layout keeps the tag 4 px from the right edge.
    cell.show();
    // Positions can be checked only once the window is up, because the layout places the tag when
    // the cell is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    // The mapped point is the tag's right edge, expected at 86 - 4 = 82. Measuring from the right
    // keeps the check independent of the text's width.
    QCOMPARE(tag->mapTo(&cell, QPoint(tag->width(), 0)).x(), cell.width() - 4);
    QCOMPARE(tag->mapTo(&cell, QPoint(0, 0)).y(), 4);
}

// Only nobilities 2 and 3 have a tag picture; an empty image marks a limit on either side of them,
// for which the frame stays hidden.
void TstAdvancedGiftCell::nobleTags_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("image");
    QTest::newRow("nobility 2") << 2 << ":/gift/gift/gift_tag_2.png";
    QTest::newRow("nobility 3") << 3 << ":/gift/gift/gift_tag_3.png";
    QTest::newRow("nobility 4") << 4 << "";
    QTest::newRow("nobility 1") << 1 << "";
}

void TstAdvancedGiftCell::nobleTags()
{
    QFETCH(int, limit);
    QFETCH(QString, image);
    vAdvancedGiftItem cell;
    // The table label does not apply to nobility gifts.
    cell.setData(advancedRecord("LB", 2, limit));
    QLabel* tag = label(cell, "label_tag");
    QCOMPARE(part<QFrame>(cell, "frame_tag")->isHidden(), image.isEmpty());
    // LB does carry label 1, so an empty text shows that the table label was not used as a
    // fallback.
    QCOMPARE(tag->text(), QString());
    const QPixmap shown = tag->pixmap(Qt::ReturnByValue);
    if (image.isEmpty()) {
        QVERIFY(shown.isNull());
        return;
    }
    const QPixmap picture(image);
    // A wrong resource path loads as a null pixmap without an error, so the reference picture is
    // checked before it is compared.
    QVERIFY(!picture.isNull());
    QCOMPARE(shown.height(), 14);
    // The reference is scaled to the same height with the same smooth mode; another mode would
    // give other pixels and fail the comparison.
    QCOMPARE(shown.toImage(), picture.scaledToHeight(14, Qt::SmoothTransformation).toImage());
}

// Guard kind 3 alone gets a tag; kinds 1 and 2 show nothing.
void TstAdvancedGiftCell::guardTags_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("text");
    QTest::newRow("annual guard") << 3 << "年守";
    QTest::newRow("guard kind 1") << 1 << "";
    QTest::newRow("guard kind 2") << 2 << "";
}

void TstAdvancedGiftCell::guardTags()
{
    QFETCH(int, limit);
    QFETCH(QString, text);
    vAdvancedGiftItem cell;
    // LB again, so that the rows without a guard tag also prove that the table's label does not
    // step in.
    cell.setData(advancedRecord("LB", 3, limit));
    QLabel* tag = label(cell, "label_tag");
    QCOMPARE(part<QFrame>(cell, "frame_tag")->isHidden(), text.isEmpty());
    QCOMPARE(tag->text(), text);
    if (text.isEmpty())
        return;
    const QString sheet = tag->styleSheet();
    // These colours belong to the guard tag; label 1 would have given #FF6A00 and #FF2D55.
    QVERIFY2(sheet.contains(QStringLiteral("stop:0 #EA2A5C, stop:1 #F65E87")), qPrintable(sheet));
    QVERIFY(sheet.contains(QStringLiteral("font: 9px")));
    QVERIFY(sheet.contains(QStringLiteral("border-radius: 7px;")));
    QVERIFY(sheet.contains(QStringLiteral("border-bottom-right-radius: 7px;")));
}

void TstAdvancedGiftCell::paidLevel_data()
{
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QRect>("geometry");
    // Both badges end at x 81, as 40 + 41 and 22 + 59 show, so the wider one for a tag name grows
    // to the left and keeps 5 px to the cell's right edge.
    const QRect level(40, 4, 41, 16);
    const QRect named(22, 4, 59, 16);
    QTest::newRow("no tag name") << ""
                                 << "氪Lv5"
                                 << ":/gift/gift/ic_kbq.png" << level;
    // A name of nothing but blanks counts as no name: the level text and its narrow badge are
    // used.
    QTest::newRow("blanks only") << "   "
                                 << "氪Lv5"
                                 << ":/gift/gift/ic_kbq.png" << level;
    QTest::newRow("tag name") << "兄弟团"
                              << "兄弟团"
                              << ":/gift/gift/ic_broGift.png" << named;
    // Blanks decide only whether there is a name; the name itself is shown untrimmed.
    QTest::newRow("blanks kept around a name") << " 团 "
                                               << " 团 "
                                               << ":/gift/gift/ic_broGift.png" << named;
    // The lone ellipsis is a marker for paidLevel, which then checks the form of the text, since
    // where the cut falls depends on the font.
    QTest::newRow("long tag name elided") << "兄弟团专属礼物超长名称"
                                          << "…"
                                          << ":/gift/gift/ic_broGift.png" << named;
}

void TstAdvancedGiftCell::paidLevel()
{
    QFETCH(QString, tagName);
    QFETCH(QString, text);
    QFETCH(QString, image);
    QFETCH(QRect, geometry);
    vAdvancedGiftItem cell;
    cell.setData(advancedRecord("LB", 4, 5, false, tagName));
    QLabel* adv = label(cell, "label_advImage");
    QVERIFY(!adv->isHidden());
    // LB's table label is suppressed for this type too, so badge and tag never share the corner.
    QVERIFY(part<QFrame>(cell, "frame_tag")->isHidden());
    if (text == QStringLiteral("…")) {
        // The shown text must end in the ellipsis and be shorter than the name, and what stands
        // before the ellipsis must be the name's beginning: "兄弟团…" would pass because the name
        // starts with "兄弟团".
        QVERIFY2(adv->text().endsWith(text) && adv->text().size() < tagName.size(), qPrintable(adv->text()));
        QVERIFY(tagName.startsWith(adv->text().chopped(1)));
    } else {
        QCOMPARE(adv->text(), text);
    }
    QCOMPARE(adv->geometry(), geometry);
    // Equal minimum and maximum sizes pin the badge, so its size cannot follow the text.
    QCOMPARE(adv->minimumSize(), geometry.size());
    QCOMPARE(adv->maximumSize(), geometry.size());
    QVERIFY2(adv->styleSheet().contains(QStringLiteral("border-image: url(%1)").arg(image)),
             qPrintable(adv->styleSheet()));
    QVERIFY(adv->styleSheet().contains(QStringLiteral("color: #FFE793")));
    QVERIFY(adv->styleSheet().contains(QStringLiteral("font: 9px \"微软雅黑\"")));
    // The style sheet check compares text only, so the picture it names is loaded here to prove
    // that it exists.
    QVERIFY(!QPixmap(image).isNull());
}

void TstAdvancedGiftCell::vip_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QRect>("geometry");
    const QString plain = QStringLiteral(":/gift/gift/advGiftVipLabel.png");
    // As with the paid level, the right edge is fixed at 81: 33 + 48 here, and 24 + 57 for the
    // longer half-year text.
    const QRect ordinary(33, 4, 48, 16);
    QTest::newRow("30") << 30 << "月度VIP" << plain << ordinary;
    QTest::newRow("90") << 90 << "季度VIP" << plain << ordinary;
    QTest::newRow("180") << 180 << "半年度VIP"
                         << ":/gift/gift/advGiftHalfVipLabel.png" << QRect(24, 4, 57, 16);
    QTest::newRow("360") << 360 << "年度VIP" << plain << ordinary;
    // A number of days that matches no period still shows the plain badge, but without text.
    QTest::newRow("45") << 45 << "" << plain << ordinary;
}

void TstAdvancedGiftCell::vip()
{
    QFETCH(int, days);
    QFETCH(QString, text);
    QFETCH(QString, image);
    QFETCH(QRect, geometry);
    vAdvancedGiftItem cell;
    cell.setData(advancedRecord("LB", 5, days));
    QLabel* adv = label(cell, "label_advImage");
    QVERIFY(!adv->isHidden());
    // The gift is LB, whose table label would otherwise fill this frame.
    QVERIFY(part<QFrame>(cell, "frame_tag")->isHidden());
    QCOMPARE(adv->text(), text);
    QCOMPARE(adv->geometry(), geometry);
    QVERIFY2(adv->styleSheet().contains(QStringLiteral("border-image: url(%1)").arg(image)),
             qPrintable(adv->styleSheet()));
    QVERIFY(adv->styleSheet().contains(QStringLiteral("color: rgba(255, 220, 95, 1)")));
    QVERIFY(!QPixmap(image).isNull());
}

void TstAdvancedGiftCell::lock_data()
{
    QTest::addColumn<bool>("locked");
    QTest::newRow("locked") << true;
    QTest::newRow("open") << false;
}

void TstAdvancedGiftCell::lock()
{
    QFETCH(bool, locked);
    vAdvancedGiftItem cell;
    cell.setData(advancedRecord("P999", 1, 10, locked));
    QCOMPARE(cell.data().isLock, locked);
    QLabel* lockIcon = label(cell, "label_lock");
    // The lock shows exactly when the record is locked; its place and picture are the same in both
    // cases.
    QCOMPARE(lockIcon->isHidden(), !locked);
    QCOMPARE(lockIcon->geometry(), QRect(4, 4, 14, 14));
    QVERIFY(!lockIcon->pixmap(Qt::ReturnByValue).isNull());
    // The dimming lies over the main frame only, never over the lock icon.
    QVERIFY(!cell.graphicsEffect());
    // The effect sits on frame_main, so it dims the name, price and picture inside it, while the
    // lock, a sibling of that frame, keeps full strength.
    auto* dimming = qobject_cast<QGraphicsOpacityEffect*>(part<QFrame>(cell, "frame_main")->graphicsEffect());
    QVERIFY(dimming);
    QCOMPARE(dimming->parent(), &cell);
    // The opacity stays 0.3 for open cells too; locking only switches the effect on and off.
    QCOMPARE(dimming->opacity(), 0.3);
    QCOMPARE(dimming->isEnabled(), locked);

    // Locked and open cells differ in the drawn picture.
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));
    const QImage shot = cell.grab().toImage();
    vAdvancedGiftItem other;
    // Same gift, type and limit with the lock reversed, so the lock state is the one difference
    // between the two records.
    other.setData(advancedRecord("P999", 1, 10, !locked));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QVERIFY(shot != other.grab().toImage());
}

void TstAdvancedGiftCell::intervalGift()
{
    // IV is the one gift in the table with a sendInterval, 60, and that is what gives its cell an
    // overlay.
    vAdvancedGiftItem cell;
    cell.setData(advancedRecord("IV", 1, 10));
    VCooldownGift* overlay = cell.cooldown();
    QVERIFY(overlay);
    QCOMPARE(overlay->parentWidget()->objectName(), QStringLiteral("frame_main"));
    QCOMPARE(overlay->kind(), CooldownIntervalGift);
    QCOMPARE(overlay->total(), 60);
    // IV does have a picture file from initTestCase, yet the cell's own picture label stays empty
    // while there is an overlay.
    QVERIFY(label(cell, "label_image")->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(label(cell, "label_price")->text(), QStringLiteral("100 钻石"));

    // The overlay's cool-down flag lands on the cell, where the tab reads it.
    auto* frame = part<QFrame>(cell, "frame_main");
    // The signal is sent the way the manager would announce a cool-down. The checks after it poll,
    // so the overlay need not be counting at once.
    emit vGiftManager::getInstance()->sigUpdateCooldownGiftData(CooldownIntervalGift, "IV", false);
    QTRY_VERIFY_WITH_TIMEOUT(overlay->isCounting(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(cell.property(vGiftCellProperty::sendTimeInterval).toBool(), 30000);
    // The overlay's parent is frame_main, but a flag set there would be missed by a reader of the
    // cell's properties.
    QVERIFY(!frame->property(vGiftCellProperty::sendTimeInterval).isValid());
    // The stop carries an empty gift id and must still end the count on this overlay.
    emit vGiftManager::getInstance()->sigStopUpdateCooldownGiftData(CooldownIntervalGift, QString());
    QTRY_VERIFY_WITH_TIMEOUT(!overlay->isCounting(), 30000);

    // A gift without interval shows its picture and has no overlay.
    vAdvancedGiftItem plain;
    // P999 keeps the default sendInterval of 0.
    plain.setData(advancedRecord("P999", 1, 10));
    QVERIFY(!plain.cooldown());
    QVERIFY(!label(plain, "label_image")->pixmap(Qt::ReturnByValue).isNull());
}

void TstAdvancedGiftCell::missingImage()
{
    // One log line with the gift id, the path and the download address; no picture.
    const QString path = VGiftListMgr::getInstance()->getGiftImagePathById("LBK2");
    // A precondition: with a file at this path the cell would have nothing to report.
    QVERIFY(!QFile::exists(path));
    // Must come before setData, which triggers the line. ignoreMessage also fails the test when no
    // matching message arrives. The path is escaped because its dots and other signs would act as
    // pattern characters, and the final blank in the pattern means that more text follows the
    // path.
    QTest::ignoreMessage(
        QtInfoMsg,
        QRegularExpression(QStringLiteral("^礼物图片不存在 \"LBK2\" \"%1\" ").arg(QRegularExpression::escape(path))));
    vAdvancedGiftItem cell;
    cell.setData(advancedRecord("LBK2", 1, 10));
    QVERIFY(label(cell, "label_image")->pixmap(Qt::ReturnByValue).isNull());
    // A missing picture does not stop the rest of the cell from being filled.
    QCOMPARE(label(cell, "label_name")->text(), QStringLiteral("礼物LBK2"));
}

// The tab sets the send properties on the cells it fills.
void TstAdvancedGiftCell::tabProperties()
{
    vGiftPanel panel;
    // The tab belongs to the panel and is deleted with it.
    auto* tab = new vAdvancedGiftScroll(&panel);
    vGiftManager::getInstance()->setAuthorityGiftList(
        { advancedRecord("P999", 1, 10), advancedRecord("IV", 2, 3), advancedRecord("MG", 4, 2, true) });
    // reload returns the number of gifts it laid out, one cell for each of the three records.
    QCOMPARE(tab->reload(), 3);
    auto* grid = tab->findChild<QGridLayout*>(QStringLiteral("gridLayoutGift"));
    QVERIFY(grid);
    // An invalid QVariant means that the property must not be set on the cell at all, which
    // differs from being set to 0 or false.
    struct Expected
    {
        const char* giftId;
        QVariant maxGroup;
        QVariant interval;
    };
    // P999 has the default maxGroup of 1 and no interval. IV has an interval, so its flag exists
    // and starts as false. MG has maxGroup -1 in the table, and for that the tab sets no maxGroup.
    const std::vector<Expected> expected { { "P999", 1, QVariant() },
                                           { "IV", 1, false },
                                           { "MG", QVariant(), QVariant() } };
    for (int i = 0; i < int(expected.size()); ++i) {
        // The cells fill the first grid row from the left in the order of the list.
        auto* cell = qobject_cast<vAdvancedGiftItem*>(grid->itemAtPosition(0, i)->widget());
        QVERIFY(cell);
        const QString id = QLatin1String(expected[i].giftId);
        QCOMPARE(cell->data().giftId, id);
        QCOMPARE(cell->property(vGiftCellProperty::giftId).toString(), id);
        QCOMPARE(cell->property(vGiftCellProperty::giftName).toString(), QStringLiteral("礼物") + id);
        QCOMPARE(cell->property(vGiftCellProperty::sendType).toInt(), 0);
        // Whether it is set is compared first, because toInt() on an unset property gives 0 and
        // would hide the difference.
        QCOMPARE(cell->property(vGiftCellProperty::maxGroup).isValid(), expected[i].maxGroup.isValid());
        if (expected[i].maxGroup.isValid())
            QCOMPARE(cell->property(vGiftCellProperty::maxGroup).toInt(), expected[i].maxGroup.toInt());
        // Comparing the variants covers both cases: unset against unset, and false against false.
        QCOMPARE(cell->property(vGiftCellProperty::sendTimeInterval), expected[i].interval);
    }
    // The gift manager is shared, so the list is emptied before the next test.
    vGiftManager::getInstance()->setAuthorityGiftList({});
}

void TstAdvancedGiftCell::screenshot()
{
    QWidget row;
    row.setObjectName(QStringLiteral("shotBackground"));
    // The selector with the object name limits the background to the row; a plain rule would reach
    // the cells as well.
    row.setStyleSheet(QStringLiteral("QWidget#shotBackground { background: #24213A; }"));
    // Covers each level type from 1 to 5, with two locked cells and one long tag name among them.
    const std::vector<AuthorityGiftInfo> records { advancedRecord("LB", 1, 10),
                                                   advancedRecord("P999", 2, 2),
                                                   advancedRecord("P1000", 3, 3, true),
                                                   advancedRecord("MG", 4, 6),
                                                   advancedRecord("P0", 4, 2, false, QStringLiteral("兄弟团专属")),
                                                   advancedRecord("LB", 5, 30),
                                                   advancedRecord("P999", 5, 180, true),
                                                   advancedRecord("IV", 2, 3) };
    // Eight records give 8 * 90 + 4 = 724 px: cells of 86 px with gaps of 4. The height is the
    // cell's 91 plus 2 above and below.
    row.resize(int(records.size()) * 90 + 4, 95);
    std::vector<vAdvancedGiftItem*> cells;
    for (const AuthorityGiftInfo& record : records) {
        auto* cell = new vAdvancedGiftItem(&row);
        cell->setData(record);
        // Cell 0 starts at x 4 and cell 7 at 634, so the last one ends at 720, 4 px before the
        // row's edge.
        cell->move(4 + int(cells.size()) * 90, 2);
        cells.push_back(cell);
    }
    // Only the first cell is checked. The last comparison reads the pixel at 4 + 43 = 47, y 2, the
    // middle of that cell's top edge.
    cells.front()->setChecked(true);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    const QImage shot = row.grab().toImage();
    QVERIFY(!shot.isNull());
    const QString folder = qEnvironmentVariable("CV_BINARY_DIR") + "/screens";
    // Saving does not create the folder, so it is made first; an existing one is no error.
    QDir().mkpath(folder);
    QVERIFY(shot.save(folder + "/advancedgiftcell-row.png"));
    // The checked cell draws its border.
    QCOMPARE(shot.pixelColor(4 + 43, 2).name(), QStringLiteral("#01eec3"));
}

// The class is declared in a source file, so its moc output has to be included below for the test
// to build.
CV_TEST_MAIN(TstAdvancedGiftCell)
#include "tst_advancedgiftcell.moc"
