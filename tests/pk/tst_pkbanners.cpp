/*
 * Checks the two PK banners, VRandomMatching and VWaitpkResponse, and the overlay
 * VCameraLoadingWidget as plain widgets. Countdowns are driven by hand: tick() invokes a timer
 * slot by name, so a countdown of many seconds is walked through step by step without waiting.
 * Where visibility matters, the banner is the child of a shown host, because a child counts as
 * visible only together with its parents. loopBack() plays the room window by connecting the
 * waiting banner's signals back to the banner, so that a time-out runs on into the closing
 * countdown within a single tick. The texts expected for the different sides and outcomes come
 * from data rows.
 */
#include "CvResources.h"
#include "CvTestMain.h"
#include "UiDemo.h"
#include "VCameraLoadingWidget.h"
#include "VInstanceOwner.h"
#include "VRandomMatching.h"
#include "VWaitpkResponse.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// The invitation and matching banners and the camera loading overlay.
class TstPkBanners : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot after each test function and, for data-driven ones, after each row,
    // so no row inherits shared instances from the one before.
    void cleanup();

    void matchingForm();
    void matchingTicks_data();
    void matchingTicks();
    void matchingResultTexts_data();
    void matchingResultTexts();
    void matchingResultCutsWait();

    void waitForm();
    void waitTexts_data();
    void waitTexts();
    void waitOutcomeIgnoresOtherTypes();
    void waitNoAnswerSequence();
    void waitCountdownAtZero();
    void waitHideWithoutPreparation();
    void waitRestartsAfterStop();

    void loadingForm();
    void loadingArea_data();
    void loadingArea();

    void demoPictures();
};

