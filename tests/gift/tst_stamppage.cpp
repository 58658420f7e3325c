// The stamp page: which stamps it places and where, what "盖章" sends for a
// room stamp and a fun head stamp, the texts without a receiver, selection.
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvServerAddresses.h"
#include "CvTestMain.h"
#include "GiftCellTables.h"
#include "MyCmd.h"
#include "PromiseOutcome.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VEverCharge.h"
#include "vFunStampInfo.h"
#include "vFunStampMgr.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vStampScroll.h"
#include "vUserImageInfoManager.h"
#include "vUserInfoManager.h"
#include "VUserStampMgr.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Upper bound for every wait on the server in this test. The QTRY macros return as soon as their
// condition holds, so the full 30 seconds are spent only when something fails.
constexpr int kWaitMs = 30000;
const QString kOwn = QStringLiteral("10001");
const QString kViewer = QStringLiteral("10010");
const QString kRoom = QStringLiteral("880001");
const QString kRoomCommand = QStringLiteral("MyCmd.sendStamp");
const QString kFunCommand = QStringLiteral("HeadStampCmd.sendHeadStamp");
// The moment every offer is measured against. Besides the hand-made stamps, it decides which
// entries of the loaded FunStamp.json are on offer, so moving it can change the order and count
// that fillsFunThenRoom expects.
constexpr qint64 kNow = 1750000000; // server seconds

// Relies on CV_SOURCE_DIR being set. When it is not, the variable reads as empty and the path
// starts at the file system root, where init then looks for its tables.
QString stampTables()
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
}

// Builds a stamp that is not in the loaded table, so a test can choose its offer window freely.
// Start and end are server seconds like kNow, and fields not set here keep their defaults.
vFunStampInfo funStamp(const QString& id, qint64 start, qint64 end)
{
    vFunStampInfo info;
    info.id = id;
    info.name = QStringLiteral("印章") + id;
    info.start = start;
    info.end = end;
    info.price = 9;
    return info;
}

} // namespace

// Drives a real vStampScroll inside a real vGiftPanel against a server started for each test. init
// builds server, session, tables, clock and page in that order; a test then fills the page, acts
// on its widgets by object name or stampId property, and checks widgets, recorded requests and
// popups. cleanup takes everything down again, so no test sees another's state.
class TstStampPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fillsFunThenRoom();
    void offerWindow_data();
    void offerWindow();
    void gridOfFour();
    void cellLook();
    void lateIconAfterRefill();
    void confirmSends_data();
    void confirmSends();
    void selectStamp_data();
    void selectStamp();
    void rechargeBadge_data();
    void rechargeBadge();
    void diamondFollowsWallet();
    void screenshot();

private:
    // As the panel fills the page: fun stamps in list order, room stamps by id.
    void fillLikePanel();
    // The list order matters: selectStamp uses positions in it as the indexes it passes to the
    // page.
    QList<QAbstractButton*> stampButtons() const;
    QAbstractButton* buttonOf(const QString& stampId) const;
    void settleReplies();

    // Declared before the panel, so even without cleanup the panel is destroyed first and the
    // server outlives it.
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<vGiftPanel> m_panel;
    // Not owned here: the panel is its parent and deletes it. The pointer is valid only between
    // init and cleanup.
    vStampScroll* m_page = nullptr;
    // The live manager's requests, answered empty.
    CvLiveDouble m_live;
};

