// The PK action bars and their prompts against an in-process local server:
// the demo viewer 10001 counted in the anchor's room LP10002, whose PK
// against LP10006 is pushed to the server.
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvMessageBoxes.h"
#include "CvTestMain.h"
#include "kxTRTCController.h"
#include "MyMessageBox.h"
#include "PkServerFixture.h"
#include "UiDemo.h"
#include "VDevAccounts.h"
#include "VDevFightState.h"
#include "VDevPkActionCommands.h"
#include "VDevServer.h"
#include "VDevWallet.h"
#include "VGifLabel.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "VPKActionBar.h"
#include "VPKActionCenBar.h"
#include "VPKActionPrompt.h"
#include "VRoomPort.h"

#include <QApplication>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Upper limit for a wait, not a pause: the waits end as soon as their condition holds. Four times
// this value serves below as a reply delay that outlasts every single wait.
constexpr int kWaitMs = 15000;
const QString kViewer = QStringLiteral("10001");
const QString kOwnRoom = QStringLiteral("LP10002");
const QString kPeerRoom = QStringLiteral("LP10006");
const QString kPeer = QStringLiteral("10006");
const QString kInquire = QStringLiteral("BagCmd.sendInquire");
const QString kCheckRoom = QStringLiteral("LiveRoomCmd.checkFightRoom");

template <class T> T* child(QWidget* parent, const char* name)
{
    // Searches the whole subtree by object name. The warning puts the missing name into the log
    // before a caller uses the null result.
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

QPushButton* button(QWidget* parent, const char* name)
{
    return child<QPushButton>(parent, name);
}

// The non-modal message boxes on screen, by text; closes them.
QStringList takeBoxes()
{
    // topLevelWidgets returns a list of its own, so closing boxes during the loop does not disturb
    // the iteration.
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(widget);
        if (box && box->isVisible()) {
            texts << box->text();
            box->close();
        }
    }
    return texts;
}

// Clicks the caption beside the tick box, not the box itself. A label has no click(), so a real
// mouse event is sent.
void pressCaption(VPKActionPrompt& prompt)
{
    QTest::mouseClick(child<QLabel>(&prompt, "label_xuanzhong"), Qt::LeftButton);
}

// Writes the same entry that confirming the prompt with a ticked box stores, so a test can start
// from "do not ask again" without going through the prompt.
void setNoPrompt(const QString& userId)
{
    VLiveSession::room().setTempValue(userId, QStringLiteral("panta_no_prompt"), QStringLiteral("true"));
}

// The live manager's inquiry and settings; the recharge window is only recorded.
class RechargeWatch : public CvLiveDouble
{
public:
    // Passed on to the real manager, so the inquiry still reaches the local server and its charge
    // can be checked.
    QtPromise::QPromise<KxServerResponse> sendInquire(const QString& roomId) override
    {
        return VLiveMgr::getInstance()->sendInquire(roomId);
    }
    QString tempValue(const QString& group, const QString& key, const QString& defaultValue) override
    {
        return VLiveMgr::getInstance()->tempValue(group, key, defaultValue);
    }
    void setTempValue(const QString& group, const QString& key, const QString& value) override
    {
        VLiveMgr::getInstance()->setTempValue(group, key, value);
    }
    // Counts by method name in the call list kept by the base class.
    int recharges() const { return calls.count(QStringLiteral("openRechargeOnLowBalance")); }
};

} // namespace

// Each test function, and each data row, gets a fresh server, balance and session state from init,
// so the order of the tests does not matter to the counts of requests and diamonds.
class TstPkActionBars : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void promptModes_data();
    void promptModes();
    void tickBoxStoresOnlyOnConfirm();
    void noPromptIsPerUser();
    void inquiry_data();
    void inquiry();
    void busyGuardIgnoresSecondClick();
    void lowBalanceOffersRecharge();
    void roomVisit_data();
    void roomVisit();
    void refusalWaitsForTheAnswer_data();
    void refusalWaitsForTheAnswer();
    void peerVoice_data();
    void peerVoice();
    void fightPhaseAndButtonsLeft();
    void centreBarPrank_data();
    void centreBarPrank();
    void barDeletedWithInquiryPending();
    void prankMovieRunsOnlyWhileShown();
    void demoPictures();

private:
    void startFight(const QString& roomId);
    VPKActionBar* makeBar();
    double diamonds() { return VDevWallet::balance(*m_server, kViewer).diamonds; }

    PkServerFixture m_fixture;
    // Borrowed from m_fixture: set in init, cleared in cleanup before the fixture destroys the
    // server.
    VDevServer* m_server = nullptr;
    std::unique_ptr<VPKActionBar> m_bar;
};