namespace {

// The matching banner is given no names in these tests; where its text mentions the opponent, this
// fixed tag is expected in the place of the name.
const QString kMysteryTag = QStringLiteral("<font color=#ffff00>神秘人</font>");

// Called from the thread the view lives in, so the slot has finished when tick() returns and its
// effects can be checked on the next line. The lookup goes by name at run time: a renamed slot
// still compiles but makes invokeMethod return false. QVERIFY here leaves only this helper; the
// calling test records the failure and runs on.
void tick(QObject* view, const char* slot = "sltRunTimer")
{
    QVERIFY(QMetaObject::invokeMethod(view, slot));
}

// Searches the view's children at any depth and returns the first running timer, or null when none
// runs. A caller that dereferences the result must first know that a countdown is active, as
// matchingTicks does through isCounting().
QTimer* activeTimer(QObject* view)
{
    for (QTimer* timer : view->findChildren<QTimer*>()) {
        if (timer->isActive())
            return timer;
    }
    return nullptr;
}

// Only the names vary between tests. The title and content are fixed fillers, so a banner that
// showed them instead of its own wording would fail the text comparisons.
VFightInvite bannerInvite(const QString& inviter, const QString& invitee)
{
    VFightInvite invite;
    invite.inviterName = inviter;
    invite.inviteeName = invitee;
    invite.title = QStringLiteral("title");
    invite.content = QStringLiteral("content");
    return invite;
}

// The room window's wiring: the banner's time-out signals come back to it.
void loopBack(VWaitpkResponse& view)
{
    // Sender and receiver are the same object in one thread, so the connection is direct:
    // changeWaitResponse has run before the emitting call returns. It takes the signal's type,
    // invitation and side unchanged.
    QObject::connect(&view, &VWaitpkResponse::sigChangeWaitResponseWidgetForAudience, &view,
                     &VWaitpkResponse::changeWaitResponse);
    // The view also serves as context object, so the connection ends with it and the lambda never
    // runs on a dead reference.
    QObject::connect(&view, &VWaitpkResponse::sigShowWaitResponseWidgetForAudience, &view,
                     [&view](int, int flag, const VFightInvite&, bool) {
                         // Flag 2 asks for the closing countdown. Its step comes before show(),
                         // because a step that finds no time left hides the view, and the order
                         // decides which of the two has the last word.
                         if (flag == 2)
                             view.hideCountdownStep();
                         view.show();
                     });
}

// What both banners share after construction: the form's name and title,
// the fixed size, the background and text labels, the hidden cancel button.
void checkBannerForm(QWidget* view, const QSize& size, const QRect& nameRect)
{
    // The object name is compared with the class name from the meta object, so the same check fits
    // both banners and follows a renamed class.
    QCOMPARE(view->objectName(), QString::fromLatin1(view->metaObject()->className()));
    QCOMPARE(view->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(view->size(), size);
    QCOMPARE(view->minimumSize(), size);
    QVERIFY(view->testAttribute(Qt::WA_TranslucentBackground));
    auto* label = view->findChild<QLabel*>(QStringLiteral("label"));
    auto* name = view->findChild<QLabel*>(QStringLiteral("label_name"));
    // The labels are dereferenced below; QVERIFY returns from this helper first if one is missing.
    QVERIFY(label && name);
    QCOMPARE(label->geometry(), QRect(QPoint(), size));
    QCOMPARE(name->geometry(), nameRect);
    // isVisible() is true only if the host has been shown too, so callers must show it first. The
    // button is checked with isHidden(), which looks at the widget's own state and doesn't depend
    // on the host.
    QVERIFY(label->isVisible() && name->isVisible());
    QVERIFY(view->findChild<QPushButton*>(QStringLiteral("pushButton_cancel"))->isHidden());
}

// A missing label gives a marker text instead of a null access, so the comparison in the test
// fails with a readable message.
QString labelText(QWidget& view, const char* name)
{
    auto* label = view.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

} // namespace

void TstPkBanners::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstPkBanners::matchingForm()
{
    // The host is larger than the banner, so the fixed size is seen to come from the banner
    // itself. The host also owns the view and deletes it at the end of the test.
    QWidget host;
    host.resize(800, 400);
    auto* view = new VRandomMatching(&host);
    host.show();
    checkBannerForm(view, QSize(360, 30), QRect(10, 4, 340, 22));
    auto* label = view->findChild<QLabel*>(QStringLiteral("label"));
    auto* name = view->findChild<QLabel*>(QStringLiteral("label_name"));
    // The time row is hidden from the start, yet its label already holds the text for 30 seconds,
    // before any startMatching call.
    QVERIFY(view->findChild<QWidget*>(QStringLiteral("widget_time"))->isHidden());
    QCOMPARE(labelText(*view, "label_time"), QStringLiteral("随机匹配中：30s"));
    QCOMPARE(name->text(), QStringLiteral("紧张刺激的趣味对战即将开始！请做好准备，迎接对战"));
    // The background lies below the text.
    QVERIFY(view->children().indexOf(label) < view->children().indexOf(name));
}

void TstPkBanners::matchingTicks_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<bool>("failWait");
    QTest::addColumn<bool>("other");
    // The text after startMatching and after each further tick; "closed" ends.
    QTest::addColumn<QStringList>("sequence");
    // "Other" means the challenge came from the opponent, "own" that this side sent it. The
    // wording differs, and the no-answer text names the opponent only for an own challenge.
    const QString waitOther = QStringLiteral("接收到 %1 PK约战挑战，正在等待主播同意").arg(kMysteryTag);
    const QString waitOwn = QStringLiteral("主播对 %1 发起了 PK约战，正在等待对方主播同意").arg(kMysteryTag);
    const QString noAnswerOther = QStringLiteral("由于我方主播无应答，PK约战取消");
    const QString noAnswerOwn = QStringLiteral("由于 %1 无应答，PK约战取消").arg(kMysteryTag);
    // This is a marker for the test loop, not a banner text: at that step the view must be hidden
    // and no longer counting.
    const QString closed = QStringLiteral("closed");
    // The first step runs at once: N seconds of waiting, two of the no-answer text.
    QTest::newRow("3 s, other") << 3 << false << true << QStringList { waitOther,     waitOther,     waitOther,
                                                                       noAnswerOther, noAnswerOther, closed };
    QTest::newRow("2 s, own") << 2 << false << false
                              << QStringList { waitOwn, waitOwn, noAnswerOwn, noAnswerOwn, closed };
    // With no seconds to wait, the start itself already shows the no-answer text. It stays for one
    // tick, and the second tick closes the banner.
    QTest::newRow("0 s, own") << 0 << false << false << QStringList { noAnswerOwn, noAnswerOwn, closed };
    // A failed random match ends silently.
    QTest::newRow("2 s, failed") << 2 << true << false << QStringList { waitOwn, waitOwn, closed };
    // Even with a duration of 0 the waiting text appears once; the first tick then closes the
    // banner without a no-answer text.
    QTest::newRow("0 s, failed") << 0 << true << false << QStringList { waitOwn, closed };
}

void TstPkBanners::matchingTicks()
{
    QFETCH(int, duration);
    QFETCH(bool, failWait);
    QFETCH(bool, other);
    QFETCH(QStringList, sequence);
    QWidget host;
    auto* view = new VRandomMatching(&host);
    host.show();
    // Side and failure flag are set before the start because startMatching runs the first step at
    // once, and that step already picks a text from them.
    view->setOther(other);
    view->setFailWait(failWait);
    view->startMatching(duration);
    // The room window shows it after the start.
    view->show();
    // This holds for a duration of 0 too: the start only shows the first text, and closing is left
    // to a later tick.
    QVERIFY(view->isCounting());
    // The real interval is one second, but the function doesn't return to the event loop after the
    // start, so only the ticks below move the countdown.
    QCOMPARE(activeTimer(view)->interval(), 1000);
    for (int i = 0; i < sequence.size(); ++i) {
        // Entry 0 is the state right after the start, so it is checked without a tick. For "3 s,
        // other" the six entries take five ticks: two more of waiting, two of no answer, one that
        // closes.
        if (i > 0)
            tick(view);
        if (sequence.at(i) == QLatin1String("closed")) {
            // The step number is the failure message, since the same waiting text can occur at
            // several steps.
            QVERIFY2(view->isHidden(), qPrintable(QString::number(i)));
            QVERIFY(!view->isCounting());
        } else {
            QVERIFY2(view->isVisible(), qPrintable(QString::number(i)));
            QCOMPARE(view->text(), sequence.at(i));
        }
    }
}

void TstPkBanners::matchingResultTexts_data()
{
    QTest::addColumn<bool>("fail");
    QTest::addColumn<bool>("other");
    QTest::addColumn<QString>("text");
    QTest::newRow("refused, other") << true << true
                                    << QStringLiteral("我方主播认怂，拒绝了 %1 的PK约战").arg(kMysteryTag);
    QTest::newRow("refused, own") << true << false << QStringLiteral("对方主播 %1 认怂，拒绝了PK约战").arg(kMysteryTag);
    QTest::newRow("agreed, other") << false << true
                                   << QStringLiteral("我方主播同意了 %1 的约战邀请，开启连麦PK").arg(kMysteryTag);
    QTest::newRow("agreed, own") << false << false
                                 << QStringLiteral("对方主播 %1 同意了约战邀请，开启连麦PK").arg(kMysteryTag);
}

void TstPkBanners::matchingResultTexts()
{
    QFETCH(bool, fail);
    QFETCH(bool, other);
    QFETCH(QString, text);
    VRandomMatching view;
    // The stored side is set to the opposite of the argument. If showResult read the stored side,
    // the text would be that of the other row and the comparison would fail.
    view.setOther(!other);
    view.showResult(fail, other);
    QCOMPARE(view.text(), text);
    // The argument chose the wording; the stored side stays.
    QCOMPARE(view.isOther(), !other);
    QVERIFY(view.isResultShown());
}

void TstPkBanners::matchingResultCutsWait()
{
    QWidget host;
    auto* view = new VRandomMatching(&host);
    host.show();
    view->startMatching(15);
    view->show();
    tick(view);
    // The start takes the first second at once, 15 to 14, and the tick takes the next, 14 to 13.
    QCOMPARE(view->secondsLeft(), 13);
    view->showResult(false, true);
    view->show();
    // The result drops the 13 seconds that were left but doesn't close the banner: it stays
    // readable until the next tick hides it.
    QCOMPARE(view->secondsLeft(), 0);
    QVERIFY(view->isVisible());
    tick(view);
    QVERIFY(view->isHidden());
    QVERIFY(!view->isCounting());
    // A stopped view starts afresh.
    view->startMatching(4);
    view->show();
    QVERIFY(!view->isResultShown());
    // Again one second is gone after the start, 4 to 3; nothing of the earlier wait or its result
    // is carried over.
    QCOMPARE(view->secondsLeft(), 3);
    view->stop();
    QVERIFY(!view->isCounting());
}

void TstPkBanners::waitForm()
{
    QWidget host;
    host.resize(800, 400);
    auto* view = new VWaitpkResponse(&host);
    host.show();
    checkBannerForm(view, QSize(485, 30), QRect(10, 4, 465, 22));
    auto* label = view->findChild<QLabel*>(QStringLiteral("label"));
    auto* name = view->findChild<QLabel*>(QStringLiteral("label_name"));
    QVERIFY(name->wordWrap());
    // Before an invitation is set there is no remaining time to show.
    QVERIFY(view->timeText().isEmpty());
    // The text lies above the time row, which lies above the background.
    const QObjectList order = view->children();
    // Later siblings lie on top, so the expected order of indexes is background, time row, text.
    QVERIFY(order.indexOf(label) < order.indexOf(view->findChild<QWidget*>(QStringLiteral("layoutWidget"))));
    QVERIFY(order.indexOf(view->findChild<QWidget*>(QStringLiteral("layoutWidget"))) < order.indexOf(name));
    // The closing timer doesn't exist yet; it appears when changeWaitResponse takes an outcome.
    QVERIFY(!view->hasHideTimer());
}

void TstPkBanners::waitTexts_data()
{
    QTest::addColumn<bool>("other");
    // Type 0 stands for the invitation alone, without an outcome call. Types 1, 2 and 3 are passed
    // to changeWaitResponse as no answer, refused and agreed.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    const QString tagged = QStringLiteral("<font color=#ffff00>%1</font>");
    // The invitation's names carry markup; the outcome's names differ from the invitation's.
    const QString inviter = tagged.arg(QStringLiteral("&lt;b&gt;甲&amp;&lt;/b&gt;"));
    // Names must arrive escaped inside the colour tag, so a name with markup is shown as typed and
    // can't format the label.
    const QString invitee = tagged.arg(QStringLiteral("&lt;i&gt;乙&lt;/i&gt;"));
    const QString outInviter = tagged.arg(QStringLiteral("丙&lt;img src=x&gt;"));
    // The name itself contains "%1". Inserted last, it must come out unchanged; one more arg()
    // call on the finished text would replace it.
    const QString outInvitee = tagged.arg(QStringLiteral("丁 &quot;%1&quot;"));
    QTest::newRow("waiting, other") << true << 0
                                    << QStringLiteral("接收到 %1 PK约战挑战，正在等待主播同意").arg(inviter);
    QTest::newRow("waiting, own") << false << 0
                                  << QStringLiteral("主播对 %1 发起了 PK约战，正在等待对方主播同意").arg(invitee);
    QTest::newRow("no answer, other") << true << 1 << QStringLiteral("由于我方主播无应答，PK约战取消");
    // Unlike the matching banner, this text names nobody, even for an own invitation.
    QTest::newRow("no answer, own") << false << 1 << QStringLiteral("由于对方主播无应答，PK约战取消");
    QTest::newRow("refused, other") << true << 2 << QStringLiteral("我方主播认怂，拒绝了 %1 的PK约战").arg(outInviter);
    QTest::newRow("refused, own") << false << 2 << QStringLiteral("对方主播 %1 认怂，拒绝了PK约战").arg(outInvitee);
    QTest::newRow("agreed, other") << true << 3
                                   << QStringLiteral("我方主播同意了 %1 的约战邀请，开启连麦PK").arg(outInviter);
    QTest::newRow("agreed, own") << false << 3
                                 << QStringLiteral("对方主播 %1 同意了约战邀请，开启连麦PK").arg(outInvitee);
}

void TstPkBanners::waitTexts()
{
    QFETCH(bool, other);
    QFETCH(int, type);
    QFETCH(QString, text);
    VWaitpkResponse view;
    // The invitation's names differ from those of the outcome, so a banner that kept the old names
    // fails in the refused and agreed rows. For type 0 the text must be there without a countdown
    // step.
    view.setInvite(15, bannerInvite(QStringLiteral("<b>甲&</b>"), QStringLiteral("<i>乙</i>")), other);
    if (type > 0) {
        view.changeWaitResponse(type, bannerInvite(QStringLiteral("丙<img src=x>"), QStringLiteral("丁 \"%1\"")),
                                other);
        // The outcome stays one second once the room window starts the closing countdown.
        QCOMPARE(view.hideSecondsLeft(), 1);
        // The timer is prepared but not started: changeWaitResponse only readies the closing, and
        // hideCountdownStep sets it going.
        QVERIFY(view.hasHideTimer() && !view.isHiding());
    }
    QCOMPARE(view.text(), text);
    auto* name = view.findChild<QLabel*>(QStringLiteral("label_name"));
    // The format is fixed to rich text, so whether tags are interpreted doesn't depend on Qt
    // guessing from the content.
    QCOMPARE(name->textFormat(), Qt::RichText);
}

void TstPkBanners::waitOutcomeIgnoresOtherTypes()
{
    VWaitpkResponse view;
    view.setInvite(10, bannerInvite(QStringLiteral("甲"), QStringLiteral("乙")), true);
    view.countdownStep();
    const QString waiting = view.text();
    // The values lie just outside the outcomes 1 to 3, on both sides. The call also passes other
    // names and the other side, so any of them leaking into the banner would change the text.
    for (int type : { 0, 4, -1 }) {
        view.changeWaitResponse(type, bannerInvite(QStringLiteral("丙"), QStringLiteral("丁")), false);
        QCOMPARE(view.text(), waiting);
        QVERIFY(view.isWaiting());
        QVERIFY(!view.hasHideTimer());
    }
}

// No answer within the time: the banner tells so, one second later it closes.
void TstPkBanners::waitNoAnswerSequence()
{
    QWidget host;
    auto* view = new VWaitpkResponse(&host);
    host.show();
    loopBack(*view);
    QSignalSpy changed(view, &VWaitpkResponse::sigChangeWaitResponseWidgetForAudience);
    QSignalSpy shown(view, &VWaitpkResponse::sigShowWaitResponseWidgetForAudience);
    view->setInvite(2, bannerInvite(QStringLiteral("甲"), QStringLiteral("乙")), false);
    // setInvite doesn't take a second by itself; this first step does, 2 to 1.
    view->countdownStep();
    view->show();
    QCOMPARE(view->secondsLeft(), 1);
    QVERIFY(view->isWaiting());
    tick(view);
    QCOMPARE(view->secondsLeft(), 0);
    // Reaching 0 is not yet the time-out. The banner shows 0 for one step, and only the step after
    // it emits the signals.
    QCOMPARE(changed.count(), 0);
    tick(view);
    QVERIFY(!view->isWaiting());
    QCOMPARE(changed.count(), 1);
    // The arguments are type, invitation and side: type 1 for no answer, and the side as given to
    // setInvite.
    QCOMPARE(changed.at(0).at(0).toInt(), 1);
    QCOMPARE(changed.at(0).at(2).toBool(), false);
    // The invitation sent along is empty, which suffices because the no-answer text has no name in
    // it.
    QVERIFY(changed.at(0).at(1).value<VFightInvite>().inviterName.isEmpty());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toInt(), 0);
    QCOMPARE(shown.at(0).at(1).toInt(), 2);
    QCOMPARE(view->text(), QStringLiteral("由于对方主播无应答，PK约战取消"));
    // The closing countdown took its first step.
    QVERIFY(view->isHiding());
    // The outcome set one second, and the step made by loopBack took it, so the next closing tick
    // hides the view.
    QCOMPARE(view->hideSecondsLeft(), 0);
    QVERIFY(view->isVisible());
    // The closing countdown has its own slot; the default one belongs to the wait, which is over.
    tick(view, "sltRunTimerToHide");
    QVERIFY(view->isHidden());
    QVERIFY(!view->isHiding());
}

