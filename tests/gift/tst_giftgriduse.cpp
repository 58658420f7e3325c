// The grid page's 使用 button against the local server: one action per goods
// type (a command, a page, a toast or a signal) and whether the gift panel
// closes; the brothers-group summon card with its confirmation and its
// refusals, which show nothing.
#include "BagCmd.h"
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "LabelToast.h"
#include "PromiseOutcome.h"
#include "vBroConsumePopup.h"
#include "vChargeBoxResult.h"
#include "vChargeBoxTips.h"
#include "VDevAccounts.h"
#include "VDevGiftSendRules.h"
#include "VDevServer.h"
#include "vFirstRechargeBox.h"
#include "vGiftCellProperties.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "vGiftScroll.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPublicConfigMgr.h"
#include "VSystemConfigMgr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

#include <memory>

namespace {

// Upper bound in milliseconds for each polling wait. The QTRY macros return as soon as their
// condition holds, so the large value costs time only when a check is about to fail.
constexpr int kWaitMs = 30000;
const QString kOwn = QStringLiteral("10001");
const QString kRoom = QStringLiteral("880001");
// Seconds. init() multiplies by 1000 for the session clock, giving 1800000000000, which no longer
// fits 32 bits; hence the qint64.
constexpr qint64 kNowSeconds = 1800000000;
const QString kSummon = QStringLiteral("BroGroupCmd.summonBro");
// The probe and the package reload a successful use starts (also a late one of the row before).
// The manager's own loads, and the box's task tips that selecting a charge box asks for.
// What the panel's pages and popups ask for in the background (package
// reloads, the free gift, the recharge badge, the gift bars' lists and the
// locked gifts), not what a use sends.
const QStringList kUseIgnored {
    QStringLiteral("BagCmd.getWeekStarGiftList"),   QStringLiteral("BagCmd.listProp"),
    QStringLiteral("ActivityCmd.getCupidByUserId"), QStringLiteral("BagCmd.getBoxTaskNum"),
    QStringLiteral("BagCmd.getFreeGiftData"),       QStringLiteral("MyCmd.getMyLevelInfo"),
    QStringLiteral("BagCmd.getTrumpGiftList"),      QStringLiteral("BagCmd.getComboGiftList"),
    QStringLiteral("ActivityCmd.getLockGiftIdList")
};
// The lucky-bag popups' own lists, asked whenever the gift tab refills.
const QStringList kUseIgnoredFamilies { QStringLiteral("SpecialLuckyBagCmd."), QStringLiteral("WishPoolCmd.") };

QString useSourceFile(const char* name)
{
    // CV_SOURCE_DIR must point at the source tree. Unset, it reads as an empty string and the path
    // starts at /config, so opening the shipped table fails and the test fails with it.
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/") + QLatin1String(name);
}

// The shipped H5 table with the treasure-map page carrying a query of its own.
bool useWriteH5Table(const QString& path)
{
    QFile shipped(useSourceFile("H5WebConfig.json"));
    if (!shipped.open(QIODevice::ReadOnly))
        return false;
    QJsonObject table = QJsonDocument::fromJson(shipped.readAll()).object();
    QJsonArray rows = table.value(QStringLiteral("rows")).toArray();
    for (int i = 0; i < rows.size(); ++i) {
        // toObject() returns a copy. The changed row has to be stored back into the array, and the
        // array back into the table below, or the written file would still hold the shipped
        // address.
        QJsonObject row = rows.at(i).toObject();
        if (row.value(QStringLiteral("id")).toInt() == 44) {
            // The address already has a query, so anything the use adds must be joined with "&":
            // the one-yuan map is expected to end in "?from=bag&isOneYuan=true", not in a second
            // "?".
            row.insert(QStringLiteral("url"), QStringLiteral("goods/treasureMap.html?from=bag"));
            rows[i] = row;
        }
    }
    table.insert(QStringLiteral("rows"), rows);
    return CvTestFiles::writeFile(path, QJsonDocument(table).toJson());
}

// The shipped gift table with rows for the demo package's goods it lacks.
bool useWriteGiftTable(const QString& path)
{
    QFile shipped(useSourceFile("GiftList.json"));
    if (!shipped.open(QIODevice::ReadOnly))
        return false;
    QJsonObject table = QJsonDocument::fromJson(shipped.readAll()).object();
    QJsonArray rows = table.value(QStringLiteral("rows")).toArray();
    const QStringList goods { "gender_card",    "goods7",       "goods8",           "charge_box",      "TREASURE_MAP_L",
                              "CheerHorn",      "exp_card_100", "noble_trial_3",    "goods16",         "profile_card",
                              "noble_vip_card", "car_card_7d",  "invisible_card",   "goods30",         "goods32",
                              "heat_card",      "prank_card",   "cute_number_card", "luckybag_helper", "kefu_card" };
    for (const QString& id : goods) {
        // The car card's toast is built from the table's name, so it needs one that differs from
        // its id: the expected text is "请到App使用" followed by "七天座驾卡". The other rows can reuse the
        // id.
        const QString name = id == QLatin1String("car_card_7d") ? QStringLiteral("七天座驾卡") : id;
        rows.append(QJsonObject { { QStringLiteral("id"), id },
                                  { QStringLiteral("name"), name },
                                  { QStringLiteral("price"), 0 },
                                  { QStringLiteral("kind"), 4 },
                                  { QStringLiteral("showTab"), 102 },
                                  { QStringLiteral("maxGroup"), -1 },
                                  { QStringLiteral("image"), id + QStringLiteral(".png") } });
    }
    table.insert(QStringLiteral("rows"), rows);
    return CvTestFiles::writeFile(path, QJsonDocument(table).toJson());
}

LabelToast* useShownLabelToast(const QString& text)
{
    // Toasts are windows of their own, so they are searched among the top-level widgets. The text
    // must match exactly and the toast must be visible; otherwise the result is null, which lets
    // callers poll this function.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* toast = qobject_cast<LabelToast*>(widget);
        if (toast && toast->isVisible() && toast->text() == text)
            return toast;
    }
    return nullptr;
}

