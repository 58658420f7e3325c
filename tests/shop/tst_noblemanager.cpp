// The nobility manager against the local server: the result texts of a
// purchase and of the auto-renew switch, the server's own pricing and
// refusals, a success without a reply message, and the badge addresses and
// their prefetch.
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "PromiseOutcome.h"
#include "VDevAccounts.h"
#include "VDevNobleCommands.h"
#include "VDevServer.h"
#include "VDevWallet.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VNobilityListMgr.h"
#include "vNobleManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int kWaitMs = 30000;
constexpr qint64 kFar = 4102444800000; // 2100-01-01
const QString kViewer = QStringLiteral("10001");

QString shippedTable(const char* name)
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/") + QLatin1String(name);
}

QVariantMap ownNoble(int level, bool autoRenew = false)
{
    return { { QStringLiteral("nobleId"), level },
             { QStringLiteral("overTime"), kFar },
             { QStringLiteral("auto"), autoRenew } };
}

QVariantMap withTrial(QVariantMap noble, int trial, bool trialAuto = false)
{
    noble.insert(QStringLiteral("experienceNobleId"), trial);
    noble.insert(QStringLiteral("experienceOverTime"), kFar);
    noble.insert(QStringLiteral("experienceAuto"), trialAuto);
    return noble;
}

struct Text
{
    QString message;
    bool showDlg = false;
    int level = 0;
};

Text textOf(const QSignalSpy& spy)
{
    const QList<QVariant> args = spy.first();
    return { args.at(0).toString(), args.at(1).toBool(), args.at(2).toInt() };
}

} // namespace

class TstNobleManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void imageAddress_data();
    void imageAddress();
    void prefetchEveryKind();
    void purchase_data();
    void purchase();
    void successWithoutMessage();
    void beneficiary_data();
    void beneficiary();
    void autoRenew_data();
    void autoRenew();
    void autoRenewRefused();

private:
    VDevServer& server() { return m_fixture->server(); }
    QSharedPointer<vUserInfo> me() { return vUserInfoManager::getInstance()->getUserInfo(kViewer); }
    void setWallet(double beans, double diamonds) { VDevWallet::setBalance(server(), kViewer, { beans, diamonds }); }

    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TstNobleManager::initTestCase()
{
    VLiveMgr::install();
    qRegisterMetaType<QString>();
}

void TstNobleManager::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    QVERIFY(VNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(shippedTable("NobleConsume.json")));
    QTRY_VERIFY_WITH_TIMEOUT(me(), kWaitMs);
}

void TstNobleManager::cleanup()
{
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstNobleManager::imageAddress_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("icon 7") << "http://img" << 7 << 1 << "http://img/pc/noble/noble_icon7.png"
                            << "noble_icon7.png";
    QTest::newRow("32x 5") << "http://img" << 5 << 2 << "http://img/pc/noble/noble_32x_icon5.png"
                           << "noble_32x_icon5.png";
    QTest::newRow("max 200") << "http://img" << 200 << 3 << "http://img/pc/noble/noble_max_icon200.png"
                             << "noble_max_icon200.png";
    QTest::newRow("other kind") << "http://img" << 7 << 4 << "http://img/pc/noble/"
                                << "";
    QTest::newRow("no server") << "" << 7 << 1 << "/pc/noble/noble_icon7.png"
                               << "noble_icon7.png";
}

void TstNobleManager::imageAddress()
{
    QFETCH(QString, server);
    QFETCH(int, level);
    QFETCH(int, kind);
    QFETCH(QString, url);
    QFETCH(QString, name);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), server);
    QCOMPARE(vNobleManager::getInstance()->getNobleImageUrl(level, kind), url);
    QCOMPARE(vNobleManager::buildNobleImageName(level, kind), name);
}

// Kinds 1-3 of every table level reach the image server once.
void TstNobleManager::prefetchEveryKind()
{
    const QVector<int> levels = VNobilityListMgr::getInstance()->getListNobleId();
    QVERIFY(levels.size() >= 3);
    server().clearRequests();
    vNobleManager::getInstance()->downloadNobleImages();
    QSet<QString> expected;
    for (int level : levels) {
        for (int kind = 1; kind <= 3; ++kind)
            expected.insert(vNobleManager::buildNobleImageName(level, kind));
    }
    const auto fetched = [this] {
        QSet<QString> names;
        for (const VDevHttpRequest& request : server().httpRequests()) {
            if (request.path.contains(QLatin1String("/pc/noble/")))
                names.insert(request.path.section(QLatin1Char('/'), -1));
        }
        return names;
    };
    QTRY_COMPARE_WITH_TIMEOUT(fetched(), expected, kWaitMs);
}

