// The widgets of two anchors' joined rooms on their own: the action bar and
// its check-room question, the wait-response and random-matching bars with
// their countdowns and answers (names escaped), the prompts, the countdown
// badge and the small notices. The live manager is a small double; its
// signals are raised on the session as the real one raises them.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "FakeEvenWheatLive.h"
#include "UiDemo.h"
#include "vEvenWheatAcceptorWidget.h"
#include "vEvenWheatActionBar.h"
#include "vEvenWheatCountdown.h"
#include "vEvenWheatRandomMatching.h"
#include "vEvenWheatRandomNoResponding.h"
#include "vEvenWheatsteryInvitedWidget.h"
#include "vEvenWheatTime.h"
#include "vEvenWheatTimeoutWidget.h"
#include "vEvenWheatWaitResponseWidget.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPKActionPrompt.h"
#include "vYouModeMessageBox.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {
// The session the widgets follow (the tests raise the live manager's signals there).
VLiveSession* session()
{
    return VLiveSession::getInstance();
}

// Upper bound for the polled checks. They return as soon as the condition holds, so the long limit
// costs time only when a check fails.
constexpr int kWaitMs = 30000;
// The random-matching texts contain this whole span in place of a name. The bar's texts are
// compared as raw markup, so the font tag belongs to the expected value.
const QString kMystery = QStringLiteral("<font color=#ffff00>神秘人</font>");

// Fills the two names and leaves the rest of the record at its defaults.
VFightInvite names(const QString& inviter, const QString& invitee)
{
    VFightInvite invite;
    invite.inviterName = inviter;
    invite.inviteeName = invitee;
    return invite;
}

// A dark stand-in for the video under the bars (its own background only).
void demoBackground(QWidget& video)
{
    // The style sheet selects by this object name, so the background stays on this widget. A bare
    // background rule would also reach the bars placed on it as children.
    video.setObjectName(QStringLiteral("demoVideo"));
    video.setStyleSheet(QStringLiteral("#demoVideo{background:#2B2E3A;}"));
}

} // namespace

// Qt Test runs each slot as one test and pairs a slot with its _data slot by name, once per row.
// init() and cleanup() surround every row, so no row sees the requests or the role left by
// another. Most steps call a widget's timer slot directly: the widgets' own timers need a running
// event loop, so the count stays exact and takes no real time.
class TstEvenWheatBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkRoomPrompt_data();
    void checkRoomPrompt();
    void actionBarButtons_data();
    void actionBarButtons();
    void leftmostButtonAtOnce_data();
    void leftmostButtonAtOnce();
    void resetClosesTheQuestion();
    void invitationRecordIsMovable();

    void waitCountdownRunsOutIntoNoAnswer();
    void waitCountdownClosesOnItsOwn();
    void waitAudienceTexts_data();
    void waitAudienceTexts();
    void waitInvitationNamesEscaped_data();
    void waitInvitationNamesEscaped();
    void waitHideAtZeroClosesAtOnce();
    void waitAnchorSide_data();
    void waitAnchorSide();
    void waitAnchorCancel();

    void randomMatchingSteps_data();
    void randomMatchingSteps();
    void randomResultTexts_data();
    void randomResultTexts();
    void randomResultWhileMatching();
    void randomMatchingClosesOnItsOwn();
    void keepWaitingAsksAgain_data();
    void keepWaitingAsksAgain();
    void noRespondingCentresOnTheRoom();

    void mysteryPromptCountsDown();
    void mysteryPromptAccepts();
    void mysteryAcceptLogs_data();
    void mysteryAcceptLogs();
    void buttonsKeepTheArrowCursor();
    void acceptorPrompt();
    void countdownBadge_data();
    void countdownBadge();
    void startCard();
    void pkCountNotice();
    void demo();

private:
    // Created in init() and destroyed in cleanup(). A test sets its code, text and rejected fields
    // before a click and reads what was asked and shown from requests and notices.
    std::unique_ptr<FakeEvenWheatLive> m_live;
};

void TstEvenWheatBars::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant, so the record type has to be registered
    // before a spy watches a signal that carries it. waitCountdownRunsOutIntoNoAnswer() reads such
    // an argument back.
    qRegisterMetaType<VFightInvite>("VFightInvite");
}

// The record travels by value in queued signals, as a movable meta type.
void TstEvenWheatBars::invitationRecordIsMovable()
{
    // Registering a name again returns the id it already has, so this looks at the same type that
    // initTestCase() registered.
    const int id = qRegisterMetaType<VFightInvite>("VFightInvite");
    QCOMPARE(QMetaType::typeName(id), "VFightInvite");
    // Movable lets Qt's containers relocate a record by copying its bytes. The two flags below
    // must stay set as well: the record holds QString members, whose constructors and destructors
    // have to run.
    QVERIFY(QMetaType::typeFlags(id).testFlag(QMetaType::MovableType));
    QVERIFY(QMetaType::typeFlags(id).testFlag(QMetaType::NeedsConstruction));
    QVERIFY(QMetaType::typeFlags(id).testFlag(QMetaType::NeedsDestruction));
}

// A new double for each row, so requests and notices start empty and the answer fields have their
// defaults.
void TstEvenWheatBars::init()
{
    m_live = std::make_unique<FakeEvenWheatLive>();
}

// The order matters: the double goes first, then objects waiting in deleteLater() are destroyed
// while the singletons still exist, and the singletons go last. The deferred deletes are sent by
// hand because no event loop runs between two tests to deliver them.
void TstEvenWheatBars::cleanup()
{
    m_live.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VInstanceOwner::resetAll();
}

void TstEvenWheatBars::checkRoomPrompt_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("signal");
    QTest::newRow("0 attack") << 0 << "sigPromptPanta";
    QTest::newRow("1 recharge") << 1 << "sigPromptChongzhi";
    QTest::newRow("2 check room") << 2 << "sigPromptChafang";
}

