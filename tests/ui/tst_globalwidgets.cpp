// The holder of the single top-level windows and the countdown object.
#include "VInstanceOwner.h"
#include "vCountdownTime.h"
#include "vGlobalWidgetManager.h"
#include "vUiKitRelay.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

class TestGlobalWidgets : public QObject
{
    Q_OBJECT
private slots:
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
    int made = 0;
    QStringList destroyedOrder;
};

namespace {
using Getter = QWidget* (vGlobalWidgetManager::*)();
}
Q_DECLARE_METATYPE(Getter)

void TestGlobalWidgets::setMakers()
{
    auto maker = [this](const QString& name) {
        return [this, name]() -> QWidget* {
            ++made;
            auto* window = new QWidget;
            window->setObjectName(name);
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
    setMakers();
}

void TestGlobalWidgets::cleanup()
{
    vGlobalWidgetManager::getInstance()->destroyAllWidgets();
    VInstanceOwner::resetAll();
}

void TestGlobalWidgets::sameWindowUntilDestroyed_data()
{
    QTest::addColumn<Getter>("getter");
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

    QTest::ignoreMessage(QtInfoMsg, "销毁所有窗口");
    holder->destroyAllWidgets();
    QVERIFY(first.isNull());
    QWidget* second = (holder->*getter)();
    QVERIFY(second);
    QCOMPARE(made, 2);
}

void TestGlobalWidgets::destroyDeletesEachOnceInOrder()
{
    vGlobalWidgetManager* holder = vGlobalWidgetManager::getInstance();
    holder->getServiceChatWidget();
    holder->getChargeBoxResult();
    holder->getNobleMainWidget();
    QSignalSpy panels(vUiKitRelay::getInstance(), &vUiKitRelay::sigCloseAllUserInfoPanels);
    holder->destroyAllWidgets();
    QCOMPARE(destroyedOrder, (QStringList{"noble", "charge", "service"}));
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
    QTRY_COMPARE(destroyedOrder, QStringList{"service"});
    QWidget* again = holder->getServiceChatWidget();
    QVERIFY(again);
    QCOMPARE(made, 2);
    holder->destroyAllWidgets();
    QCOMPARE(destroyedOrder, (QStringList{"service", "service"}));
}

void TestGlobalWidgets::withoutMakerThereIsNoWindow()
{
    vGlobalWidgetManager* holder = vGlobalWidgetManager::getInstance();
    holder->setChargeBoxResultMaker({});
    QVERIFY(!holder->getChargeBoxResult());
    QCOMPARE(made, 0);
}

void TestGlobalWidgets::countdownReportsThenFinishes()
{
    vCountdownTime countdown;
    QSignalSpy left(&countdown, &vCountdownTime::sigLeftTime);
    QSignalSpy finished(&countdown, &vCountdownTime::sigFinished);
    countdown.start(1500);
    QVERIFY(countdown.isActive());
    QVERIFY(left.wait(1500));
    const int firstLeft = left.first().first().toInt();
    QVERIFY2(firstLeft > 100 && firstLeft < 650, qPrintable(QString::number(firstLeft)));
    QVERIFY(finished.wait(1500));
    QCOMPARE(left.count(), 1);
    QVERIFY(!countdown.isActive());
}

void TestGlobalWidgets::countdownOfZeroFinishesOnFirstTick()
{
    vCountdownTime countdown;
    QSignalSpy left(&countdown, &vCountdownTime::sigLeftTime);
    QSignalSpy finished(&countdown, &vCountdownTime::sigFinished);
    countdown.start(0);
    QVERIFY(finished.wait(1500));
    QCOMPARE(left.count(), 0);
    QVERIFY(!countdown.isActive());
    // It can run again.
    countdown.start(0);
    QVERIFY(countdown.isActive());
}

void TestGlobalWidgets::stoppedCountdownIsSilent()
{
    vCountdownTime countdown;
    QSignalSpy left(&countdown, &vCountdownTime::sigLeftTime);
    QSignalSpy finished(&countdown, &vCountdownTime::sigFinished);
    countdown.start(5000);
    countdown.stop();
    QVERIFY(!countdown.isActive());
    QTest::qWait(1200);
    QCOMPARE(left.count() + finished.count(), 0);
}

QTEST_MAIN(TestGlobalWidgets)
#include "tst_globalwidgets.moc"