void TstPkBanners::waitCountdownAtZero()
{
    VWaitpkResponse view;
    QSignalSpy changed(&view, &VWaitpkResponse::sigChangeWaitResponseWidgetForAudience);
    QSignalSpy shown(&view, &VWaitpkResponse::sigShowWaitResponseWidgetForAudience);
    // With 0 seconds the first step already finds no time left and emits both signals. Nothing is
    // connected back here, so the checks see the banner's own state after the time-out alone.
    view.setInvite(0, bannerInvite(QStringLiteral("甲"), QStringLiteral("乙")), true);
    view.countdownStep();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(shown.count(), 1);
    QVERIFY(!view.isWaiting());
    QCOMPARE(changed.at(0).at(2).toBool(), true);
}

void TstPkBanners::waitHideWithoutPreparation()
{
    QWidget host;
    auto* view = new VWaitpkResponse(&host);
    host.show();
    view->show();
    // No outcome came before, so there is no closing timer. The step must hide the view at once
    // and must not create a timer on the way.
    view->hideCountdownStep();
    QVERIFY(view->isHidden());
    QVERIFY(!view->hasHideTimer());
    QVERIFY(!activeTimer(view));
}

// An outcome arriving during the wait stops the answer countdown; a new
// invitation after the room was left counts afresh.
void TstPkBanners::waitRestartsAfterStop()
{
    QWidget host;
    auto* view = new VWaitpkResponse(&host);
    host.show();
    loopBack(*view);
    view->setInvite(15, bannerInvite(QStringLiteral("甲"), QStringLiteral("乙")), true);
    view->countdownStep();
    view->show();
    tick(view);
    // One second went in the direct step and one in the tick: 15, 14, 13.
    QCOMPARE(view->secondsLeft(), 13);
    view->changeWaitResponse(3, bannerInvite(QStringLiteral("甲"), QStringLiteral("乙")), true);
    QVERIFY(!view->isWaiting());
    // Called by hand because this outcome didn't come from a time-out, so no signal with flag 2
    // reaches loopBack.
    view->hideCountdownStep();
    QVERIFY(view->isHiding());
    // The room is left: stopped and closed.
    view->stopTimer();
    view->close();
    view->setInvite(5, bannerInvite(QStringLiteral("戊"), QStringLiteral("己")), false);
    view->countdownStep();
    view->show();
    QVERIFY(view->isWaiting());
    // The new count starts from 5 and has taken one step; the 13 seconds left of the first
    // invitation play no part.
    QCOMPARE(view->secondsLeft(), 4);
    // The side is now "own", so the text names the invited streamer of the second invitation.
    QVERIFY(view->text().contains(QStringLiteral("己")));
    // A second closing countdown replaces the first timer.
    view->changeWaitResponse(2, bannerInvite(QStringLiteral("戊"), QStringLiteral("己")), false);
    view->hideCountdownStep();
    // A third timer would be the closing timer of the first outcome left behind. The check is
    // repeated while events run, so that a deferred deletion can take effect; it must succeed
    // before the closing timer fires, since isHiding() is checked next.
    QTRY_COMPARE(view->findChildren<QTimer*>().size(), 2);
    QVERIFY(view->isHiding());
}

