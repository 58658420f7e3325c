// The gift grid page against the local server: where cells go, which group
// counts a gift offers, what 赠送 sends or refuses, and the prank cell and
// receiver rows it shows.
#include "BagCmd.h"
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "GiftCellTables.h"
#include "PromiseOutcome.h"
#include "VDevAccounts.h"
#include "VDevGiftSendRules.h"
#include "VDevServer.h"
#include "vGiftCellProperties.h"
#include "vGiftItem.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "vGiftPrankItem.h"
#include "vGiftScroll.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPublicConfigMgr.h"
#include "vSendGiftDelegate.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QVariantMap>

#include <memory>

namespace {

// Upper limit for the waits, not a pause: the QTRY macros return as soon as their condition holds,
// so a passing test does not spend it. It equals the RequestTimeoutMs that init sets.
constexpr int kWaitMs = 30000;
// The account that init logs in. sendToWholeMic checks that this id is dropped from the receivers,
// and serverRefusesSelfSend uses it as the receiver on purpose.
const QString kOwn = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kSecondAnchor = QStringLiteral("10006");
const QString kRoom = QStringLiteral("880001");
// Used by sendToWholeMic, which moves the account here from kRoom in the configuration and on the
// server alike.
const QString kChannelRoom = QStringLiteral("880002");
// Inside every sale window of the shipped gift table but A140G07's.
constexpr qint64 kNowSeconds = 1800000000;
// The server keeps its record of requests under these names, and delays and prepared answers are
// set by them too. sendGuards counts all three, so a send that goes out under the wrong command is
// noticed as well as one too many.
const QString kSendNew = QStringLiteral("BagCmd.sendGiftNew");
const QString kSendMic = QStringLiteral("BagCmd.sendGifts");
const QString kSendBag = QStringLiteral("BagCmd.sendPackageGift");

QString gridSourceFile(const char* name)
{
    // With CV_SOURCE_DIR unset the path starts at /config/dataTable/ and so no longer points into
    // a source tree. The load checks in init are where a bad path shows up.
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/") + QLatin1String(name);
}

// Where the pictures of a run go (CV_SCREENSHOT_DIR, else the temporary folder).
QString gridShotPath(const QString& name)
{
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    // mkpath also succeeds when the folder already exists. Its result is not looked at here; a
    // folder that can't be written makes the save checks in pagePictures fail.
    QDir().mkpath(shots);
    return QDir(shots).filePath(name);
}

// Keeps the order of the entries, so comparing the list checks where an entry stands and not just
// that it is there.
QStringList gridTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

} // namespace

// Qt Test runs init and cleanup around each test and also around each row of a test that has a
// _data function, so a row starts with a new server, panel and page. Tests act on the page as the
// panel would: fill cells, select one by index, send. They then read the result from signals,
// widgets and the requests the server recorded.
class TstGiftGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void placesFourToARow();
    void cellProperties();
    void expiredCellsLeave_data();
    void expiredCellsLeave();
    void packageGoodsShown_data();
    void packageGoodsShown();
    void groupCounts_data();
    void groupCounts();
    void freeGiftOffersOne();
    void progressGiftLists_data();
    void progressGiftLists();
    void useButtonText_data();
    void useButtonText();
    void sendToReceiver();
    void sendToWholeMic();
    void sendGuards_data();
    void sendGuards();
    void serverRefusesSelfSend();
    void prankPrices_data();
    void prankPrices();
    void prankTag();
    void receiverRows();
    void pagePictures();

private:
    void build(const QStringList& giftIds);
    // These helpers look children up by object name and return null when no child has it. The
    // tests use the result without a check, so renaming a widget in the page means changing the
    // name here too.
    QComboBox* combo() const { return m_page->findChild<QComboBox*>(QStringLiteral("comboBoxNum")); }
    QPushButton* button(const char* name) const { return m_page->findChild<QPushButton*>(QLatin1String(name)); }
    QGridLayout* grid() const { return m_page->findChild<QGridLayout*>(QStringLiteral("gridLayoutGift")); }
    // The cells as "id@row,column", sorted as text.
    QStringList gridIds() const;
    // Every request sent before this call has reached the server.
    void settleServer();

    // One object for the whole run, unlike the server, panel and page. What a test puts into
    // anchorIds would reach the next test if cleanup did not clear it.
    CvLiveDouble m_live;
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<vGiftPanel> m_panel;
    // The panel is the parent and deletes the page. The QPointer turns null at that moment, so it
    // must not be deleted here or kept in an owning pointer.
    QPointer<vGiftScroll> m_page;
};

void TstGiftGrid::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip all the tests, so missing resources are
    // reported once here and not as a row of odd failures later.
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstGiftGrid::init()
{
    // Loaded before each test and not once per run, because progressGiftLists loads a public
    // configuration of its own, and cellProperties and freeGiftOffersOne depend on the lists in
    // the shipped one.
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(gridSourceFile("GiftList.json")));
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(gridSourceFile("PublicConfig.json")));
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // The session has to exist on the server before its id can go into the configuration. The
    // pointer is checked first because the next lines read from it.
    const VDevAccounts::Session* session = m_server->accounts().openSession(kOwn);
    QVERIFY(session);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("sessionId"), session->id);
    config->setConfig(QStringLiteral("userId"), kOwn);
    config->setConfig(QStringLiteral("roomId"), kRoom);
    // A held answer must outlast a loaded machine.
    config->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("30000"));
    // The room is told to both sides: the configuration above gives the one a send names, this
    // call the one the server has the user in. A test that changes one has to change the other, as
    // sendToWholeMic does.
    m_server->accounts().setUserRoom(kOwn, kRoom);
    // The clock takes milliseconds while the constant is in seconds, hence the factor. Setting it
    // makes the sale windows independent of the day the test runs.
    VLiveSession::getInstance()->updateServerClock(kNowSeconds * 1000);
    m_panel = std::make_unique<vGiftPanel>();
    // Parented to the panel, which therefore owns it. The sizes below matter to tests: with a
    // width of 369, groupCounts expects the tip to end at x = 360.
    m_page = new vGiftScroll(m_panel.get());
    m_panel->resize(369, 300);
    m_page->resize(369, 290);
    m_panel->show();
    // Waits for the window to be really on screen. pagePictures checks isVisible, which is true
    // only when the parents are shown too.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
}

