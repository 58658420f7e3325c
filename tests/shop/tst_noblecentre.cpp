// The nobility centre against the local server: the level it opens on, the
// bottom bar for the user's nobility and the level shown, the days left, the
// result texts of the manager, and the pay button's confirmation.
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "LabelToast.h"
#include "LoginChainFixture.h"
#include "NoblePayment.h"
#include "NoblePaymentTip.h"
#include "PromiseOutcome.h"
#include "UiDemo.h"
#include "VDevNobleCommands.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "VNobilityListMgr.h"
#include "vNobleMainWidget.h"
#include "vNobleManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

constexpr int kWaitMs = 30000;
// Seconds, as the server time and daysLeft() use; the noble state's end times are in milliseconds,
// so every crossing between them multiplies or divides by 1000.
constexpr qint64 kDay = 86400;
constexpr qint64 kFar = 4102444800000; // 2100-01-01
const QString kViewer = QStringLiteral("10001");

QString shippedTable(const char* name)
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/") + QLatin1String(name);
}

// A time in ms, days (may be fractional) from the server's now.
qint64 fromNow(double days)
{
    // The fraction is resolved in seconds before scaling: 10.5 days gives 907200 s, added to the
    // server's now, then multiplied by 1000.
    return (VLiveSession::getInstance()->getServerTime() + qint64(days * kDay)) * 1000;
}

// Builds the expected line from the same daysLeft() the widget class offers, with the server time
// at the moment of the check. The date is formatted in the machine's local time zone. The day
// count itself is verified separately by daysLeft().
QString endText(const QString& prefix, qint64 endMs)
{
    const qint64 end = endMs / 1000;
    return prefix
        + QStringLiteral("时间：%1（<font color=red>剩余%2天过期</font>）")
              .arg(QDateTime::fromSecsSinceEpoch(end).toString(QStringLiteral("yyyy-MM-dd")))
              .arg(vNobleMainWidget::daysLeft(end, VLiveSession::getInstance()->getServerTime()));
}

} // namespace

// Each test, and each data row, gets its own local server, logged-in viewer and centre from
// init(). Tests normally go through open(), which puts a nobility state on the server, opens a
// page and waits for it, and then inspect child widgets by object name.
class TstNobleCentre : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void daysLeft_data();
    void daysLeft();
    void openingLevel_data();
    void openingLevel();
    void bottomBar_data();
    void bottomBar();
    void autoSwitchKind_data();
    void autoSwitchKind();
    void resultTexts_data();
    void resultTexts();
    void payOpensConfirmation();
    void registeredMaker();
    void dragFromTitleStrip_data();
    void dragFromTitleStrip();
    void openingLogsNothing();
    void titleButtonsLook();

private:
    VDevServer& server() { return m_fixture->server(); }
    // Reads the user cache anew each time. It gives null until the viewer's record has arrived,
    // which is why init() waits on it before any test uses it.
    QSharedPointer<vUserInfo> me() { return vUserInfoManager::getInstance()->getUserInfo(kViewer); }
    // Opens the centre for the server state and waits for the page.
    void open(const QVariantMap& noble, int displayed, int requested, int expected);
    // Gives null when no child has both this object name and this type, and the callers use the
    // result unchecked, so the names must follow the form.
    template <typename T> T* child(const char* name) { return m_centre->findChild<T*>(QLatin1String(name)); }

    std::unique_ptr<LoginChainFixture> m_fixture;
    // Declared after the fixture, so it is also destroyed before it if cleanup() has not already
    // done so.
    std::unique_ptr<vNobleMainWidget> m_centre;
};

void TstNobleCentre::initTestCase()
{
    VLiveMgr::install();
    cv::resourcesAnchor();
}

// The order matters: the server runs before the login, and the price table and the viewer's record
// are in place before the centre is built, so the tests never meet a half-filled cache.
void TstNobleCentre::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    QVERIFY(VNobilityListMgr::getInstance()->loadNobleConsumeInfoListTable(shippedTable("NobleConsume.json")));
    QTRY_VERIFY_WITH_TIMEOUT(me(), kWaitMs);
    // The session is a shared singleton; setting the room type here gives every test the same
    // starting value.
    VLiveSession::getInstance()->roomType = 0;
    m_centre = std::make_unique<vNobleMainWidget>();
}