// The starting point most tests build on: a viewer counted in the own room with 25000 diamonds. At
// 10000 an inquiry that pays for two (15000, then 5000 left) and not for a third, which
// busyGuardIgnoresSecondClick relies on.
void TstPkActionBars::init()
{
    QVERIFY(m_fixture.start(kViewer));
    m_server = &m_fixture.server();
    m_server->accounts().setUserRoom(kViewer, kOwnRoom);
    VDevWallet::setBalance(*m_server, kViewer, { 0, 25000 });
    VLiveSession::getInstance()->inRoom = true;
}

// Widgets go before the server they talk to.
void TstPkActionBars::cleanup()
{
    takeBoxes();
    m_bar.reset();
    m_server = nullptr;
    m_fixture.stop();
    // Objects released with deleteLater would otherwise wait for the next event loop run; they are
    // deleted here, before the shared instances are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VInstanceOwner::resetAll();
}

void TstPkActionBars::startFight(const QString& roomId)
{
    // Tells the server of the push as if it had been sent to the given room. The room decides what
    // the PK is good for: the own room for inquiries, the peer's room for a room visit. Inviter
    // and invitee are the same in both cases.
    VDevFightState::notePush(*m_server, roomId, QStringLiteral("LiveResult.InviteActionBroadcast"),
                             { { QStringLiteral("type"), 2 },
                               { QStringLiteral("inviterId"), QStringLiteral("10002") },
                               { QStringLiteral("inviteeId"), kPeer },
                               { QStringLiteral("duration"), 240 } });
}

VPKActionBar* TstPkActionBars::makeBar()
{
    // m_bar keeps the ownership and the caller gets a borrowed pointer, valid until cleanup or an
    // explicit m_bar.reset(). The peer is set before the bar is shown, as the inquiry and the
    // visit take their rooms from it.
    m_bar = std::make_unique<VPKActionBar>();
    m_bar->setPeer(kOwnRoom, kPeerRoom, kPeer, QStringLiteral("对战主播"));
    m_bar->show();
    return m_bar.get();
}

void TstPkActionBars::promptModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QRect>("cancel");
    QTest::addColumn<QString>("cancelText");
    QTest::addColumn<QRect>("ok");
    QTest::addColumn<QString>("okText");
    QTest::newRow("inquiry") << 0 << QSize(300, 200) << QRect(36, 46, 227, 44)
                             << QStringLiteral("<p>盘对方主播！同时增加我方战斗值~</p><p>消耗10000蓝钻能盘1次</p>")
                             << true << QRect(104, 158, 80, 28) << QStringLiteral("盘不起") << QRect(196, 158, 80, 28)
                             << QStringLiteral("盘TA");
    // The null rectangle stands for "no cancel button"; promptModes then expects the button hidden
    // and skips its geometry and text.
    QTest::newRow("recharge") << 1 << QSize(300, 164) << QRect(36, 47, 227, 44)
                              << QStringLiteral("盘对方主播需要消耗10000蓝钻，余额不足，马上充值发起攻击吧！") << false
                              << QRect() << QString() << QRect(88, 122, 124, 28) << QStringLiteral("马上充值");
    QTest::newRow("room visit") << 2 << QSize(300, 164) << QRect(50, 59, 203, 20)
                                << QStringLiteral("咻咻咻~是否去对方直播间查房？") << false << QRect(104, 122, 80, 28)
                                << QStringLiteral("算了") << QRect(196, 122, 80, 28) << QStringLiteral("查房");
}