// The right button closes and raises the mode's signal only; the left and
// the close button close without one.
void TstEvenWheatBars::checkRoomPrompt()
{
    QFETCH(int, mode);
    QFETCH(QString, signal);
    // One prompt serves the whole row. Closing hides it without destroying it, so it can be shown
    // and clicked again.
    VPKActionPrompt prompt;
    prompt.setMode(mode);
    QVERIFY(prompt.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(prompt.windowModality(), Qt::ApplicationModal);
    // All three signals are watched in every mode, so a signal raised for the wrong mode is
    // noticed as well as a missing one.
    QSignalSpy panta(&prompt, &VPKActionPrompt::sigPromptPanta);
    QSignalSpy chongzhi(&prompt, &VPKActionPrompt::sigPromptChongzhi);
    QSignalSpy chafang(&prompt, &VPKActionPrompt::sigPromptChafang);
    for (const char* closer : { "pushButton_cancle", "pushButton_close" }) {
        prompt.show();
        prompt.findChild<QPushButton*>(QLatin1String(closer))->click();
        QVERIFY(prompt.isHidden());
    }
    QCOMPARE(panta.count() + chongzhi.count() + chafang.count(), 0);
    prompt.show();
    prompt.findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
    QVERIFY(prompt.isHidden());
    // The comparison gives 1 for the row's own signal and 0 for the other two. For mode 1 the
    // expected counts are 0, 1, 0.
    QCOMPARE(panta.count(), int(signal == QLatin1String("sigPromptPanta")));
    QCOMPARE(chongzhi.count(), int(signal == QLatin1String("sigPromptChongzhi")));
    QCOMPARE(chafang.count(), int(signal == QLatin1String("sigPromptChafang")));
    // The size, the texts and the left button's place are checked for the check-room question
    // alone; the other two modes are checked by their signals.
    if (mode == 2) {
        QCOMPARE(prompt.size(), QSize(300, 164));
        QCOMPARE(prompt.findChild<QLabel*>(QStringLiteral("label_prompt"))->text(),
                 QStringLiteral("咻咻咻~是否去对方直播间查房？"));
        auto* left = prompt.findChild<QPushButton*>(QStringLiteral("pushButton_cancle"));
        QCOMPARE(left->text(), QStringLiteral("算了"));
        QCOMPARE(left->geometry(), QRect(104, 122, 80, 28));
        QCOMPARE(prompt.findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->text(), QStringLiteral("查房"));
    }
}

void TstEvenWheatBars::actionBarButtons_data()
{
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<bool>("punish");
    // Four rows: each role with both values of the argument of sltShowFight(), which shows that
    // the argument does not influence the choice of button.
    for (bool viewer : { false, true }) {
        for (bool punish : { false, true })
            QTest::addRow("%s, %d", viewer ? "viewer" : "anchor", punish) << viewer << punish;
    }
}

// Only the viewer flag decides the button; the leftmost one is the room
// window's edge for its floating entry.
void TstEvenWheatBars::actionBarButtons()
{
    QFETCH(bool, viewer);
    QFETCH(bool, punish);
    // Set before the bar is built, yet the bar starts with the cancel button even for a viewer.
    // The role takes effect when sltShowFight() runs.
    VLiveSession::getInstance()->inRoom = viewer;
    QWidget video;
    video.resize(700, 40);
    vEvenWheatActionBar bar(&video);
    bar.setGeometry(0, 12, 700, 25);
    auto* visit = bar.findChild<QPushButton*>(QStringLiteral("pushButton_chafang"));
    auto* cancel = bar.findChild<QPushButton*>(QStringLiteral("pushButton_taopao"));
    QVERIFY(visit->isHidden() && !cancel->isHidden());
    QCOMPARE(cancel->text(), QStringLiteral("取消连麦"));
    // Plain push buttons: they take the focus as any button does.
    QCOMPARE(visit->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(cancel->focusPolicy(), Qt::StrongFocus);
    bar.show();
    video.show();
    QVERIFY(QTest::qWaitForWindowExposed(&video));
    bar.sltShowFight(punish);
    QCOMPARE(visit->isHidden(), !viewer);
    QCOMPARE(cancel->isHidden(), viewer);
    // The button this role should see; the position checks below follow it.
    const QPushButton* shown = viewer ? visit : cancel;
    // The button's own x settles when the layout has run, so the comparison is repeated until both
    // agree.
    QTRY_COMPARE_WITH_TIMEOUT(bar.leftmostButtonX(), shown->x(), kWaitMs);
    // The button sits at the right end of the 700 px bar. This rules out a match of two positions
    // that are both still near 0.
    QVERIFY(bar.leftmostButtonX() > 500);
    // The right margin of 10 px.
    QTRY_COMPARE_WITH_TIMEOUT(shown->geometry().right(), 700 - 10 - 1, kWaitMs);
    // With neither button shown there is no edge to report, and the result is 0.
    visit->hide();
    cancel->hide();
    QCOMPARE(bar.leftmostButtonX(), 0);
}

void TstEvenWheatBars::leftmostButtonAtOnce_data()
{
    // The widths are the expected button widths in pixels. In a 700 px bar with a 10 px margin the
    // edge is 700 - 10 - 40 = 650 for the viewer and 700 - 10 - 58 = 632 for the anchor.
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<int>("buttonWidth");
    QTest::newRow("viewer: check room") << true << 40;
    QTest::newRow("anchor: cancel") << false << 58;
}

// The edge is the button's place in the bar's current width as soon as the
// role's button was switched, before any paint or layout pass.
void TstEvenWheatBars::leftmostButtonAtOnce()
{
    QFETCH(bool, viewer);
    QFETCH(int, buttonWidth);
    VLiveSession::getInstance()->inRoom = viewer;
    // The bar is never shown, so no paint or show event can bring the layout up to date before the
    // edge is asked for.
    vEvenWheatActionBar bar;
    bar.resize(700, 25);
    bar.sltShowFight(false);
    QCOMPARE(bar.leftmostButtonX(), 700 - 10 - buttonWidth);
    // Wider bar, the other role: the new button at the new right edge.
    VLiveSession::getInstance()->inRoom = !viewer;
    bar.resize(900, 25);
    bar.sltShowFight(false);
    // The roles have been swapped, so the widths swap too: the viewer row now expects the 58 px
    // cancel button at 832, the anchor row the 40 px check-room button at 850.
    QCOMPARE(bar.leftmostButtonX(), 900 - 10 - (viewer ? 58 : 40));
}

// Reset while the question is open closes it, so no later confirmation
// can go out with the cleared peer.
void TstEvenWheatBars::resetClosesTheQuestion()
{
    // The check-room button, which opens the question, is shown to viewers only.
    VLiveSession::getInstance()->inRoom = true;
    vEvenWheatActionBar bar;
    bar.setPeer(QStringLiteral("LP10002"), QStringLiteral("LP10006"), QStringLiteral("10006"),
                QStringLiteral("对战主播"));
    bar.sltShowFight(false);
    // The bar already has its question before the first click. It is a window of its own, so
    // hiding the bar's buttons does not close it; reset() has to.
    QWidget* prompt = bar.prompt();
    QVERIFY(prompt && prompt->isWindow());
    // Mode 2 is the check-room question, as in checkRoomPrompt_data().
    QCOMPARE(qobject_cast<VPKActionPrompt*>(prompt)->mode(), 2);
    bar.findChild<QPushButton*>(QStringLiteral("pushButton_chafang"))->click();
    QVERIFY(prompt->isVisible());
    bar.reset();
    QVERIFY(prompt->isHidden());
    // All three ids given to setPeer() must be gone, not just the one of the peer.
    QVERIFY(bar.peerAnchorId().isEmpty() && bar.peerLiveGroupId().isEmpty() && bar.ownLiveGroupId().isEmpty());
    QVERIFY(bar.findChild<QPushButton*>(QStringLiteral("pushButton_chafang"))->isHidden());
}

// 3 s to answer: 3, 2, 1 a second apart, then the no-answer text through
// the live manager's signal, and the room window's 5 s hide countdown.
void TstEvenWheatBars::waitCountdownRunsOutIntoNoAnswer()
{
    vEvenWheatWaitResponseWidget bar;
    QSignalSpy shown(session(), &VLiveSession::sigEvenWheatShowWaitResponseWidgetForAudience);
    // Stands in for the room window, which answers outcome flag 2 by starting the bar's hide
    // countdown. The bar is passed as the context object, so the connection ends with it and the
    // captured reference cannot outlive it.
    connect(session(), &VLiveSession::sigEvenWheatShowWaitResponseWidgetForAudience, &bar, [&bar](int wait, int flag) {
        if (flag == 2)
            bar.startHideCountdown(wait);
    });
    // The last argument says that the invitation came from the other room. The own anchor is then
    // the one who did not answer, which is why the text below blames the own side.
    bar.setInvite(3, names(QStringLiteral("演示主播"), QStringLiteral("对战主播")), true);
    bar.show();
    // setInvite() supplies the seconds and names; the count itself starts here, with the first
    // number shown at once.
    bar.restartCountdown();
    QStringList times { bar.timeText() };
    QVERIFY(bar.isCounting());
    // Two steps lead from 3 to 1. The outcome must not be raised yet, as the spy confirms after
    // the loop.
    for (int tick = 0; tick < 2; ++tick) {
        bar.sltRunTimer();
        times << bar.timeText();
    }
    QCOMPARE(times,
             (QStringList { QStringLiteral("对方还有3秒响应"), QStringLiteral("对方还有2秒响应"),
                            QStringLiteral("对方还有1秒响应") }));
    QCOMPARE(shown.count(), 0);
    // The third step reaches zero. Within this call the count stops, the text changes, the signal
    // goes out and the lambda above starts the hide countdown, so everything can be checked
    // directly afterwards.
    bar.sltRunTimer();
    QVERIFY(!bar.isCounting());
    QCOMPARE(bar.nameText(), QStringLiteral("由于我方主播无应答，连麦取消"));
    QCOMPARE(shown.count(), 1);
    // The arguments in order: 5 seconds until hiding, the outcome flag that the lambda tests, an
    // empty record since the no-answer text names nobody, and the side the invitation came from.
    QCOMPARE(shown.first().at(0).toInt(), 5);
    QVERIFY(shown.first().at(2).value<VFightInvite>().inviterName.isEmpty());
    QCOMPARE(shown.first().at(3).toBool(), true);
    QVERIFY(bar.isHiding());
    // Of the 5 seconds, four steps leave the bar visible and the fifth hides it.
    for (int tick = 0; tick < 4; ++tick) {
        bar.sltRunTimerToHide();
        QVERIFY(bar.isVisible());
    }
    bar.sltRunTimerToHide();
    QVERIFY(bar.isHidden());
    QVERIFY(!bar.isHiding());
}

// The real timers, shortened: a wait of 0 raises the no-answer outcome at
// once and the bar closes by itself.
void TstEvenWheatBars::waitCountdownClosesOnItsOwn()
{
    vEvenWheatWaitResponseWidget bar;
    // Steps of 10 ms in place of seconds, set before the count starts, so the hide countdown is
    // over in a fraction of a second.
    bar.setStepMs(10);
    // A receiver may take fewer arguments than the signal carries; here the seconds are enough.
    connect(session(), &VLiveSession::sigEvenWheatShowWaitResponseWidgetForAudience, &bar,
            [&bar](int wait) { bar.startHideCountdown(wait); });
    // With 0 seconds restartCountdown() goes straight to the outcome without a timer step, so the
    // text can be read on return. The false side means the own anchor asked, and the other anchor
    // is the one without an answer.
    bar.setInvite(0, VFightInvite(), false);
    bar.show();
    bar.restartCountdown();
    QCOMPARE(bar.nameText(), QStringLiteral("由于对方主播无应答，连麦取消"));
    QTRY_VERIFY_WITH_TIMEOUT(bar.isHidden(), kWaitMs);
    QVERIFY(!bar.isCounting() && !bar.isHiding());
    // A second invitation shows its seconds again.
    bar.setInvite(15, names(QStringLiteral("A"), QStringLiteral("B")), false);
    bar.restartCountdown();
    // The hide countdown hid this label, and a new count has to bring it back. The bar itself is
    // hidden by now, so isVisible() would be false; isVisibleTo() asks whether the label would
    // show together with the bar.
    QVERIFY(bar.findChild<QLabel*>(QStringLiteral("label_time"))->isVisibleTo(&bar));
    QCOMPARE(bar.timeText(), QStringLiteral("对方还有15秒响应"));
}

// Types 1, 2 and 3 are no answer, refused and agreed. The side picks the name in the text: for an
// invitation from the other room the inviter, for the own room's the invitee. Type 1 names nobody.
void TstEvenWheatBars::waitAudienceTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("bOther");
    QTest::addColumn<QString>("inviter");
    QTest::addColumn<QString>("invitee");
    QTest::addColumn<QString>("text");
    // Expected texts are joined with + around this one placeholder, so a percent sign inside a
    // name is not read as a further placeholder by a second arg() call.
    const QString y = QStringLiteral("<font color=#ffff00>%1</font>");
    QTest::newRow("1, other room's") << 1 << true << "N"
                                     << "M"
                                     << "由于我方主播无应答，连麦取消";
    QTest::newRow("1, own room's") << 1 << false << "N"
                                   << "M"
                                   << "由于对方主播无应答，连麦取消";
    QTest::newRow("2, own room's invitee") << 2 << false << "N"
                                           << "M"
                                           << "对方主播 " + y.arg("M") + " 拒绝了连麦";
    QTest::newRow("2, other room's inviter") << 2 << true << "N"
                                             << "M"
                                             << "我方主播拒绝了 " + y.arg("N") + " 的连麦";
    QTest::newRow("3, other room's inviter") << 3 << true << "N"
                                             << "M"
                                             << "我方主播同意了 " + y.arg("N") + " 的连麦，开启连麦";
    QTest::newRow("3, own room's invitee") << 3 << false << "N"
                                           << "M"
                                           << "对方主播 " + y.arg("M") + " 同意了连麦，开启连麦";
    QTest::newRow("empty invitee: the empty span stays") << 2 << false << "N"
                                                         << ""
                                                         << "对方主播 " + y.arg("") + " 拒绝了连麦";
    // The ampersand must be escaped too. Had it been replaced after the brackets, the result would
    // hold &amp;lt; where &lt; is expected.
    QTest::newRow("markup in a name is text")
        << 3 << true << "<b>N</b>&"
        << ""
        << "我方主播同意了 " + y.arg("&lt;b&gt;N&lt;/b&gt;&amp;") + " 的连麦，开启连麦";
    // A name is inserted as it is. If the bar filled in the name and then called arg() again on
    // the result, the %1 inside the name would be replaced.
    QTest::newRow("a name's %1 stays") << 2 << false << ""
                                       << "%1%3"
                                       << "对方主播 " + y.arg("%1%3") + " 拒绝了连麦";
}

// The room window's outcome signal: the texts of the three outcomes, then
// one second before the hide countdown.
void TstEvenWheatBars::waitAudienceTexts()
{
    QFETCH(int, type);
    QFETCH(bool, bOther);
    QFETCH(QString, inviter);
    QFETCH(QString, invitee);
    QFETCH(QString, text);
    vEvenWheatWaitResponseWidget bar;
    // The names set here differ from those in the rows, so a correct text can only come from the
    // record in the signal.
    bar.setInvite(15, names(QStringLiteral("X"), QStringLiteral("Y")), bOther);
    bar.restartCountdown();
    // The bar connects itself to this session signal. The call is direct, so the result is there
    // when emit returns.
    emit session()->sigEvenWheatChangeWaitResponseWidgetForAudience(type, names(inviter, invitee), bOther);
    QCOMPARE(bar.nameText(), text);
    QVERIFY(!bar.isCounting());
    QCOMPARE(bar.hideSeconds(), 1);
    // Another type changes nothing.
    emit session()->sigEvenWheatChangeWaitResponseWidgetForAudience(4, names(QStringLiteral("Z"), QStringLiteral("Z")),
                                                                    bOther);
    QCOMPARE(bar.nameText(), text);
    QCOMPARE(bar.hideSeconds(), 1);
}

void TstEvenWheatBars::waitInvitationNamesEscaped_data()
{
    QTest::addColumn<bool>("bOther");
    QTest::addColumn<QString>("text");
    // Each row shows one of the two names: the inviter's for a received invitation, the invitee's
    // for an own one. Both contain markup, so escaping is tested on either path.
    QTest::newRow("received") << true
                              << "接收到 <font color=#ffff00>&lt;i&gt;甲&lt;/i&gt;</font> 连麦，正在等待主播同意";
    QTest::newRow("asked") << false << "主播对 <font color=#ffff00>乙&amp;&lt;br&gt;</font> 连麦，正在等待对方主播同意";
}

void TstEvenWheatBars::waitInvitationNamesEscaped()
{
    QFETCH(bool, bOther);
    QFETCH(QString, text);
    vEvenWheatWaitResponseWidget bar;
    bar.setInvite(15, names(QStringLiteral("<i>甲</i>"), QStringLiteral("乙&<br>")), bOther);
    QCOMPARE(bar.nameText(), text);
    // The colour span needs rich text, and that is the reason the names have to be escaped before
    // they go in.
    QCOMPARE(bar.findChild<QLabel*>(QStringLiteral("label_name"))->textFormat(), Qt::RichText);
}

void TstEvenWheatBars::waitHideAtZeroClosesAtOnce()
{
    vEvenWheatWaitResponseWidget bar;
    bar.show();
    // No timer step is needed: a hide countdown of 0 closes within the call, and the seconds label
    // is hidden as well.
    bar.startHideCountdown(0);
    QVERIFY(bar.isHidden());
    QVERIFY(bar.findChild<QLabel*>(QStringLiteral("label_time"))->isHidden());
}

// Per answer type: the label's style sheet, its text and the seconds until hiding. Type 4 is not
// an answer, so the row expects the untouched waiting state, with 15 seconds and no hide
// countdown.
void TstEvenWheatBars::waitAnchorSide_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hide");
    QTest::newRow("1 no answer") << 1 << "color: #FFE870;"
                                 << "对方无应答,换一个试试吧" << 5;
    QTest::newRow("2 refused") << 2 << "color: #FF6275;"
                               << "对方拒绝你的连麦" << 5;
    QTest::newRow("3 matched") << 3 << "color: #5FFFDB;"
                               << "匹配成功" << 1;
    QTest::newRow("4 nothing") << 4 << "color: #FFE870;"
                               << "对方还有15秒响应" << 0;
}