void TstStampPage::init()
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the bar's icons are embedded resources
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // The session has to be opened first because its id goes into the configuration below, next to
    // the user id it was opened for.
    const VDevAccounts::Session* session = m_server->accounts().openSession(kOwn);
    QVERIFY(session);
    config->setConfig(QStringLiteral("sessionId"), session->id);
    config->setConfig(QStringLiteral("userId"), kOwn);
    config->setConfig(QStringLiteral("roomId"), kRoom);
    m_server->accounts().setUserRoom(kOwn, kRoom);
    // fillLikePanel takes its stamps from these two managers, so both tables must be loaded before
    // a test fills the page.
    QVERIFY(VUserStampMgr::getInstance()->loadUserStampTable(stampTables() + QStringLiteral("UserStamp.json")));
    QVERIFY(vFunStampMgr::getInstance()->loadListTable(stampTables() + QStringLiteral("FunStamp.json")));
    // The clock takes milliseconds while offers are in seconds, hence the factor: 1750000000
    // becomes 1750000000000. kNow is a qint64, so the product does not overflow.
    VLiveSession::getInstance()->updateServerClock(kNow * 1000);
    // The result is not needed; the call makes sure the gift manager exists before the panel and
    // the page are built.
    vGiftManager::getInstance();
    m_panel = std::make_unique<vGiftPanel>();
    m_page = new vStampScroll(m_panel.get());
    m_page->resize(369, 300);
}

void TstStampPage::cleanup()
{
    // Cleared before the reset below, which deletes the page along with its parent panel.
    m_page = nullptr;
    m_panel.reset();
    m_server.reset();
    // Comes last, once the panel and page that use the shared managers are gone.
    VInstanceOwner::resetAll();
}

void TstStampPage::fillLikePanel()
{
    // Clearing first makes a refill replace the cells instead of appending to them. The loops
    // below hand over every known stamp; leaving out those not on offer is the page's own work in
    // addFunStamp.
    m_page->clearStamps();
    for (const vFunStampInfo& info : vFunStampMgr::getInstance()->getMgrList())
        m_page->addFunStamp(info);
    // The keys are strings, and compared as text "10" would come before "2". Comparing the numbers
    // keeps the room stamps in numeric order however many the table holds.
    QStringList ids = VUserStampMgr::getInstance()->getStampMap().keys();
    std::sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    for (const QString& id : ids)
        m_page->addRoomStamp(id);
}

// Searches at any depth, because a fun stamp's button is the cell while a room stamp's button lies
// inside one. The stampId property tells stamp buttons from other radio buttons on the page.
QList<QAbstractButton*> TstStampPage::stampButtons() const
{
    QList<QAbstractButton*> buttons;
    for (QRadioButton* button : m_page->findChildren<QRadioButton*>()) {
        if (button->property("stampId").isValid())
            buttons.append(button);
    }
    return buttons;
}

// Fun and room stamps can share one lookup because their ids differ as strings, such as "fs1" and
// "1". Returns null when the stamp was not placed, so callers check the result before using it.
QAbstractButton* TstStampPage::buttonOf(const QString& stampId) const
{
    for (QAbstractButton* button : stampButtons()) {
        if (button->property("stampId").toString() == stampId)
            return button;
    }
    return nullptr;
}

// Sends one more request and waits for its outcome, success or failure, as a sign that the
// requests sent before it have been dealt with. The event pass afterwards runs handlers still
// queued. A timeout marks the test failed but leaves only this helper, not its caller.
void TstStampPage::settleReplies()
{
    const auto probe = trackPromise(MyCmd_getGiftBoxTabInfo());
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
    QCoreApplication::processEvents();
}

// Fun stamps on offer first (fs3's offer is over), then the room stamps 1-8;
// a refill replaces every cell.
void TstStampPage::fillsFunThenRoom()
{
    fillLikePanel();
    // Filled twice on purpose. No event loop runs in between, so a cell that clearStamps left in
    // the layout or under the page would raise the counts below from 10 to 20.
    fillLikePanel();
    auto* grid = m_page->findChild<QGridLayout*>(QStringLiteral("gridLayoutGift"));
    QVERIFY(grid);
    QCOMPARE(grid->count(), 10);
    QStringList order;
    for (int i = 0; i < grid->count(); ++i) {
        // A fun stamp's layout item is the button itself, so the cast succeeds; for a room stamp
        // it is a plain cell and the button is looked up inside it.
        QWidget* cell = grid->itemAt(i)->widget();
        auto* button = qobject_cast<QAbstractButton*>(cell);
        if (!button)
            button = cell->findChild<QAbstractButton*>();
        QVERIFY(button);
        order.append(button->property("stampId").toString());
    }
    QCOMPARE(order, QStringList({ "fs1", "fs2", "1", "2", "3", "4", "5", "6", "7", "8" }));
    QCOMPARE(stampButtons().size(), 10);
}