void TstNobleCentre::cleanup()
{
    // The centre reacts to signals of the managers, so it goes before they are reset, and the
    // server stops before the objects that talk to it are destroyed.
    m_centre.reset();
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// The displayed level is set on the local record separately from the server's state, so a row can
// make the two differ. A failed check in here returns from this helper only: the test is marked as
// failed, but the caller carries on.
void TstNobleCentre::open(const QVariantMap& noble, int displayed, int requested, int expected)
{
    VDevNobleCommands::setNobleState(server(), kViewer, noble);
    me()->setNobleId(displayed);
    // Drops the requests made by login and setup, so a later count covers just the opening of the
    // page.
    server().clearRequests();
    m_centre->showNoblePage(requested, false);
    // The page appears after the server has answered, so visibility is polled. The centre is new
    // in each test and starts hidden, so a stale true is not possible.
    QTRY_VERIFY_WITH_TIMEOUT(m_centre->isVisible(), kWaitMs);
    QCOMPARE(m_centre->currentLevel(), expected);
}

// The rows fit a division by 86400 that truncates toward zero, plus one if seconds are left over.
// One day and 1 s gives 1 + 1 = 2, and 1 s past gives 0 + 1 = 1. One day and 1 s past gives -1 + 1
// = 0, while exactly two days past stays -2.
void TstNobleCentre::daysLeft_data()
{
    QTest::addColumn<qint64>("span");
    QTest::addColumn<qint64>("days");
    QTest::newRow("2 days") << 2 * kDay << qint64(2);
    QTest::newRow("1 day 1 s") << kDay + 1 << qint64(2);
    QTest::newRow("1 s past") << qint64(-1) << qint64(1);
    QTest::newRow("1 day 1 s past") << -kDay - 1 << qint64(0);
    QTest::newRow("2 days past") << -2 * kDay << qint64(-2);
}

void TstNobleCentre::daysLeft()
{
    QFETCH(qint64, span);
    QFETCH(qint64, days);
    // An arbitrary fixed moment: daysLeft() takes now as an argument, so the rows do not depend on
    // the clock.
    const qint64 now = 1700000000;
    QCOMPARE(vNobleMainWidget::daysLeft(now + span, now), days);
}

void TstNobleCentre::openingLevel_data()
{
    QTest::addColumn<QVariantMap>("noble");
    QTest::addColumn<int>("displayed");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("tabChecked");
    // Both the own level 2 and the trial level 3 are in force. Requesting 0 has to open the
    // trial's page, although the displayed level is 2.
    const QVariantMap trial {
        { "nobleId", 2 }, { "overTime", kFar }, { "experienceNobleId", 3 }, { "experienceOverTime", kFar }
    };
    QTest::newRow("own level: the trial") << trial << 2 << 0 << 3 << true;
    QTest::newRow("own level: none") << QVariantMap() << 0 << 0 << 1 << true;
    // A negative request behaves like 0: with no nobility held it falls back to level 1.
    QTest::newRow("negative") << QVariantMap() << 0 << -4 << 1 << true;
    QTest::newRow("a level") << QVariantMap() << 0 << 4 << 4 << true;
    // A level without a tab is still opened as asked; the page shows 95 and no tab is checked.
    QTest::newRow("95, no tab") << QVariantMap() << 0 << 95 << 95 << false;
}

void TstNobleCentre::openingLevel()
{
    QFETCH(QVariantMap, noble);
    QFETCH(int, displayed);
    QFETCH(int, requested);
    QFETCH(int, expected);
    QFETCH(bool, tabChecked);
    open(noble, displayed, requested, expected);
    // open() cleared the request list, so exactly one refresh may belong to this opening.
    QCOMPARE(server().requests(QStringLiteral("NobleCmd.getNobleInfo")).size(), 1);
    const QList<QRadioButton*> tabs = m_centre->findChildren<QRadioButton*>();
    // The table's levels without 200, then the god tab.
    QCOMPARE(tabs.size(),
             VNobilityListMgr::getInstance()->getListNobleId().size()
                 - VNobilityListMgr::getInstance()->getListNobleId().count(200) + 1);
    // Finds the first checked tab, or the end iterator if there is none. The comparison after it
    // has to pass before the iterator is dereferenced.
    const auto checked = std::find_if(tabs.begin(), tabs.end(), [](QRadioButton* tab) { return tab->isChecked(); });
    QCOMPARE(checked != tabs.end(), tabChecked);
    if (tabChecked)
        QCOMPARE((*checked)->text(), VNobilityListMgr::getInstance()->getNobleConsumeInfoById(expected).nobleName);
}

// Each row gives a server state, the displayed level and the page to open, then the expected parts
// of the bar. End times are written in days and turned into real times by the test, and an "end:"
// marker stands for a line whose date depends on the day of the run.
void TstNobleCentre::bottomBar_data()
{
    QTest::addColumn<QVariantMap>("noble");
    QTest::addColumn<int>("displayed");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("info1"); // "end:<prefix>" for an end line of the held level
    QTest::addColumn<QString>("info2");
    QTest::addColumn<QString>("button"); // "" when hidden
    QTest::addColumn<bool>("purchased");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<bool>("owned");
    QTest::addColumn<bool>("autoOn");
    // The half day keeps the expected count steady: at 10.5 days the count is 11, and the seconds
    // that pass while the test runs cannot push it over a day boundary.
    const double month = 10.5;
    QTest::newRow("held own 3") << QVariantMap { { "nobleId", 3 }, { "overTime", month }, { "auto", true } } << 3 << 3
                                << "end:到期"
                                << ""
                                << "续费" << true << true << true << true;
    // The own level renews automatically and the trial does not. On the trial's page the end line,
    // its prefix and the unchecked box must come from the trial.
    QTest::newRow("trial 5 on its page")
        << QVariantMap { { "nobleId", 2 },           { "overTime", month },         { "auto", true },
                         { "experienceNobleId", 5 }, { "experienceOverTime", 3.5 }, { "experienceAuto", false } }
        << 5 << 5 << "end:体验"
        << ""
        << "续费" << true << true << true << false;
    // The upgrade costs 1350000, which is 150000 less than the 1500000 that payOpensConfirmation()
    // expects for opening level 4 without any nobility. The rebate on the upgrade is 0, while the
    // renewal line keeps its own figures.
    QTest::newRow("upgrade 2 to 4") << QVariantMap { { "nobleId", 2 }, { "overTime", month } } << 2 << 4
                                    << "升级1350000元 (返利0蓝钻)"
                                    << "往后续费只需1200000元，返还1050000蓝钻"
                                    << "升级伯爵" << false << true << false << false;
    // The price lines are still filled in for a lower level, but the button and the whole bottom
    // bar are hidden.
    QTest::newRow("below the displayed level")
        << QVariantMap { { "nobleId", 2 }, { "overTime", month } } << 2 << 1 << "开通30000元 (返利27000蓝钻)"
        << "往后续费只需24000元，返还21000蓝钻"
        << "" << false << false << false << false;
    // An end of 0 means the level is not held, even though the state names it and it is displayed,
    // so the bar offers to open it at the full price.
    QTest::newRow("named without an end")
        << QVariantMap { { "nobleId", 3 }, { "overTime", 0 } } << 3 << 3 << "开通400000元 (返利350000蓝钻)"
        << "往后续费只需400000元，返还350000蓝钻"
        << "立即开通" << false << true << false << false;
    QTest::newRow("none, level 1") << QVariantMap() << 0 << 1 << "开通30000元 (返利27000蓝钻)"
                                   << "往后续费只需24000元，返还21000蓝钻"
                                   << "立即开通" << false << true << false << false;
    // A past end still counts as held.
    QTest::newRow("past own level") << QVariantMap { { "nobleId", 3 }, { "overTime", -2.5 }, { "auto", false } } << 3
                                    << 3 << "end:到期"
                                    << ""
                                    << "续费" << true << true << true << false;
    // Holding level 2 gives nothing on this page: with no end of its own, both lines are empty and
    // the bar is hidden.
    QTest::newRow("level 100 without an end")
        << QVariantMap { { "nobleId", 2 }, { "overTime", month } } << 2 << 100 << ""
        << ""
        << "" << false << false << false << false;
    // The end comes from nobleVipOverTime rather than from overTime. The bar shows as owned, but
    // there is neither a buy button nor a purchased block.
    QTest::newRow("level 100 with an end")
        << QVariantMap { { "nobleId", 2 }, { "overTime", month }, { "nobleVipOverTime", 4.5 } } << 2 << 100
        << "end:到期V"
        << ""
        << "" << false << true << true << false;
}

// Times in the rows are days from now; the server stores them in ms.
void TstNobleCentre::bottomBar()
{
    QFETCH(QVariantMap, noble);
    QFETCH(int, displayed);
    QFETCH(int, shown);
    QFETCH(QString, info1);
    QFETCH(QString, info2);
    QFETCH(QString, button);
    QFETCH(bool, purchased);
    QFETCH(bool, bottom);
    QFETCH(bool, owned);
    QFETCH(bool, autoOn);
    // Converts the row's local copy, so the same values go to the server and into the expected
    // text. A 0 is left alone because it stands for no end; converting it would turn it into the
    // current time.
    for (const char* key : { "overTime", "experienceOverTime", "nobleVipOverTime" }) {
        if (noble.contains(key) && noble.value(key).toDouble() != 0)
            noble.insert(key, fromNow(noble.value(key).toDouble()));
    }
    open(noble, displayed, shown, shown);
    // Resolves the marker after the page has opened, which keeps the server time used here close
    // to the one the widget used.
    QString expected = info1;
    if (info1 == QStringLiteral("end:到期"))
        expected = endText(QStringLiteral("到期"), noble.value("overTime").toLongLong());
    else if (info1 == QStringLiteral("end:体验"))
        expected = endText(QStringLiteral("体验"), noble.value("experienceOverTime").toLongLong());
    else if (info1 == QStringLiteral("end:到期V"))
        expected = endText(QStringLiteral("到期"), noble.value("nobleVipOverTime").toLongLong());
    QCOMPARE(child<QLabel>("label_info1")->text(), expected);
    QCOMPARE(child<QLabel>("label_info2")->text(), info2);
    auto* buy = child<QPushButton>("pushButtonBuy");
    // isHidden() reads the widget's own flag, while isVisible() would also depend on its parents.
    // The button can therefore be checked on its own in rows where the bar around it is hidden.
    QCOMPARE(!buy->isHidden(), !button.isEmpty());
    if (!button.isEmpty())
        QCOMPARE(buy->text(), button);
    QCOMPARE(!child<QWidget>("widgetPurchased")->isHidden(), purchased);
    QCOMPARE(!child<QWidget>("widget_bottom")->isHidden(), bottom);
    QCOMPARE(!child<QLabel>("labelOwn")->isHidden(), owned);
    // The renewal box is meaningful just in the purchased block, so the other rows' autoOn value
    // is not compared.
    if (purchased)
        QCOMPARE(child<QCheckBox>("checkBoxAuto")->isChecked(), autoOn);
    // Limited to rows that offer a purchase. There the other block replaces the purchased one, and
    // its target label reads as none.
    if (!purchased && !button.isEmpty()) {
        QVERIFY(!child<QWidget>("widgetNotPurchased")->isHidden());
        QCOMPARE(child<QLabel>("labelTarget")->text(), QStringLiteral("无"));
    }
    QCOMPARE(child<QLabel>("label_nums")->text().left(4), QStringLiteral("专属特权"));
    UiDemo::save(m_centre.get(), QStringLiteral("noblecentre-%1").arg(QTest::currentDataTag()));
}

void TstNobleCentre::autoSwitchKind_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("trialAfter");
    QTest::addColumn<bool>("ownAfter");
    // The trial page switches the trial's flag, the own page the own one.
    QTest::newRow("trial page") << 5 << true << false;
    // The server's trial flag is switched on from this page too, since the trial is what is in
    // force, yet the local record's trial flag has to stay off.
    QTest::newRow("own page") << 2 << false << false;
}

