// The wallet of the local server after a real login: its changes reach the
// balance bar by push, a gift send debits it, and the recharge options of
// the login's set-up are stored.
#include "BagCmd.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "PromiseOutcome.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VDevWallet.h"
#include "vInfoBar.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vPayMentMgr.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kOwn = QStringLiteral("10001");
const QString kFriend = QStringLiteral("10002");
const QString kGift = QStringLiteral("G01"); // 10 diamonds

QString walletBarText(const vInfoBar& bar, const char* name)
{
    const auto* label = bar.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QString();
}

// What the bar shows for the server's wallet.
QString shownDiamonds(const VDevWallet::Balance& balance)
{
    return vInfoBar::balanceText(qint64(std::floor(balance.diamonds)));
}

QString shownBeans(const VDevWallet::Balance& balance)
{
    return vInfoBar::balanceText(qint64(balance.beans));
}
} // namespace

class TstWalletPush : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginStoresRechargeOptions();
    void walletChangesReachTheBar_data();
    void walletChangesReachTheBar();
    void refusedChangeLeavesWallet();
    void giftSendDebitsAndPushes();

private:
    VDevServer& server() { return m_fixture->server(); }

    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<vInfoBar> m_bar;
};

void TstWalletPush::initTestCase()
{
    VLiveMgr::install();
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QSignalSpy bound(&server(), &VDevServer::sigPushBound);
    QVERIFY(m_fixture->loginViewer());
    QVERIFY(QTest::qWaitFor(
        [&bound] {
            for (const QList<QVariant>& call : bound) {
                if (!call.at(0).toString().isEmpty())
                    return true;
            }
            return false;
        },
        kWaitMs));
    m_bar = std::make_unique<vInfoBar>();
}

void TstWalletPush::cleanupTestCase()
{
    m_bar.reset();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// The live manager's set-up asks once; both types arrive.
void TstWalletPush::loginStoresRechargeOptions()
{
    vPayMentMgr* payment = vPayMentMgr::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(payment->getRechargeList(1) && payment->getRechargeList(2), kWaitMs);
    QVERIFY(!payment->getRechargeList(1)->gearList.isEmpty());
    QVERIFY(!payment->getRechargeList(2)->gearList.isEmpty());
    QVERIFY(server().requests(QStringLiteral("RechargeCmd.getRechargeData")).size() >= 2);
}

void TstWalletPush::walletChangesReachTheBar_data()
{
    QTest::addColumn<double>("beans");
    QTest::addColumn<double>("diamonds");
    QTest::newRow("credit both") << 100.0 << 50.0;
    QTest::newRow("debit 晶豆 only") << -250.0 << 0.0;
    QTest::newRow("exchange: 晶豆 down, diamonds up") << -10.0 << 100.0;
    QTest::newRow("fractional 晶豆") << 0.75 << 0.0;
}

void TstWalletPush::walletChangesReachTheBar()
{
    QFETCH(double, beans);
    QFETCH(double, diamonds);
    const VDevWallet::Balance before = VDevWallet::balance(server(), kOwn);
    QVERIFY(VDevWallet::change(server(), kOwn, beans, diamonds));
    const VDevWallet::Balance after = VDevWallet::balance(server(), kOwn);
    QCOMPARE(after.beans, before.beans + beans);
    QCOMPARE(after.diamonds, before.diamonds + diamonds);
    QTRY_COMPARE_WITH_TIMEOUT(walletBarText(*m_bar, "label_diamond"), shownDiamonds(after), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(walletBarText(*m_bar, "label_bean"), shownBeans(after), kWaitMs);
}

void TstWalletPush::refusedChangeLeavesWallet()
{
    const VDevWallet::Balance before = VDevWallet::balance(server(), kOwn);
    QVERIFY(!VDevWallet::debit(server(), kOwn, before.beans + 1, 0));
    QVERIFY(!VDevWallet::debit(server(), kOwn, 0, before.diamonds + 1));
    QVERIFY(!VDevWallet::credit(server(), kOwn, -1, 0));
    QVERIFY(!VDevWallet::change(server(), kOwn, 1, -(before.diamonds + 1)));
    const VDevWallet::Balance after = VDevWallet::balance(server(), kOwn);
    QCOMPARE(after.beans, before.beans);
    QCOMPARE(after.diamonds, before.diamonds);
}

// A chat gift (no room push, no wallet request): the debit's push alone
// brings the new diamonds to the bar.
void TstWalletPush::giftSendDebitsAndPushes()
{
    const VDevWallet::Balance before = VDevWallet::balance(server(), kOwn);
    QTRY_COMPARE_WITH_TIMEOUT(walletBarText(*m_bar, "label_diamond"), shownDiamonds(before), kWaitMs);
    server().clearRequests();
    const auto outcome = trackPromise(BagCmd_sendGiftByChat(kFriend, kGift, 3, 0));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value.code, 1);
    const VDevWallet::Balance after = VDevWallet::balance(server(), kOwn);
    QCOMPARE(after.diamonds, before.diamonds - 10 * 3);
    QCOMPARE(after.beans, before.beans);
    QTRY_COMPARE_WITH_TIMEOUT(walletBarText(*m_bar, "label_diamond"), shownDiamonds(after), kWaitMs);
    QVERIFY(server().requests(QStringLiteral("BagCmd.getWallet")).isEmpty());
    // Short of diamonds: refused, nothing taken.
    VDevWallet::setBalance(server(), kOwn, { after.beans, 5 });
    QTRY_COMPARE_WITH_TIMEOUT(walletBarText(*m_bar, "label_diamond"), QStringLiteral("5"), kWaitMs);
    const auto refused = trackPromise(BagCmd_sendGiftByChat(kFriend, kGift, 1, 0));
    QTRY_VERIFY_WITH_TIMEOUT(refused->settled, kWaitMs);
    QCOMPARE(refused->value.code, 2006);
    QCOMPARE(VDevWallet::balance(server(), kOwn).diamonds, 5.0);
}

CV_TEST_MAIN(TstWalletPush)
#include "tst_walletpush.moc"
