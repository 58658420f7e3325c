// The nobility purchase confirmation against the local server: the case,
// price, rebate and dates for the buyer's nobility, the pay button against
// the balance, the beneficiaries of the room, and what confirming does
// (the recharge window on 晶豆 when short, else the purchase and the close).
#include "CvResources.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "NoblePayment.h"
#include "ShopCursors.h"
#include "UiDemo.h"
#include "vCloakPopup.h"
#include "VDevNobleCommands.h"
#include "VDevServer.h"
#include "VDevWallet.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "VNobilityListMgr.h"
#include "vPayment.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
// 2030-06-15 12:00 local time, in ms.
const qint64 kEnd = QDateTime(QDate(2030, 6, 15), QTime(12, 0)).toMSecsSinceEpoch();

QString shippedTable(const char* name)
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/") + QLatin1String(name);
}

QVariantMap noble(int own, int trial = 0)
{
    QVariantMap map { { QStringLiteral("nobleId"), own }, { QStringLiteral("overTime"), own ? kEnd : 0 } };
    if (trial) {
        map.insert(QStringLiteral("experienceNobleId"), trial);
        map.insert(QStringLiteral("experienceOverTime"), kEnd);
    }
    return map;
}

QString date(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd"));
}

template <typename T> T* child(QWidget* panel, const char* name)
{
    return panel->findChild<T*>(QLatin1String(name));
}

QStringList comboItems(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i) + QLatin1Char('|') + combo->itemData(i).toString());
    return items;
}

} // namespace

class TstNoblePayment : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void confirmation_data();
    void confirmation();
    void beneficiaries_data();
    void beneficiaries();
    void shortBalanceOpensBeanRecharge();
    void confirmBuysForTheAnchor();
    void balancePushRebuildsOneItem();
    void cloakQuestion_data();
    void cloakQuestion();

private:
    VDevServer& server() { return m_fixture->server(); }
    // The own record with the server's nobility.
    void loadNoble(const QVariantMap& state);
    // Every request sent before has reached the server: a later one on the
    // same connection arrives after them.
    void awaitEarlierRequests();

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<NoblePayment> m_panel;
};

void TstNoblePayment::initTestCase()
{
    VLiveMgr::install();
    cv::resourcesAnchor();
}

void TstNoblePayment::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    QVERIFY(VNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(shippedTable("NobleConsume.json")));
    QTRY_VERIFY_WITH_TIMEOUT(vUserInfoManager::getInstance()->getUserInfo(kViewer), kWaitMs);
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 0;
    m_panel = std::make_unique<NoblePayment>();
}