void TstPkBanners::loadingForm()
{
    // Inside the video area it stays a child with exactly these flags.
    QWidget video;
    auto* child = new VCameraLoadingWidget(&video);
    QVERIFY(!child->isWindow());
    // The comparison is exact: a Qt::Window bit would turn the overlay into a window of its own
    // instead of a layer in the video area.
    QCOMPARE(child->windowFlags(),
             Qt::WindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint));
    VCameraLoadingWidget overlay;
    QCOMPARE(overlay.objectName(), QStringLiteral("widget_cameraloading"));
    QCOMPARE(overlay.windowTitle(), QStringLiteral("widget_cameraloading"));
    QCOMPARE(overlay.size(), QSize(350, 394));
    auto* text = overlay.findChild<QLabel*>(QStringLiteral("label_textloading"));
    QVERIFY(text);
    QCOMPARE(text->text(), QStringLiteral("正在连接\n精彩马上呈现"));
    QCOMPARE(text->alignment(), Qt::AlignCenter);
    for (const char* name : { "label_cameraloading", "label_ccloading" }) {
        auto* picture = overlay.findChild<QLabel*>(QLatin1String(name));
        QVERIFY(picture && picture->hasScaledContents());
        // A null pixmap would mean that the picture wasn't loaded; the label would still exist and
        // pass the check above.
        QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
    }
}