// The summon confirmation that was shown: every page has its own.
vBroConsumePopup* useSummonPopup()
{
    vBroConsumePopup* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* popup = qobject_cast<vBroConsumePopup*>(widget);
        // A positive count marks a popup that has asked its question, whether or not it is still
        // visible. One that never asked has a negative count, which summonAfterLeavingRoom relies
        // on.
        if (popup && popup->shownCount() > 0) {
            // Two popups that both asked give null, just like none at all, so a caller's check for
            // non-null proves that exactly one confirmation was shown.
            if (shown)
                return nullptr;
            shown = popup;
        }
    }
    return shown;
}

} // namespace

// Each test runs on its own server, panel and page: init() builds them and cleanup() takes them
// down. A typical test puts one goods cell on the page with addGoods(), calls sltUseGift()
// directly and then looks at the panel, the toasts, the opened pages and the commands the server
// received.
class TstGiftGridUse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void useActions_data();
    void useActions();
    void refusedCardUseEndsSilently();
    void noCellDoesNothing();
    void cellWithoutTypeCloses();
    void hornDuringMaintenance();
    void useButtonFreedAfterASecond();
    void summonCardConfirms();
    void summonRefusalSilent_data();
    void summonRefusalSilent();
    void summonAfterLeavingRoom();
    void giftBoxTipsAndResult();

private:
    void loadTables();
    // The status matters for the experience card: type 13 sends its command with status 0 and
    // nothing with status 1.
    void addGoods(const QString& goodsId, int type, int status = 1);
    // Found by object name, so renaming the button in the page's form makes this return null.
    QPushButton* useButton() const { return m_page->findChild<QPushButton*>(QStringLiteral("pushButton_use")); }
    bool panelShown() const;
    void settleServer();
    void loadPackage();
    // The commands sent since init, without kUseIgnored.
    QStringList sentCommands() const;

    // Lives as long as the fixture; every init() writes its tables over the files of the test
    // before.
    QTemporaryDir m_dir;
    std::unique_ptr<VDevServer> m_server;
    // A child of the gift panel. The QPointer turns null when the page is destroyed, by cleanup()
    // or by the panel.
    QPointer<vGiftScroll> m_page;
    // The live manager's double: the pages opened as "url half toast".
    struct GridLiveDouble : CvLiveDouble
    {
        // Outlives the single test, so init() empties it.
        QStringList pages;
        void openBrowser(const QString& url, bool half, bool toastVisible) override
        {
            CvLiveDouble::openBrowser(url, half, toastVisible);
            // arg() writes a bool as 1 or 0, so a half-size page without a toast is recorded as
            // its address followed by "1 0", the form useActions() compares with.
            pages << QStringLiteral("%1 %2 %3").arg(url).arg(half).arg(toastVisible);
        }
    };
    GridLiveDouble m_live;
    // Answers the modal dialogs a use opens (the lucky-bag helper) by rejecting them.
    QTimer m_modalAnswer;
    // Dialogs rejected since init(). useActions() expects one for the lucky-bag helper and none
    // for the other types.
    int m_modalsAnswered = 0;
};