void TstStampPage::offerWindow_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<bool>("placed");
    // Both ends of an offer are inclusive: a stamp ending at kNow or starting at kNow is placed,
    // while one second beyond either end it is not.
    QTest::newRow("ends this second") << kNow - 100 << kNow << true;
    QTest::newRow("starts this second") << kNow << kNow + 100 << true;
    QTest::newRow("starts next second") << kNow + 1 << kNow + 100 << false;
    QTest::newRow("ended a second ago") << kNow - 100 << kNow - 1 << false;
}

void TstStampPage::offerWindow()
{
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(bool, placed);
    m_page->addFunStamp(funStamp(QStringLiteral("t1"), start, end));
    // A fun stamp without an id is refused even though its window is open, and so is the room
    // stamp without an id below. The count therefore depends on t1 alone.
    m_page->addFunStamp(funStamp(QString(), kNow - 1, kNow + 1));
    m_page->addRoomStamp(QString());
    QCOMPARE(stampButtons().size(), placed ? 1 : 0);
}

// Six stamps: row 0 full, then the first two cells of row 1.
void TstStampPage::gridOfFour()
{
    // Start and end are both kNow, the shortest window that still counts as open, since both ends
    // are inclusive.
    for (int i = 0; i < 3; ++i)
        m_page->addFunStamp(funStamp(QString::number(100 + i), kNow, kNow));
    for (const char* id : { "1", "2", "3" })
        m_page->addRoomStamp(QLatin1String(id));
    auto* grid = m_page->findChild<QGridLayout*>(QStringLiteral("gridLayoutGift"));
    QList<QPair<int, int>> places;
    for (int i = 0; i < grid->count(); ++i) {
        // Reads the position from the layout, so no geometry has to be computed first. With four
        // columns, item i belongs in row i / 4 and column i % 4: item 5 is at row 1, column 1.
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        places.append({ row, column });
    }
    const QList<QPair<int, int>> expected { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 }, { 1, 0 }, { 1, 1 } };
    QCOMPARE(places, expected);
}