void TstPkBanners::loadingArea_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QPoint>("loading");
    QTest::addColumn<QPoint>("text");
    // Horizontally the pictures are centred: (350 - 52) / 2 = 149 and (350 - 64) / 2 = 143.
    // Vertically the form's positions scale with the height and are cut to whole pixels: for
    // height 720, 720 * 149 / 394 gives 272 and 720 * 215 / 394 gives 392.
    QTest::newRow("form size") << QSize(350, 394) << QPoint(149, 149) << QPoint(143, 215);
    QTest::newRow("empty") << QSize(0, 0) << QPoint(0, 0) << QPoint(0, 0);
    // Centring would give (40 - 52) / 2 = -6 and (40 - 64) / 2 = -12; negative positions become 0.
    // The heights still scale, 100 * 149 / 394 to 37.
    QTest::newRow("narrow") << QSize(40, 100) << QPoint(0, 37) << QPoint(0, 54);
    QTest::newRow("200 x 300") << QSize(200, 300) << QPoint(74, 113) << QPoint(68, 163);
    QTest::newRow("half video") << QSize(640, 720) << QPoint(294, 272) << QPoint(288, 392);
}

void TstPkBanners::loadingArea()
{
    QFETCH(QSize, area);
    QFETCH(QPoint, loading);
    QFETCH(QPoint, text);
    VCameraLoadingWidget overlay;
    // A second call at another size leaves the sizes of the pictures.
    overlay.setArea(500, 500);
    overlay.setArea(area.width(), area.height());
    QCOMPARE(overlay.size(), area);
    // Minimum and maximum equal the area, so a layout or user can't resize the overlay; setArea
    // must therefore move both limits when called again.
    QCOMPARE(overlay.minimumSize(), area);
    QCOMPARE(overlay.maximumSize(), area);
    QCOMPARE(overlay.findChild<QLabel*>(QStringLiteral("label_cameraloading"))->geometry(), QRect(QPoint(), area));
    QCOMPARE(overlay.findChild<QLabel*>(QStringLiteral("label_ccloading"))->geometry(), QRect(loading, QSize(52, 52)));
    QCOMPARE(overlay.findChild<QLabel*>(QStringLiteral("label_textloading"))->geometry(), QRect(text, QSize(64, 28)));
}

