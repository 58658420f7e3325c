#include "ShellRequestCheck.h"
#include "ShellRequestFixture.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "vPayMentMgr.h"

#include <QSignalSpy>
#include <QTest>

class TstRequests : public ShellRequestFixture
{
    Q_OBJECT

private slots:
    void settles_data();
    void oneRequestPerType();
};

void TstRequests::settles_data()
{
    addShellRows({{{"RechargeCmd.getRechargeData", [] { return vPayMentMgr::getInstance()->requestRechargeData(); }}, false}});
}

void TstRequests::oneRequestPerType()
{
    answerWith(server(), QStringLiteral("RechargeCmd.getRechargeData"), ShellAnswer::Success);
    vPayMentMgr* payment = vPayMentMgr::getInstance();
    payment->setRechargeTypes({1, 2, 3});
    QSignalSpy updated(payment, &vPayMentMgr::sigRechargeDataUpdated);
    const auto outcome = trackVoid(payment->requestRechargeData());
    QTRY_VERIFY(outcome->settled);
    QVERIFY(!outcome->rejected);
    QCOMPARE(server().requests(QStringLiteral("RechargeCmd.getRechargeData")).size(), 3);
    QCOMPARE(updated.count(), 1);
    QVERIFY(payment->rechargeData(2));
}
QTEST_MAIN(TstRequests)
#include "tst_requests.moc"