// The inviting anchor's view: the invitee, the seconds and the cancel
// button, then the short answers.
void TstEvenWheatBars::waitAnchorSide()
{
    QFETCH(int, type);
    QFETCH(QString, style);
    QFETCH(QString, text);
    QFETCH(int, hide);
    vEvenWheatWaitResponseWidget bar;
    bar.show();
    // The invitee's id, name and seconds arrive with this signal. The name is escaped here as
    // well, though it gets no colour span.
    emit session()->sigEvenWheatInitializeWaitResponseWidget(QStringLiteral("10006"), QStringLiteral("<b>对战主播</b>"),
                                                             15);
    QCOMPARE(bar.nameText(), QStringLiteral("我对&lt;b&gt;对战主播&lt;/b&gt;发起了连麦。"));
    auto* cancel = bar.findChild<QPushButton*>(QStringLiteral("pushButton_cancel"));
    QVERIFY(cancel->isVisible());
    // The signal fills in the texts but starts no count; that takes restartCountdown().
    QVERIFY(!bar.isCounting());
    emit session()->sigEvenWheatChangeWaitResponseWidget(type);
    auto* time = bar.findChild<QLabel*>(QStringLiteral("label_time"));
    // The style sheet is compared as a string, so a change of spacing or letter case in the widget
    // fails here too.
    QCOMPARE(time->styleSheet(), style);
    QCOMPARE(time->text(), text);
    // Once an answer is in, there is nothing left to cancel, so the button goes; with type 4 it
    // stays.
    QCOMPARE(cancel->isVisible(), type == 4);
    QCOMPARE(bar.hideSeconds(), hide);
}