// Each mode's layout, and the mode's signal from the right button only.
void TstPkActionBars::promptModes()
{
    QFETCH(int, mode);
    QFETCH(QSize, size);
    QFETCH(QRect, label);
    QFETCH(QString, text);
    QFETCH(bool, tick);
    QFETCH(QRect, cancel);
    QFETCH(QString, cancelText);
    QFETCH(QRect, ok);
    QFETCH(QString, okText);
    VPKActionPrompt prompt;
    QCOMPARE(prompt.windowTitle(), QStringLiteral("直播提示"));
    prompt.setMode(mode);
    prompt.show();
    // The size belongs to the mode: 200 high with the tick box, 164 for the two modes without it.
    QCOMPARE(prompt.size(), size);
    auto* labelPrompt = child<QLabel>(&prompt, "label_prompt");
    QCOMPARE(labelPrompt->geometry(), label);
    QCOMPARE(labelPrompt->text(), text);
    QVERIFY(labelPrompt->isVisible());
    QCOMPARE(button(&prompt, "pushButton_xuanzhong")->isVisible(), tick);
    QCOMPARE(child<QLabel>(&prompt, "label_xuanzhong")->isVisible(), tick);
    QPushButton* cancelButton = button(&prompt, "pushButton_cancle");
    QCOMPARE(cancelButton->isVisible(), !cancel.isNull());
    if (!cancel.isNull()) {
        QCOMPARE(cancelButton->geometry(), cancel);
        QCOMPARE(cancelButton->text(), cancelText);
    }
    QPushButton* okButton = button(&prompt, "pushButton_ok");
    QCOMPARE(okButton->geometry(), ok);
    QCOMPARE(okButton->text(), okText);

    // The spies are set up before the close button is pressed, so a signal wrongly sent on closing
    // would be counted.
    QSignalSpy panta(&prompt, &VPKActionPrompt::sigPromptPanta);
    QSignalSpy chongzhi(&prompt, &VPKActionPrompt::sigPromptChongzhi);
    QSignalSpy chafang(&prompt, &VPKActionPrompt::sigPromptChafang);
    button(&prompt, "pushButton_close")->click();
    QVERIFY(prompt.isHidden());
    QCOMPARE(panta.count() + chongzhi.count() + chafang.count(), 0);
    prompt.show();
    okButton->click();
    QVERIFY(prompt.isHidden());
    // The comparisons turn into 0 or 1: for mode 1 the expected list is 0, 1, 0, so exactly the
    // mode's own signal has come, once.
    QCOMPARE(QList<int>({ panta.count(), chongzhi.count(), chafang.count() }),
             QList<int>({ mode == 0, mode == 1, mode == 2 }));

    // Another mode is kept and changes nothing.
    prompt.setMode(7);
    QCOMPARE(prompt.mode(), 7);
    QCOMPARE(prompt.size(), size);
    // click() works on a hidden button too. The total stays at the 1 from the confirmed prompt
    // above, so the unknown mode sends nothing.
    okButton->click();
    QCOMPARE(panta.count() + chongzhi.count() + chafang.count(), 1);
}

// Ticking and then closing or refusing stores nothing; each showing starts
// unticked; the caption toggles the box and rings it while unticked.
void TstPkActionBars::tickBoxStoresOnlyOnConfirm()
{
    // The empty default makes "nothing stored" distinguishable from the stored "true".
    const auto stored
        = [] { return VLiveSession::room().tempValue(kViewer, QStringLiteral("panta_no_prompt"), QString()); };
    VPKActionPrompt prompt;
    prompt.setMode(0);
    QPushButton* tick = button(&prompt, "pushButton_xuanzhong");
    // Two rounds on one prompt object. Each ends with the box ticked, so the check after the next
    // show proves that showing resets it and not that it was unticked anyway.
    for (const char* closer : { "pushButton_close", "pushButton_cancle" }) {
        prompt.show();
        QVERIFY(!tick->isChecked());
        // Three presses per round: ticked without a ring, unticked with the ring, ticked again.
        // The last one is needed so that closing has a choice to throw away.
        pressCaption(prompt);
        QVERIFY(tick->isChecked());
        QVERIFY(tick->styleSheet().isEmpty());
        pressCaption(prompt);
        QVERIFY(!tick->isChecked());
        QVERIFY(tick->styleSheet().contains(QStringLiteral("#2E69FF")));
        pressCaption(prompt);
        button(&prompt, closer)->click();
        QVERIFY(stored().isEmpty());
    }
    prompt.show();
    QVERIFY(!tick->isChecked());
    // The ring belongs to unticking through the caption; a box that is unticked because the prompt
    // was just shown has none.
    QVERIFY(tick->styleSheet().isEmpty());
    // Confirming without the tick also stores nothing, so the prompt would come again next time.
    button(&prompt, "pushButton_ok")->click();
    QVERIFY(stored().isEmpty());
    prompt.show();
    pressCaption(prompt);
    button(&prompt, "pushButton_ok")->click();
    QCOMPARE(stored(), QStringLiteral("true"));
}

// The stored choice of another user does not spare this one the prompt.
void TstPkActionBars::noPromptIsPerUser()
{
    startFight(kOwnRoom);
    setNoPrompt(QStringLiteral("10003"));
    VPKActionBar* bar = makeBar();
    button(bar, "pushButton_panta")->click();
    QVERIFY(bar->prompt(0)->isVisible());
    // The open prompt has not taken the guard and nothing has been sent: an inquiry begins with
    // the prompt's right button, or at once when the choice is stored.
    QVERIFY(!VPKActionBar::inquireBusy());
    QCOMPARE(m_server->requests(kInquire).size(), 0);
}