// A fun stamp is the whole cell and carries type 1; a room stamp's button
// sits in its cell without a type; both show their prices.
void TstStampPage::cellLook()
{
    fillLikePanel();
    QAbstractButton* fun = buttonOf(QStringLiteral("fs1"));
    QAbstractButton* room = buttonOf(QStringLiteral("4"));
    QVERIFY(fun && room);
    QCOMPARE(fun->size(), QSize(85, 78));
    QCOMPARE(fun->property("stampType").value<E_StampType>(), E_StampFun);
    QCOMPARE(fun->property("stampName").toString(), QStringLiteral("新春快乐"));
    QVERIFY(fun->findChild<QFrame*>(QStringLiteral("frame_fun")));
    QCOMPARE(room->size(), QSize(74, 28));
    QCOMPARE(room->pos(), QPoint(6, 15));
    // An invalid value means the property was never set, which differs from a property holding a
    // zero type. Code telling the two kinds apart must allow for that.
    QVERIFY(!room->property("stampType").isValid());
    QCOMPARE(room->property("stampName").toString(), QStringLiteral("土豪"));
    QCOMPARE(room->parentWidget()->size(), QSize(85, 78));
    QStringList prices;
    // Only direct children are read, so the comparison below also proves that the cell holds no
    // second label beside the price.
    for (QLabel* label : room->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        prices.append(label->text());
    QCOMPARE(prices, QStringList { QStringLiteral("500钻石") });
    QStringList funTexts;
    // Searched at any depth, and checked with contains, so further labels in a fun stamp do not
    // break the test.
    for (QLabel* label : fun->findChildren<QLabel*>())
        funTexts.append(label->text());
    QVERIFY(funTexts.contains(QStringLiteral("新春快乐")));
    QVERIFY(funTexts.contains(QStringLiteral("1000钻石")));
}

// A fun-stamp icon that arrives after a refill deleted its cell touches
// nothing and writes no line.
void TstStampPage::lateIconAfterRefill()
{
    useServerPictureAndPageAddresses(*m_server);
    const vFunStampMgr* stamps = vFunStampMgr::getInstance();
    const QString path = stamps->getFunStampPath(QStringLiteral("fs1"));
    // With no file at the icon's path, the picture is not already on disk when the stamp is added.
    // Removing a file that does not exist merely returns false, so a first run works too.
    QFile::remove(path);
    CvLogCapture log;
    m_page->addFunStamp(stamps->getInfoById(QStringLiteral("fs1")));
    // Runs before control returns to the event loop, so the cell is gone by the time the icon's
    // answer can be handled.
    m_page->clearStamps();
    QVERIFY(stampButtons().isEmpty());
    // The same fetch, asked after the page's: once it is done, the page's is too.
    const auto probe = trackPromise(
        vUserImageInfoManager::getInstance()->requestImage(path, stamps->getFunStampUrl(QStringLiteral("fs1")), true));
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
    QCoreApplication::processEvents();
    // The capture began before the stamp was added, so it covers the request, the clearing and the
    // late answer.
    QVERIFY2(!log.joined().contains(QStringLiteral("vStampScroll")), qPrintable(log.joined()));
}

void TstStampPage::confirmSends_data()
{
    QTest::addColumn<QString>("stampId"); // empty: nothing checked
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QString>("command"); // empty: nothing reaches the server
    QTest::addColumn<QString>("popup");
    // Stamp 3 is a room stamp and fs2 a fun stamp; the two go out as different commands. The rows
    // below show that each kind also has its own popup text when the receiver is missing.
    QTest::newRow("room stamp") << "3" << kViewer << kRoomCommand << QString();
    QTest::newRow("fun stamp") << "fs2" << kViewer << kFunCommand << QString();
    QTest::newRow("room stamp, no receiver") << "3" << QString() << QString() << QStringLiteral("未选择送礼对象");
    QTest::newRow("fun stamp, no receiver") << "fs2" << QString() << QString() << QStringLiteral("当前无主播开播");
    QTest::newRow("nothing checked") << QString() << kViewer << QString() << QString();
    // Stamps on oneself: the gift manager keeps them from the server.
    QTest::newRow("room stamp on oneself") << "3" << kOwn << QString() << QString();
    QTest::newRow("fun stamp on oneself") << "fs2" << kOwn << QString() << QStringLiteral("不能送给自己");
}

void TstStampPage::confirmSends()
{
    QFETCH(QString, stampId);
    QFETCH(QString, receiver);
    QFETCH(QString, command);
    QFETCH(QString, popup);
    fillLikePanel();
    // The receiver is set on the panel only and never handed to the page, so this also checks that
    // the page finds it there.
    m_panel->setSelectedUserId(receiver);
    if (!stampId.isEmpty()) {
        QAbstractButton* button = buttonOf(stampId);
        QVERIFY(button);
        // A real click rather than setChecked, so the button's click handling runs as it would for
        // a user.
        button->click();
        QVERIFY(button->isChecked());
    }
    // Done after the fill and the selection, so the counts below cover only what the confirm
    // button sends.
    m_server->clearRequests();
    // Set up before the click, because a popup may be raised while the click is still being
    // handled.
    QSignalSpy popups(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    auto* confirm = m_page->findChild<QPushButton*>(QStringLiteral("pushButton_confirm"));
    QVERIFY(confirm);
    QCOMPARE(confirm->text(), QStringLiteral("盖章"));
    confirm->click();
    if (!command.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->requests(command).isEmpty(), kWaitMs);
    // When nothing is expected there is no arrival to wait for, so a full round trip stands in for
    // it. The second one covers requests sent while the first answers were being handled.
    settleReplies();
    settleReplies();
    const QList<VDevRequest> room = m_server->requests(kRoomCommand);
    const QList<VDevRequest> fun = m_server->requests(kFunCommand);
    // Both counts are exact: a stamp sent twice, or sent under the other command as well, fails
    // here.
    QCOMPARE(room.size(), command == kRoomCommand ? 1 : 0);
    QCOMPARE(fun.size(), command == kFunCommand ? 1 : 0);
    if (command == kRoomCommand) {
        const VProtoBufMessage& m = *room.first().message;
        QCOMPARE(m.stringValue(QStringLiteral("userId")), receiver);
        // The room command carries the id as a number, so it is turned back into text to compare:
        // 3 becomes "3". An id like fs2 could not travel this way, and the fun command below uses
        // a string field.
        QCOMPARE(QString::number(m.intValue(QStringLiteral("stampId"))), stampId);
        QCOMPARE(int(m.intValue(QStringLiteral("stampActionType"))), 1);
        QCOMPARE(m.stringValue(QStringLiteral("roomId")), kRoom);
    } else if (command == kFunCommand) {
        const VProtoBufMessage& m = *fun.first().message;
        QCOMPARE(m.stringValue(QStringLiteral("stampId")), stampId);
        QCOMPARE(m.stringValue(QStringLiteral("beStampUserId")), receiver);
    }
    QStringList shown;
    for (const QList<QVariant>& args : popups)
        shown.append(args.at(0).toString());
    // Compares the whole list, so an unexpected popup or the right one shown twice also fails.
    QCOMPARE(shown, popup.isEmpty() ? QStringList() : QStringList { popup });
}

void TstStampPage::selectStamp_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("precheck"); // button checked first, -1 none
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("checked"); // -1: none afterwards
    QTest::addColumn<bool>("logged");
    QTest::newRow("empty page") << false << -1 << 0 << -1 << false;
    // Button 5 is checked beforehand, so the row also shows that selecting button 0 takes the
    // check away from it.
    QTest::newRow("first") << true << 5 << 0 << 0 << true;
    QTest::newRow("last") << true << -1 << 9 << 9 << true;
    QTest::newRow("minus one unchecks") << true << 5 << -1 << -1 << false;
    // The filled page has ten stamps with indexes 0 to 9, so 10 is the first invalid one. It
    // clears the selection just as -1 does.
    QTest::newRow("past the end unchecks") << true << 5 << 10 << -1 << false;
}

void TstStampPage::selectStamp()
{
    QFETCH(bool, filled);
    QFETCH(int, precheck);
    QFETCH(int, index);
    QFETCH(int, checked);
    QFETCH(bool, logged);
    if (filled)
        fillLikePanel();
    m_panel->resize(369, 160);
    m_page->resize(369, 160); // not all rows visible, so the page scrolls
    m_panel->show();
    auto* area = m_page->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    QScrollBar* bar = area->verticalScrollBar();
    // The scroll range exists only after the shown page has been laid out. An empty page has
    // nothing to scroll, so it passes at once.
    QTRY_VERIFY_WITH_TIMEOUT(!filled || bar->maximum() > 0, kWaitMs);
    // Starts at the bottom, so the final check proves that selectStamp moved the bar to the top;
    // it does so for invalid indexes and for the last stamp too.
    bar->setValue(bar->maximum());
    const QList<QAbstractButton*> buttons = stampButtons();
    if (precheck >= 0)
        buttons.at(precheck)->setChecked(true);
    CvLogCapture log;
    m_page->selectStamp(index);
    // Ends up as the highest checked index. If button 5 stayed checked after selecting 0, the
    // result would be 5 and the row would fail.
    int now = -1;
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->isChecked())
            now = i;
    }
    QCOMPARE(now, checked);
    QCOMPARE(log.joined().contains(QStringLiteral("select stamp<<<")), logged);
    QCOMPARE(bar->value(), bar->minimum());
}

