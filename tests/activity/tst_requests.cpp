/*
 * Checks how the first-recharge state held by vActivityWebResultManager is requested and pushed.
 * The shared fixture receives one table row that wraps the request, a separate test refuses the
 * request when no user is set, and the last test feeds pushed levels straight into the manager
 * singleton and reads back the level to show.
 */
#include "CvTestMain.h"
#include "ShellRequestCheck.h"
#include "ShellRequestFixture.h"
#include "vActivityWebResultManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"

#include <QSignalSpy>
#include <QTest>

class TstRequests : public ShellRequestFixture
{
    Q_OBJECT

private slots:
    void settles_data();
    void noUserRefuses();
    void everChargeLevel_data();
    void everChargeLevel();
};

void TstRequests::settles_data()
{
    addShellRows({ { { "MyCmd.getUserOptList",
                       [] { return vActivityWebResultManager::getInstance()->requestEverChargeInfo(); } },
                     false } });
}

void TstRequests::noUserRefuses()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QString());
    const auto outcome = trackVoid(vActivityWebResultManager::getInstance()->requestEverChargeInfo());
    QTRY_VERIFY(outcome->settled);
    QVERIFY(outcome->rejected);
    // The refusal has to happen before anything is sent, so the server must not have seen the
    // command at all.
    QCOMPARE(server().requests(QStringLiteral("MyCmd.getUserOptList")).size(), 0);
}

void TstRequests::everChargeLevel_data()
{
    QTest::addColumn<QList<int>>("pushed");
    QTest::addColumn<int>("shown");
    QTest::newRow("at start") << QList<int> {} << 1;
    QTest::newRow("level 1") << QList<int> { 1 } << 2;
    QTest::newRow("level 2") << QList<int> { 2 } << 1;
    QTest::newRow("level 1 then 2") << QList<int> { 1, 2 } << 0;
    // Order does not matter: 2 alone shows 1, and the 1 that follows completes the pair and gives
    // 0.
    QTest::newRow("level 2 then 1") << QList<int> { 2, 1 } << 0;
    QTest::newRow("level 1 twice") << QList<int> { 1, 1 } << 2;
    QTest::newRow("other level") << QList<int> { 0 } << 1;
    QTest::newRow("other level after 1") << QList<int> { 1, 3 } << 2;
}

// The shown recharge level follows the first-recharge pushes; each push signals.
void TstRequests::everChargeLevel()
{
    QFETCH(QList<int>, pushed);
    QFETCH(int, shown);
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    QSignalSpy changed(results, &vActivityWebResultManager::sigEverChargeChange);
    for (int level : pushed)
        results->updateEverCharge(level);
    QCOMPARE(results->everChargeLevel(), shown);
    // Repeated and unknown levels signal too: { 1, 1 } needs two signals although the level stays
    // at 2.
    QCOMPARE(changed.count(), pushed.size());
}

CV_TEST_MAIN(TstRequests)
#include "tst_requests.moc"
