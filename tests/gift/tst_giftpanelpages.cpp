// The pages the gift panel fills: the gift tab after its free gift, the
// package from the server, room stamps in numeric order, the annual page's
// group count, the anonymous state asked on show and the horn chooser.
#include "CvTestMain.h"
#include "GiftPanelFixture.h"
#include "HornRandom.h"
#include "vFunStampMgr.h"
#include "vGiftCellProperties.h"
#include "vGiftScroll.h"
#include "VProtoBufMessage.h"
#include "vStampScroll.h"
#include "vUserInfoManager.h"
#include "VUserStampMgr.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace GiftPanelFixture;

// Drives a real gift panel against a per-test session with a local server and checks what its
// pages show and send. Qt Test calls init before each test slot and cleanup after it, so each test
// starts from a fresh session in a room. A test opens the panel, takes the stacked widget's
// current page, casts it to the expected page type and reads ids and checked states from the
// buttons' dynamic properties. Results that arrive later through the event loop are polled for up
// to kWaitMs.
class TstGiftPanelPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void giftTabAfterFreeGift();
    void giftTabSelectsOpenedGift();
    void packageFromServer();
    void roomStampsInNumericOrder();
    void annualPage();
    void anonymousStateAskedOnShow();
    void hornChooserOfThePackage();

private:
    static QWidget* currentPage(vGiftPanel* panel);
    static QStringList cellIds(const vGiftScroll* page);
    static QString checkedId(const vGiftScroll* page);

    // One test object serves all slots, so this session is started and stopped again for each
    // test.
    Session m_session;
};

void TstGiftPanelPages::init()
{
    QVERIFY(m_session.start());
    // Loaded again for each test, because some tests load rows of their own into shared managers.
    QVERIFY(loadShippedTables());
    m_session.enterRoom({ kOwn, QStringLiteral("10002") }, { QStringLiteral("10002") });
}

void TstGiftPanelPages::cleanup()
{
    // The live session is a singleton that outlives the test, so a room type left here would reach
    // the next one.
    VLiveSession::getInstance()->roomType = 0;
    m_session.stop();
}

QWidget* TstGiftPanelPages::currentPage(vGiftPanel* panel)
{
    // Neither the panel nor the stack is checked for null, so callers need an open panel.
    return panel->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget();
}

QStringList TstGiftPanelPages::cellIds(const vGiftScroll* page)
{
    QStringList ids;
    for (QAbstractButton* cell : page->cells())
        ids << cell->property(vGiftCellProperty::giftId).toString();
    return ids;
}

// Returns an empty string when no cell is checked, which packageFromServer relies on.
QString TstGiftPanelPages::checkedId(const vGiftScroll* page)
{
    for (QAbstractButton* cell : page->cells()) {
        if (cell->isChecked())
            return cell->property(vGiftCellProperty::giftId).toString();
    }
    return QString();
}

void TstGiftPanelPages::giftTabAfterFreeGift()
{
    vGiftPanel* panel = openPanel();
    auto* page = qobject_cast<vGiftScroll*>(currentPage(panel));
    QVERIFY(page);
    // The value of config entry 191 is compared with the cells' gift ids, so it must be the id of
    // the free gift.
    const QString freeGift = VPublicConfigMgr::getInstance()->getInfoById(QStringLiteral("191")).value;
    QVERIFY(!freeGift.isEmpty());
    const QStringList ids = cellIds(page);
    // Guards the at(1) below, which needs a second cell.
    QVERIFY(ids.size() > 2);
    QCOMPARE(ids.first(), freeGift);
    // The free gift is moved to the front, not listed a second time at its usual place.
    QCOMPARE(ids.count(freeGift), 1);
    // Only gifts of the gift tab, of the kinds it lists.
    QVERIFY(ids.contains(QStringLiteral("G01")));
    QVERIFY(!ids.contains(QStringLiteral("X01")));
    QVERIFY(!ids.contains(QStringLiteral("G28")));
    // The free gift leads the page, but the selection starts on the cell after it.
    QCOMPARE(checkedId(page), ids.at(1));
}