void TstNobleCentre::autoSwitchKind()
{
    QFETCH(int, shown);
    QFETCH(bool, trialAfter);
    QFETCH(bool, ownAfter);
    // The two flags start out different, own on and trial off, so that mixing them up shows in the
    // result.
    const QVariantMap noble { { "nobleId", 2 },           { "overTime", kFar },           { "auto", true },
                              { "experienceNobleId", 5 }, { "experienceOverTime", kFar }, { "experienceAuto", false } };
    open(noble, 2, shown, shown);
    auto* box = child<QCheckBox>("checkBoxAuto");
    // Clicks near the left edge because a check box reacts only within its indicator and text; the
    // middle of a wide box could miss both.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, box->height() / 2));
    // The server switches what is in force; the record follows the click.
    QTRY_COMPARE_WITH_TIMEOUT(VDevNobleCommands::nobleState(server(), kViewer).value("experienceAuto").toBool(), true,
                              kWaitMs);
    // The local record is polled after the server's state has changed, because the answer still
    // has to travel back.
    QTRY_COMPARE_WITH_TIMEOUT(me()->getNobleInfo()->experienceAuto, trialAfter, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(me()->getNobleInfo()->autoRenew, ownAfter, kWaitMs);
    // The box shows the flag of the page in view: the trial's on page 5, the own one on page 2.
    QTRY_COMPARE_WITH_TIMEOUT(box->isChecked(), shown == 5 ? trialAfter : ownAfter, kWaitMs);
}

// A plain message goes to the toast and one with showDlg to the tip, never both. Two rows expect
// neither: the safe-mode refusal and the empty message.
void TstNobleCentre::resultTexts_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("showDlg");
    QTest::addColumn<bool>("toast");
    QTest::addColumn<bool>("tip");
    QTest::newRow("success") << "支付成功" << false << true << false;
    QTest::newRow("failure") << "支付失败:余额不足" << false << true << false;
    QTest::newRow("safe mode") << "支付失败:您的账号处于安全模式，暂不能购买贵族" << false << false << false;
    QTest::newRow("empty") << "" << false << false << false;
    QTest::newRow("tip") << "支付成功" << true << false << true;
}

