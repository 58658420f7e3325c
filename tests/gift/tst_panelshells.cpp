// The neighbours' shells the gift panel calls: the summon-card confirmation,
// the first-recharge box result, the headline progress and the gift-box task tips.
#include "BuilderCheck.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "vBroConsumePopup.h"
#include "vChargeBoxResult.h"
#include "vChargeBoxTips.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "vFirstRechargeBox.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "vHeadlineProgress.h"
#include "VInstanceOwner.h"
#include "vSnowProgress.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
} // namespace

// There is no init(): each slot sets up what it needs by itself, and what the slots share lives in
// process-wide instances such as VGlobalConfig, vFirstRechargeBox and vGiftManager.
class TstPanelShells : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void summonConfirmation_data();
    void summonConfirmation();
    void chargeBoxResult();
    void headlineProgress();
    void chargeBoxTips();
};

void TstPanelShells::cleanup()
{
    // Qt Test calls this after every slot and data row, also when a QVERIFY has left the slot
    // early, and the slot's own widgets and server are destroyed by then.
    VInstanceOwner::resetAll();
}

void TstPanelShells::summonConfirmation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("confirmed");
    // The number is the count of sigUserCommonCard signals expected, so "cancel" must close the
    // popup with none.
    QTest::newRow("confirm") << "pushButton_OK" << 1;
    QTest::newRow("cancel") << "pushButton_Close" << 0;
}

// The count in the text, centred on the room's screen; only "确定" confirms.
void TstPanelShells::summonConfirmation()
{
    QFETCH(QString, button);
    QFETCH(int, confirmed);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // A reference into the shared config: giving the room the screen's free area makes the room's
    // centre and the screen's centre the same point for the check below.
    PCInfo& room = VGlobalConfig::getInstance()->getPCInfo();
    room.width = available.width();
    room.height = available.height();
    room.x = available.x();
    room.y = available.y();
    vBroConsumePopup popup;
    QSignalSpy used(&popup, &vBroConsumePopup::sigUserCommonCard);
    popup.showPopup(3);
    QVERIFY(popup.isVisible());
    QCOMPARE(popup.text(), QStringLiteral("您当前持有兄弟团召唤卡3张，确定要消耗1张召唤兄弟们来这个直播间吗？"));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Centres are rounded to whole pixels, so one pixel off in x and one in y (length 2) still
    // passes.
    QVERIFY2((popup.frameGeometry().center() - centre).manhattanLength() <= 2, "not centred");
    auto* pressed = popup.findChild<QPushButton*>(button);
    QVERIFY(pressed);
    pressed->click();
    // click() runs its slots before it returns, so count and visibility are read without waiting.
    QCOMPARE(used.size(), confirmed);
    QVERIFY(!popup.isVisible());
}

// The box's award names from the first-recharge table.
void TstPanelShells::chargeBoxResult()
{
    // CV_SOURCE_DIR has to name the source tree; unset, the path would start at the root as
    // "/config/dataTable/...".
    QVERIFY(vFirstRechargeBox::getInstance()->loadListTable(
        qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/FirstRechargeBox.json")));
    vChargeBoxResult result;
    result.showResult(QStringLiteral("2"));
    QVERIFY(result.isVisible());
    auto* first = result.findChild<QLabel*>(QStringLiteral("label_text1"));
    auto* second = result.findChild<QLabel*>(QStringLiteral("label_text2"));
    QVERIFY(first && second);
    QCOMPARE(first->text(), QStringLiteral("头\n像框15天"));
    QCOMPARE(second->text(), QStringLiteral("礼物x10"));
}

void TstPanelShells::headlineProgress()
{
    QWidget panel;
    vHeadlineProgress progress(&panel);
    QCOMPARE(progress.pos(), QPoint(0, 0));
    // The panel is not shown, so isVisible() would be false for any child; isHidden() tells that
    // the widget was hidden explicitly.
    QVERIFY(progress.isHidden());
    // The snow strip follows the gift manager's receiver by itself.
    vSnowProgress strip(&panel);
    // The strip has to exist before this, since a signal is not repeated for receivers that
    // connect later.
    emit vGiftManager::getInstance()->sigSelectedSendUser(QStringLiteral("20002"));
    QCOMPARE(strip.userId(), QStringLiteral("20002"));
}

// Asks the server for the user's box task progress, then shows the box's task.
void TstPanelShells::chargeBoxTips()
{
    VDevServer server;
    QVERIFY(useBuilderServer(server));
    const VDevAccounts::Session* session = server.accounts().openSession(QStringLiteral("10001"));
    QVERIFY(session);
    // The request needs a session the server knows, so its id goes into the config before
    // openTips.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
    QVERIFY(vFirstRechargeBox::getInstance()->loadListTable(
        qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/FirstRechargeBox.json")));
    vChargeBoxTips tips;
    tips.setRequestTimeoutMs(kWaitMs);
    QVERIFY(tips.isHidden());
    tips.openTips(QStringLiteral("1"));
    QTRY_VERIFY_WITH_TIMEOUT(tips.isVisible(), kWaitMs);
    // One opening costs one request; the name checked below comes from the table loaded above.
    QCOMPARE(server.requests(QStringLiteral("BagCmd.getBoxTaskNum")).size(), 1);
    auto* name = tips.findChild<QLabel*>(QStringLiteral("label_name"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("首次充值"));
}

CV_TEST_MAIN(TstPanelShells)
#include "tst_panelshells.moc"