void TstPkActionBars::inquiry_data()
{
    // The balance afterwards tells whether the server charged: 25000 less 10000 is 15000, while a
    // refused inquiry leaves 25000. An empty box text means that no message box may appear.
    QTest::addColumn<bool>("noPrompt");
    QTest::addColumn<QString>("countedIn");
    QTest::addColumn<bool>("fight");
    QTest::addColumn<double>("diamondsAfter");
    QTest::addColumn<QString>("box");
    QTest::newRow("through the prompt") << false << kOwnRoom << true << 15000.0 << QString();
    QTest::newRow("not asked again") << true << kOwnRoom << true << 15000.0 << QString();
    QTest::newRow("counted elsewhere") << true << QStringLiteral("880001") << true << 25000.0
                                       << QStringLiteral("不在该房间");
    QTest::newRow("no running pk") << false << kOwnRoom << false << 25000.0 << QStringLiteral("该直播间当前不在PK中");
}

// The server charges for the own room while the user is counted there and
// its PK runs; a refusal shows its text; the guard is free again after.
void TstPkActionBars::inquiry()
{
    QFETCH(bool, noPrompt);
    QFETCH(QString, countedIn);
    QFETCH(bool, fight);
    QFETCH(double, diamondsAfter);
    QFETCH(QString, box);
    if (fight)
        startFight(kOwnRoom);
    // Overrides the room set in init; only the "counted elsewhere" row makes a difference here.
    m_server->accounts().setUserRoom(kViewer, countedIn);
    if (noPrompt)
        setNoPrompt(kViewer);
    VPKActionBar* bar = makeBar();
    // Created before the click, so that a box shown by the reply is collected.
    CvBoxTexts boxes;
    button(bar, "pushButton_panta")->click();
    QCOMPARE(bar->prompt(0)->isVisible(), !noPrompt);
    if (!noPrompt)
        button(bar->prompt(0), "pushButton_ok")->click();
    // Checked without running the event loop: the guard is taken within the click itself, not when
    // the request leaves or the reply arrives.
    QVERIFY(VPKActionBar::inquireBusy());
    QTRY_VERIFY_WITH_TIMEOUT(!VPKActionBar::inquireBusy(), kWaitMs);
    const QList<VDevRequest> asked = m_server->requests(kInquire);
    QCOMPARE(asked.size(), 1);
    // The inquiry names the own room, although the bar knows the peer's room as well.
    QCOMPARE(asked.first().message->stringValue(QStringLiteral("roomId")), kOwnRoom);
    QCOMPARE(diamonds(), diamondsAfter);
    QCOMPARE(boxes.texts, box.isEmpty() ? QStringList() : QStringList { box });
    // These refusals come as a message box; the recharge prompt is kept for a balance that is too
    // low.
    QVERIFY(bar->prompt(1)->isHidden());
}