void TstNobleManager::purchase_data()
{
    QTest::addColumn<QVariantMap>("held");
    QTest::addColumn<double>("beans");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("renew");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("showDlg");
    QTest::addColumn<double>("paid");
    QTest::addColumn<double>("rebate");
    QTest::addColumn<int>("levelAfter");
    QTest::addColumn<bool>("safeMode");

    const QVariantMap none;
    // Prices of the shipped NobleConsume.json.
    QTest::newRow("first level 1") << none << 40000.0 << 1 << false << "支付成功" << false << 30000.0 << 27000.0 << 1
                                   << false;
    QTest::newRow("first level 4, no tip")
        << none << 2e6 << 4 << false << "支付成功" << false << 1.5e6 << 1.35e6 << 4 << false;
    QTest::newRow("first level 5, tip") << none << 6e6 << 5 << false << "支付成功" << true << 5e6 << 4.5e6 << 5
                                        << false;
    QTest::newRow("renew 6, no tip") << ownNoble(6) << 2e7 << 6 << true << "支付成功" << false << 1.2e7 << 1.05e7 << 6
                                     << false;
    // The upgrade of a running trial of 3 costs the difference to 3, whatever
    // the own level; the rebate is 3's upgrade entry at 4's position (none).
    QTest::newRow("upgrade over the trial")
        << withTrial(ownNoble(2), 3) << 2e6 << 4 << false << "支付成功" << false << 1e6 << 0.0 << 4 << false;
    QTest::newRow("upgrade 1 to 2") << ownNoble(1) << 2e5 << 2 << false << "支付成功" << false << 1.2e5 << 0.0 << 2
                                    << false;
    QTest::newRow("renew the trial level")
        << withTrial(ownNoble(2), 3) << 5e5 << 3 << true << "支付成功" << false << 4e5 << 3.5e5 << 3 << false;
    QTest::newRow("short, 2006") << none << 100.0 << 1 << false << "支付失败:余额不足" << false << 0.0 << 0.0 << 0
                                 << false;
    QTest::newRow("below the level held") << ownNoble(3) << 1e7 << 2 << false << "支付失败:不能购买低于当前等级的贵族"
                                          << false << 0.0 << 0.0 << 3 << false;
    QTest::newRow("below the trial") << withTrial(ownNoble(1), 4) << 1e7 << 2 << false
                                     << "支付失败:不能购买低于当前等级的贵族" << false << 0.0 << 0.0 << 1 << false;
    QTest::newRow("god not for sale") << none << 1e9 << 200 << false << "支付失败:该贵族等级不能购买" << false << 0.0
                                      << 0.0 << 0 << false;
    QTest::newRow("safe mode") << QVariantMap() << 1e7 << 1 << false << "支付失败:您的账号处于安全模式，暂不能购买贵族"
                               << false << 0.0 << 0.0 << 0 << true;
}

