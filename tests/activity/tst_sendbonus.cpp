// The send-envelope dialog against the local server: the kinds' grid and
// labels, the balance rule, one send per click, the server's refusal.

#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "CvWindowShape.h"
#include "QMyButton.h"
#include "vBonusMsg.h"
#include "VDevAccounts.h"
#include "VDevGiftSendRules.h"
#include "VDevServer.h"
#include "VDevWallet.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vSendBonusWidget.h"
#include "vUserInfoManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Both files' command names below serve twice: as the key of the server's request log and as the
// key for a delayed or replaced answer.
const QString kRoom = QStringLiteral("880001");
const QString kConfig = QStringLiteral("RedPacketCmd.getRedPacketConfig");
const QString kSend = QStringLiteral("RedPacketCmd.sendRedPacket");
// An upper bound, not a pause: the waits end as soon as the awaited signal or value arrives.
constexpr int kWaitMs = 15000;

// The kind buttons per row of the money grid.
QList<int> rowSizes(QGridLayout* grid)
{
    QList<int> sizes;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        // Grid items come in insertion order, so a row can lie beyond the list's end. The list is
        // padded with zeros first, and a skipped row counts as 0. Seven items in rows 0, 0, 0, 1,
        // 1, 1, 2 give {3, 3, 1}.
        while (sizes.size() <= row)
            sizes.append(0);
        ++sizes[row];
    }
    return sizes;
}

// Buttons come in child order, which the tests use as the kind's index. Radio buttons nested
// deeper in the frame are left out. The frame must exist, since the lookup is dereferenced at
// once.
QList<QRadioButton*> kindButtons(QWidget& dialog)
{
    return dialog.findChild<QFrame*>(QStringLiteral("frame_money_button"))
        ->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// QTest calls init() and cleanup() around each test function and each data row, so every run has
// its own server, live double and dialog. Most tests start with openDialog(), then change the
// client's balance or click, and compare both the dialog and what the server recorded.
class TstSendBonus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheServersKinds();
    void kindChoiceFillsTheLabels_data();
    void kindChoiceFillsTheLabels();
    void balanceAgainstPrice_data();
    void balanceAgainstPrice();
    void noDelayCheckedStillSendable();
    void eachClickSends();
    void refusalKeepsTheDialog();
    void configRefusalShowsNothing();
    void helpTipIsReused();
    void besideTheRoomWindowWithItsRecharge();
    void takesClicksOnlyWherePainted();

private:
    // The user's session, counted in the room, with the wallet's balance.
    void logIn(const QString& userId);
    // A dialog of 10001 in the room with the server's configuration shown.
    void openDialog(const QString& userId = QStringLiteral("10001"));
    QPushButton* confirm() const { return m_dialog->findChild<QPushButton*>(QStringLiteral("pushButton_confirm")); }
    // Needs an open dialog and an existing label, because both are dereferenced without a check.
    QString labelText(const char* name) const { return m_dialog->findChild<QLabel*>(QLatin1String(name))->text(); }

    // Holds the working directory for the whole run and is removed together with the test object.
    QTemporaryDir m_dir;
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<vSendBonusWidget> m_dialog;
    std::unique_ptr<CvLiveDouble> m_live;
};

void TstSendBonus::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_dir.isValid());
    // Relative paths used from here on resolve inside the temporary directory instead of where the
    // test was started.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TstSendBonus::init()
{
    // The tests compare absolute request counts, such as exactly two sends, so a server kept from
    // an earlier run would spoil them.
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    m_live = std::make_unique<CvLiveDouble>();
}

void TstSendBonus::cleanup()
{
    // The dialog goes first, while the server and the shared instances still exist. The live
    // double goes last, after the instances have been reset. This also runs after a failed check,
    // so leftovers do not reach the next test.
    m_dialog.reset();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
    m_live.reset();
}

void TstSendBonus::logIn(const QString& userId)
{
    const VDevAccounts::Session* session = m_server->accounts().openSession(userId);
    // Must stay ahead of session->id below, which dereferences the pointer.
    QVERIFY(session);
    m_server->accounts().setUserRoom(userId, kRoom);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), userId);
    // The client keeps its own count, copied here from the wallet. Later calls to
    // setDiamondCount() change only this copy, which lets a test make client and server disagree.
    vUserInfoManager::getInstance()->setDiamondCount(qint64(VDevWallet::balance(*m_server, userId).diamonds));
}