void TstPkActionBars::busyGuardIgnoresSecondClick()
{
    startFight(kOwnRoom);
    setNoPrompt(kViewer);
    // Keeps the first reply out long enough for the second click to fall into the busy time.
    m_server->setReplyDelay(kInquire, 300);
    VPKActionBar* bar = makeBar();
    QPushButton* panta = button(bar, "pushButton_panta");
    panta->click();
    panta->click();
    QTRY_VERIFY_WITH_TIMEOUT(!VPKActionBar::inquireBusy(), kWaitMs);
    // Two clicks, one request: the second was dropped, not queued, otherwise it would follow once
    // the guard is free.
    QCOMPARE(m_server->requests(kInquire).size(), 1);
    panta->click();
    QTRY_VERIFY_WITH_TIMEOUT(!VPKActionBar::inquireBusy(), kWaitMs);
    QCOMPARE(m_server->requests(kInquire).size(), 2);
    // Two charged inquiries so far: 25000 - 2 * 10000 = 5000.
    QCOMPARE(diamonds(), 5000.0);
    // A third costs more than is left: the recharge offer, nothing taken.
    // The offer shows before the reply's last step frees the guard: checked
    // as soon as it shows, then the guard awaited.
    panta->click();
    QVERIFY(QTest::qWaitFor([bar] { return bar->prompt(1)->isVisible(); }, kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!VPKActionBar::inquireBusy(), kWaitMs);
    QCOMPARE(diamonds(), 5000.0);
    // Reset frees the guard while a reply is still out, and closes the prompt.
    panta->click();
    QVERIFY(VPKActionBar::inquireBusy());
    bar->reset();
    QVERIFY(!VPKActionBar::inquireBusy());
    QVERIFY(bar->prompt(1)->isHidden());
    QVERIFY(bar->peerId().isEmpty());
    // Reset does not call back the request: its reply still arrives afterwards and shows the
    // recharge prompt, although the bar has no peer any more.
    QTRY_VERIFY_WITH_TIMEOUT(bar->prompt(1)->isVisible(), kWaitMs);
    QCOMPARE(m_server->requests(kInquire).size(), 4);
    // Every end of an inquiry frees the guard, also the end of one sent
    // before a reset while a newer one is on its way: a click then sends.
    bar->prompt(1)->close();
    // Reset has cleared the peer, so it is set again before the next inquiry.
    bar->setPeer(kOwnRoom, kPeerRoom, kPeer, QStringLiteral("对战主播"));
    m_server->setReplyDelay(kInquire, 500);
    panta->click();
    // The fifth request must have reached the server before the delay is raised below, because the
    // long delay is meant for the sixth.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kInquire).size(), 5, kWaitMs);
    bar->reset();
    bar->setPeer(kOwnRoom, kPeerRoom, kPeer, QStringLiteral("对战主播"));
    // The newer one is not answered: it ends by its time-out, long after.
    m_server->setReplyDelay(kInquire, 4 * kWaitMs);
    // Started just before the sixth click, so the log holds what happens from there on.
    CvLogCapture log;
    panta->click();
    QVERIFY(VPKActionBar::inquireBusy());
    // This prompt comes from the answer to the fifth inquiry; the sixth is held back for 60000 ms,
    // longer than the waits here.
    QTRY_VERIFY_WITH_TIMEOUT(bar->prompt(1)->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!VPKActionBar::inquireBusy(), kWaitMs);
    // A failure line would mean that the sixth inquiry had ended by itself, and the freed guard
    // would then prove nothing about the fifth.
    QVERIFY2(!log.joined().contains(QStringLiteral("sendInquire fail1")), "freed by the newer one's end");
    QCOMPARE(m_server->requests(kInquire).size(), 6);
    // The seventh request goes out although the sixth is still unanswered, which shows that the
    // guard is one flag and not a count of open inquiries.
    panta->click();
    QVERIFY(VPKActionBar::inquireBusy());
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kInquire).size(), 7, kWaitMs);
}

void TstPkActionBars::refusalWaitsForTheAnswer_data()
{
    // The room visit has no failure line to look for; the empty text switches that part of the
    // check off.
    QTest::addColumn<bool>("inquire");
    QTest::addColumn<QString>("failLine");
    QTest::newRow("inquiry") << true << "sendInquire fail1";
    QTest::newRow("room visit") << false << "";
}

// A refused inquiry or room visit shows its text in a modal box: the reply's
// handler waits for the answer, so the inquiry's guard is held and its
// failure line written only after the box was closed.
void TstPkActionBars::refusalWaitsForTheAnswer()
{
    QFETCH(bool, inquire);
    QFETCH(QString, failLine);
    // Spares the inquiry its prompt. No PK is started in this test, so the server refuses both the
    // inquiry and the visit with the same text.
    setNoPrompt(kViewer);
    VPKActionBar* bar = makeBar();
    CvLogCapture log;
    QStringList seen;
    // The callback runs while the box is up and records the state at that moment; looking after
    // the wait would be too late. The watch is declared after the log and the list it refers to,
    // so it is destroyed before them.
    CvBoxWatch watch([&](MyMessageBox* box, bool waiting) {
        // The test for an empty failure line is needed: every string contains the empty one, and
        // the visit would otherwise report line:1.
        seen << QStringLiteral("%1 %2 waiting:%3 guard:%4 line:%5")
                    .arg(box->windowTitle(), box->text())
                    .arg(waiting)
                    .arg(VPKActionBar::inquireBusy())
                    .arg(!failLine.isEmpty() && log.joined().contains(failLine));
    });
    if (inquire) {
        button(bar, "pushButton_panta")->click();
    } else {
        button(bar, "pushButton_chafang")->click();
        button(bar->prompt(2), "pushButton_ok")->click();
    }
    QTRY_COMPARE_WITH_TIMEOUT(watch.boxes, 1, kWaitMs);
    // Expected for the inquiry is guard:1 and for the visit guard:0, as a visit does not take the
    // inquiry's guard. line:0 in both cases shows that the handler has not gone on yet.
    QCOMPARE(seen,
             QStringList { QStringLiteral("提示 该直播间当前不在PK中 waiting:1 guard:%1 line:0").arg(int(inquire)) });
    // Passes at once for a visit; for an inquiry it waits until the handler continues after the
    // box.
    QTRY_VERIFY_WITH_TIMEOUT(!VPKActionBar::inquireBusy(), kWaitMs);
    if (inquire)
        QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(failLine), kWaitMs);
}