void TstNobleCentre::resultTexts()
{
    QFETCH(QString, message);
    QFETCH(bool, showDlg);
    QFETCH(bool, toast);
    QFETCH(bool, tip);
    open({}, 0, 5, 5);
    // Emitted on the manager directly, so the texts are tested without a payment. The last
    // argument is the opened level 5 when the dialog is wanted and -1 otherwise.
    emit vNobleManager::getInstance()->sigNobleText(message, showDlg, showDlg ? 5 : -1);
    auto* label = child<LabelToast>("labelToast");
    auto* tipPanel = m_centre->findChild<NoblePaymentTip*>();
    // Queued: nothing before the event loop runs.
    QVERIFY(label->isHidden());
    // Rows that expect a panel wait for it. Rows that expect nothing have no condition to wait
    // for, so the queued call is delivered at once and the checks below then prove that it showed
    // nothing.
    if (toast || tip)
        QTRY_VERIFY_WITH_TIMEOUT(toast ? !label->isHidden() : !tipPanel->isHidden(), kWaitMs);
    else
        QCoreApplication::sendPostedEvents(); // delivers the queued signal
    QCOMPARE(!label->isHidden(), toast);
    QCOMPARE(!tipPanel->isHidden(), tip);
    if (toast)
        QCOMPARE(label->text(), message);
    // geometry() is in the parent's coordinates, so it can be compared with the centre's own
    // rectangle.
    if (tip)
        QCOMPARE(tipPanel->geometry().center(), m_centre->rect().center());
}