void TstGiftGrid::cleanup()
{
    // The panel goes first and takes the page with it, so both are gone before the server they
    // talk to. The shared instances are reset last, when no widget of the test is left to use
    // them.
    m_panel.reset();
    m_live.anchorIds.clear();
    m_server.reset();
    // A fresh channel per test: the old one's late disconnect must not fail the next test's sends.
    VInstanceOwner::resetAll();
}

void TstGiftGrid::build(const QStringList& giftIds)
{
    // Clearing first makes a second call replace the cells and not append to them. The old cell
    // widgets may still exist when this returns, so count cells() at once but findChildren only
    // after a wait.
    m_page->clearGifts();
    for (const QString& id : giftIds)
        m_page->addGift(id, E_GiftSendOrdinary);
}

QStringList TstGiftGrid::gridIds() const
{
    // A layout hands out its items in its own order, which says nothing about what is seen on
    // screen. The position is therefore written into the text and the list sorted, so expected
    // lists must be in text order: "A140G07@0,1" comes before "G01@0,0".
    QStringList ids;
    for (int i = 0; i < grid()->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // Fills in all four values; the spans are needed for the call but take no part in the
        // comparison.
        grid()->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        ids.append(QStringLiteral("%1@%2,%3")
                       .arg(grid()->itemAt(i)->widget()->property("giftId").toString())
                       .arg(row)
                       .arg(column));
    }
    ids.sort();
    return ids;
}

void TstGiftGrid::settleServer()
{
    // Sends a harmless query and waits for its answer. As it is sent last, an earlier request has
    // been recorded by the time it settles. Without this, finding zero requests could just mean
    // that one was still on its way.
    const auto probe = trackPromise(BagCmd_getWeekStarGiftList());
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
}

void TstGiftGrid::placesFourToARow()
{
    // Nine cells fill two rows and begin a third: the last has index 8, so row 8 / 4 = 2 and
    // column 8 % 4 = 0.
    build({ "G01", "G02", "G03", "G04", "G05", "G06", "G07", "G08", "G09" });
    QCOMPARE(m_page->cells().size(), 9);
    QStringList expected { "G01@0,0", "G02@0,1", "G03@0,2", "G04@0,3", "G05@1,0",
                           "G06@1,1", "G07@1,2", "G08@1,3", "G09@2,0" };
    QCOMPARE(gridIds(), expected);
    // A refill replaces the cells.
    build({ "G10" });
    // The nine old cells are deleted by the event loop, so the number of children reaches 1 only
    // after a while; the layout is read after that.
    QTRY_COMPARE_WITH_TIMEOUT(m_page->findChildren<vGiftItem*>().size(), 1, kWaitMs);
    QCOMPARE(gridIds(), QStringList { "G10@0,0" });
}

void TstGiftGrid::cellProperties()
{
    // cells() keeps the order in which the cells were added, across all kinds of cell. The indexes
    // used below and by selectGift rely on it.
    m_page->addFreeGift();
    m_page->addGift(QStringLiteral("G08"), E_GiftSendOrdinary);
    m_page->addPrankGift(QStringLiteral("G28"), E_GiftSendOrdinary);
    m_page->addGift(QStringLiteral("lhspk"), E_GiftSendOrdinary);
    const QList<QAbstractButton*> cells = m_page->cells();
    QCOMPARE(cells.size(), 4);
    QAbstractButton* free = cells.at(0);
    QCOMPARE(free->property("giftId").toString(), QStringLiteral("G100"));
    QCOMPARE(free->property("sendType").toInt(), int(E_GiftSendPackage));
    // The property is there but empty, meaning the count is not yet known. That differs from "0":
    // sendGuards expects an empty count to send nothing and "0" to send.
    QCOMPARE(free->property("FreeGiftNum"), QVariant(QString()));
    QCOMPARE(free->property("maxGroup").toInt(), 1);
    QAbstractButton* gift = cells.at(1);
    QCOMPARE(gift->property("giftName").toString(), QStringLiteral("钻戒"));
    QCOMPARE(gift->property("maxGroup").toInt(), 99);
    // A plain gift lacks the property altogether, while a prank cell starts with false. Of the
    // values, true is the one that holds a send back, as the "cooling down" row of sendGuards
    // shows.
    QVERIFY(!gift->property("sendTimeInterval").isValid());
    QAbstractButton* prank = cells.at(2);
    QVERIFY(qobject_cast<vGiftPrankItem*>(prank));
    QCOMPARE(prank->property("sendTimeInterval"), QVariant(false));
    QVERIFY(!prank->property("maxGroup").isValid());
    QCOMPARE(grid()->horizontalSpacing(), 5);
    // Public configuration 536 lists "lhspk": its cell shows tips when pressed.
    auto* tipped = qobject_cast<vGiftItem*>(cells.at(3));
    QVERIFY(tipped);
    QVERIFY(!tipped->tipsPopup());
    // Press and release are sent apart because the popup is looked for while the button is down. A
    // single click would already have released it.
    QTest::mousePress(tipped, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(tipped->tipsPopup(), kWaitMs);
    QTest::mouseRelease(tipped, Qt::LeftButton);
}

void TstGiftGrid::expiredCellsLeave_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<QStringList>("gifts");
    QTest::addColumn<QStringList>("left");
    // The two equal ids stand side by side at indexes 3 and 4, so a removal that steps over the
    // neighbour of a removed cell would leave one. G04 then moves from index 5, at 1,1, up to 0,3.
    QTest::newRow("fourth and fifth out of time")
        << kNowSeconds << QStringList { "G01", "G02", "G03", "A140G07", "A140G07", "G04" }
        << QStringList { "G01@0,0", "G02@0,1", "G03@0,2", "G04@0,3" };
    // The end of the sale window is inclusive: at exactly 1700000000 the cell stays.
    QTest::newRow("end equals now keeps")
        << qint64(1700000000) << QStringList { "G01", "A140G07" } << QStringList { "A140G07@0,1", "G01@0,0" };
    // The window opens at 1704067200, so one second earlier the cell goes, and G01 moves from 0,1
    // to 0,0. A gift not yet on sale is treated like one whose time is over.
    QTest::newRow("start one second ahead leaves")
        << qint64(1704067199) << QStringList { "A172G01", "G01" } << QStringList { "G01@0,0" };
    QTest::newRow("nothing out of time") << kNowSeconds << QStringList { "G01", "G02" }
                                         << QStringList { "G01@0,0", "G02@0,1" };
}