// 2006: the recharge prompt; its button opens the recharge window.
void TstPkActionBars::lowBalanceOffersRecharge()
{
    startFight(kOwnRoom);
    // One diamond short of the price of 10000, the closest balance that must still be refused.
    VDevWallet::setBalance(*m_server, kViewer, { 0, 9999 });
    // Set up before the bar is used, so the recharge call is recorded instead of opening a window.
    RechargeWatch live;
    VPKActionBar* bar = makeBar();
    button(bar, "pushButton_panta")->click();
    button(bar->prompt(0), "pushButton_ok")->click();
    QTRY_VERIFY_WITH_TIMEOUT(bar->prompt(1)->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!VPKActionBar::inquireBusy(), kWaitMs);
    QCOMPARE(diamonds(), 9999.0);
    // The offer replaces the usual refusal box; both together would tell the user the same thing
    // twice.
    QVERIFY(takeBoxes().isEmpty());
    // The prompt alone must not open the recharge window; the count rises only after its button is
    // pressed.
    QCOMPARE(live.recharges(), 0);
    button(bar->prompt(1), "pushButton_ok")->click();
    QVERIFY(bar->prompt(1)->isHidden());
    QCOMPARE(live.recharges(), 1);
}

void TstPkActionBars::roomVisit_data()
{
    QTest::addColumn<bool>("peerFights");
    QTest::newRow("peer in a pk") << true;
    QTest::newRow("peer pk over") << false;
}

// The peer room's check: a running PK enters the peer anchor's room through
// the live manager; otherwise the server's text, and the user stays.
void TstPkActionBars::roomVisit()
{
    QFETCH(bool, peerFights);
    // The PK is started in the peer's room, because that is the room the check asks about.
    if (peerFights)
        startFight(kPeerRoom);
    // The spy stores the arguments as QVariant, which needs the enum known to the meta-type
    // system; otherwise the third argument could not be read back.
    qRegisterMetaType<E_IntoRoomType>();
    QSignalSpy enter(VLiveMgr::getInstance(),
                     QOverload<QString, bool, E_IntoRoomType>::of(&VLiveMgr::sigEnterRoomByPanelExt));
    VPKActionBar* bar = makeBar();
    CvBoxTexts boxes;
    button(bar, "pushButton_chafang")->click();
    QVERIFY(bar->prompt(2)->isVisible());
    button(bar->prompt(2), "pushButton_ok")->click();
    QVERIFY(bar->prompt(2)->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kCheckRoom).size(), 1, kWaitMs);
    QCOMPARE(m_server->requests(kCheckRoom).first().message->stringValue(QStringLiteral("roomId")), kPeerRoom);
    if (peerFights) {
        QTRY_COMPARE_WITH_TIMEOUT(enter.count(), 1, kWaitMs);
        // The signal carries the peer's user id, not the room id that was sent with the check.
        QCOMPARE(enter.first().at(0).toString(), kPeer);
        QCOMPARE(enter.first().at(1).toBool(), true);
        QCOMPARE(enter.first().at(2).value<E_IntoRoomType>(), E_IntoRoomType(0));
        QVERIFY(boxes.texts.isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList { QStringLiteral("该直播间当前不在PK中") }, kWaitMs);
        // Looked at after the box has shown, when the refusal has been handled, so a count of 0 is
        // not just a signal that is still to come.
        QCOMPARE(enter.count(), 0);
    }
}

void TstPkActionBars::peerVoice_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("trtc");
    const QString mute = QStringLiteral("请求暂停远端音频:10006");
    const QString unmute = QStringLiteral("请求恢复远端音频:10006");
    // The columns are separate because they do not move together: status 2 looks like 0 to a
    // viewer (unchecked and shown) but resumes the audio like 1.
    QTest::newRow("viewer, voice off") << kPeerRoom << 0 << true << false << true << mute;
    QTest::newRow("viewer, voice on") << kPeerRoom << 1 << true << true << false << unmute;
    QTest::newRow("viewer, other status") << kPeerRoom << 2 << true << false << true << unmute;
    // With inRoom false the button follows the status but stays hidden; the audio request is made
    // all the same.
    QTest::newRow("anchor, voice off") << kPeerRoom << 0 << false << false << false << mute;
    QTest::newRow("anchor, voice on") << kPeerRoom << 1 << false << true << false << unmute;
    // A status for a room other than the peer's leaves the button as it began, checked and hidden,
    // and an empty trtc text means that no audio line may be written.
    QTest::newRow("another room") << QStringLiteral("LP10010") << 0 << true << true << false << QString();
}

