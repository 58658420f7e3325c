// The holder of the single top-level windows and the countdown object.
#include "CvTestMain.h"
#include "UiWait.h"
#include "vCountdownTime.h"
#include "vGlobalWidgetManager.h"
#include "VInstanceOwner.h"
#include "vUiKitRelay.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <QWidget>

class TestGlobalWidgets : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after each test, and for each row of a table, so the
    // counters and makers start afresh every time.
    void init();
    void cleanup();
    void sameWindowUntilDestroyed_data();
    void sameWindowUntilDestroyed();
    void destroyDeletesEachOnceInOrder();
    void destroyWithNothingMadeOnlyClosesPanels();
    void windowDeletedElsewhereIsMadeAgain();
    void withoutMakerThereIsNoWindow();
    void countdownReportsThenFinishes();
    void countdownOfZeroFinishesOnFirstTick();
    void stoppedCountdownIsSilent();

private:
    void setMakers();
    // Windows created by the makers since init. A getter that returns an existing window leaves it
    // unchanged.
    int made = 0;
    // Names of the destroyed windows in the order in which they went, whoever deleted them.
    QStringList destroyedOrder;
};

namespace {
using Getter = QWidget* (vGlobalWidgetManager::*)();

constexpr int kTickMs = 10;
// Long enough that a countdown of this length does not end while a test runs.
constexpr int kHourMs = 60 * 60 * 1000;

// Milliseconds from since to now on the clock the countdown reads, past
// midnight too.
int msecsSince(const QTime& since)
{
    // QTime knows no date, so the difference turns negative past midnight. From 23:59:59.990 to
    // 00:00:00.010 it is -86399980, and adding a day of 86400000 gives the true 20.
    const int ms = since.msecsTo(QTime::currentTime());
    return ms < 0 ? ms + 24 * 60 * 60 * 1000 : ms;
}

// Time left of each report.
QList<int> lefts(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).toInt();
    return out;
}
} // namespace
Q_DECLARE_METATYPE(Getter)

void TestGlobalWidgets::setMakers()
{
    // Builds one maker per name. The inner lambda copies the name, since it is called long after
    // setMakers has returned.
    auto maker = [this](const QString& name) {
        return [this, name]() -> QWidget* {
            ++made;
            auto* window = new QWidget;
            window->setObjectName(name);
            // The record is tied to the window's own destruction, so it also catches a window that
            // is deleted without the holder.
            connect(window, &QObject::destroyed, this, [this, name] { destroyedOrder << name; });
            return window;
        };
    };
    vGlobalWidgetManager* holder = vGlobalWidgetManager::getInstance();
    holder->setNobleMainWidgetMaker(maker(QStringLiteral("noble")));
    holder->setChargeBoxResultMaker(maker(QStringLiteral("charge")));
    holder->setServiceChatWidgetMaker(maker(QStringLiteral("service")));
}

void TestGlobalWidgets::init()
{
    made = 0;
    destroyedOrder.clear();
    // Set again for each test, because withoutMakerThereIsNoWindow replaces one of the makers with
    // an empty one.
    setMakers();
}

void TestGlobalWidgets::cleanup()
{
    // Runs after a failed test too, so windows left over from it do not reach the next one.
    vGlobalWidgetManager::getInstance()->destroyAllWidgets();
    VInstanceOwner::resetAll();
}

void TestGlobalWidgets::sameWindowUntilDestroyed_data()
{
    QTest::addColumn<Getter>("getter");
    // The value must have exactly the column's type, so the member pointer is converted to Getter
    // explicitly.
    QTest::newRow("noble") << Getter(&vGlobalWidgetManager::getNobleMainWidget);
    QTest::newRow("charge box result") << Getter(&vGlobalWidgetManager::getChargeBoxResult);
    QTest::newRow("service chat") << Getter(&vGlobalWidgetManager::getServiceChatWidget);
}