void TstSendBonus::openDialog(const QString& userId)
{
    // Session, room and balance are in place before the dialog is built and asks for its
    // configuration.
    logIn(userId);
    m_dialog = std::make_unique<vSendBonusWidget>();
    m_dialog->applySkin();
    // The spy is connected before the request goes out. wait() then runs the event loop until the
    // configuration has been shown.
    QSignalSpy shown(m_dialog.get(), &vSendBonusWidget::sigConfigShown);
    m_dialog->requestRedPacketConfig();
    QVERIFY(shown.wait(kWaitMs));
    // Nothing here calls show(): the dialog becomes visible as a result of the configuration
    // request.
    QVERIFY(m_dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

// Seven kinds make rows of 3, 3 and 1; the first kind and its delay are checked.
void TstSendBonus::showsTheServersKinds()
{
    openDialog();
    auto* grid = m_dialog->findChild<QGridLayout*>(QStringLiteral("gridLayout_money"));
    QCOMPARE(rowSizes(grid), (QList<int> { 3, 3, 1 }));
    // Four delays in the same rows of three leave one in the second row.
    QCOMPARE(rowSizes(m_dialog->findChild<QGridLayout*>(QStringLiteral("gridLayout_time"))), (QList<int> { 3, 1 }));
    const QList<QRadioButton*> kinds = kindButtons(*m_dialog);
    QCOMPARE(kinds.size(), 7);
    // No button has been clicked yet, so this is the dialog's own initial choice.
    QVERIFY(kinds.first()->isChecked());
    QCOMPARE(kinds.first()->property("id").toString(), QStringLiteral("1"));
    QCOMPARE(labelText("label_condition"), QStringLiteral("关注主播 演示主播"));
    QVERIFY(confirm()->isEnabled());
    // The picture goes to the folder named by the environment variable, or to the temp folder when
    // it is unset. A failed save fails the test.
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    QVERIFY(m_dialog->grab().save(QDir(shots).filePath(QStringLiteral("vSendBonusWidget.png"))));
}

void TstSendBonus::kindChoiceFillsTheLabels_data()
{
    // The index is the position in kindButtons(), and the delay is in seconds. The plain string
    // literals are read as UTF-8 for the QString columns.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("num");
    QTest::addColumn<QString>("moral");
    QTest::addColumn<bool>("globalShown");
    QTest::addColumn<int>("delay");
    QTest::newRow("not announced, at once") << 0 << "5个（蓝钻）"
                                            << "恭喜发财" << false << 0;
    // A kind without the flag expects the same visible frame as an announced one.
    QTest::newRow("flag left out, 30 s") << 1 << "10个（蓝钻）"
                                         << "大吉大利" << true << 30;
    // Index 6 is the last of the seven kinds, alone in the third row.
    QTest::newRow("announced, 3 min") << 6 << "100个（蓝钻、礼物、道具）"
                                      << "土豪驾到" << true << 180;
}

void TstSendBonus::kindChoiceFillsTheLabels()
{
    QFETCH(int, index);
    QFETCH(QString, num);
    QFETCH(QString, moral);
    QFETCH(bool, globalShown);
    QFETCH(int, delay);
    openDialog();
    // For index 0 this clicks the kind that is already checked, so that row also covers choosing
    // the same kind again.
    QTest::mouseClick(kindButtons(*m_dialog).at(index), Qt::LeftButton);
    QCOMPARE(labelText("label_num"), num);
    QCOMPARE(labelText("label_text"), moral);
    // isVisibleTo() asks about the frame relative to the dialog, so the result does not depend on
    // whether the dialog itself is on screen.
    QCOMPARE(m_dialog->findChild<QFrame*>(QStringLiteral("frame_globle"))->isVisibleTo(m_dialog.get()), globalShown);
    QRadioButton* checkedTime = nullptr;
    for (auto* button :
         m_dialog->findChild<QFrame*>(QStringLiteral("frame_time_button"))->findChildren<QRadioButton*>())
        if (button->isChecked())
            checkedTime = button;
    QVERIFY(checkedTime);
    // The delay is written in a label inside the radio button, not in the button's own text. Three
    // minutes are shown in seconds, as 180秒.
    QCOMPARE(checkedTime->findChild<QLabel*>()->text(), QStringLiteral("%1秒").arg(delay));
}

void TstSendBonus::balanceAgainstPrice_data()
{
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    // The first kind, checked on opening, costs 520. An equal balance is enough, and 519 is the
    // highest one that is refused.
    QTest::newRow("exactly the price") << qint64(520) << true << "确定";
    QTest::newRow("one diamond short") << qint64(519) << false << "余额不足";
}

// The balance update refreshes the balance text and the button.
void TstSendBonus::balanceAgainstPrice()
{
    QFETCH(qint64, balance);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    openDialog();
    // The event loop does not run between this call and the comparisons, so label and button must
    // be refreshed within the call itself.
    vUserInfoManager::getInstance()->setDiamondCount(balance);
    QCOMPARE(labelText("label_diamond"), QString::number(balance));
    QCOMPARE(confirm()->isEnabled(), enabled);
    QCOMPARE(confirm()->text(), text);
}

// Only the balance decides the button, also when no delay is checked.
void TstSendBonus::noDelayCheckedStillSendable()
{
    openDialog();
    QList<QRadioButton*> delays
        = m_dialog->findChild<QFrame*>(QStringLiteral("frame_time_button"))->findChildren<QRadioButton*>();
    QVERIFY(!delays.isEmpty());
    QButtonGroup* group = delays.first()->group();
    QVERIFY(group);
    // An exclusive group does not let its checked button be unchecked. Exclusivity is lifted for
    // the loop and restored afterwards, which does not check a button again.
    group->setExclusive(false);
    for (QRadioButton* delay : delays)
        delay->setChecked(false);
    group->setExclusive(true);
    QVERIFY(!group->checkedButton());
    // Setting the balance makes the dialog work out the button's state anew, now with no delay
    // checked.
    vUserInfoManager::getInstance()->setDiamondCount(100000);
    QVERIFY(confirm()->isEnabled());
    QCOMPARE(confirm()->text(), QStringLiteral("确定"));
}

// The dialog keeps no pending state: while a send runs the confirm button
// and the choices stay enabled, and a second click sends a second envelope.
void TstSendBonus::eachClickSends()
{
    openDialog();
    const double before = VDevWallet::balance(*m_server, QStringLiteral("10001")).diamonds;
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    // Holds the replies back for 300 ms, so the second click falls while the first send is still
    // unanswered.
    m_server->setReplyDelay(kSend, 300);
    QTest::mouseClick(confirm(), Qt::LeftButton);
    QVERIFY(confirm()->isEnabled());
    QVERIFY(kindButtons(*m_dialog).first()->isEnabled());
    QTest::mouseClick(confirm(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 2, kWaitMs);
    QVERIFY(!m_dialog->isVisible());
    for (const QList<QVariant>& toast : toasts)
        QCOMPARE(toast.first().toString(), QStringLiteral("发送红包成功"));
    const QList<VDevRequest> sends = m_server->requests(kSend);
    QCOMPARE(sends.size(), 2);
    // The request carries the choices made on opening: kind 1, its follow condition and a delay of
    // 0 seconds.
    QCOMPARE(sends.first().message->stringValue(QStringLiteral("id")), QStringLiteral("1"));
    QVERIFY(sends.first().message->boolValue(QStringLiteral("needFocus")));
    QCOMPARE(sends.first().message->intValue(QStringLiteral("after")), 0);
    QCOMPARE(sends.first().message->stringValue(QStringLiteral("anchorId")), QStringLiteral("10002"));
    // Two sends at 520 each take 1040 diamonds from the server's wallet.
    QCOMPARE(VDevWallet::balance(*m_server, QStringLiteral("10001")).diamonds, before - 2 * 520);
}

// 10003 cannot pay although the client thinks so: the server's 2006 is told
// and the dialog stays with its choices usable again.
void TstSendBonus::refusalKeepsTheDialog()
{
    openDialog(QStringLiteral("10003"));
    // Has to follow openDialog(), which copies the wallet's 500 into the client. With 500 against
    // a price of 520 the button would be disabled and no request would go out.
    vUserInfoManager::getInstance()->setDiamondCount(100000);
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    QTest::mouseClick(confirm(), Qt::LeftButton);
    QVERIFY(toasts.wait(kWaitMs));
    QCOMPARE(toasts.first().first().toString(), QStringLiteral("钻石不足"));
    QVERIFY(m_dialog->isVisible());
    QVERIFY(confirm()->isEnabled());
    QVERIFY(kindButtons(*m_dialog).first()->isEnabled());
    QCOMPARE(m_server->requests(kSend).size(), 1);
    // The refused send has taken nothing from the wallet.
    QCOMPARE(VDevWallet::balance(*m_server, QStringLiteral("10003")).diamonds, 500.0);
}

void TstSendBonus::configRefusalShowsNothing()
{
    // openDialog() cannot be used here, because it waits for a configuration to be shown and this
    // one is refused.
    logIn(QStringLiteral("10001"));
    VDevGiftSendRules::setAnswer(*m_server, kConfig, 4001, QStringLiteral("红包暂不可用"));
    m_dialog = std::make_unique<vSendBonusWidget>();
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    m_dialog->requestRedPacketConfig();
    QVERIFY(toasts.wait(kWaitMs));
    QCOMPARE(toasts.first().first().toString(), QStringLiteral("红包暂不可用"));
    QVERIFY(!m_dialog->isVisible());
}

void TstSendBonus::helpTipIsReused()
{
    openDialog();
    auto* help = m_dialog->findChild<QMyButton*>(QStringLiteral("pushMsg"));
    // Two rounds of show and hide, then a third show. topLevelWidgets() also lists hidden windows,
    // so a second tip created on the way would be counted.
    for (int i = 0; i < 2; ++i) {
        emit help->WidgetShow();
        emit help->WidgetHide();
    }
    emit help->WidgetShow();
    QList<vBonusMsg*> tips;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* tip = qobject_cast<vBonusMsg*>(widget))
            tips.append(tip);
    QCOMPARE(tips.size(), 1);
    QVERIFY(tips.first()->isVisible());
    // The tip is placed relative to the dialog, 377 to the right and 30 above its top edge.
    QCOMPARE(tips.first()->pos(), m_dialog->pos() + QPoint(377, -30));
}

CV_TEST_MAIN(TstSendBonus)
// The dialog opens at its place on the room window; the charge button asks
// for the recharge window's diamond page.
void TstSendBonus::besideTheRoomWindowWithItsRecharge()
{
    QWidget room;
    room.move(120, 80);
    // Set before the dialog opens, since its position is worked out from this window. The room is
    // never shown; its position alone matters.
    m_live->window = &room;
    openDialog();
    // The offset is 445 across and 120 down, so a room at (120, 80) puts the dialog at (565, 200).
    QCOMPARE(m_dialog->pos(), QPoint(120 + 445, 80 + 120));
    QVERIFY(!m_live->calls.contains(QStringLiteral("showPayment 2")));
    m_dialog->findChild<QPushButton*>(QStringLiteral("pushButton_charge"))->click();
    // The filter keeps every call containing showPayment, so a second call or another page would
    // fail the comparison.
    QCOMPARE(m_live->calls.filter(QStringLiteral("showPayment")), QStringList { "showPayment 2" });
}

// The clear strip above the dialog's body passes its clicks on.
void TstSendBonus::takesClicksOnlyWherePainted()
{
    openDialog();
    QVERIFY2(!cvTakesClicksAt(m_dialog.get(), QPoint(20, 20)), "the clear strip above the body takes its clicks");
    for (const char* name : { "pushButton_close", "pushButton_confirm", "checkBox_condition" }) {
        auto* part = m_dialog->findChild<QWidget*>(QLatin1String(name));
        // The part's centre is mapped to dialog coordinates, also for nested parts. The name is
        // the failure message and tells which part let the click through.
        QVERIFY2(cvTakesClicksAt(m_dialog.get(), part->mapTo(m_dialog.get(), part->rect().center())), name);
    }
}

#include "tst_sendbonus.moc"