void TstPkActionBars::peerVoice()
{
    QFETCH(QString, room);
    QFETCH(int, status);
    QFETCH(bool, viewer);
    QFETCH(bool, checked);
    QFETCH(bool, shown);
    QFETCH(QString, trtc);
    // Replaces the value set in init, and must come before the update, whose result depends on it.
    VLiveSession::getInstance()->inRoom = viewer;
    VPKActionBar* bar = makeBar();
    QPushButton* voice = button(bar, "pushButton_voice");
    // The state before the update is pinned down because the "another room" row expects exactly
    // this state afterwards.
    QVERIFY(voice->isHidden());
    QVERIFY(voice->isChecked());
    // Created before the capture starts, so lines written while it is set up do not count as the
    // bar's.
    kxTRTCController::getInstance();
    CvLogCapture log;
    bar->setPeer(kOwnRoom, kPeerRoom, kPeer, QStringLiteral("对战主播"));
    bar->sltUpdatePeerVoice(room, status);
    QCOMPARE(voice->isChecked(), checked);
    QCOMPARE(voice->isVisible(), shown);
    // The bar itself writes nothing: the lines are the audio layer's.
    const QStringList all = log.takeLines();
    const QStringList lines = all.filter(QStringLiteral("[TRTC]"));
    // Comparing the filtered list with the full one makes a line from anywhere else fail the test
    // and show up in the message.
    QVERIFY2(lines == all, qPrintable(all.join(QLatin1Char('\n'))));
    if (trtc.isEmpty())
        QVERIFY(lines.isEmpty());
    else
        QVERIFY2(lines.filter(trtc).size() == 1, qPrintable(lines.join(QLatin1Char('\n'))));
}

// Both action buttons go in the punishment phase; the floating entry then
// goes to the bar's left.
void TstPkActionBars::fightPhaseAndButtonsLeft()
{
    // Placed by the room window's layout pass before the bar is shown.
    auto owner = std::make_unique<VPKActionBar>();
    VPKActionBar* bar = owner.get();
    // The height does not enter the checks; the width of 700 is what the positions below are
    // worked out from.
    bar->resize(700, 25);
    QPushButton* panta = button(bar, "pushButton_panta");
    QPushButton* chafang = button(bar, "pushButton_chafang");
    const int left = bar->buttonsLeft();
    // From the right: margin 10, button 40, gap 8, button 40, so the left button starts at 602 and
    // the right one at 650.
    QCOMPARE(left, 700 - 10 - 40 - 8 - 40);
    QCOMPARE(panta->x(), left);
    QCOMPARE(chafang->x(), panta->x() + 40 + 8);
    // QRect::right() is the last pixel inside, x + width - 1: 650 + 40 - 1 = 689.
    QCOMPARE(chafang->geometry().right(), 700 - 10 - 1);
    bar->sltShowFight(true);
    // isHidden is asked instead of isVisible, since the bar itself has not been shown and
    // isVisible would be false for its children in any case.
    QVERIFY(panta->isHidden() && chafang->isHidden());
    QCOMPARE(bar->buttonsLeft(), 0);
    bar->sltShowFight(false);
    QVERIFY(!panta->isHidden() && !chafang->isHidden());
    panta->hide();
    // With one button gone the value is the x of the one that is left, 650, and not the 0 given
    // when both are hidden.
    QCOMPARE(bar->buttonsLeft(), chafang->x());
}

void TstPkActionBars::centreBarPrank_data()
{
    QTest::addColumn<bool>("peak");
    QTest::addColumn<QString>("movie");
    QTest::newRow("pk") << false << QStringLiteral(":/prank.gif");
    // A still picture goes through the same movie object as the animation, so the label is handled
    // one way in both modes.
    QTest::newRow("peak pk") << true << QStringLiteral(":/pk/pk/peakPkBtnIcon.png");
}

// A press on the prank button asks the live manager for the peer's pranks
// with the peak flag; the press goes on to the label.
void TstPkActionBars::centreBarPrank()
{
    QFETCH(bool, peak);
    QFETCH(QString, movie);
    VPKActionCenBar bar;
    auto* label = child<VGifLabel>(&bar, "label_prank");
    QVERIFY(label->movie());
    QCOMPARE(label->movie()->fileName(), QStringLiteral(":/prank.gif"));
    QVERIFY(label->movie()->isValid());
    // More than one frame proves that the animation was really decoded; it is asked before the
    // icon changes, because the peak picture is a PNG.
    QVERIFY(label->movie()->frameCount() > 1);
    CvLogCapture log;
    bar.setPeer(kOwnRoom, kPeerRoom, kPeer, QStringLiteral("对战主播"));
    bar.setPrankIcon(peak);
    QCOMPARE(bar.isPeak(), peak);
    // The movie is fetched from the label anew, as setPrankIcon puts another one in place.
    QCOMPARE(label->movie()->fileName(), movie);
    QVERIFY(label->movie()->isValid());
    QVERIFY(label->hasScaledContents());
    bar.show();
    QSignalSpy prank(VLiveMgr::getInstance(), &VLiveMgr::sigPrankPeer);
    QSignalSpy own(&bar, &VPKActionCenBar::sigPrank);
    // A press without a release: the request must go out on pressing already.
    QTest::mousePress(label, Qt::LeftButton);
    QCOMPARE(prank.count(), 1);
    QCOMPARE(prank.first().at(0).toString(), kPeer);
    QCOMPARE(prank.first().at(1).toBool(), peak);
    // The bar's own signal stays silent on this path; the request reaches listeners through the
    // live manager alone.
    QCOMPARE(own.count(), 0);
    QCOMPARE(log.takeLines(), QStringList());
}