// Cancel withdraws the own invitation of the invitee; the bar waits for the
// push. Closing some widgets clicks it only while it shows.
void TstEvenWheatBars::waitAnchorCancel()
{
    vEvenWheatWaitResponseWidget bar;
    // The bar has not been shown yet, so the close signal must not send a cancel request.
    emit session()->sigCloseEvenWheatSomeWidget();
    QVERIFY(m_live->requests.isEmpty());
    bar.show();
    emit session()->sigEvenWheatInitializeWaitResponseWidget(QStringLiteral("10006"), QStringLiteral("对战主播"), 15);
    bar.restartCountdown();
    // Set before the signal, since the double needs its answer ready when the click sends the
    // request.
    m_live->code = 3065;
    emit session()->sigCloseEvenWheatSomeWidget();
    // The id comes from the initialize signal above. One entry means that the close signal clicked
    // the button once.
    QCOMPARE(m_live->requests, QStringList { QStringLiteral("cancel 10006") });
    // The count stops with the request, so no no-answer outcome can follow a cancel. The bar and
    // its text stay.
    QVERIFY(!bar.isCounting());
    QVERIFY(bar.isVisible());
    QCOMPARE(bar.nameText(), QStringLiteral("我对对战主播发起了连麦。"));
}

void TstEvenWheatBars::randomMatchingSteps_data()
{
    QTest::addColumn<bool>("bOther");
    QTest::addColumn<bool>("failWait");
    QTest::addColumn<int>("wait");
    QTest::addColumn<QString>("waiting");
    QTest::addColumn<QString>("noAnswer"); // empty: closes at the wait's end
    const QString received = "接收到 " + kMystery + " 连麦，正在等待主播同意";
    const QString asked = "主播对 " + kMystery + " 连麦，正在等待对方主播同意";
    QTest::newRow("asked, 2 s") << false << false << 2 << asked << "由于 " + kMystery + " 无应答，连麦取消";
    QTest::newRow("received, 2 s") << true << false << 2 << received << "由于我方主播无应答，连麦取消";
    // With no seconds to wait the no-answer text stands from the start, so both text columns hold
    // the same string.
    QTest::newRow("asked, 0 s: the no-answer text at once")
        << false << false << 0 << "由于 " + kMystery + " 无应答，连麦取消"
        << "由于 " + kMystery + " 无应答，连麦取消";
    QTest::newRow("failed wait closes without it") << false << true << 2 << asked << "";
    // An empty waiting text marks the row in which the bar is already closed when startMatching()
    // returns.
    QTest::newRow("failed wait of 0 closes at once") << true << true << 0 << ""
                                                     << "";
}