void TstGiftPanelPages::giftTabSelectsOpenedGift()
{
    vGiftManager::getInstance()->showGiftPanel(2, QString(), QStringLiteral("G05"));
    vGiftPanel* panel = vGiftManager::getInstance()->getGiftPanel().data();
    QVERIFY(panel);
    QCOMPARE(checkedTabText(panel), QStringLiteral("礼物"));
    auto* page = qobject_cast<vGiftScroll*>(currentPage(panel));
    QVERIFY(page);
    // The page exists at once, but the selection may follow later, so it is polled.
    QTRY_COMPARE_WITH_TIMEOUT(checkedId(page), QStringLiteral("G05"), kWaitMs);
}

void TstGiftPanelPages::packageFromServer()
{
    vGiftPanel* panel = openPanel(1);
    QCOMPARE(checkedTabText(panel), QStringLiteral("背包"));
    auto* page = qobject_cast<vGiftScroll*>(currentPage(panel));
    QVERIFY(page);
    // The demo user holds two 荧光棒 on the local server.
    QTRY_COMPARE_WITH_TIMEOUT(cellIds(page), QStringList { QStringLiteral("G05") }, kWaitMs);
    // Read only after the poll has seen the cell, so an empty result means nothing is selected,
    // not that the page is still empty.
    QCOMPARE(checkedId(page), QString());
}

void TstGiftPanelPages::roomStampsInNumericOrder()
{
    QJsonArray rows;
    // These ids tell the orders apart: sorted as text they give 10, 100, 2, as numbers 2, 10, 100,
    // and the rows are in neither order.
    for (const char* id : { "100", "2", "10" })
        rows.append(QJsonObject { { "id", id },
                                  { "name", QStringLiteral("印章%1").arg(id) },
                                  { "price", 100 },
                                  { "image", QStringLiteral("stamp_%1.png").arg(id) } });
    const QString path = QDir(m_session.folder.path()).filePath(QStringLiteral("UserStamp.json"));
    QVERIFY(GiftCellTables::writeTable(path, 9, QStringLiteral("UserStamp"), rows));
    // The table must be in place before the panel opens and fills its stamp page.
    QVERIFY(VUserStampMgr::getInstance()->loadUserStampTable(path));
    vGiftPanel* panel = openPanel();
    // Opened on the stamp tab the page is filled after the tab switched.
    stripButton(panel, QStringLiteral("印章"))->click();
    QCOMPARE(checkedTabText(panel), QStringLiteral("印章"));
    auto* page = qobject_cast<vStampScroll*>(currentPage(panel));
    QVERIFY(page);
    QStringList roomStamps;
    QAbstractButton* checked = nullptr;
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        // Buttons without a stampId property are other controls of the page, not stamps.
        if (!button->property("stampId").isValid())
            continue;
        if (button->isChecked())
            checked = button;
        // findChildren follows the order of the child lists, so the ids are collected in the order
        // the page holds its buttons.
        if (button->property("stampType").value<E_StampType>() == E_StampRoom)
            roomStamps << button->property("stampId").toString();
    }
    QCOMPARE(roomStamps, (QStringList { "2", "10", "100" }));
    // The first stamp on the page is checked.
    QVERIFY(checked);
}