void TstGiftGridUse::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    // The altered tables are written here. A failure in initTestCase() makes Qt Test skip all the
    // tests instead of failing each one later.
    QVERIFY(m_dir.isValid());
}

void TstGiftGridUse::loadTables()
{
    // The altered copy has to be written before the manager loads it. The QVERIFY macros in here
    // leave only this function, so the caller has to ask whether one failed.
    const QString gifts = m_dir.filePath(QStringLiteral("GiftList.json"));
    QVERIFY(useWriteGiftTable(gifts));
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(gifts));
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(useSourceFile("PublicConfig.json")));
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(useSourceFile("SystemConfig.json")));
    const QString h5 = m_dir.filePath(QStringLiteral("H5WebConfig.json"));
    QVERIFY(useWriteH5Table(h5));
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(h5));
}

void TstGiftGridUse::init()
{
    loadTables();
    // A failed check inside loadTables() returns to this point and no further. Without this test
    // the setup would go on with tables that were not loaded.
    if (QTest::currentTestFailed())
        return;
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // The package reload and the panel's own requests get the plain answer.
    m_server->setStrict(false);
    const VDevAccounts::Session* session = m_server->accounts().openSession(kOwn);
    QVERIFY(session);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // Session, user and room are set before the panel is shown, because its pages start sending
    // requests on their own once it is up.
    config->setConfig(QStringLiteral("sessionId"), session->id);
    config->setConfig(QStringLiteral("userId"), kOwn);
    config->setConfig(QStringLiteral("roomId"), kRoom);
    config->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://127.0.0.1:1/h5/"));
    // The server keeps its own record of which room a user is in; it has to agree with the roomId
    // in the client's configuration.
    m_server->accounts().setUserRoom(kOwn, kRoom);
    VLiveSession::getInstance()->updateServerClock(kNowSeconds * 1000);
    m_live.pages.clear();
    // summonAfterLeavingRoom sets this to true; each test starts inside the room.
    VLiveSession::getInstance()->setLeftRoom(false);
    m_modalsAnswered = 0;
    // A modal dialog runs an event loop of its own inside the call that opened it. The timer keeps
    // firing in that loop, which is how a dialog gets answered while sltUseGift() or a reply
    // handler is still waiting for it.
    m_modalAnswer.setInterval(20);
    connect(
        &m_modalAnswer, &QTimer::timeout, this,
        [this] {
            // With no modal widget active, or one that is not a QDialog, the cast gives null and
            // the tick does nothing.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++m_modalsAnswered;
                dialog->reject();
            }
        },
        Qt::UniqueConnection);
    m_modalAnswer.start();
    vGiftManager* gifts = vGiftManager::getInstance();
    gifts->showGiftPanel(1001);
    // panelShown() uses the panel without a null check and depends on this one.
    QVERIFY(gifts->getGiftPanel());
    // The test's own page, placed in the panel beside the pages the panel has already; that is why
    // popups and cards are searched for across all top-level widgets.
    m_page = new vGiftScroll(gifts->getGiftPanel().data());
    m_page->resize(369, 290);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(gifts->getGiftPanel().data()));
    // First let the start-up requests be answered, then empty the server's list. In the other
    // order they could still arrive afterwards and be counted as sent by the use.
    settleServer();
    m_server->clearRequests();
}

void TstGiftGridUse::cleanup()
{
    // Stopped first, so that no dialog is answered while the panel and the server are being taken
    // down.
    m_modalAnswer.stop();
    // The page goes before its panel. If init() failed before creating it, the pointer is null and
    // the delete does nothing.
    delete m_page;
    vGiftManager::getInstance()->hideGiftPanel();
    m_server.reset();
    // A fresh channel and panel per test: the old channel's late disconnect
    // must not fail the next test's requests.
    VInstanceOwner::resetAll();
}