void TstNobleCentre::payOpensConfirmation()
{
    open({}, 0, 4, 4);
    // The confirmation opens within the click, so it is checked without waiting.
    child<QPushButton>("pushButtonBuy")->click();
    auto* payment = m_centre->findChild<NoblePayment*>();
    QVERIFY(!payment->isHidden());
    QCOMPARE(payment->geometry().center(), m_centre->rect().center());
    // With no nobility held, the price is the full one for level 4, without the reduction of the
    // upgrade row in bottomBar_data().
    QCOMPARE(payment->shownPrice(), 1500000);
    UiDemo::save(m_centre.get(), QStringLiteral("noblecentre-pay"));
}

// The holder's maker as the start-up sets it; the manager opens the centre it makes.
void TstNobleCentre::registeredMaker()
{
    // This centre is a second one beside m_centre, and the checks below look at it alone.
    vGlobalWidgetManager::getInstance()->setNobleMainWidgetMaker([] { return new vNobleMainWidget; });
    QWidget* made = vGlobalWidgetManager::getInstance()->getNobleMainWidget();
    auto* centre = qobject_cast<vNobleMainWidget*>(made);
    QVERIFY(centre);
    // A second request has to return the same widget, so the maker runs once and is not called for
    // each opening.
    QCOMPARE(vGlobalWidgetManager::getInstance()->getNobleMainWidget(), made);
    vNobleManager::getInstance()->openNobleWindow(2, false);
    QTRY_VERIFY_WITH_TIMEOUT(centre->isVisible(), kWaitMs);
    QCOMPARE(centre->currentLevel(), 2);
}