// The annual tab is switched off in the shipped strip; mode 7 still opens it.
void TstGiftPanelPages::annualPage()
{
    // Only the two rows with showTab 7 may appear on the annual page; the showTab 0 rows prove the
    // filter.
    const QJsonArray rows {
        GiftCellTables::giftRow(QStringLiteral("G100"), { { "showTab", 0 } }),
        GiftCellTables::giftRow(QStringLiteral("G01"), { { "showTab", 0 }, { "maxGroup", 1314 } }),
        GiftCellTables::giftRow(QStringLiteral("A184G001"), { { "showTab", 7 }, { "maxGroup", 99 } }),
        GiftCellTables::giftRow(QStringLiteral("A184G014"), { { "showTab", 7 }, { "maxGroup", 99 } })
    };
    QVERIFY(GiftCellTables::loadGifts(m_session.folder, rows));
    vGiftManager::getInstance()->showGiftPanel(7, QString(), QStringLiteral("A184G014"));
    vGiftPanel* panel = vGiftManager::getInstance()->getGiftPanel().data();
    QCOMPARE(checkedTabText(panel), QStringLiteral("年度"));
    auto* page = qobject_cast<vGiftScroll*>(currentPage(panel));
    QVERIFY(page);
    QCOMPARE(cellIds(page), (QStringList { "A184G001", "A184G014" }));
    QTRY_COMPARE_WITH_TIMEOUT(checkedId(page), QStringLiteral("A184G014"), kWaitMs);
    auto* combo = page->findChild<QComboBox*>(QStringLiteral("comboBoxNum"));
    QVERIFY(combo);
    // findText returns -1 when no entry matches; the first entry is printed on failure to show
    // what the box holds instead.
    QVERIFY2(combo->findText(QStringLiteral("特效升级 5")) >= 0, qPrintable(combo->itemText(0)));
}

// Each show asks for the state; a user in the warrior cloak (the demo user,
// once his record is in) turns anonymous sending on instead.
void TstGiftPanelPages::anonymousStateAskedOnShow()
{
    const QString status = QStringLiteral("UserCmd.getAnonymousStatus");
    const QString update = QStringLiteral("UserCmd.updateAnonymous");
    // The first show must come before the user's record, or it would send the update instead of
    // the status request.
    QVERIFY(!vUserInfoManager::getInstance()->isMyWarriorCloak());
    openPanel();
    QTRY_COMPARE_WITH_TIMEOUT(m_session.server->requests(status).size(), 1, kWaitMs);
    QCOMPARE(m_session.server->requests(update).size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(vUserInfoManager::getInstance()->isMyWarriorCloak(), kWaitMs);
    // The arriving record alone does not switch anonymous sending on; that takes another show.
    QVERIFY(!vGiftManager::getInstance()->isAnonymousSend());
    vGiftManager::getInstance()->hideGiftPanel();
    openPanel();
    QTRY_COMPARE_WITH_TIMEOUT(m_session.server->requests(update).size(), 1, kWaitMs);
    QVERIFY(m_session.server->requests(update).first().message->boolValue(QStringLiteral("anonymous")));
    QTRY_VERIFY_WITH_TIMEOUT(vGiftManager::getInstance()->isAnonymousSend(), kWaitMs);
    // Still one, so the second show sent the update in place of a new status request.
    QCOMPARE(m_session.server->requests(status).size(), 1);
}

void TstGiftPanelPages::hornChooserOfThePackage()
{
    vGiftPanel* panel = openPanel(1);
    auto* page = qobject_cast<vGiftScroll*>(currentPage(panel));
    QVERIFY(page);
    // Looks the chooser up afresh on each call and gives null until the panel has created it.
    const auto chooser = [panel] { return panel->findChild<HornRandom*>(QString(), Qt::FindDirectChildrenOnly); };
    // Drops the calls made while opening, so the count below covers the horn alone.
    m_session.live.calls.clear();
    emit page->useHorn(QStringLiteral("CheerHorn"));
    // Queued: the package page finishes its use first.
    QVERIFY(!chooser());
    QTRY_VERIFY_WITH_TIMEOUT(chooser() && chooser()->isVisible(), kWaitMs);
    QCOMPARE(chooser()->giftId(), QStringLiteral("CheerHorn"));
    QCOMPARE(m_session.live.calls.count(QStringLiteral("centerOnLivePanel 0")), 1);
    // A second horn reuses the chooser.
    emit page->useHorn(QStringLiteral("ConfessionsHorn"));
    QTRY_COMPARE_WITH_TIMEOUT(chooser()->giftId(), QStringLiteral("ConfessionsHorn"), kWaitMs);
    // The changed gift id alone could come from a new chooser; a single direct child shows that
    // the first was reused.
    QCOMPARE(panel->findChildren<HornRandom*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

// The moc include below is needed because the Q_OBJECT class is declared in a source file, not a
// header.
CV_TEST_MAIN(TstGiftPanelPages)
#include "tst_giftpanelpages.moc"
