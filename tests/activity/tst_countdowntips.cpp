#include "ActivityInfo.h"
#include "VCommonCountDownTipsBox.h"
#include "VInstanceOwner.h"
#include "vCountdownTime.h"

#include <QSignalSpy>
#include <QTest>

class TstCountDownTips : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VInstanceOwner::resetAll(); }

    void startsFromActivityAndHidesAtEnd()
    {
        VCommonCountDownTipsBox box;
        box.countdown()->setTickInterval(10);
        QSignalSpy finished(box.countdown(), &vCountdownTime::sigFinished);
        ActivityInfo info;
        info.boxId = QStringLiteral("act7");
        info.overTime = 1;
        box.sltRequestLoveInfoUpdate(info);
        QVERIFY(box.countdown()->isActive());
        QVERIFY(!box.isHidden());
        QCOMPARE(box.activityId(), QStringLiteral("act7"));
        QCOMPARE(box.leftText(), QStringLiteral("00:01"));
        QVERIFY(finished.wait(3000));
        QTRY_VERIFY(box.isHidden());
        QVERIFY(!box.countdown()->isActive());
        QVERIFY(box.leftText().isEmpty());
    }

    void noTimeLeftStopsRunningCountdown()
    {
        VCommonCountDownTipsBox box;
        ActivityInfo info;
        info.overTime = 90;
        box.sltRequestLoveInfoUpdate(info);
        QCOMPARE(box.leftText(), QStringLiteral("01:30"));
        info.overTime = 0;
        box.sltRequestLoveInfoUpdate(info);
        QVERIFY(!box.countdown()->isActive());
        QVERIFY(box.isHidden());
    }
};

QTEST_MAIN(TstCountDownTips)
#include "tst_countdowntips.moc"