void TstGiftGrid::expiredCellsLeave()
{
    QFETCH(qint64, now);
    QFETCH(QStringList, gifts);
    QFETCH(QStringList, left);
    build(gifts);
    // The clock is moved only after the cells are built, so they all exist first and it is
    // removeExpiredGifts that takes them out.
    VLiveSession::getInstance()->updateServerClock(now * 1000);
    m_page->removeExpiredGifts();
    QCOMPARE(gridIds(), left);
    QCOMPARE(m_page->cells().size(), left.size());
    // The cells taken out are deleted later.
    QTRY_COMPARE_WITH_TIMEOUT(m_page->findChildren<vGiftItem*>().size(), left.size(), kWaitMs);
}

void TstGiftGrid::packageGoodsShown_data()
{
    // A count, a status or a time limit is each enough to show the goods. The first three rows set
    // one of them at a time and the last sets none, so no row can pass because of another
    // condition.
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("timed");
    QTest::addColumn<bool>("shown");
    QTest::newRow("count 5") << 5 << 0 << false << true;
    QTest::newRow("count 0, status 1") << 0 << 1 << false << true;
    QTest::newRow("count 0, timed gift") << 0 << 0 << true << true;
    QTest::newRow("count 0, status 0") << 0 << 0 << false << false;
}

void TstGiftGrid::packageGoodsShown()
{
    QFETCH(int, num);
    QFETCH(int, status);
    QFETCH(bool, timed);
    QFETCH(bool, shown);
    m_page->clearGifts();
    // Starts on the default page so that both outcomes can be told apart: goods that get a cell
    // must switch to page_pannel, and goods that do not must leave page_default in front.
    m_page->showEmptyPage();
    VBagGoodsInfo goods;
    goods.goodsId = QStringLiteral("G02");
    goods.num = num;
    goods.status = status;
    goods.isTimedGift = timed;
    goods.goodsType = 1;
    goods.giftCanUse = 1;
    m_page->addBagGoods(goods);
    QCOMPARE(m_page->cells().size(), shown ? 1 : 0);
    auto* pages = m_page->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    QCOMPARE(pages->currentWidget()->objectName(),
             shown ? QStringLiteral("page_pannel") : QStringLiteral("page_default"));
    if (shown) {
        QAbstractButton* cell = m_page->cells().first();
        // The goods' values end up as properties of the cell, and these are what sendGuards sets
        // to steer a send: a BagGiftType of 1001 or a GiftCanUse of -1 is refused there.
        QCOMPARE(cell->property("BagGiftType").toInt(), 1);
        QCOMPARE(cell->property("BagGiftStatus").toInt(), status);
        QCOMPARE(cell->property("GiftCanUse").toInt(), 1);
        QCOMPARE(cell->property("sendType").toInt(), int(E_GiftSendPackage));
    }
}

void TstGiftGrid::groupCounts_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<int>("maxGroup");
    QTest::addColumn<int>("customCount"); // -1: none
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("tip");
    const QStringList all { "一心一意 1", "十全十美 10",   "好运连连 66",   "要抱抱 188",
                            "我爱你 520", "一生一世 1314", "生生世世 3344", "发发发 8888" };
    // A count is offered when it is not above the max group: 188 still offers 188, 187 stops at
    // 66. The entry for 1 stays even for 0 and negative values, so the list is never empty in
    // these rows.
    QTest::newRow("max group 188") << "G01" << 188 << -1 << QStringList(all.mid(0, 4)) << QString();
    QTest::newRow("max group 187") << "G01" << 187 << -1 << QStringList(all.mid(0, 3)) << QString();
    QTest::newRow("max group 0") << "G01" << 0 << -1 << QStringList(all.mid(0, 1)) << QString();
    QTest::newRow("max group -5") << "G01" << -5 << -1 << QStringList(all.mid(0, 1)) << QString();
    // The custom entry is not sorted in by size: 5 stands before 1, 50 between 1 and 10, and 100
    // after 66. Nor does the max group limit it, as 100 is offered where the limit is 66.
    QTest::newRow("custom 特效升级 5 first")
        << "A184G014" << 9999 << 5 << QStringList(QStringList { "特效升级 5" } + all)
        << QStringLiteral("按组送出解锁新玩法");
    QTest::newRow("custom 50 after the first")
        << "A184G014" << 66 << 50 << QStringList { "一心一意 1", "特效升级 50", "十全十美 10", "好运连连 66" }
        << QStringLiteral("按组送出解锁新玩法");
    QTest::newRow("custom 100 last") << "A184G014" << 66 << 100
                                     << QStringList(all.mid(0, 3) + QStringList { "特效升级 100" })
                                     << QStringLiteral("按组送出解锁新玩法");
}