void TstGiftGridUse::addGoods(const QString& goodsId, int type, int status)
{
    VBagGoodsInfo goods;
    goods.goodsId = goodsId;
    goods.num = 1;
    goods.status = status;
    goods.goodsType = type;
    // Leaves exactly one cell on the page and selects it, since sltUseGift() acts on the selected
    // cell. Selecting can have effects of its own: a charge box asks for its task progress and
    // shows its card.
    m_page->clearGifts();
    m_page->addBagGoods(goods);
    m_page->selectGift(0);
}

bool TstGiftGridUse::panelShown() const
{
    return vGiftManager::getInstance()->getGiftPanel()->isVisible();
}

void TstGiftGridUse::settleServer()
{
    // Sends a harmless request and waits until it is settled, with success or failure. Commands
    // sent earlier have reached the server by then. The probe's command is in kUseIgnored, so it
    // does not show up in sentCommands().
    const auto probe = trackPromise(BagCmd_getWeekStarGiftList());
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
}

void TstGiftGridUse::loadPackage()
{
    // An overtaken reload reports too but leaves the list alone: wait for the
    // list itself (the demo user's package is never empty).
    vGiftManager::getInstance()->updateBagGoodsInfo(QString());
    QTRY_VERIFY_WITH_TIMEOUT(!vGiftManager::getInstance()->getBagGoodsInfo().isEmpty(), kWaitMs);
}

void TstGiftGridUse::useActions_data()
{
    // A row reads as goods in, effects out. "11 horn card" puts a CheerHorn of type 11 and status
    // 1 on the page and expects no command, no page, no toast, one useHorn signal and a closed
    // panel.
    QTest::addColumn<QString>("goodsId");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("commands"); // the requests sent, in order
    QTest::addColumn<QString>("page"); // the page emitted (path and query under the H5 server)
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<int>("horns");
    QTest::addColumn<bool>("panelShown");
    const QStringList none;
    // The gender card and the profile card answer with a toast and keep the panel open. The car
    // card also answers with a toast, but closes it.
    QTest::newRow("6 gender card") << "gender_card" << 6 << 1 << QStringList() << QString()
                                   << QStringList { "请到App使用性别卡" } << 0 << true;
    QTest::newRow("7 page of define 24") << "goods7" << 7 << 1 << QStringList() << "horn/confirm.html" << none << 0
                                         << false;
    QTest::newRow("8 page of define 16") << "goods8" << 8 << 1 << QStringList() << "chat/action.html" << none << 0
                                         << false;
    QTest::newRow("9 gift box") << "charge_box" << 9 << 1 << QStringList { "BagCmd.openBox" } << QString() << none << 0
                                << false;
    // The same goods type gives two addresses, told apart by the goods id: TREASURE_MAP_S gets
    // "&isOneYuan=true" added to the table's address, while TREASURE_MAP_L opens that address as
    // it is.
    QTest::newRow("10 one-yuan treasure map") << "TREASURE_MAP_S" << 10 << 1 << QStringList()
                                              << "goods/treasureMap.html?from=bag&isOneYuan=true" << none << 0 << false;
    QTest::newRow("10 other treasure map")
        << "TREASURE_MAP_L" << 10 << 1 << QStringList() << "goods/treasureMap.html?from=bag" << none << 0 << false;
    QTest::newRow("11 horn card") << "CheerHorn" << 11 << 1 << QStringList() << QString() << none << 1 << false;
    // Status 0 sends the command and status 1 sends none, yet the panel closes in both cases.
    QTest::newRow("13 experience card") << "exp_card_100" << 13 << 0 << QStringList { "BagCmd.useExpCard" } << QString()
                                        << none << 0 << false;
    QTest::newRow("13 experience card of status 1")
        << "exp_card_100" << 13 << 1 << QStringList() << QString() << none << 0 << false;
    // Two commands, and the order counts: the current trial is asked for before the card is used.
    QTest::newRow("14 noble trial card") << "noble_trial_3" << 14 << 1
                                         << QStringList { "NobleCmd.getCurrExpNobleInfo", "BagCmd.useNobleTrialCard" }
                                         << QString() << none << 0 << false;
    // The capital U belongs to the command's name; the comparison is case-sensitive.
    QTest::newRow("15 PK prop") << "pkProp_guard_0_0" << 15 << 1 << QStringList { "LiveRoomCmd.UseVideoPkProp" }
                                << QString() << none << 0 << false;
    QTest::newRow("16 page of define 43")
        << "goods16" << 16 << 1 << QStringList() << "goods/props.html" << none << 0 << false;
    QTest::newRow("17 profile card") << "profile_card" << 17 << 1 << QStringList() << QString()
                                     << QStringList { "请到App使用资料卡" } << 0 << true;
    QTest::newRow("18 super-nova card") << "noble_vip_card" << 18 << 1 << QStringList { "BagCmd.useNobleVipCard" }
                                        << QString() << none << 0 << false;
    QTest::newRow("23 car card") << "car_card_7d" << 23 << 1 << QStringList() << QString()
                                 << QStringList { "请到App使用七天座驾卡" } << 0 << false;
    QTest::newRow("24 invisible card") << "invisible_card" << 24 << 1 << QStringList { "PropCardCmd.useInvisibleCard" }
                                       << QString() << none << 0 << false;
    QTest::newRow("30 page of define 52")
        << "goods30" << 30 << 1 << QStringList() << "goods/detail.html" << none << 0 << false;
    // A type without an action still closes the panel, unlike a press with no cell selected, which
    // leaves it open.
    QTest::newRow("32 nothing to do") << "goods32" << 32 << 1 << QStringList() << QString() << none << 0 << false;
    QTest::newRow("33 heat card") << "heat_card" << 33 << 1 << QStringList { "LiveRoomCmd.useHeatCard" } << QString()
                                  << none << 0 << false;
    QTest::newRow("34 prank card") << "prank_card" << 34 << 1 << QStringList { "LiveRoomCmd.usePrankCard" } << QString()
                                   << none << 0 << false;
    QTest::newRow("35 pretty number") << "cute_number_card" << 35 << 1 << QStringList { "UserCmd.useCuteNumberCard" }
                                      << QString() << none << 0 << false;
    QTest::newRow("36 lucky-bag helper") << "luckybag_helper" << 36 << 1 << QStringList { "BagCmd.useLuckBagHelpBox" }
                                         << QString() << none << 0 << false;
    // A gift of no configured list: "G02" is part of a headline gift's id.
    QTest::newRow("0 ordinary gift") << "G05" << 0 << 1 << QStringList() << QString() << none << 0 << false;
}