// The waiting text for the seconds, then the no-answer text for 6 s more
// (the step that shows it and five), or the close.
void TstEvenWheatBars::randomMatchingSteps()
{
    QFETCH(bool, bOther);
    QFETCH(bool, failWait);
    QFETCH(int, wait);
    QFETCH(QString, waiting);
    QFETCH(QString, noAnswer);
    vEvenWheatRandomMatching bar;
    QCOMPARE(bar.size(), QSize(360, 30));
    // Both settings come before startMatching(), which chooses its text from them and, for a wait
    // of 0, already acts on the outcome.
    bar.setOtherSide(bOther);
    bar.setFailWait(failWait);
    bar.show();
    bar.startMatching(wait);
    if (waiting.isEmpty()) {
        QVERIFY(bar.isHidden());
        return;
    }
    QCOMPARE(bar.nameText(), waiting);
    // Starts at 1, since the last step of the wait is the one that changes the text. A wait of 2
    // gives one step here and one below.
    for (int tick = 1; tick < wait; ++tick) {
        bar.sltRunTimer();
        QCOMPARE(bar.nameText(), waiting);
    }
    // With a wait of 0 the no-answer text is up already, and a further step would be taken from
    // its own 6 seconds.
    if (wait > 0)
        bar.sltRunTimer();
    if (noAnswer.isEmpty()) {
        QVERIFY(bar.isHidden());
        QVERIFY(!bar.isCounting());
        return;
    }
    QCOMPARE(bar.nameText(), noAnswer);
    // For a wait of 2 the text appears at step 2, stays through step 7 and the bar closes at step
    // 8. For a wait of 0 it closes at step 6.
    for (int tick = 0; tick < 5; ++tick) {
        bar.sltRunTimer();
        QVERIFY(bar.isVisible());
    }
    bar.sltRunTimer();
    QVERIFY(bar.isHidden());
    QVERIFY(!bar.isCounting());
}