void TstGiftGrid::groupCounts()
{
    QFETCH(QString, giftId);
    QFETCH(int, maxGroup);
    QFETCH(int, customCount);
    QFETCH(QStringList, texts);
    QFETCH(QString, tip);
    // Set before the cell is selected, because selecting fills the list and shows the tip. A
    // custom count of -1 skips both calls, and such a row then expects the tip label to be hidden.
    if (customCount >= 0) {
        m_page->setCustomGroupCount(giftId, customCount, QStringLiteral("特效升级 %1").arg(customCount));
        m_page->setGiftTip(giftId, QStringLiteral("按组送出解锁新玩法"));
    }
    build({ giftId });
    // Replaces the value from the gift table after the cell is built but before it is selected, so
    // one gift can stand for several limits.
    m_page->cells().first()->setProperty("maxGroup", maxGroup);
    QSignalSpy clicked(m_page.data(), &vGiftScroll::sigGiftClicked);
    QSignalSpy canSendAll(m_page.data(), &vGiftScroll::sigCanSendAll);
    m_page->selectGift(0);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), giftId);
    QCOMPARE(canSendAll.size(), 1);
    QCOMPARE(canSendAll.at(0).at(0).toBool(), true);
    QCOMPARE(gridTexts(combo()), texts);
    // The number after the blank in the text must also be the entry's data: "特效升级 50" carries 50.
    // A text without a blank would give 0 here.
    for (int i = 0; i < combo()->count(); ++i)
        QCOMPARE(combo()->itemData(i).toInt(), texts.at(i).section(' ', 1).toInt());
    QVERIFY(combo()->isEnabled());
    // The count label shows the current entry's count once the event loop ran.
    auto* count = combo()->findChild<QLabel*>();
    QVERIFY(count);
    QTRY_COMPARE_WITH_TIMEOUT(count->text(), combo()->currentText().section(' ', 1), kWaitMs);
    QLabel* tipLabel = nullptr;
    // Looks at direct children only, since the labels inside cells and the combo box would match
    // otherwise. The loop keeps the last one found, so a new label placed directly on the page
    // could be taken for the tip.
    for (QLabel* label : m_page->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        tipLabel = label;
    QVERIFY(tipLabel);
    // isVisibleTo asks whether the label would show when the page does, so the answer does not
    // depend on the state of the window.
    QCOMPARE(tipLabel->isVisibleTo(m_page), !tip.isEmpty());
    if (!tip.isEmpty()) {
        QCOMPARE(tipLabel->text(), tip);
        QCOMPARE(tipLabel->y(), 215);
        // The tip is aligned by its right edge, 369 - 9 = 360, so its x changes with the length of
        // the text.
        QCOMPARE(tipLabel->x() + tipLabel->width(), m_page->width() - 9);
    }
}

void TstGiftGrid::freeGiftOffersOne()
{
    m_page->addFreeGift();
    m_page->addGift(QStringLiteral("A172G01"), E_GiftSendOrdinary);
    QSignalSpy canSendAll(m_page.data(), &vGiftScroll::sigCanSendAll);
    QSignalSpy snowShown(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowSnowProgress);
    QSignalSpy snowHidden(vSignalsMgr::getInstance(), &vSignalsMgr::sigHideSnowProgress);
    m_page->selectGift(0);
    // A max group of 1 leaves a single entry, and with nothing to choose the list is disabled.
    QCOMPARE(gridTexts(combo()), QStringList { "一心一意 1" });
    QVERIFY(!combo()->isEnabled());
    QCOMPARE(canSendAll.size(), 1);
    QCOMPARE(canSendAll.at(0).at(0).toBool(), false);
    QCOMPARE(snowHidden.size(), 1);
    // A gift of public configuration 379 shows the snow progress.
    m_page->selectGift(1);
    QCOMPARE(snowShown.size(), 1);
    QVERIFY(m_page->cells().at(1)->isChecked());
    QVERIFY(!m_page->cells().at(0)->isChecked());
    // Below 0 only unchecks; an index past the end too.
    m_page->selectGift(-1);
    m_page->selectGift(2);
    QVERIFY(!m_page->cells().at(1)->isChecked());
    // The two selections of real cells sent one signal each. Index -1 and index 2, one past the
    // two cells, must add none.
    QCOMPARE(canSendAll.size(), 2);
}