// The server prices the case itself; the text, the signals, the wallet and
// the own record follow its answer.
void TstNobleManager::purchase()
{
    QFETCH(QVariantMap, held);
    QFETCH(double, beans);
    QFETCH(int, level);
    QFETCH(bool, renew);
    QFETCH(QString, message);
    QFETCH(bool, showDlg);
    QFETCH(double, paid);
    QFETCH(double, rebate);
    QFETCH(int, levelAfter);
    QFETCH(bool, safeMode);
    const double diamonds = 100;
    if (safeMode)
        VDevNobleCommands::setBuyMode(server(), VDevNobleCommands::BuyMode::SafeMode);
    VDevNobleCommands::setNobleState(server(), kViewer, held);
    setWallet(beans, diamonds);
    server().clearRequests();
    vNobleManager* manager = vNobleManager::getInstance();
    QSignalSpy texts(manager, &vNobleManager::sigNobleText);
    QSignalSpy purchases(manager, &vNobleManager::sigPurchaseNoble);
    manager->buyNoble(level, QString(), true, renew);
    QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 1, kWaitMs);
    const Text text = textOf(texts);
    QCOMPARE(text.message, message);
    QCOMPARE(text.showDlg, showDlg);
    const bool sold = message == QStringLiteral("支付成功");
    QCOMPARE(text.level, sold ? level : -1);
    QCOMPARE(purchases.size(), sold ? 1 : 0);
    if (sold)
        QCOMPARE(purchases.first().first().toBool(), true);
    const VDevWallet::Balance balance = VDevWallet::balance(server(), kViewer);
    QCOMPARE(balance.beans, beans - paid);
    QCOMPARE(balance.diamonds, diamonds + rebate);
    QCOMPARE(VDevNobleCommands::nobleState(server(), kViewer).value(QStringLiteral("nobleId")).toInt(), levelAfter);
    if (sold) {
        QVERIFY(me()->getNobleInfo());
        QCOMPARE(me()->getNobleInfo()->nobleId, level);
        QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("BagCmd.getWallet")).size(), 1, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->getBeansCount(), beans - paid, kWaitMs);
    }
    const VDevRequest sent = server().requests(QStringLiteral("NobleCmd.buyNoble")).value(0);
    QVERIFY(sent.message);
    QCOMPARE(sent.message->intValue(QStringLiteral("nobleId")), qint64(level));
    QCOMPARE(sent.message->boolValue(QStringLiteral("auto")), true);
    QCOMPARE(sent.message->stringValue(QStringLiteral("roomId")),
             VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")));
    if (!sold)
        QCOMPARE(server().requests(QStringLiteral("BagCmd.getWallet")).size(), 0);
}

// A success without the new state in the reply: nothing follows, no signal,
// no wallet or nobility refresh.
void TstNobleManager::successWithoutMessage()
{
    VDevNobleCommands::setNobleState(server(), kViewer, {});
    VDevNobleCommands::setBuyMode(server(), VDevNobleCommands::BuyMode::WithoutBody);
    setWallet(6e6, 0);
    server().clearRequests();
    vNobleManager* manager = vNobleManager::getInstance();
    QSignalSpy texts(manager, &vNobleManager::sigNobleText);
    QSignalSpy purchases(manager, &vNobleManager::sigPurchaseNoble);
    manager->buyNoble(5, QString(), false, false);
    // Replies come in order: once the switch answers, the purchase was handled.
    manager->setAutoRenew(false, 1);
    QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 1, kWaitMs);
    QVERIFY(textOf(texts).message.contains(QStringLiteral("关闭自动续费")));
    QCOMPARE(purchases.size(), 0);
    QCOMPARE(server().requests(QStringLiteral("NobleCmd.buyNoble")).size(), 1);
    const auto fetched = trackVoid(vUserInfoManager::getInstance()->requestNobleInfo(kViewer));
    QTRY_VERIFY_WITH_TIMEOUT(fetched->settled, kWaitMs);
    QCOMPARE(server().requests(QStringLiteral("BagCmd.getWallet")).size(), 0);
    QCOMPARE(server().requests(QStringLiteral("NobleCmd.getNobleInfo")).size(), 1);
}

void TstNobleManager::beneficiary_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("accepted");
    QTest::newRow("the room's anchor") << "880001"
                                       << "10002"
                                       << "10002";
    QTest::newRow("an anchor of another room") << "880001"
                                               << "10006"
                                               << "";
    QTest::newRow("in no room") << ""
                                << "10002"
                                << "";
    QTest::newRow("the buyer") << "880001" << kViewer << "";
    QTest::newRow("none") << "880001"
                          << ""
                          << "";
}

// The anchor's share goes only to the anchor of the room the server has the
// buyer in; any other claim still sells, without beneficiary.
void TstNobleManager::beneficiary()
{
    QFETCH(QString, room);
    QFETCH(QString, anchor);
    QFETCH(QString, accepted);
    VDevNobleCommands::setNobleState(server(), kViewer, {});
    server().accounts().setUserRoom(kViewer, room);
    setWallet(40000, 0);
    QSignalSpy texts(vNobleManager::getInstance(), &vNobleManager::sigNobleText);
    // The request's own room id is not trusted either.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880003"));
    vNobleManager::getInstance()->buyNoble(1, anchor, false, false);
    QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 1, kWaitMs);
    QCOMPARE(textOf(texts).message, QStringLiteral("支付成功"));
    QCOMPARE(VDevNobleCommands::lastBeneficiary(server(), kViewer), accepted);
}