void TstEvenWheatBars::randomResultTexts_data()
{
    QTest::addColumn<bool>("bFail");
    QTest::addColumn<bool>("bOther");
    QTest::addColumn<QString>("text");
    const QString other = "对方主播 " + kMystery + " ";
    QTest::newRow("refused, received") << true << true << "我方主播拒绝了 " + kMystery + " 的连麦";
    QTest::newRow("refused, asked") << true << false << other + "拒绝了连麦";
    QTest::newRow("agreed, received") << false << true << "我方主播同意了 " + kMystery + " 的连麦，开启连麦";
    QTest::newRow("agreed, asked") << false << false << other + "同意了连麦，开启连麦";
}

void TstEvenWheatBars::randomResultTexts()
{
    QFETCH(bool, bFail);
    QFETCH(bool, bOther);
    QFETCH(QString, text);
    vEvenWheatRandomMatching bar;
    // The argument decides, not the side set before.
    bar.setOtherSide(!bOther);
    bar.showResult(bFail, bOther);
    QCOMPARE(bar.nameText(), text);
    QVERIFY(bar.isResultShown());
    // 4 remaining still gives the answer 5 seconds: four steps leave it up and the fifth closes,
    // as randomResultWhileMatching() shows.
    QCOMPARE(bar.remainSeconds(), 4);
}

// An answer while matching replaces the text and its 5 s; the expiry then
// closes without the no-answer text.
void TstEvenWheatBars::randomResultWhileMatching()
{
    vEvenWheatRandomMatching bar;
    bar.show();
    // Most of these 15 seconds are unused when the answer comes. If they were kept, the bar would
    // still be open after the five steps below.
    bar.startMatching(15);
    bar.sltRunTimer();
    bar.showResult(false, false);
    const QString answer = bar.nameText();
    for (int tick = 0; tick < 4; ++tick)
        bar.sltRunTimer();
    QCOMPARE(bar.nameText(), answer);
    QVERIFY(bar.isVisible());
    bar.sltRunTimer();
    QVERIFY(bar.isHidden());
    // The text is kept after closing, so it shows that the expiry did not put the no-answer text
    // over the answer.
    QCOMPARE(bar.nameText(), answer);
}

void TstEvenWheatBars::randomMatchingClosesOnItsOwn()
{
    vEvenWheatRandomMatching bar;
    bar.setStepMs(10);
    bar.show();
    // One waiting step and six for the no-answer text, at 10 ms each.
    bar.startMatching(1);
    QVERIFY(bar.isCounting());
    QTRY_VERIFY_WITH_TIMEOUT(bar.isHidden(), kWaitMs);
    QCOMPARE(bar.nameText(), "由于 " + kMystery + " 无应答，连麦取消");
    QVERIFY(!bar.isCounting());
}

void TstEvenWheatBars::keepWaitingAsksAgain_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QStringList>("notices");
    // Code 1 and code 3063 both end without a notice. Another code, such as 3066, passes the
    // server's text on, and a failed request shows the user nothing.
    QTest::newRow("matched") << 1 << false << QStringList();
    QTest::newRow("nobody to match: silent") << 3063 << false << QStringList();
    QTest::newRow("refused: the server's text") << 3066 << false << QStringList { QStringLiteral("您当前未在直播") };
    QTest::newRow("no answer: logged") << 0 << true << QStringList();
}

// Keep waiting sends a new random invitation and closes at once; only a
// general refusal reaches the user, through the room window's notice.
void TstEvenWheatBars::keepWaitingAsksAgain()
{
    QFETCH(int, code);
    QFETCH(bool, rejected);
    QFETCH(QStringList, notices);
    // The answer is prepared before the click that sends the request. The text is set in every
    // row, so the silent rows show that it was held back.
    m_live->code = code;
    m_live->text = QStringLiteral("您当前未在直播");
    m_live->rejected = rejected;
    vEvenWheatRandomNoResponding dialog;
    QCOMPARE(dialog.size(), QSize(300, 169));
    dialog.show();
    dialog.findChild<QPushButton*>(QStringLiteral("pushButton_sure"))->click();
    QVERIFY(dialog.isHidden());
    // Compared exactly, including the trailing space.
    QCOMPARE(m_live->requests, QStringList { QStringLiteral("random ") });
    // Polled, so that an answer delivered through the event loop can still arrive.
    QTRY_COMPARE_WITH_TIMEOUT(m_live->notices, notices, kWaitMs);
    dialog.show();
    dialog.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    QVERIFY(dialog.isHidden());
    // The close button ends the dialog without a second request.
    QCOMPARE(m_live->requests.size(), 1);
}

// The room window's rectangle may lie left of the main screen; a hidden
// dialog stays where it is; the close signal closes it.
void TstEvenWheatBars::noRespondingCentresOnTheRoom()
{
    // A reference into the global configuration, so the assignment below is what the dialog reads
    // when it is activated.
    PCInfo& room = VGlobalConfig::getInstance()->getPCInfo();
    // Width 1001, height 800, then the left and top edge. The odd width and the negative left edge
    // test the rounding and a screen to the left of the main one.
    room = PCInfo { 1001, 800, -1920, 100 };
    vEvenWheatRandomNoResponding dialog;
    dialog.move(5, 5);
    emit session()->sigActivateEvenWheatSomeWidget();
    QCOMPARE(dialog.pos(), QPoint(5, 5));
    dialog.show();
    emit session()->sigActivateEvenWheatSomeWidget();
    // The dialog is 300 by 169. Integer division gives (1001 - 300) / 2 = 350 and (800 - 169) / 2
    // = 315, so it lands at -1570, 415.
    QCOMPARE(dialog.pos(), QPoint(-1920 + 350, 100 + 315));
    emit session()->sigCloseEvenWheatRandomNoRespondingWidget();
    QVERIFY(dialog.isHidden());
}