void TstGiftGrid::progressGiftLists_data()
{
    QTest::addColumn<QString>("list"); // the value of 379 and of 383
    QTest::addColumn<bool>("listed"); // the list names A172G01
    // Only a whole id counts as listed, with case respected. The "inside a longer id" row holds
    // the id once as an ending and once as a beginning, which a plain text search would wrongly
    // accept.
    QTest::newRow("comma") << "S01,A172G01" << true;
    QTest::newRow("bar") << "S01|A172G01|S02" << true;
    QTest::newRow("semicolon and blank") << "S01; A172G01" << true;
    QTest::newRow("alone") << "A172G01" << true;
    QTest::newRow("inside a longer id") << "XA172G01,A172G012" << false;
    QTest::newRow("other case") << "a172g01" << false;
    QTest::newRow("empty") << "" << false;
}

// The snow and headline bars follow the gift lists of public configuration
// 379 and 383, whatever separates their ids.
void TstGiftGrid::progressGiftLists()
{
    QFETCH(QString, list);
    QFETCH(bool, listed);
    QTemporaryDir folder;
    // Loaded before the first selection, so that selecting reads the row's lists and not the
    // shipped ones.
    QVERIFY(GiftCellTables::loadConfig(folder, { { "379", list }, { "383", list } }));
    m_page->addGift(QStringLiteral("G02"), E_GiftSendOrdinary);
    m_page->addGift(QStringLiteral("A172G01"), E_GiftSendOrdinary);
    // G02 is selected before the spies exist, so the signals it causes are not counted and what
    // follows comes from A172G01 alone.
    m_page->selectGift(0);
    QSignalSpy snowShown(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowSnowProgress);
    QSignalSpy snowHidden(vSignalsMgr::getInstance(), &vSignalsMgr::sigHideSnowProgress);
    QSignalSpy headline(vSignalsMgr::getInstance(), &vSignalsMgr::sigHeadlineGiftChange);
    QSignalSpy headlineShown(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowHeadlineProgress);
    QSignalSpy headlineHidden(vSignalsMgr::getInstance(), &vSignalsMgr::sigHideHeadlineProgress);
    m_page->selectGift(1);
    // One selection sends either the show or the hide signal, once, and never both; the headline
    // pair further down follows the same rule.
    QCOMPARE(snowShown.size(), listed ? 1 : 0);
    QCOMPARE(snowHidden.size(), listed ? 0 : 1);
    QCOMPARE(headline.size(), listed ? 1 : 0);
    // Guarded because first() on a spy without signals is invalid.
    if (listed)
        QCOMPARE(headline.first().first().toString(), QStringLiteral("A172G01"));
    QCOMPARE(headlineShown.size(), listed ? 1 : 0);
    QCOMPARE(headlineHidden.size(), listed ? 0 : 1);
}

void TstGiftGrid::useButtonText_data()
{
    QTest::addColumn<QString>("goodsId"); // goods of the gift table: others get no cell
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("use"); // empty: the send frame
    // The values of the signal in the order sent. { false, true } means that selecting first
    // forbids sending to all and then allows it, so the last one is what holds.
    QTest::addColumn<QList<bool>>("canSendAll");
    const QList<bool> no { false };
    // For type 15 the goods id decides as well: the same type gives 使用 here and 赠送 in the next
    // row.
    QTest::newRow("PK guard prop") << "pkProp_guard_0_0" << 15 << "使用" << no;
    QTest::newRow("other type-15 goods") << "G02" << 15 << "赠送" << no;
    QTest::newRow("gender card") << "G02" << 6 << "赠送" << no;
    QTest::newRow("pretty number") << "G02" << 35 << "使用" << no;
    QTest::newRow("gift box") << "G02" << 9 << "打开" << no;
    QTest::newRow("treasure map") << "TREASURE_MAP_S" << 10 << "打开" << no;
    QTest::newRow("heat card") << "G02" << 33 << "使用" << no;
    QTest::newRow("lucky-bag helper") << "G02" << 36 << "使用" << QList<bool> { false, true };
    QTest::newRow("cupid gift") << "G02" << 1001 << QString() << QList<bool> { false, true };
    QTest::newRow("package gift") << "G02" << 1 << QString() << QList<bool> { true };
}

void TstGiftGrid::useButtonText()
{
    QFETCH(QString, goodsId);
    QFETCH(int, type);
    QFETCH(QString, use);
    QFETCH(QList<bool>, canSendAll);
    VBagGoodsInfo goods;
    goods.goodsId = goodsId;
    // A count above 0 makes sure that there is a cell to select, whatever the type of the row.
    goods.num = 1;
    goods.status = 1;
    goods.goodsType = type;
    m_page->addBagGoods(goods);
    QSignalSpy sendAll(m_page.data(), &vGiftScroll::sigCanSendAll);
    m_page->selectGift(0);
    QCOMPARE(button("pushButton_use")->isVisibleTo(m_page), !use.isEmpty());
    QCOMPARE(m_page->findChild<QFrame*>(QStringLiteral("frame_send"))->isVisibleTo(m_page), use.isEmpty());
    if (!use.isEmpty())
        QCOMPARE(button("pushButton_use")->text(), use);
    // Compares the whole sequence, so a signal too many fails just like a wrong value.
    QList<bool> emitted;
    for (const QList<QVariant>& args : sendAll)
        emitted.append(args.at(0).toBool());
    QCOMPARE(emitted, canSendAll);
}