// The strip covers y from 1 to 47; 0 and 48 are its neighbours on either side. The last two rows
// keep y at 20 and vary the buttons, because the left one must still be held during the move,
// whatever else is.
void TstNobleCentre::dragFromTitleStrip_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("held"); // the buttons held while moving
    QTest::newRow("y 0") << 0 << false << int(Qt::LeftButton);
    QTest::newRow("y 1") << 1 << true << int(Qt::LeftButton);
    QTest::newRow("y 47") << 47 << true << int(Qt::LeftButton);
    QTest::newRow("y 48") << 48 << false << int(Qt::LeftButton);
    QTest::newRow("left among others") << 20 << true << int(Qt::LeftButton | Qt::RightButton);
    QTest::newRow("left let go") << 20 << false << int(Qt::RightButton);
}

void TstNobleCentre::dragFromTitleStrip()
{
    QFETCH(int, y);
    QFETCH(bool, moves);
    QFETCH(int, held);
    m_centre->move(50, 50);
    m_centre->show();
    // The start position is read after the window is exposed, so that a late placement by the
    // window system is not taken for a drag.
    QVERIFY(QTest::qWaitForWindowExposed(m_centre.get()));
    const QPoint start = m_centre->pos();
    // The events are built by hand to choose the set of held buttons, and they are sent straight
    // to the centre, so a child widget under the point does not receive them. The global position
    // is computed from where the window is at that moment.
    const auto mouse = [this](QEvent::Type type, const QPoint& local, Qt::MouseButtons held) {
        QMouseEvent event(type, local, m_centre->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(m_centre.get(), &event);
    };
    mouse(QEvent::MouseButtonPress, QPoint(300, y), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(340, y + 25), Qt::MouseButtons(held));
    mouse(QEvent::MouseButtonRelease, QPoint(340, y + 25), Qt::NoButton);
    // The pointer goes from (300, y) to (340, y + 25) while the window is still in place, so a
    // drag moves it by exactly (40, 25).
    QCOMPARE(m_centre->pos(), moves ? start + QPoint(40, 25) : start);
}

// Opening, and a refresh that fails (an own id not in the user cache), log nothing.
void TstNobleCentre::openingLogsNothing()
{
    CvLogCapture log;
    open({}, 0, 2, 2);
    // Closed so that the final isHidden() check can show that the failed refresh does not open the
    // centre again.
    m_centre->close();
    // The id is kept and put back below, because the configuration is shared and the login belongs
    // to the real viewer.
    const QString own = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("19999"));
    // A request of the same kind, tracked here, tells when such a refusal has arrived. Without it
    // there would be no event to wait for, as the centre itself shows nothing.
    const auto refused = trackVoid(vUserInfoManager::getInstance()->requestNobleInfo(QStringLiteral("19999")));
    m_centre->showNoblePage(2, false);
    QTRY_VERIFY_WITH_TIMEOUT(refused->settled, kWaitMs);
    // Runs handlers that the refusal may have queued, so their output would be in the log before
    // it is read.
    QCoreApplication::sendPostedEvents();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), own);
    QVERIFY(m_centre->isHidden());
    // Looks just for lines that mention showNoblePage; other output during the refusal is allowed.
    QVERIFY2(!log.joined().contains(QStringLiteral("showNoblePage")), qPrintable(log.joined()));
}

// The info button's picture; neither title button changes the cursor.
void TstNobleCentre::titleButtonsLook()
{
    auto* more = child<QPushButton>("pushButton_more");
    // The pictures are checked as text in the style sheet, so this covers the paths and not
    // whether the images load.
    QVERIFY(more->styleSheet().contains(QStringLiteral("image: url(:/about_bright.png)")));
    QVERIFY(more->styleSheet().contains(QStringLiteral("image: url(:/Noble/noble/about_yellow.png)")));
    QCOMPARE(more->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(child<QPushButton>("pushButton_close")->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!child<LabelToast>("labelToast")->styleSheet().contains(QStringLiteral("radius")));
}

CV_TEST_MAIN(TstNobleCentre)
#include "tst_noblecentre.moc"