void TstGiftGridUse::useActions()
{
    QFETCH(QString, goodsId);
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(QStringList, commands);
    QFETCH(QString, page);
    QFETCH(QStringList, toasts);
    QFETCH(int, horns);
    QFETCH(bool, panelShown);
    // Done before the spies exist, so a toast caused by selecting the cell would not be counted as
    // one of the use.
    addGoods(goodsId, type, status);
    QCOMPARE(m_page->cells().size(), 1);
    QSignalSpy toastSpy(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    QSignalSpy hornSpy(m_page.data(), &vGiftScroll::useHorn);
    m_page->sltUseGift();
    // The fetched column panelShown hides the method of the same name, so the method needs
    // "this->". Panel, toasts, signal and page are checked without waiting: they have to be done
    // when sltUseGift() returns.
    QCOMPARE(this->panelShown(), panelShown);
    QStringList shown;
    for (const QList<QVariant>& args : toastSpy)
        shown.append(args.at(0).toString());
    QCOMPARE(shown, toasts);
    QCOMPARE(hornSpy.size(), horns);
    if (horns)
        QCOMPARE(hornSpy.at(0).at(0).toString(), goodsId);
    const QStringList pages
        = page.isEmpty() ? QStringList() : QStringList { QStringLiteral("http://127.0.0.1:1/h5/%1 1 0").arg(page) };
    QCOMPARE(m_live.pages, pages);
    if (commands.isEmpty()) {
        // To show that nothing was sent, wait for a later request to be answered first; looking at
        // once could miss a command still on its way.
        settleServer();
        QVERIFY2(sentCommands().isEmpty(), qPrintable(sentCommands().join(' ')));
    } else {
        // The whole list is compared, so a wrong order or an additional command seen before the
        // match keeps it from passing.
        QTRY_COMPARE_WITH_TIMEOUT(sentCommands(), commands, kWaitMs);
    }
    // The helper's answer asks the user before the panel moves to its gift.
    if (type == 36)
        QTRY_COMPARE_WITH_TIMEOUT(m_modalsAnswered, 1, kWaitMs);
    else
        QCOMPARE(m_modalsAnswered, 0);
}

// A card use the page does not wait for: its refusal shows the server's
// text and leaves nothing unhandled.
void TstGiftGridUse::refusedCardUseEndsSilently()
{
    // Replaces the server's answer to this one command with a refusal carrying a code and a text.
    // The server is rebuilt for each test, so the handler does not outlast this one.
    m_server->setHandler(QStringLiteral("UserCmd.useCuteNumberCard"), [](const VDevRequest&) {
        VDevReply reply;
        reply.code = 3401;
        reply.text = QStringLiteral("道具数量不足");
        return reply;
    });
    addGoods(QStringLiteral("cute_number_card"), 35, 1);
    QSignalSpy toastSpy(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    // Captures from before the use, so that a message logged at any point up to the final check is
    // seen.
    CvLogCapture log;
    m_page->sltUseGift();
    QTRY_COMPARE_WITH_TIMEOUT(toastSpy.size(), 1, kWaitMs);
    QCOMPARE(toastSpy.at(0).at(0).toString(), QStringLiteral("道具数量不足"));
    // The toast alone does not prove that the rejection was handled. A further round trip and a
    // pass through the event loop give a late "unhandled rejection" message time to be logged.
    settleServer();
    QCoreApplication::processEvents();
    QVERIFY2(!log.joined().contains(QStringLiteral("unhandled rejection")), qPrintable(log.joined()));
}

QStringList TstGiftGridUse::sentCommands() const
{
    QStringList sent;
    for (const VDevRequest& request : m_server->requests()) {
        // Single commands are matched by full name, families by prefix. The prefixes end in a dot,
        // so "WishPoolCmd." covers that class's commands but not those of a class whose name
        // merely starts the same way.
        const bool background = kUseIgnored.contains(request.command)
            || std::any_of(kUseIgnoredFamilies.cbegin(), kUseIgnoredFamilies.cend(),
                           [&](const QString& family) { return request.command.startsWith(family); });
        if (!background)
            sent.append(request.command);
    }
    return sent;
}

void TstGiftGridUse::noCellDoesNothing()
{
    QSignalSpy toastSpy(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    // Nothing was added or selected, so the press must end early, with the panel still open and no
    // toast.
    m_page->sltUseGift();
    QVERIFY(panelShown());
    QCOMPARE(toastSpy.size(), 0);
}

void TstGiftGridUse::cellWithoutTypeCloses()
{
    // addGift() makes a cell without going through VBagGoodsInfo, so no goods type is given. Using
    // it opens no page but closes the panel, as an ordinary gift does.
    m_page->addGift(QStringLiteral("G01"), E_GiftSendOrdinary);
    m_page->selectGift(0);
    m_page->sltUseGift();
    QVERIFY(!panelShown());
    QVERIFY(m_live.pages.isEmpty());
}

void TstGiftGridUse::hornDuringMaintenance()
{
    // A system table with a single row, the horn's maintenance switch set to "1". While it is
    // loaded the shipped settings are not available, so it is kept just for the use itself.
    const QString path = m_dir.filePath(QStringLiteral("SystemConfig.json"));
    const QJsonObject table { { QStringLiteral("type"), 1 },
                              { QStringLiteral("name"), QStringLiteral("SystemConfig") },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"),
                                QJsonArray {
                                    QJsonObject { { QStringLiteral("id"), QStringLiteral("89") },
                                                  { QStringLiteral("name"), QStringLiteral("hornMaintenance") },
                                                  { QStringLiteral("value"), QStringLiteral("1") },
                                                  { QStringLiteral("type"), QStringLiteral("0") },
                                                  { QStringLiteral("remark"), QString() } } } } };
    QVERIFY(CvTestFiles::writeFile(path, QJsonDocument(table).toJson()));
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(path));
    addGoods(QStringLiteral("CheerHorn"), 11);
    QSignalSpy toastSpy(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    QSignalSpy hornSpy(m_page.data(), &vGiftScroll::useHorn);
    m_page->sltUseGift();
    // The shipped table is put back before the results are compared, since a failed comparison
    // leaves the function at once.
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(useSourceFile("SystemConfig.json")));
    QCOMPARE(hornSpy.size(), 0);
    QCOMPARE(toastSpy.size(), 1);
    QCOMPARE(toastSpy.at(0).at(0).toString(), QStringLiteral("系统维护中，请稍后"));
}

// A use the server does not answer frees the button after a second; the answer is not needed.
void TstGiftGridUse::useButtonFreedAfterASecond()
{
    // The server receives the command but sends no answer, so the button cannot be freed by a
    // reply.
    m_server->setSilent(QStringLiteral("BagCmd.useNobleVipCard"), true);
    addGoods(QStringLiteral("noble_vip_card"), 18);
    m_page->sltUseGift();
    QVERIFY(!useButton()->isEnabled());
    // Checks that the button comes back, not the exact second: the wait allows up to kWaitMs. The
    // request count then shows that the command went out once and was not repeated.
    QTRY_VERIFY_WITH_TIMEOUT(useButton()->isEnabled(), kWaitMs);
    QCOMPARE(m_server->requests(QStringLiteral("BagCmd.useNobleVipCard")).size(), 1);
}

void TstGiftGridUse::summonCardConfirms()
{
    // The confirmation takes its counts from the manager's package, not from the cell that
    // addGoods() makes, so the package has to be there before the use.
    loadPackage();
    int records = 0;
    for (const VBagGoodsInfo& goods : vGiftManager::getInstance()->getBagGoodsInfo())
        records += goods.goodsId == QLatin1String("BRO_SUMMON") ? 1 : 0;
    // The demo package holds the summon card in two separate records with the same goods id, which
    // is why the confirmation is asked more than once.
    QCOMPARE(records, 2);
    addGoods(QStringLiteral("BRO_SUMMON"), 4);
    m_page->sltUseGift();
    // The confirmation asks with the second record's count last; the panel closes.
    vBroConsumePopup* popup = useSummonPopup();
    QVERIFY(popup);
    QCOMPARE(popup->shownCount(), 2);
    QVERIFY(!panelShown());
    popup->confirm();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kSummon).size(), 1, kWaitMs);
    // The room sent is the one init() put into the configuration.
    QCOMPARE(m_server->requests(kSummon).first().message->stringValue(QStringLiteral("roomId")), kRoom);
}