void TstNobleManager::autoRenew_data()
{
    QTest::addColumn<QVariantMap>("held");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("autoAfter");
    QTest::addColumn<bool>("trialAutoAfter");
    QTest::addColumn<bool>("recordAuto");
    QTest::addColumn<bool>("recordTrialAuto");
    QTest::newRow("own off") << ownNoble(3, true) << false << 1 << "关闭自动续费成功" << false << false << false
                             << false;
    QTest::newRow("own on") << ownNoble(3, false) << true << 1 << "打开自动续费成功" << true << false << true << false;
    QTest::newRow("trial off") << withTrial(ownNoble(2, false), 3, true) << false << 2 << "关闭自动续费成功" << false
                               << false << false << false;
    QTest::newRow("trial on clears own") << withTrial(ownNoble(2, true), 3, false) << true << 2 << "打开自动续费成功"
                                         << false << true << false << true;
    // The request names no direction: the server toggles what is in force,
    // while the record follows the click.
    QTest::newRow("stale click") << ownNoble(3, true) << true << 1 << "打开自动续费成功" << false << false << true
                                 << false;
}

void TstNobleManager::autoRenew()
{
    QFETCH(QVariantMap, held);
    QFETCH(bool, on);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(bool, autoAfter);
    QFETCH(bool, trialAutoAfter);
    QFETCH(bool, recordAuto);
    QFETCH(bool, recordTrialAuto);
    VDevNobleCommands::setNobleState(server(), kViewer, held);
    // The earlier row may have left the same noble: wait for this fetch
    // itself, so that it is not counted as the switch's refresh.
    const auto fetched = trackVoid(vUserInfoManager::getInstance()->requestNobleInfo(kViewer));
    QTRY_VERIFY_WITH_TIMEOUT(fetched->settled, kWaitMs);
    QVERIFY(me()->getNobleInfo() && me()->getNobleInfo()->nobleId == held.value("nobleId").toInt());
    server().clearRequests();
    QSignalSpy texts(vNobleManager::getInstance(), &vNobleManager::sigNobleText);
    vNobleManager::getInstance()->setAutoRenew(on, kind);
    QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 1, kWaitMs);
    QCOMPARE(textOf(texts).message, message);
    QCOMPARE(textOf(texts).showDlg, false);
    QCOMPARE(textOf(texts).level, -1);
    const VDevRequest sent = server().requests(QStringLiteral("NobleCmd.setAutoRenew")).value(0);
    QVERIFY(sent.message);
    QCOMPARE(sent.message->serialize().size(), 0);
    const QVariantMap state = VDevNobleCommands::nobleState(server(), kViewer);
    QCOMPARE(state.value(QStringLiteral("auto")).toBool(), autoAfter);
    QCOMPARE(state.value(QStringLiteral("experienceAuto")).toBool(), trialAutoAfter);
    QCOMPARE(me()->getNobleInfo()->autoRenew, recordAuto);
    QCOMPARE(me()->getNobleInfo()->experienceAuto, recordTrialAuto);
    // No refresh of its own: the one fetch the server sees is this one.
    const auto refreshed = trackVoid(vUserInfoManager::getInstance()->requestNobleInfo(kViewer));
    QTRY_VERIFY_WITH_TIMEOUT(refreshed->settled, kWaitMs);
    QCOMPARE(server().requests(QStringLiteral("NobleCmd.getNobleInfo")).size(), 1);
}

void TstNobleManager::autoRenewRefused()
{
    VDevNobleCommands::setNobleState(server(), kViewer, ownNoble(3, true));
    VDevNobleCommands::setAutoRenewRefused(server(), true);
    server().clearRequests();
    QSignalSpy texts(vNobleManager::getInstance(), &vNobleManager::sigNobleText);
    vNobleManager::getInstance()->setAutoRenew(false, 1);
    QTRY_COMPARE_WITH_TIMEOUT(texts.size(), 1, kWaitMs);
    QCOMPARE(textOf(texts).message, QStringLiteral("关闭自动续费失败:自动续费设置失败"));
    QVERIFY(VDevNobleCommands::nobleState(server(), kViewer).value(QStringLiteral("auto")).toBool());
    QCOMPARE(server().requests(QStringLiteral("NobleCmd.getNobleInfo")).size(), 0);
}

CV_TEST_MAIN(TstNobleManager)
#include "tst_noblemanager.moc"
