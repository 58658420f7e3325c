// The balance bar: grouped balance texts, refreshes from the user data and
// the "充值" button.
#include "CvLiveDouble.h"
#include "CvTestMain.h"
#include "UiDemo.h"
#include "vInfoBar.h"
#include "VInstanceOwner.h"
#include "vPayment.h"
#include "vUserInfoManager.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;

// A label that can't be found yields "<missing>", so a renamed child fails the comparison with
// readable text instead of dereferencing a null pointer.
QString barText(const vInfoBar& bar, const char* name)
{
    const auto* label = bar.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}
} // namespace

// Qt Test runs the private slots in declaration order; a slot ending in _data fills the rows for
// the slot it is named after, and cleanup() is reserved for teardown. Q_OBJECT in a .cpp needs the
// .moc include at the end. m_live lasts as long as the test object, so it spans all tests.
class TstInfoBar : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void formAsBuilt();
    void balanceTexts_data();
    void balanceTexts();
    void beansCutTowardZero();
    void showRefreshesWithoutSignal();
    void followsSignalsWhileHidden();
    void chargeOpensDiamondPage_data();
    void chargeOpensDiamondPage();
    void demoPicture();

private:
    // The live manager's requests, answered empty.
    CvLiveDouble m_live;
};

// Runs after each test function and each data row. Bars on a test's stack are already destroyed by
// then. Tests fetch getInstance() afresh instead of keeping the pointer in a member.
void TstInfoBar::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstInfoBar::formAsBuilt()
{
    vInfoBar bar;
    QCOMPARE(bar.objectName(), QStringLiteral("vInfoBar"));
    QCOMPARE(bar.size(), QSize(400, 38));
    auto* charge = bar.findChild<QPushButton*>(QStringLiteral("pushButton_charge"));
    QVERIFY(charge);
    QCOMPARE(charge->text(), QStringLiteral("充值"));
    QCOMPARE(charge->minimumSize(), QSize(48, 22));
    QCOMPARE(charge->maximumSize(), QSize(48, 22));
    QCOMPARE(charge->cursor().shape(), Qt::PointingHandCursor);
    for (const char* icon : { "label", "label_2" }) {
        auto* label = bar.findChild<QLabel*>(QLatin1String(icon));
        QVERIFY(label);
        QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(label->maximumSize(), QSize(18, 18));
    }
    // The bar has not been shown yet, so these are its starting texts.
    QCOMPARE(barText(bar, "label_diamond"), QStringLiteral("0"));
    QCOMPARE(barText(bar, "label_bean"), QStringLiteral("0"));
}

void TstInfoBar::balanceTexts_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("three digits") << qint64(999) << "999";
    QTest::newRow("four digits") << qint64(1000) << "1,000";
    QTest::newRow("six digits") << qint64(123456) << "123,456";
    QTest::newRow("seven digits") << qint64(1234567) << "1,234,567";
    // 9876543210 is above 4294967295, the largest unsigned 32-bit value, so narrowing anywhere on
    // the way would change the text.
    QTest::newRow("beyond 32 bits") << qint64(9876543210) << "9,876,543,210";
}

// Both labels, through the manager's signals.
void TstInfoBar::balanceTexts()
{
    QFETCH(qint64, count);
    QFETCH(QString, text);
    QCOMPARE(vInfoBar::balanceText(count), text);
    // The bar has to exist before the setters run: it is never shown here, so the signals are its
    // only source. The cast to double is exact for these counts, which lie far below 2^53.
    vInfoBar bar;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    users->setDiamondCount(count);
    users->setBeansCount(double(count));
    QCOMPARE(barText(bar, "label_diamond"), text);
    QCOMPARE(barText(bar, "label_bean"), text);
}