// 15 s: "(15S)" at once, one second less a step down to "(1S)", then "(0S)"
// and closed.
void TstEvenWheatBars::mysteryPromptCountsDown()
{
    vEvenWheatsteryInvitedWidget prompt;
    prompt.show();
    prompt.startCountdown(15);
    QStringList seen { prompt.timeText() };
    // 14 steps lead from 15 to 1, so with the first text the list holds 15 entries.
    for (int tick = 0; tick < 14; ++tick) {
        prompt.sltRunTimer();
        seen << prompt.timeText();
    }
    QCOMPARE(seen.first(), QStringLiteral("(15S)"));
    QCOMPARE(seen.last(), QStringLiteral("(1S)"));
    QCOMPARE(seen.size(), 15);
    QVERIFY(prompt.isVisible() && prompt.isCounting());
    // The last step still writes its text before it closes, and the text remains readable on the
    // hidden prompt.
    prompt.sltRunTimer();
    QCOMPARE(prompt.timeText(), QStringLiteral("(0S)"));
    QVERIFY(prompt.isHidden());
    QVERIFY(!prompt.isCounting());
}

// Accepting asks the server with the inviter and keeps the prompt until its
// seconds are over; refusing sends nothing; closing some widgets closes it.
void TstEvenWheatBars::mysteryPromptAccepts()
{
    vEvenWheatsteryInvitedWidget prompt;
    // The prompt runs on its own timer here: two steps of 10 ms close it after the accept.
    prompt.setStepMs(10);
    prompt.setInviter(QStringLiteral("10002"));
    prompt.show();
    prompt.startCountdown(2);
    auto* accept = prompt.findChild<QPushButton*>(QStringLiteral("pushButton_sure"));
    accept->click();
    QCOMPARE(m_live->requests, QStringList { QStringLiteral("agree 10002") });
    // The prompt stays open after the click, so the disabled button is what prevents a second
    // request for the same inviter.
    QVERIFY(!accept->isEnabled());
    QVERIFY(prompt.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(prompt.isHidden(), kWaitMs);
    // A new inviter makes the button usable again. Without that, the reused prompt could not
    // accept the next invitation.
    prompt.setInviter(QStringLiteral("10006"));
    QVERIFY(accept->isEnabled());
    prompt.show();
    prompt.startCountdown(15);
    prompt.findChild<QPushButton*>(QStringLiteral("pushButton_pclose"))->click();
    QVERIFY(prompt.isHidden() && !prompt.isCounting());
    prompt.show();
    prompt.startCountdown(15);
    emit session()->sigCloseEvenWheatSomeWidget();
    QVERIFY(prompt.isHidden() && !prompt.isCounting());
    // Still the one request from the accept: neither the close button nor the close signal sent
    // anything.
    QCOMPARE(m_live->requests.size(), 1);
}

void TstEvenWheatBars::mysteryAcceptLogs_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<QString>("line");
    // The quotes around the id are part of the line, in the way QDebug prints a QString.
    QTest::newRow("agreed") << 1 << false << QStringLiteral("接受连麦成功 \"10002\"");
    // The reply's code is not looked at.
    QTest::newRow("refused by the server") << 3063 << false << QStringLiteral("接受连麦成功 \"10002\"");
    QTest::newRow("request failed") << 1 << true << QStringLiteral("接受连麦失败 \"10002\"");
}

void TstEvenWheatBars::mysteryAcceptLogs()
{
    QFETCH(int, code);
    QFETCH(bool, rejected);
    QFETCH(QString, line);
    m_live->code = code;
    m_live->rejected = rejected;
    vEvenWheatsteryInvitedWidget prompt;
    prompt.setInviter(QStringLiteral("10002"));
    // Created after the setup, so the captured lines start with the click. The comparison below
    // expects exactly one line.
    CvLogCapture log;
    prompt.findChild<QPushButton*>(QStringLiteral("pushButton_sure"))->click();
    // Polled, because the line belongs to the answer and not to the click itself.
    QTRY_VERIFY_WITH_TIMEOUT(log.count() > 0, kWaitMs);
    QCOMPARE(log.takeLines(), QStringList { line });
}

// The buttons of the bars and prompts show the ordinary cursor.
void TstEvenWheatBars::buttonsKeepTheArrowCursor()
{
    vEvenWheatWaitResponseWidget wait;
    vEvenWheatRandomMatching matching;
    vEvenWheatRandomNoResponding noResponding;
    vEvenWheatTimeoutWidget timeout;
    vEvenWheatAcceptorWidget acceptor;
    vEvenWheatsteryInvitedWidget mystery;
    vYouModeMessageBox notice;
    // The list type is written out because the pointers are of different classes, and the compiler
    // could not deduce a common one.
    for (const QWidget* widget : std::initializer_list<const QWidget*> { &wait, &matching, &noResponding, &timeout,
                                                                         &acceptor, &mystery, &notice }) {
        const QList<QPushButton*> buttons = widget->findChildren<QPushButton*>();
        // Without this a widget whose buttons were missing would pass, as the loop below would
        // have nothing to check.
        QVERIFY(!buttons.isEmpty());
        // Qt sets this attribute when a widget is given a cursor of its own. Without it the button
        // uses its parent's cursor. The message names the widget and the button that failed.
        for (const QPushButton* button : buttons)
            QVERIFY2(!button->testAttribute(Qt::WA_SetCursor),
                     qPrintable(widget->objectName() + QLatin1Char('/') + button->objectName()));
    }
}