void TstGiftGridUse::summonRefusalSilent_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("forcedCode"); // 1: the server's own rules
    // The text the server refuses with. It is set up as the answer but must not appear on screen.
    QTest::addColumn<QString>("toast");
    // 10005 is in no brothers group.
    QTest::newRow("no brothers group") << QStringLiteral("10005") << 1 << QStringLiteral("你还没有加入兄弟团");
    QTest::newRow("forced refusal") << kOwn << 4001 << QStringLiteral("召唤令暂不可用");
}

// The summon's reply is not examined: a refusal shows no toast and logs nothing.
void TstGiftGridUse::summonRefusalSilent()
{
    QFETCH(QString, user);
    QFETCH(int, forcedCode);
    QFETCH(QString, toast);
    VDevGiftSendRules::setAnswer(*m_server, kSummon, forcedCode, toast);
    loadPackage();
    addGoods(QStringLiteral("BRO_SUMMON"), 4);
    m_page->sltUseGift();
    vBroConsumePopup* popup = useSummonPopup();
    QVERIFY(popup);
    // The summon goes with the session of the user of the row.
    if (user != kOwn) {
        // The session changes after the popup has opened: the package and the confirmation belong
        // to kOwn, while the summon itself goes out as the row's user. User 10005 is thereby
        // refused by the server's own rules.
        const VDevAccounts::Session* session = m_server->accounts().openSession(user);
        QVERIFY(session);
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
        // Puts this user in the same room, so that being elsewhere cannot be the cause of the
        // refusal.
        m_server->accounts().setUserRoom(user, kRoom);
    }
    QSignalSpy toastSpy(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    CvLogCapture log;
    // Taken just before confirming, so the wait below looks for exactly one more summon than
    // before.
    const int sent = m_server->requests(kSummon).size();
    popup->confirm();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kSummon).size(), sent + 1, kWaitMs);
    // A later request's answer comes after the summon's.
    bool answered = false;
    // Both outcomes set the flag: the wait ends even if this request is refused, and its own
    // rejection is handled and does not reach the captured log.
    BagCmd_getWeekStarGiftList().then([&answered] { answered = true; }).fail([&answered] { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(toastSpy.size(), 0);
    QVERIFY2(!log.joined().contains(QStringLiteral("BroGroupCmd_summonBro")), qPrintable(log.joined()));
    Q_UNUSED(toast)
}

void TstGiftGridUse::summonAfterLeavingRoom()
{
    loadPackage();
    // Set after the package has arrived, so the refusal comes from having left the room and not
    // from an empty package.
    VLiveSession::getInstance()->setLeftRoom(true);
    addGoods(QStringLiteral("BRO_SUMMON"), 4);
    // The refused use leaves the panel as it was (a loaded window system may
    // have moved the focus away before).
    const bool shownBefore = panelShown();
    m_page->sltUseGift();
    QCOMPARE(panelShown(), shownBefore);
    // No confirmation was ever asked.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* popup = qobject_cast<vBroConsumePopup*>(widget);
        QVERIFY(!popup || popup->shownCount() < 0);
    }
    // This refusal appears as a LabelToast window, so it is looked for among the widgets instead
    // of with a spy on sigShowToast.
    QTRY_VERIFY_WITH_TIMEOUT(useShownLabelToast(QStringLiteral("直播间无主播开播哦")), kWaitMs);
    // Closed here so that the window does not stay on screen into the next test.
    useShownLabelToast(QStringLiteral("直播间无主播开播哦"))->close();
}