void TstStampPage::rechargeBadge_data()
{
    // The picture for level 2 depends on this value: "0" gives the level's own picture, "1" the
    // pack's.
    QTest::addColumn<QString>("pack"); // public configuration 433
    QTest::addColumn<QString>("level2");
    QTest::newRow("level pictures") << "0"
                                    << "border-image: url(:/gift/gift/everChargeLv2.png);";
    QTest::newRow("special pack") << "1"
                                  << "border-image: url(:/gift/gift/special_gift_pack_icon.png);";
}

// Level 2 after the first recharge (or the pack's picture), hidden after both.
void TstStampPage::rechargeBadge()
{
    QFETCH(QString, pack);
    QFETCH(QString, level2);
    QTemporaryDir dir;
    // The page was already built in init, so the badge has to pick up this value when the recharge
    // state changes, not at construction. It must be loaded before the first update.
    QVERIFY(GiftCellTables::loadConfig(dir, { { QStringLiteral("433"), pack } }));
    auto* badge = m_page->findChild<QPushButton*>(QStringLiteral("pushButton_everCharge"));
    QVERIFY(badge);
    VEverCharge* charges = VEverCharge::getInstance();
    charges->updateEverCharge(1);
    QCOMPARE(charges->everChargeLevel(), 2);
    QCOMPARE(badge->styleSheet(), level2);
    // The page is never shown in this test, so isVisible would be false either way. isVisibleTo
    // asks whether the badge would appear if the page did.
    QVERIFY(badge->isVisibleTo(m_page));
    charges->updateEverCharge(2);
    QVERIFY(!badge->isVisibleTo(m_page));
}