void TstEvenWheatBars::acceptorPrompt()
{
    vEvenWheatAcceptorWidget prompt;
    prompt.setInviter(QStringLiteral("10002"), QStringLiteral("<b>演示主播</b>"));
    // A name stays text: the label shows plain text.
    QCOMPARE(prompt.text(), QStringLiteral("<b>演示主播</b> 向你发起连麦申请，是否同意连麦"));
    QCOMPARE(prompt.findChild<QLabel*>(QStringLiteral("label_Text"))->textFormat(), Qt::PlainText);
    QCOMPARE(prompt.inviterId(), QStringLiteral("10002"));
    prompt.show();
    // Two seconds: the first step leaves the prompt open, the second closes it.
    prompt.startCountdown(2);
    QVERIFY(prompt.isCounting());
    prompt.sltRunTimer();
    QVERIFY(prompt.isVisible());
    prompt.sltRunTimer();
    QVERIFY(prompt.isHidden() && !prompt.isCounting());
    prompt.show();
    // A count of 0 closes at once, without a step.
    prompt.startCountdown(0);
    QVERIFY(prompt.isHidden());
    prompt.show();
    auto* ok = prompt.findChild<QPushButton*>(QStringLiteral("pushButton_ok"));
    // Unlike the mystery prompt, this one closes on accepting and sends no request itself. The
    // button stays disabled until setInviter() brings the next invitation.
    ok->click();
    QVERIFY(prompt.isHidden() && !ok->isEnabled());
    QVERIFY(m_live->requests.isEmpty());
    prompt.setInviter(QStringLiteral("10006"), QStringLiteral("对战主播"));
    QVERIFY(ok->isEnabled());
    prompt.show();
    prompt.startCountdown(15);
    emit session()->sigCloseEvenWheatSomeWidget();
    QVERIFY(prompt.isHidden() && !prompt.isCounting());
}

void TstEvenWheatBars::countdownBadge_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    // Milliseconds become whole seconds with the fraction dropped toward zero: 999 gives 0, 99999
    // gives 99, and -1500 gives -1 and not -2.
    QTest::newRow("999") << 999 << "视频连麦:0S";
    QTest::newRow("-1500") << -1500 << "视频连麦:-1S";
    QTest::newRow("99 999") << 99999 << "视频连麦:99S";
    QTest::newRow("295 000") << 295000 << "视频连麦:295S";
}

void TstEvenWheatBars::countdownBadge()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    vEvenWheatCountdown badge;
    // Before the first value the badge has a start text with other words; setRemainMs() replaces
    // the whole text, not just the number.
    QCOMPARE(badge.text(), QStringLiteral("连麦时间:100S"));
    badge.setRemainMs(ms);
    QCOMPARE(badge.text(), text);
}

void TstEvenWheatBars::startCard()
{
    vEvenWheatTime card;
    card.show();
    QStringList seen;
    // The first call shows 5 and does not count down from it, so five calls end at 1 and the sixth
    // shows 0 and hides the card.
    for (int step = 0; step < 5; ++step) {
        card.updateTime();
        seen << card.numText();
    }
    QCOMPARE(seen, (QStringList { "倒计时：5", "倒计时：4", "倒计时：3", "倒计时：2", "倒计时：1" }));
    QVERIFY(card.isVisible());
    card.updateTime();
    QCOMPARE(card.numText(), QStringLiteral("倒计时：0"));
    QVERIFY(card.isHidden());
}

void TstEvenWheatBars::pkCountNotice()
{
    vYouModeMessageBox box;
    // A limit of 0 means there is nothing to announce, so the box does not open.
    box.sltUpdateInfo(QString(), 0);
    QVERIFY(box.isHidden());
    box.sltUpdateInfo(QStringLiteral("20:00~22:00"), 3);
    QVERIFY(box.isVisible());
    QCOMPARE(box.text(), QStringLiteral("20:00~22:00时间段限制PK次数，该时间段只能发起3次PK，非限制时间段PK正常"));
    box.findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
    QVERIFY(box.isHidden());
    // An empty time range still opens the box when there is a limit; the sentence then starts
    // without the hours. The same box is used again, so the text must be replaced in full.
    box.sltUpdateInfo(QString(), 2);
    QCOMPARE(box.text(), QStringLiteral("时间段限制PK次数，该时间段只能发起2次PK，非限制时间段PK正常"));
    box.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    QVERIFY(box.isHidden());
}

void TstEvenWheatBars::demo()
{
    // Runs only when a folder for the pictures is given; otherwise the test counts as skipped, not
    // as passed.
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode is off (set CV_UI_DEMO=<folder>)");
    VLiveSession::getInstance()->inRoom = true;
    QWidget video;
    demoBackground(video);
    video.resize(720, 140);
    // The bars are created with new and belong to their backgrounds on the stack, which delete
    // them at the end of the test.
    auto* bar = new vEvenWheatActionBar(&video);
    bar->setGeometry(0, 12, 720, 25);
    bar->sltShowFight(false);
    bar->show();
    auto* wait = new vEvenWheatWaitResponseWidget(&video);
    wait->setInvite(12, names(QStringLiteral("演示主播"), QStringLiteral("对战主播")), true);
    // Starting the count writes the seconds into the label, and stopping it right after keeps them
    // at 12, so the picture does not depend on how long the drawing takes.
    wait->restartCountdown();
    wait->stopTimer();
    wait->move(10, 44);
    wait->show();
    QVERIFY(UiDemo::save(&video, QStringLiteral("vEvenWheatActionBar")));
    QWidget waitBack;
    demoBackground(waitBack);
    waitBack.resize(414, 108);
    auto* answered = new vEvenWheatWaitResponseWidget(&waitBack);
    // The same invitation seen from the asking side, so the two pictures show both waiting texts.
    answered->setInvite(12, names(QStringLiteral("演示主播"), QStringLiteral("对战主播")), false);
    answered->restartCountdown();
    answered->stopTimer();
    answered->move(10, 10);
    answered->show();
    QVERIFY(UiDemo::save(&waitBack, QStringLiteral("vEvenWheatWaitResponseWidget")));
    QWidget matchBack;
    demoBackground(matchBack);
    matchBack.resize(380, 50);
    auto* matching = new vEvenWheatRandomMatching(&matchBack);
    // The side goes first, since startMatching() writes the text for it.
    matching->setOtherSide(true);
    matching->startMatching(15);
    matching->stopTimer();
    matching->move(10, 10);
    matching->show();
    QVERIFY(UiDemo::save(&matchBack, QStringLiteral("vEvenWheatRandomMatching")));
}

// The class is declared in this source file, so its moc output is included below, after the full
// class definition that it needs.
CV_TEST_MAIN(TstEvenWheatBars)
#include "tst_evenwheatbars.moc"