void TstNoblePayment::cleanup()
{
    m_panel.reset();
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstNoblePayment::awaitEarlierRequests()
{
    const QString marker = QStringLiteral("BagCmd.getWallet");
    const int asked = server().requests(marker).size();
    vUserInfoManager::getInstance()->requestWallet();
    QTRY_VERIFY_WITH_TIMEOUT(server().requests(marker).size() > asked, kWaitMs);
}

void TstNoblePayment::loadNoble(const QVariantMap& state)
{
    VDevNobleCommands::setNobleState(server(), kViewer, state);
    vUserInfoManager::getInstance()->requestNobleInfo(kViewer);
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getUserInfo(kViewer);
    QTRY_VERIFY_WITH_TIMEOUT(me->getNobleInfo() && me->getNobleInfo()->nobleId == state.value("nobleId").toInt()
                                 && me->getNobleInfo()->experienceNobleId == state.value("experienceNobleId").toInt(),
                             kWaitMs);
}

void TstNoblePayment::confirmation_data()
{
    QTest::addColumn<QVariantMap>("held");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("beans");
    QTest::addColumn<bool>("renewal");
    QTest::addColumn<int>("price");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("rebate");
    QTest::addColumn<bool>("fromEnd"); // the period starts at the current end
    const QString first = QStringLiteral("首次开通 <font color=#FFE3B4>返还%1蓝钻</font>");
    const QString renew = QStringLiteral("续费开通 <font color=#FFE3B4>返还%1蓝钻</font>");
    QTest::newRow("first level 1") << noble(0) << 1 << 40000.0 << false << 30000 << "30000元 确定支付"
                                   << first.arg(27000) << false;
    QTest::newRow("level 0 is 1") << noble(0) << 0 << 40000.0 << false << 30000 << "30000元 确定支付"
                                  << first.arg(27000) << false;
    QTest::newRow("negative is 1") << noble(0) << -3 << 40000.0 << false << 30000 << "30000元 确定支付"
                                   << first.arg(27000) << false;
    QTest::newRow("exact balance") << noble(0) << 1 << 30000.0 << false << 30000 << "30000元 确定支付"
                                   << first.arg(27000) << false;
    QTest::newRow("short") << noble(0) << 1 << 120.0 << false << 30000 << "晶豆仍需29880元,去充值" << first.arg(27000)
                           << false;
    QTest::newRow("renew own 3") << noble(3) << 3 << 1e6 << true << 400000 << "400000元 立即续费" << renew.arg(350000)
                                 << true;
    QTest::newRow("renew the trial") << noble(2, 3) << 3 << 1e6 << true << 400000 << "400000元 立即续费"
                                     << renew.arg(350000) << true;
    QTest::newRow("renew own under a trial")
        << noble(2, 3) << 2 << 1e6 << true << 120000 << "120000元 立即续费" << renew.arg(105000) << true;
    // Upgrades are priced from the level in force (the trial) on.
    QTest::newRow("upgrade over the trial")
        << noble(2, 3) << 5 << 1e7 << false << 4500000 << "4500000元 确定支付" << first.arg(0) << true;
    // The first level of the list has no rebate entry; the price may be
    // negative: the server decides.
    QTest::newRow("down to the first level")
        << noble(3) << 1 << 1e6 << false << -470000 << "-470000元 确定支付" << QString() << true;
}

void TstNoblePayment::confirmation()
{
    QFETCH(QVariantMap, held);
    QFETCH(int, level);
    QFETCH(double, beans);
    QFETCH(bool, renewal);
    QFETCH(int, price);
    QFETCH(QString, button);
    QFETCH(QString, rebate);
    QFETCH(bool, fromEnd);
    loadNoble(held);
    VDevWallet::setBalance(server(), kViewer, { beans, 0 });
    QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->getBeansCount(), beans, kWaitMs);
    m_panel->openPayment(level);
    QVERIFY(m_panel->isVisible());
    const int shown = level > 0 ? level : 1;
    QCOMPARE(m_panel->shownRenewal(), renewal);
    QCOMPARE(m_panel->shownPrice(), price);
    QCOMPARE(child<QPushButton>(m_panel.get(), "pushButtonBuy")->text(), button);
    QCOMPARE(child<QLabel>(m_panel.get(), "labelIngots")->text(),
             QStringLiteral("您有%1晶豆可使用").arg(qint64(beans)));
    QCOMPARE(child<QLabel>(m_panel.get(), "labelItemName")->text(),
             VNobilityListMgr::getInstance()->getNobleConsumeInfoById(shown).nobleName);
    QCOMPARE(child<QLabel>(m_panel.get(), "labelName")->text(), QStringLiteral("演示观众"));
    const qint64 start = fromEnd ? kEnd / 1000 : VLiveSession::getInstance()->getServerTime();
    const qint64 end = start + 43200 * 60;
    QCOMPARE(child<QLabel>(m_panel.get(), "labelInfo1")->text(),
             rebate + QStringLiteral("，预计到账时间<font color=#FFE3B4>%1</font>").arg(date(start)));
    QCOMPARE(child<QLabel>(m_panel.get(), "labelInfo2")->text(),
             QStringLiteral("使用有效期：1个月<font color=#FFE3B4>（%1 至 %2）</font>").arg(date(start), date(end)));
    QVERIFY(child<QCheckBox>(m_panel.get(), "checkBoxAuto")->isChecked());
    QVERIFY(!child<QLabel>(m_panel.get(), "labelItemBG")->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(ownCursors(m_panel.get()), handCursors({ "pushButtonClose" }));
    auto* combo = child<QComboBox>(m_panel.get(), "comboBoxTarget");
    if (renewal) {
        QCOMPARE(comboItems(combo), QStringList { QStringLiteral("无|") });
        QCOMPARE(combo->property("single").toBool(), true);
    }
}

void TstNoblePayment::beneficiaries_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QString>("liveRoomId");
    QTest::addColumn<QStringList>("liveList");
    QTest::addColumn<QString>("channelRoom");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("single");
    const QString anchor = QStringLiteral("演示主播（10002）|10002");
    const QString fighter = QStringLiteral("对战主播（10006）|10006");
    QTest::newRow("no room") << 0 << "" << QStringList() << "" << QStringList { "无|" } << 0 << true;
    QTest::newRow("anchor's room") << 1 << "10002" << QStringList() << "" << QStringList { anchor } << 0 << true;
    QTest::newRow("own room") << 1 << kViewer << QStringList() << "" << QStringList { "无|" } << 0 << true;
    // The own id goes wherever it is; the channel room comes first, also twice.
    QTest::newRow("channel") << 2 << "" << QStringList { "10002", kViewer, "10006", kViewer } << "10006"
                             << QStringList { fighter, anchor, fighter } << 0 << false;
    QTest::newRow("channel of the user alone")
        << 2 << "" << QStringList { kViewer } << kViewer << QStringList { "无|" } << 0 << false;
}