void TstInfoBar::beansCutTowardZero()
{
    vInfoBar bar;
    // 12.9 must give 12 and 1999.99 must give 1,999; rounding would give 13 and 2,000.
    vUserInfoManager::getInstance()->setBeansCount(12.9);
    QCOMPARE(barText(bar, "label_bean"), QStringLiteral("12"));
    vUserInfoManager::getInstance()->setBeansCount(1999.99);
    QCOMPARE(barText(bar, "label_bean"), QStringLiteral("1,999"));
}

// Balances stored before the bar existed show once it is shown.
void TstInfoBar::showRefreshesWithoutSignal()
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    users->setDiamondCount(52000);
    users->setBeansCount(1200.5);
    vInfoBar bar;
    // Still 0 although 52000 is stored, which shows that construction doesn't read the manager and
    // that the later texts come from showing the bar.
    QCOMPARE(barText(bar, "label_diamond"), QStringLiteral("0"));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar, kWaitMs));
    QCOMPARE(barText(bar, "label_diamond"), QStringLiteral("52,000"));
    QCOMPARE(barText(bar, "label_bean"), QStringLiteral("1,200"));
}

void TstInfoBar::followsSignalsWhileHidden()
{
    vInfoBar bar;
    QVERIFY(!bar.isVisible());
    vUserInfoManager::getInstance()->setDiamondCount(1288);
    QCOMPARE(barText(bar, "label_diamond"), QStringLiteral("1,288"));
    // Only the diamond count was set, so the bean label must keep its starting text.
    QCOMPARE(barText(bar, "label_bean"), QStringLiteral("0"));
}

void TstInfoBar::chargeOpensDiamondPage_data()
{
    QTest::addColumn<int>("openedBefore"); // 0: closed
    QTest::newRow("window closed") << 0;
    QTest::newRow("open on the 晶豆 page") << 1;
    QTest::newRow("open on the diamond page") << 2;
}

void TstInfoBar::chargeOpensDiamondPage()
{
    QFETCH(int, openedBefore);
    vPayment* window = vPayment::getInstance();
    // Row value 0 skips this step; 1 and 2 are passed on as the page to open. The check makes sure
    // the row really starts on that page before the click.
    if (openedBefore != 0) {
        window->showPayment(openedBefore);
        QCOMPARE(window->rechargeType(), openedBefore);
    }
    vInfoBar bar;
    auto* charge = bar.findChild<QPushButton*>(QStringLiteral("pushButton_charge"));
    QVERIFY(charge);
    charge->click();
    QVERIFY(window->isVisible());
    // From page 1 the click has to switch to 2; from page 2 it has to stay there.
    QCOMPARE(window->rechargeType(), 2);
    QCOMPARE(window->windowTitle(), QStringLiteral("充值中心"));
}

// A picture of the bar with balances on the bottom bar's dark ground (CV_UI_DEMO).
void TstInfoBar::demoPicture()
{
    if (UiDemo::folder().isEmpty())
        QSKIP("CV_UI_DEMO not set");
    vUserInfoManager* users = vUserInfoManager::getInstance();
    users->setDiamondCount(1234567);
    users->setBeansCount(5200);
    QWidget ground;
    ground.setObjectName(QStringLiteral("infoBarDemoGround"));
    // The object name in the selector keeps the background on the ground widget, so it doesn't
    // cascade into the bar's own children.
    ground.setStyleSheet(QStringLiteral("QWidget#infoBarDemoGround { background: #1D1E31; }"));
    ground.resize(400, 38);
    // The ground owns the bar and deletes it at the end of the function. No layout is set, hence
    // the explicit resize.
    auto* bar = new vInfoBar(&ground);
    bar->resize(ground.size());
    QVERIFY(UiDemo::save(&ground, QStringLiteral("vInfoBar"), 2));
    // Compared after the save on purpose: the bar was created after the balances were stored, and
    // a new bar reads 0 until it is shown.
    QCOMPARE(barText(*bar, "label_diamond"), QStringLiteral("1,234,567"));
    QCOMPARE(barText(*bar, "label_bean"), QStringLiteral("5,200"));
}

CV_TEST_MAIN(TstInfoBar)
#include "tst_infobar.moc"