void TstGiftGrid::sendToReceiver()
{
    m_panel->setSelectedUserId(kAnchor);
    build({ "G01" });
    m_page->selectGift(0);
    combo()->setCurrentIndex(1);
    QCOMPARE(combo()->currentText(), QStringLiteral("十全十美 10"));
    // The held answer gives the test 3 seconds in which the send is known to be open. With an
    // instant answer the button might be enabled again before the checks in between are reached.
    m_server->setReplyDelay(kSendNew, 3000);
    QSignalSpy luckyBags(vGiftManager::getInstance(), &vGiftManager::sigSendLuckyBag);
    QTest::mouseClick(button("pushButton_send"), Qt::LeftButton);
    QVERIFY(!button("pushButton_send")->isEnabled());
    // The server has the send and holds its answer: the button waits for it.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kSendNew).size(), 1, kWaitMs);
    QVERIFY(!button("pushButton_send")->isEnabled());
    // The signal belongs to the answer and not to the click: none while the server holds its
    // reply, one after the button is free again.
    QCOMPARE(luckyBags.size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(button("pushButton_send")->isEnabled(), kWaitMs);
    QCOMPARE(luckyBags.size(), 1);
    QCOMPARE(luckyBags.at(0).at(0).toString(), QStringLiteral("G01"));
    const VProtoBufMessage& sent = *m_server->requests(kSendNew).first().message;
    QCOMPARE(sent.stringValue(QStringLiteral("userId")), kAnchor);
    QCOMPARE(sent.stringValue(QStringLiteral("giftId")), QStringLiteral("G01"));
    // The chosen entry of 10 travels as groupNum, while giftNum stays 1.
    QCOMPARE(sent.intValue(QStringLiteral("giftNum")), 1);
    QCOMPARE(sent.intValue(QStringLiteral("groupNum")), 10);
    QCOMPARE(sent.stringValue(QStringLiteral("roomId")), kRoom);
}

void TstGiftGrid::sendToWholeMic()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kChannelRoom);
    m_server->accounts().setUserRoom(kOwn, kChannelRoom);
    // Covers the awkward cases in one list: the own id at both ends, an empty place in the middle
    // and two real receivers. The request must hold the two receivers in this order.
    m_live.anchorIds = QStringList { kOwn, kAnchor, QString(), kSecondAnchor, kOwn };
    m_panel->setSelectedUserId(kAnchor);
    // Takes precedence over the receiver chosen above: the send goes out as one sendGifts request,
    // and sendGiftNew is not used at all.
    m_panel->setSendAll(true);
    build({ "G01" });
    m_page->selectGift(0);
    combo()->setCurrentIndex(1);
    QSignalSpy luckyBags(vGiftManager::getInstance(), &vGiftManager::sigSendLuckyBag);
    QTest::mouseClick(button("pushButton_send"), Qt::LeftButton);
    QVERIFY(!button("pushButton_send")->isEnabled());
    // The button is enabled again when the send is over, so the requests can be counted from here
    // on without a further wait.
    QTRY_VERIFY_WITH_TIMEOUT(button("pushButton_send")->isEnabled(), kWaitMs);
    QCOMPARE(m_server->requests(kSendMic).size(), 1);
    const VProtoBufMessage& sent = *m_server->requests(kSendMic).first().message;
    QCOMPARE(sent.getRepeatedString(QStringLiteral("userId")), (QStringList { kAnchor, kSecondAnchor }));
    QCOMPARE(sent.intValue(QStringLiteral("groupNum")), 10);
    QCOMPARE(sent.stringValue(QStringLiteral("roomId")), kChannelRoom);
    // The page leaves out only the own id; the gift manager drops empty ids itself.
    QVERIFY(!m_live.checkedSends.isEmpty());
    QCOMPARE(m_live.checkedSends.last().userIds, (QStringList { kAnchor, QString(), kSecondAnchor }));
    QCOMPARE(m_server->requests(kSendNew).size(), 0);
    QCOMPARE(luckyBags.size(), 0);
}

void TstGiftGrid::sendGuards_data()
{
    QTest::addColumn<QString>("cell"); // "free", "gift" or "" for none
    QTest::addColumn<QVariantMap>("props");
    QTest::addColumn<QString>("receiver");
    // The three text columns stand for three different signals: sigShowToast, sigPopupNotify and
    // sigLiveToast. A row fills at most one, and some refusals are silent, such as a cell that is
    // cooling down.
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QStringList>("roomToasts");
    QTest::addColumn<QString>("sentWith"); // the command, empty when nothing is sent
    const QStringList none;
    QTest::newRow("no cell") << QString() << QVariantMap() << kAnchor << QStringList { "请选择礼物" } << none << none
                             << QString();
    QTest::newRow("cell without an id") << "gift" << QVariantMap { { "giftId", QString() } } << kAnchor
                                        << QStringList { "请选择礼物" } << none << none << QString();
    QTest::newRow("no receiver") << "gift" << QVariantMap() << QString() << none << QStringList { "未选择送礼对象" }
                                 << none << QString();
    // For the free gift -1 means used up and brings a notice, while -2 and an unknown count are
    // refused without a word. "0" does send, and as a package gift, because that is the cell's
    // sendType.
    QTest::newRow("free gifts used up") << "free" << QVariantMap { { "FreeGiftNum", QStringLiteral("-1") } } << kAnchor
                                        << none
                                        << QStringList { QStringLiteral(
                                               "今天的小星星已经全部获得完毕了哦~\n送点别的看看吧") }
                                        << none << QString();
    QTest::newRow("free count -2") << "free" << QVariantMap { { "FreeGiftNum", QStringLiteral("-2") } } << kAnchor
                                   << none << none << none << QString();
    QTest::newRow("free count not yet known")
        << "free" << QVariantMap() << kAnchor << none << none << none << QString();
    QTest::newRow("free count 0 sends") << "free" << QVariantMap { { "FreeGiftNum", QStringLiteral("0") } } << kAnchor
                                        << none << none << none << kSendBag;
    QTest::newRow("cooling down") << "gift" << QVariantMap { { "sendTimeInterval", true } } << kAnchor << none << none
                                  << none << QString();
    QTest::newRow("interval over sends") << "gift" << QVariantMap { { "sendTimeInterval", false } } << kAnchor << none
                                         << none << none << kSendNew;
    QTest::newRow("cupid gift") << "gift" << QVariantMap { { "BagGiftType", 1001 } } << kAnchor << none << none
                                << QStringList { "该道具要在语音区才能使用哦~" } << QString();
    QTest::newRow("may not be used") << "gift" << QVariantMap { { "GiftCanUse", -1 } } << kAnchor << none << none
                                     << QStringList { "未满足使用条件" } << QString();
    QTest::newRow("unknown send type") << "gift" << QVariantMap { { "sendType", 2 } } << kAnchor << none << none << none
                                       << QString();
}