// The room window goes with an inquiry on its way: the reply touches no
// widget, and the guard is free again.
void TstPkActionBars::barDeletedWithInquiryPending()
{
    startFight(kOwnRoom);
    // With 100 diamonds the reply is the low-balance one, which on a living bar would open its
    // recharge prompt. That makes it the reply most likely to touch a widget that is gone.
    VDevWallet::setBalance(*m_server, kViewer, { 0, 100 });
    setNoPrompt(kViewer);
    m_server->setReplyDelay(kInquire, 300);
    // Turns null when the bar is destroyed, which the check after the reset relies on; a plain
    // pointer could not tell.
    QPointer<VPKActionBar> bar = makeBar();
    button(bar, "pushButton_panta")->click();
    // The bar is deleted only once the server has the request, within the 300 ms before the reply,
    // so that the reply really meets a missing bar.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kInquire).size(), 1, kWaitMs);
    m_bar.reset();
    QVERIFY(bar.isNull());
    // The guard can be asked without a bar because it belongs to the class, not to an object. Left
    // taken, it would block the inquiries of the next room window.
    QTRY_VERIFY_WITH_TIMEOUT(!VPKActionBar::inquireBusy(), kWaitMs);
    QVERIFY(takeBoxes().isEmpty());
}

// The bar is made with the room window and shows only in a PK: until then,
// and whenever it hides, its animated button decodes no frames.
void TstPkActionBars::prankMovieRunsOnlyWhileShown()
{
    VPKActionCenBar bar;
    auto* label = child<VGifLabel>(&bar, "label_prank");
    QVERIFY(label->movie());
    // Compared with "not running" rather than with one state, so a stopped and a paused movie are
    // both accepted.
    QVERIFY(label->movie()->state() != QMovie::Running);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(label->movie()->state(), QMovie::Running);
    QSignalSpy frames(label->movie(), &QMovie::frameChanged);
    // The state alone says little about progress; waiting for a changed frame shows that the
    // animation really moves.
    QVERIFY(frames.wait(kWaitMs));
    bar.hide();
    QVERIFY(label->movie()->state() != QMovie::Running);
    bar.setPrankIcon(false); // a new movie while hidden
    QVERIFY(label->movie()->state() != QMovie::Running);
    // Showing the bar must start the movie that was put in while it was hidden, not the one it
    // first ran with.
    bar.show();
    QCOMPARE(label->movie()->state(), QMovie::Running);
}

void TstPkActionBars::demoPictures()
{
    // The pictures are written only when a demo folder is set; an ordinary run reports this test
    // as skipped.
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode off");
    // Stands in for the video area behind the two bars. They are its children, so they are drawn
    // in one picture and deleted with it.
    QWidget video;
    video.setStyleSheet(QStringLiteral("background:#3A2F4A;"));
    video.resize(700, 120);
    auto* bar = new VPKActionBar(&video);
    bar->setGeometry(0, 12, 700, 25);
    bar->setPeer(kOwnRoom, kPeerRoom, kPeer, QStringLiteral("对战主播"));
    VLiveSession::getInstance()->inRoom = true;
    // The peer anchor's voice is off: viewers see the closed-voice icon.
    bar->sltUpdatePeerVoice(kPeerRoom, 0);
    auto* centre = new VPKActionCenBar(&video);
    centre->setGeometry(0, 60, 700, 46);
    QVERIFY(UiDemo::save(&video, QStringLiteral("VPKActionBar")));
    // The prompt is a window of its own and gets a separate picture.
    VPKActionPrompt prompt;
    prompt.setMode(0);
    QVERIFY(UiDemo::save(&prompt, QStringLiteral("VPKActionPrompt")));
}

CV_TEST_MAIN(TstPkActionBars)
#include "tst_pkactionbars.moc"