// With CV_UI_DEMO set: the banners over a dark video and the overlay.
void TstPkBanners::demoPictures()
{
    // Without a target folder there is nowhere to save, so the test reports itself as skipped
    // instead of passing.
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode off");
    QCOMPARE(cv::resourcesAnchor(), 1);
    QWidget matchingHost;
    matchingHost.setObjectName(QStringLiteral("video"));
    matchingHost.setAttribute(Qt::WA_StyledBackground);
    // The "#video" selector keeps the background on the host; a bare rule would be inherited by
    // the banner's widgets and change the picture.
    matchingHost.setStyleSheet(QStringLiteral("#video { background: #203040; }"));
    // The banner's 360 x 30 with a margin of 10 on each side; the waiting banner's host below
    // follows the same sum, 485 + 20 by 30 + 20.
    matchingHost.setFixedSize(380, 50);
    auto* matching = new VRandomMatching(&matchingHost);
    matching->move(10, 10);
    matching->startMatching(15);
    QVERIFY(UiDemo::save(&matchingHost, QStringLiteral("VRandomMatching"), 2));
    // The host lives until the end of the function, so the countdown is stopped once its picture
    // is saved.
    matching->stop();

    QWidget waitHost;
    waitHost.setObjectName(QStringLiteral("video"));
    waitHost.setAttribute(Qt::WA_StyledBackground);
    waitHost.setStyleSheet(QStringLiteral("#video { background: #203040; }"));
    waitHost.setFixedSize(505, 50);
    auto* wait = new VWaitpkResponse(&waitHost);
    wait->move(10, 10);
    // No countdown step follows, so the picture shows the text exactly as setInvite leaves it.
    wait->setInvite(15, bannerInvite(QStringLiteral("演示主播"), QStringLiteral("对战主播")), true);
    QVERIFY(UiDemo::save(&waitHost, QStringLiteral("VWaitpkResponse"), 2));

    VCameraLoadingWidget overlay;
    overlay.setArea(320, 360);
    QVERIFY(UiDemo::save(&overlay, QStringLiteral("VCameraLoadingWidget")));
}

// The moc include after this line is needed because a class with Q_OBJECT is defined in a source
// file, not in a header.
CV_TEST_MAIN(TstPkBanners)
#include "tst_pkbanners.moc"