void TstNoblePayment::beneficiaries()
{
    QFETCH(int, roomType);
    QFETCH(QString, liveRoomId);
    QFETCH(QStringList, liveList);
    QFETCH(QString, channelRoom);
    QFETCH(QStringList, items);
    QFETCH(int, current);
    QFETCH(bool, single);
    loadNoble(noble(0));
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = roomType;
    session->inRoom = roomType == 1;
    session->liveRoomId = liveRoomId;
    session->liveList = liveList;
    session->liveUserId = channelRoom;
    for (const QString& id : { QStringLiteral("10002"), QStringLiteral("10006") })
        vUserInfoManager::getInstance()->getUserInfo(id);
    auto* combo = child<QComboBox>(m_panel.get(), "comboBoxTarget");
    QAbstractItemModelTester tester(combo->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    m_panel->openPayment(1);
    // The names follow the users' data as it arrives.
    QTRY_COMPARE_WITH_TIMEOUT(comboItems(combo), items, kWaitMs);
    QCOMPARE(combo->currentIndex(), current);
    QCOMPARE(combo->property("single").toBool(), single);
    QCOMPARE(combo->isEnabled(), roomType == 2);
}

void TstNoblePayment::shortBalanceOpensBeanRecharge()
{
    loadNoble(noble(0));
    VDevWallet::setBalance(server(), kViewer, { 100, 0 });
    QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->getBeansCount(), 100.0, kWaitMs);
    m_panel->openPayment(2);
    server().clearRequests();
    child<QPushButton>(m_panel.get(), "pushButtonBuy")->click();
    QVERIFY(vPayment::getInstance()->isVisible());
    QCOMPARE(vPayment::getInstance()->rechargeType(), 1);
    QVERIFY(m_panel->isVisible());
    awaitEarlierRequests();
    QCOMPARE(server().requests(QStringLiteral("NobleCmd.buyNoble")).size(), 0);
    vPayment::getInstance()->close();
}