void TstStampPage::diamondFollowsWallet()
{
    auto* diamond = m_page->findChild<QLabel*>(QStringLiteral("label_diamond"));
    QVERIFY(diamond);
    QCOMPARE(diamond->text(), QStringLiteral("0"));
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // Connected before the request, so the update cannot slip past unseen.
    QSignalSpy updated(users, &vUserInfoManager::sigDiamondCountUpdate);
    users->requestWallet();
    QTRY_VERIFY_WITH_TIMEOUT(!updated.isEmpty(), kWaitMs);
    // Rules out a false pass: with a wallet of 0 the label's initial text would match without
    // having been updated.
    QVERIFY(users->getDiamondCount() > 0);
    QCOMPARE(diamond->text(), QString::number(users->getDiamondCount()));
}

// A picture of the filled page on the panel's dark ground (CV_SCREENSHOT_DIR).
void TstStampPage::screenshot()
{
    fillLikePanel();
    m_panel->setStyleSheet(QStringLiteral("vGiftPanel{background-color: #1E1E20;}"));
    // A plain QWidget subclass does not paint a style sheet background by itself; without this
    // attribute the dark ground would be missing from the picture.
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->resize(369, 300);
    m_page->resize(369, 300);
    m_panel->show();
    m_page->selectStamp(1);
    // Stamp 8 is the last one placed, so its being visible shows that the page is up before the
    // picture is taken.
    QTRY_VERIFY_WITH_TIMEOUT(buttonOf(QStringLiteral("8"))->isVisible(), kWaitMs);
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    // Creates missing parent directories as well, since save does not create any.
    QDir().mkpath(shots);
    QVERIFY(m_panel->grab().save(QDir(shots).filePath(QStringLiteral("stamppage.png"))));
}

CV_TEST_MAIN(TstStampPage)
#include "tst_stamppage.moc"