void TestGlobalWidgets::sameWindowUntilDestroyed()
{
    QFETCH(Getter, getter);
    vGlobalWidgetManager* holder = vGlobalWidgetManager::getInstance();
    QPointer<QWidget> first = (holder->*getter)();
    QVERIFY(first);
    QVERIFY(!first->parent());
    QCOMPARE((holder->*getter)(), first.data());
    QCOMPARE(made, 1);

    // Has to come before the call that logs. It also acts as a check: the test fails if the
    // message does not appear.
    QTest::ignoreMessage(QtInfoMsg, "销毁所有窗口");
    holder->destroyAllWidgets();
    // The guarded pointer is null without any event loop having run, so the window is deleted at
    // once and not later.
    QVERIFY(first.isNull());
    QWidget* second = (holder->*getter)();
    QVERIFY(second);
    // The count proves that the window is new. Comparing addresses would not, since a new object
    // may get the memory of the old one.
    QCOMPARE(made, 2);
}

void TestGlobalWidgets::destroyDeletesEachOnceInOrder()
{
    vGlobalWidgetManager* holder = vGlobalWidgetManager::getInstance();
    // Requested in the reverse of the order expected below, which shows that the order of
    // destruction does not depend on the order of creation.
    holder->getServiceChatWidget();
    holder->getChargeBoxResult();
    holder->getNobleMainWidget();
    QSignalSpy panels(vUiKitRelay::getInstance(), &vUiKitRelay::sigCloseAllUserInfoPanels);
    holder->destroyAllWidgets();
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(destroyedOrder, (QStringList { "noble", "charge", "service" }));
    QCOMPARE(panels.count(), 1);
    holder->destroyAllWidgets();
    QCOMPARE(destroyedOrder.size(), 3);
}

void TestGlobalWidgets::destroyWithNothingMadeOnlyClosesPanels()
{
    QSignalSpy panels(vUiKitRelay::getInstance(), &vUiKitRelay::sigCloseAllUserInfoPanels);
    QTest::ignoreMessage(QtInfoMsg, "销毁所有窗口");
    vGlobalWidgetManager::getInstance()->destroyAllWidgets();
    QCOMPARE(panels.count(), 1);
    QCOMPARE(made, 0);
    QVERIFY(destroyedOrder.isEmpty());
}

// A window that closed itself for good leaves no dangling pointer behind.
void TestGlobalWidgets::windowDeletedElsewhereIsMadeAgain()
{
    vGlobalWidgetManager* holder = vGlobalWidgetManager::getInstance();
    QWidget* chat = holder->getServiceChatWidget();
    chat->setAttribute(Qt::WA_DeleteOnClose);
    chat->show();
    chat->close();
    // Closing with WA_DeleteOnClose deletes the window later, from the event loop, so this has to
    // wait and let events run.
    QTRY_COMPARE(destroyedOrder, QStringList { "service" });
    QWidget* again = holder->getServiceChatWidget();
    QVERIFY(again);
    QCOMPARE(made, 2);
    holder->destroyAllWidgets();
    // One entry comes from the close, the other from the holder destroying the second window.
    QCOMPARE(destroyedOrder, (QStringList { "service", "service" }));
}

void TestGlobalWidgets::withoutMakerThereIsNoWindow()
{
    vGlobalWidgetManager* holder = vGlobalWidgetManager::getInstance();
    // With an empty maker the getter has to return null and not try to call it.
    holder->setChargeBoxResultMaker({});
    QVERIFY(!holder->getChargeBoxResult());
    QCOMPARE(made, 0);
}