void TstGiftGrid::sendGuards()
{
    QFETCH(QString, cell);
    QFETCH(QVariantMap, props);
    QFETCH(QString, receiver);
    QFETCH(QStringList, toasts);
    QFETCH(QStringList, notices);
    QFETCH(QStringList, roomToasts);
    QFETCH(QString, sentWith);
    m_panel->setSelectedUserId(receiver);
    if (cell == QLatin1String("free"))
        m_page->addFreeGift();
    else if (cell == QLatin1String("gift"))
        m_page->addGift(QStringLiteral("G01"), E_GiftSendOrdinary);
    if (!cell.isEmpty()) {
        m_page->selectGift(0);
        // Written after the selection, so the row's values are in place when the send reads them
        // and are not replaced by anything selecting does. A row without a cell must skip this, as
        // first() needs one.
        for (auto it = props.cbegin(); it != props.cend(); ++it)
            m_page->cells().first()->setProperty(qPrintable(it.key()), it.value());
    }
    QSignalSpy toastSpy(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    QSignalSpy noticeSpy(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    QSignalSpy roomToastSpy(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    // Called as a slot, so a refusal has been signalled by the time it returns and the spies can
    // be read at once.
    m_page->sltSendGift();
    const auto texts = [](const QSignalSpy& spy) {
        QStringList list;
        for (const QList<QVariant>& args : spy)
            list.append(args.at(0).toString());
        return list;
    };
    QCOMPARE(texts(toastSpy), toasts);
    QCOMPARE(texts(noticeSpy), notices);
    QCOMPARE(texts(roomToastSpy), roomToasts);
    // Read directly after the call: a refused send must leave the button enabled, and one that
    // goes out must disable it until its answer arrives.
    QCOMPARE(button("pushButton_send")->isEnabled(), sentWith.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(button("pushButton_send")->isEnabled(), kWaitMs);
    // Needed above all for the rows that expect nothing: a request sent by mistake has been
    // recorded before the counts are taken.
    settleServer();
    for (const QString& command : { kSendNew, kSendMic, kSendBag })
        QCOMPARE(m_server->requests(command).size(), command == sentWith ? 1 : 0);
}

// The page's checks only guide: the server refuses a send to oneself by itself.
void TstGiftGrid::serverRefusesSelfSend()
{
    // Shared and captured by value because a failed wait returns from the test while the answer
    // may still come; references to locals would then dangle.
    const auto reply = std::make_shared<KxServerResponse>();
    auto done = std::make_shared<bool>(false);
    BagCmd_sendGiftNew(kOwn, QStringLiteral("G01"), 1, kRoom, 1, QString())
        .then([reply, done](const KxServerResponse& r) {
            *reply = r;
            *done = true;
        });
    QTRY_VERIFY_WITH_TIMEOUT(*done, kWaitMs);
    QCOMPARE(reply->code, VDevGiftSendRules::kSelfSend);
    // And one that may not be used now, which the page would not send.
    VDevGiftSendRules::setAnswer(*m_server, kSendNew, VDevGiftSendRules::kNotEnoughGoods,
                                 QStringLiteral("未满足使用条件"));
    *done = false;
    // The flag is lowered before this second send. If it were still true, the wait would end at
    // once and the code of the first answer would be compared.
    BagCmd_sendGiftNew(kAnchor, QStringLiteral("G01"), 1, kRoom, 1, QString())
        .then([reply, done](const KxServerResponse& r) {
            *reply = r;
            *done = true;
        });
    QTRY_VERIFY_WITH_TIMEOUT(*done, kWaitMs);
    QCOMPARE(reply->code, VDevGiftSendRules::kNotEnoughGoods);
}

void TstGiftGrid::prankPrices_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<QString>("text");
    // Zero and negative prices both read 免费. The other rows sit on either side of the first
    // separator, 999 and 1,000, and go on to numbers with two of them.
    QTest::newRow("0") << qint64(0) << "免费";
    QTest::newRow("-5") << qint64(-5) << "免费";
    QTest::newRow("999") << qint64(999) << "999 钻石";
    QTest::newRow("1000") << qint64(1000) << "1,000 钻石";
    QTest::newRow("1000000") << qint64(1000000) << "1,000,000 钻石";
    QTest::newRow("1234567") << qint64(1234567) << "1,234,567 钻石";
}

void TstGiftGrid::prankPrices()
{
    QFETCH(qint64, price);
    QFETCH(QString, text);
    vGiftPrankItem item;
    item.setPrice(price);
    QCOMPARE(item.findChild<QLabel*>(QStringLiteral("label_price"))->text(), text);
}

void TstGiftGrid::prankTag()
{
    vGiftPrankItem item;
    // An empty id is accepted and leaves the item without a gift, yet at its full size of 82 by
    // 120.
    item.setGift(QString());
    QVERIFY(item.giftId().isEmpty());
    QCOMPARE(item.size(), QSize(82, 120));
    item.setGift(QStringLiteral("G40"));
    QCOMPARE(item.giftId(), QStringLiteral("G40"));
    auto* tag = item.findChild<QLabel*>(QStringLiteral("label_tag"));
    QCOMPARE(tag->text(), QStringLiteral("拯救"));
    QCOMPARE(tag->y(), 10);
    // Centred in the width of 82 with whole numbers: a tag 40 wide would start at (82 - 40) / 2 =
    // 21. The width follows the text, so it is read and not fixed here.
    QCOMPARE(tag->x(), (82 - tag->width()) / 2);
    QVERIFY(item.styleSheet().contains(QStringLiteral("stop:0 #D14AE0, stop:1 #6817BC")));
    QCOMPARE(item.findChild<QLabel*>(QStringLiteral("label_name"))->text(), QStringLiteral("救援卡"));
    QCOMPARE(item.findChild<QLabel*>(QStringLiteral("label_price"))->text(), QStringLiteral("300 钻石"));
    item.setGift(QStringLiteral("G28"));
    QCOMPARE(tag->text(), QStringLiteral("整蛊"));
    QVERIFY(item.styleSheet().contains(QStringLiteral("stop:0 #6FB0F4, stop:1 #2B60D2")));
    // The same item is used throughout, so this also shows that the tag of the gift before is
    // cleared for a gift that has none.
    item.setGift(QStringLiteral("G01"));
    QVERIFY(tag->text().isEmpty());
}

// An empty id paints nothing, not even the selection; a cloaked user's row shows the badge and text.
void TstGiftGrid::receiverRows()
{
    vSendGiftDelegate delegate;
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QString()));
    model.appendRow(new QStandardItem(QStringLiteral("30077")));
    // Paints one row into a transparent image of its own. Size and format must match those of
    // blank, because the images are compared as a whole.
    const auto paintRow = [&](int row) {
        QImage image(147, 28, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 147, 28);
        // Selected and with a highlight colour set, so a delegate that draws the selection before
        // looking at the id would leave colour in the empty row.
        option.state = QStyle::State_Enabled | QStyle::State_Selected;
        option.palette.setColor(QPalette::Highlight, QColor(1, 238, 195));
        option.showDecorationSelected = true;
        delegate.paint(&painter, option, model.index(row, 0));
        // The painter must let go of the image before it is returned.
        painter.end();
        return image;
    };
    QImage blank(147, 28, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    QCOMPARE(paintRow(0), blank);
    auto user = QSharedPointer<vUserInfo>::create(QStringLiteral("30077"));
    // The model holds just the id, so the user has to be known to the manager for the row to have
    // something to show. The cloak is then switched on the same object, with no need to add it
    // again.
    vUserInfoManager::getInstance()->addUserInfo(user);
    QVERIFY(vUserInfoManager::getInstance()->getUserInfo(QStringLiteral("30077")));
    user->setWarriorCloak(false);
    const QImage own = paintRow(1);
    QVERIFY(own != blank);
    user->setWarriorCloak(true);
    const QImage cloaked = paintRow(1);
    QVERIFY(cloaked != blank);
    // Being different from blank is not enough: the cloaked row must also look different from the
    // same user's open row.
    QVERIFY(cloaked != own);
}

// The gift page with its bar and the prank page, on the panel's dark frame.
void TstGiftGrid::pagePictures()
{
    // The name limits the style rule to the panel itself. A rule without a selector would pass the
    // background on to the cells and change the picture.
    m_panel->setObjectName(QStringLiteral("shotPanel"));
    m_panel->setStyleSheet(QStringLiteral("#shotPanel { background-color: rgb(21, 32, 52); }"));
    m_page->addFreeGift();
    for (const char* id : { "G01", "G02", "G03", "G04", "G05", "G08", "G09" })
        m_page->addGift(QLatin1String(id), E_GiftSendOrdinary);
    m_page->selectGift(1);
    // The count label is updated by the event loop, so the picture is taken only once it shows the
    // 1 of the first entry.
    QTRY_COMPARE_WITH_TIMEOUT(combo()->findChild<QLabel*>()->text(), QStringLiteral("1"), kWaitMs);
    const QImage gifts = m_page->grab().toImage();
    // A grabbed image is measured in device pixels, so on a scaled screen the page size has to be
    // multiplied by the ratio.
    QCOMPARE(gifts.size(), m_page->size() * gifts.devicePixelRatio());
    QVERIFY(gifts.save(gridShotPath(QStringLiteral("gift-grid-page.png"))));
    m_page->clearGifts();
    for (const char* id : { "G28", "G35", "G29", "G36", "G40" })
        m_page->addPrankGift(QLatin1String(id), E_GiftSendOrdinary);
    // Index 4 is G40, the last of the five and the one cell of the second row.
    m_page->selectGift(4);
    QVERIFY(m_page->cells().at(4)->isChecked());
    // Cells placed in a shown page show once the event loop ran.
    QTRY_VERIFY_WITH_TIMEOUT(m_page->cells().at(4)->isVisible(), kWaitMs);
    QVERIFY(m_page->grab().save(gridShotPath(QStringLiteral("gift-grid-prank.png"))));
}

// The include after this line brings in the generated meta-object code, which a Q_OBJECT class
// defined in a source file needs in order to link.
CV_TEST_MAIN(TstGiftGrid)
#include "tst_giftgrid.moc"
