#include "CvLiveDouble.h"
#include "CvTestMain.h"
#include "vGlobalWidgetManager.h"
#include "VGuardsSuggest.h"
#include "VInstanceOwner.h"
#include "vNobleMainWidget.h"
#include "vNobleManager.h"

#include <QPointer>
#include <QTest>

class TstShopShells : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void guardCardForRoomAnchor_data();
    void guardCardForRoomAnchor();
    void guardDuration_data();
    void guardDuration();
    void nobleWindowOpensAtLevel();
    void nobleWindowWithoutMaker();

private:
    CvLiveDouble m_live;
};

void TstShopShells::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstShopShells::guardCardForRoomAnchor_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<bool>("shown");
    QTest::newRow("room anchor") << QStringLiteral("10001") << true;
    QTest::newRow("another anchor") << QStringLiteral("10003") << true;
    QTest::newRow("no anchor") << QString() << false;
}

// Only a room without an anchor keeps the card from being filled.
void TstShopShells::guardCardForRoomAnchor()
{
    QFETCH(QString, anchor);
    QFETCH(bool, shown);
    m_live.anchorId = anchor;
    VGuardsSuggest card;
    QCOMPARE(card.setOpenInfo(), shown);
    QCOMPARE(card.anchorId(), shown ? anchor : QString());
}

void TstShopShells::guardDuration_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("checked");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 3 << 3;
    QTest::newRow("below") << -1 << 1;
    QTest::newRow("above") << 4 << 1;
}

void TstShopShells::guardDuration()
{
    QFETCH(int, index);
    QFETCH(int, checked);
    VGuardsSuggest card;
    card.selectDuration(1);
    card.selectDuration(index);
    QCOMPARE(card.selectedDuration(), checked);
}

void TstShopShells::nobleWindowOpensAtLevel()
{
    QPointer<vNobleMainWidget> made;
    vGlobalWidgetManager::getInstance()->setNobleMainWidgetMaker([&made] {
        made = new vNobleMainWidget;
        return made.data();
    });
    vNobleManager::getInstance()->openNobleWindow(3, true);
    QVERIFY(made);
    QCOMPARE(made->shownLevel(), 3);
    QVERIFY(made->shownPay());
    // No own user here: the nobility refresh fails and the window stays closed.
    QVERIFY(!made->isVisible());
    vNobleManager::getInstance()->openNobleWindow(0, false);
    QCOMPARE(made->shownLevel(), 0);
    QVERIFY(!made->shownPay());
}

void TstShopShells::nobleWindowWithoutMaker()
{
    vNobleManager::getInstance()->openNobleWindow(2, false);
    QVERIFY(!vGlobalWidgetManager::getInstance()->getNobleMainWidget());
}

CV_TEST_MAIN(TstShopShells)
#include "tst_shopshells.moc"