// In the anchor's room the purchase names the anchor; the panel closes at once.
void TstNoblePayment::confirmBuysForTheAnchor()
{
    loadNoble(noble(0));
    VDevWallet::setBalance(server(), kViewer, { 40000, 0 });
    QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->getBeansCount(), 40000.0, kWaitMs);
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 1;
    session->inRoom = true;
    session->liveRoomId = QStringLiteral("10002");
    vUserInfoManager::getInstance()->getUserInfo(QStringLiteral("10002"));
    m_panel->openPayment(1);
    child<QCheckBox>(m_panel.get(), "checkBoxAuto")->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(
        child<QComboBox>(m_panel.get(), "comboBoxTarget")->currentText().startsWith(QStringLiteral("演示主播")),
        kWaitMs);
    UiDemo::save(m_panel.get(), QStringLiteral("noblepayment"));
    server().clearRequests();
    child<QPushButton>(m_panel.get(), "pushButtonBuy")->click();
    QVERIFY(!m_panel->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("NobleCmd.buyNoble")).size(), 1, kWaitMs);
    const VDevRequest sent = server().requests(QStringLiteral("NobleCmd.buyNoble")).first();
    QCOMPARE(sent.message->intValue(QStringLiteral("nobleId")), qint64(1));
    QCOMPARE(sent.message->stringValue(QStringLiteral("anchorId")), QStringLiteral("10002"));
    QCOMPARE(sent.message->boolValue(QStringLiteral("auto")), false);
}

void TstNoblePayment::balancePushRebuildsOneItem()
{
    loadNoble(noble(3));
    m_panel->openPayment(3);
    auto* combo = child<QComboBox>(m_panel.get(), "comboBoxTarget");
    QCOMPARE(comboItems(combo), QStringList { QStringLiteral("无|") });
    VDevWallet::setBalance(server(), kViewer, { 1e6, 0 });
    QTRY_COMPARE_WITH_TIMEOUT(child<QPushButton>(m_panel.get(), "pushButtonBuy")->text(),
                              QStringLiteral("400000元 立即续费"), kWaitMs);
    QCOMPARE(comboItems(combo), QStringList { QStringLiteral("无|") });
}

void TstNoblePayment::cloakQuestion_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("cancelled") << false;
    QTest::newRow("agreed") << true;
}

// Cloaked in a room: asked first, through one popup however often; agreeing
// takes the cloak off and buys, cancelling sends nothing.
void TstNoblePayment::cloakQuestion()
{
    QFETCH(bool, agree);
    loadNoble(noble(0));
    VDevWallet::setBalance(server(), kViewer, { 40000, 0 });
    QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->getBeansCount(), 40000.0, kWaitMs);
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 1;
    session->inRoom = true;
    session->liveRoomId = QStringLiteral("10002");
    vUserInfoManager::getInstance()->getUserInfo(kViewer)->setWarriorCloak(true);
    m_panel->show();
    m_panel->openPayment(1);
    server().clearRequests();
    auto* buy = child<QPushButton>(m_panel.get(), "pushButtonBuy");
    buy->click();
    auto* popup = m_panel->findChild<vCloakPopup*>();
    QVERIFY(popup);
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
    QVERIFY(popup->findChild<QLabel*>(QStringLiteral("label_text"))
                ->text()
                .startsWith(QStringLiteral("您当前为身披勇士斗篷的“隐身状态”")));
    QCOMPARE(popup->findChild<QPushButton*>(QStringLiteral("pushButton_ok2"))->text(), QStringLiteral("开通贵族"));
    popup->findChild<QPushButton*>(agree ? "pushButton_ok2" : "pushButton_cancel2")->click();
    if (agree) {
        QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("NobleCmd.buyNoble")).size(), 1, kWaitMs);
        QCOMPARE(server().requests(QStringLiteral("UserCmd.updateWarriorCloak")).size(), 1);
        QVERIFY(!m_panel->isVisible());
    } else {
        awaitEarlierRequests();
        QVERIFY(m_panel->isVisible());
        m_panel->openPayment(1);
        buy->click();
        QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), kWaitMs);
        QCOMPARE(m_panel->findChildren<vCloakPopup*>().size(), 1);
        popup->reject();
        QCOMPARE(server().requests(QStringLiteral("NobleCmd.buyNoble")).size(), 0);
        QCOMPARE(server().requests(QStringLiteral("UserCmd.updateWarriorCloak")).size(), 0);
    }
}

CV_TEST_MAIN(TstNoblePayment)
#include "tst_noblepayment.moc"