// Each tick reports the duration less the time since start, counting down.
void TestGlobalWidgets::countdownReportsThenFinishes()
{
    vCountdownTime countdown;
    QCOMPARE(countdown.tickInterval(), 1000);
    countdown.setTickInterval(kTickMs);
    QSignalSpy left(&countdown, &vCountdownTime::sigLeftTime);
    QSignalSpy finished(&countdown, &vCountdownTime::sigFinished);
    QList<int> sinceStart; // as seen here, at least the countdown's own
    // Read before the start, so the time measured here is never shorter than the countdown's own,
    // which the lower bound below relies on.
    const QTime before = QTime::currentTime();
    connect(&countdown, &vCountdownTime::sigLeftTime, &countdown, [&] { sinceStart << msecsSince(before); });
    countdown.start(kHourMs);
    QVERIFY(countdown.isActive());
    QTRY_VERIFY(left.count() >= 2 && lefts(left).last() < lefts(left).first());
    const QList<int> reported = lefts(left);
    for (int i = 0; i < reported.size(); ++i) {
        // If 12 ms have passed here, a report must lie between 3600000 - 12 = 3599988 and 3599999.
        QVERIFY2(reported.at(i) < kHourMs && reported.at(i) >= kHourMs - sinceStart.at(i),
                 qPrintable(QStringLiteral("%1 left after %2 ms").arg(reported.at(i)).arg(sinceStart.at(i))));
        // Equal neighbours are allowed, since two ticks may read the same millisecond.
        QVERIFY(i == 0 || reported.at(i) <= reported.at(i - 1));
    }
    QCOMPARE(finished.count(), 0);

    // A short count ends on the first tick past its end, without a negative report.
    const int duration = 5 * kTickMs;
    left.clear();
    int finishedAfter = -1;
    const QTime restart = QTime::currentTime();
    connect(&countdown, &vCountdownTime::sigFinished, &countdown, [&] { finishedAfter = msecsSince(restart); });
    // Starts again while the hour is still running, so the new duration has to replace the old
    // one.
    countdown.start(duration);
    QVERIFY(finished.wait());
    QCOMPARE(finished.count(), 1);
    // At exactly 50 ms there is still a valid 0 to report, so the end has to come strictly later.
    QVERIFY2(finishedAfter > duration, qPrintable(QString::number(finishedAfter)));
    for (int value : lefts(left))
        QVERIFY2(value >= 0 && value <= duration, qPrintable(QString::number(value)));
    QVERIFY(!countdown.isActive());
    // Silent from then on.
    const int reports = left.count();
    QVERIFY(UiWait::past(10 * kTickMs));
    QCOMPARE(left.count(), reports);
    QCOMPARE(finished.count(), 1);
}

void TestGlobalWidgets::countdownOfZeroFinishesOnFirstTick()
{
    vCountdownTime countdown;
    countdown.setTickInterval(kTickMs);
    QSignalSpy left(&countdown, &vCountdownTime::sigLeftTime);
    QSignalSpy finished(&countdown, &vCountdownTime::sigFinished);
    countdown.start(0);
    // The spy waits for a new signal, so this would fail if start(0) finished at once inside the
    // call.
    QVERIFY(finished.wait());
    QCOMPARE(left.count(), 0);
    QVERIFY(!countdown.isActive());
    // It can run again.
    countdown.start(0);
    QVERIFY(countdown.isActive());
}

void TestGlobalWidgets::stoppedCountdownIsSilent()
{
    vCountdownTime countdown;
    countdown.setTickInterval(kTickMs);
    QSignalSpy left(&countdown, &vCountdownTime::sigLeftTime);
    QSignalSpy finished(&countdown, &vCountdownTime::sigFinished);
    countdown.start(kHourMs);
    // No events have run since the start, so not even a first tick can have been reported.
    countdown.stop();
    QVERIFY(!countdown.isActive());
    // Several ticks' time passes.
    QVERIFY(UiWait::past(10 * kTickMs));
    // Neither count can be negative, so a sum of 0 means that both signals stayed silent.
    QCOMPARE(left.count() + finished.count(), 0);
}

CV_TEST_MAIN(TestGlobalWidgets)
#include "tst_globalwidgets.moc"