// Selecting a gift box shows its task card 12 px left of the cell with the
// server's progress; opening it shows the box's awards in the held result.
void TstGiftGridUse::giftBoxTipsAndResult()
{
    QVERIFY(vFirstRechargeBox::getInstance()->loadListTable(useSourceFile("FirstRechargeBox.json")));
    // Has to be in place before the box is opened; getChargeBoxResult() below then hands back the
    // result widget for checking.
    vGlobalWidgetManager::getInstance()->setChargeBoxResultMaker([] { return new vChargeBoxResult; });
    // Each page of the panel holds its own card; all get room for a loaded machine.
    QList<vChargeBoxTips*> cards;
    // Which page's card will appear is not known in advance, so all are collected before the box
    // is selected and the visible one is picked afterwards.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* card = qobject_cast<vChargeBoxTips*>(top))
            cards << card;
    QVERIFY(!cards.isEmpty());
    for (vChargeBoxTips* card : cards)
        card->setRequestTimeoutMs(kWaitMs);
    addGoods(QStringLiteral("charge_box"), 9);
    vChargeBoxTips* tips = nullptr;
    const auto shownCard = [&] {
        // Also stores the visible card in tips, which the checks below use; the polling wait calls
        // this until one is found.
        for (vChargeBoxTips* card : cards)
            if (card->isVisible())
                tips = card;
        return tips != nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shownCard(), kWaitMs);
    // Selected again once the new cell is laid out.
    m_page->selectGift(0);
    QAbstractButton* cell = m_page->cells().at(0);
    const QPoint corner = cell->mapToGlobal(QPoint(0, 0));
    // The card's right edge lies 12 px left of the cell and their tops are level. With a cell at x
    // 500 and a card 200 wide, the card stands at 500 - 200 - 12 = 288.
    QCOMPARE(tips->pos(), QPoint(corner.x() - tips->width() - 12, corner.y()));
    // Polled, because the card can be visible before the server's progress has arrived.
    QTRY_COMPARE_WITH_TIMEOUT(tips->findChild<QLabel*>(QStringLiteral("label_num"))->text(),
                              QStringLiteral("<font color=#3249FA>【4/10】</font>"), kWaitMs);
    QCOMPARE(tips->findChild<QLabel*>(QStringLiteral("label_name"))->text(), QStringLiteral("首充宝箱"));
    m_page->sltUseGift();
    auto* result = qobject_cast<vChargeBoxResult*>(vGlobalWidgetManager::getInstance()->getChargeBoxResult());
    QVERIFY(result);
    QTRY_VERIFY_WITH_TIMEOUT(result->isVisible(), kWaitMs);
    // An award with a duration has it on a second line of the label; the medal has none and stays
    // on one line.
    QCOMPARE(result->findChild<QLabel*>(QStringLiteral("label_text1"))->text(), QStringLiteral("豪华座驾\n7天"));
    QCOMPARE(result->findChild<QLabel*>(QStringLiteral("label_text2"))->text(), QStringLiteral("首充勋章"));
    result->close();
    tips->close();
}

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// here, after the class, for the test slots to be found and linked.
CV_TEST_MAIN(TstGiftGridUse)
#include "tst_giftgriduse.moc"
