/*
 * Drives the VpkScheduleWidget score bar through a whole PK and checks what it shows by reading
 * its named child widgets, its state getters, its signals and the captured log. Most tests build a
 * bar, fill it with scoreBarShow, start a phase (fight, kill moment, punishment, bonus) and then
 * either call the timer slots by hand for exact steps or wait on the real timers. Avatar tests
 * place files at the paths vUserImageInfoManager answers, or serve them from a local CvRawServer.
 * Widget sizes are fixed at 700 or 900 px, so expected geometry is exact to the pixel.
 */
#include "CvLogCapture.h"
#include "CvRawServer.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "E_LoadImageType.h"
#include "UiDemo.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPKPropBuff.h"
#include "VpkScheduleWidget.h"
#include "vSignalsMgr.h"
#include "vUiKitRelay.h"
#include "vUserImageInfoManager.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <climits>

namespace {

// Upper limit for the waits on real timers and downloads. The QTRY macros return as soon as their
// condition holds, so a large value costs time only when a test fails.
constexpr int kScoreBarWaitMs = 30000;
// setScore takes a room id, not a user id. The own room must equal the "roomId" setting that
// scoreBarShow writes, while the peer room is the other one.
const QString kScoreBarRoom = QStringLiteral("LP10002");
const QString kScoreBarPeerRoom = QStringLiteral("LP10006");

// Finds a child by object name at any depth and stops the whole program with qFatal when it is
// absent or not of type T. Callers can therefore use the result without a null check, but renaming
// a child in the widget ends the run here.
template <typename T> T* scoreBarChild(const QWidget& bar, const char* name)
{
    T* child = bar.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

QString scoreBarText(const QWidget& bar, const char* name)
{
    return scoreBarChild<QLabel>(bar, name)->text();
}

// A 700 px bar showing 10002 (own, room LP10002) against 10006.
void scoreBarShow(VpkScheduleWidget& bar, bool punish = false)
{
    // The room setting comes before the PK data and the scores, because the scores that follow are
    // told apart by room id.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kScoreBarRoom);
    bar.resizeBar(700, 72);
    bar.setPkInfo(120, QStringLiteral("10002"), QStringLiteral("甲"), QStringLiteral("10006"), QStringLiteral("乙"),
                  punish);
}

void scoreBarScores(VpkScheduleWidget& bar, int own, int peer)
{
    bar.setScore(kScoreBarRoom, own);
    bar.setScore(kScoreBarPeerRoom, peer);
}

// The position of a child in the bar's stacking (later lies above).
int scoreBarLayer(const QWidget& bar, const char* name)
{
    // QWidget::raise() moves a widget to the end of its parent's child list, which is why the
    // index tells the stacking. The list also holds children that are not widgets, so compare two
    // indexes and never test one against a fixed number. A child nested deeper than the bar itself
    // would give -1.
    return bar.children().indexOf(scoreBarChild<QWidget>(bar, name));
}

// Builds a plain 64 x 64 picture in one colour. PNG is lossless and scaling a single colour leaves
// it unchanged, so the avatar tests can compare the centre pixel with exactly this colour.
QByteArray scoreBarPng()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(QColor(0, 160, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Registers an avatar address for userId and answers the local file it maps to.
QString scoreBarLogoPath(const QString& userId, const QString& url)
{
    // The address is registered before the path is asked for, and callers pass a different address
    // in each avatar test.
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    images->setImageUrl(userId, url, E_LoadImage_Avatar);
    return images->getImagePath(userId, E_LoadImage_Avatar);
}

// Creates the missing folders first, then replaces any earlier content. The QFile closes at the
// end of the function, so the bytes are on disk before the caller shows the bar. QVERIFY returns
// from this helper alone: a failure is recorded, but the calling test goes on.
void scoreBarWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Qt Test runs the private slots in the order declared here and feeds each slot the rows of its
// "_data" twin. A new test has to be declared in this section to run at all.
class TstPkScoreBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void imagesAreOurs();
    void split_data();
    void split();
    void resizeReplaces();
    void transparentBackground();
    void countdownTexts_data();
    void countdownTexts();
    void countdownRunsOnItsTimer();
    void fightEndsOnZero();
    void heartbeatCorrectionKeepsTimer();
    void stopCountdown();
    void restartCountdownTicksAtOnce();
    void punishmentTexts_data();
    void punishmentTexts();
    void punishmentEnds();
    void killMoment();
    void demoPictures();
    void killMomentNegativeSeconds();
    void killSuccessOverlay_data();
    void killSuccessOverlay();
    void showFightSignal();
    void propBuffShowsAndExpires();
    void propBuffRingIsPlain();
    void propBuffSides_data();
    void propBuffSides();
    void propBuffUnknownText();
    void closeEndsBuffsAndIds();
    void avatarFromCache();
    void avatarRefused();
    void avatarDefaultThenDownload_data();
    void avatarDefaultThenDownload();
    void loadLogosRetriesWithoutDefault();
    void rulesButtonOpensNothingWithoutAddress();
    void rulesButtonOpensTheRulesPage();
    void phasesWriteNoLogLines();

private:
    // Encoded once in initTestCase and then only read by the avatar tests.
    QByteArray m_png;
};

// Old cache files are removed first, since an avatar left by an earlier run would be found on disk
// and change what the avatar tests see.
void TstPkScoreBar::initTestCase()
{
    // The image cache writes under res/logo/ of the working folder.
    QDir(QStringLiteral("res")).removeRecursively();
    QCOMPARE(cv::resourcesAnchor(), 1); // the pictures are embedded resources
    m_png = scoreBarPng();
}

// Qt Test calls this after each test function and after each data row. The tests fetch instances
// through getInstance() each time and keep no pointers to them in the class.
void TstPkScoreBar::cleanup()
{
    VInstanceOwner::resetAll();
}

// QPixmap is null both for a missing resource and for one that cannot be decoded. The name is
// passed as the failure message, so the report tells which picture it was.
void TstPkScoreBar::imagesAreOurs()
{
    for (const char* name :
         { ":/tongxiang.png", ":/toxiang2.png", ":/pk_mingcheng_Left.png", ":/PK_mingcheng_bg_right.png",
           ":/pk_js_bg.png", ":/ic_dld.png", ":/live_zhansha_daojishi.png", ":/gift/gift/yypk_jiacheng10_arrow.png",
           ":/gift/gift/yypk_jiacheng20_arrow.png", ":/default.jpg" })
        QVERIFY2(!QPixmap(QLatin1String(name)).isNull(), name);
}

void TstPkScoreBar::split_data()
{
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("peer");
    QTest::addColumn<int>("ownWidth");
    // With any score sum other than 0 the own width is own / (own + peer) * (628 - 66) + 33, cut
    // to an integer, which leaves each side at least 33 px. 30 : 10 gives 0.75 * 562 + 33 = 454.5,
    // so 454. With a sum of 0 there is no share to compute and the bar is halved, 628 / 2 = 314.
    QTest::newRow("0 : 0") << 0 << 0 << 314;
    QTest::newRow("0 : 5") << 0 << 5 << 33;
    QTest::newRow("5 : 0") << 5 << 0 << 595;
    QTest::newRow("30 : 10, truncated") << 30 << 10 << 454;
    QTest::newRow("10 : 30") << 10 << 30 << 173;
    QTest::newRow("equal") << 777 << 777 << 314;
    // The sum of these two scores is beyond the int range, so the share cannot be computed from an
    // int addition. The same holds for the INT_MAX - 1 row.
    QTest::newRow("huge equal") << INT_MAX << INT_MAX << 314;
    // The share is just below 1, so the result is just below 595 and truncation gives 594, one
    // less than for 5 : 0.
    QTest::newRow("huge against 1") << INT_MAX << 1 << 594;
    QTest::newRow("1 against huge") << 1 << INT_MAX << 33;
    QTest::newRow("huge against huge - 1") << INT_MAX << INT_MAX - 1 << 314;
    // Neither score is 0 but the sum is, so this row has to take the halving path and not divide
    // by zero.
    QTest::newRow("cancelling negatives") << 5 << -5 << 314;
}

void TstPkScoreBar::split()
{
    QFETCH(int, own);
    QFETCH(int, peer);
    QFETCH(int, ownWidth);
    // Checks the formula alone first, then the same numbers through the widget. The 628 is the 700
    // px bar less 36 px on each side.
    QCOMPARE(VpkScheduleWidget::ownPartWidth(own, peer, 628), ownWidth);
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    scoreBarScores(bar, own, peer);
    auto* mine = scoreBarChild<QLabel>(bar, "label_myProgress");
    auto* theirs = scoreBarChild<QLabel>(bar, "label_peerProgress");
    QCOMPARE(mine->geometry(), QRect(36, 32, ownWidth, 30));
    // The peer part starts where the own part ends and takes the rest, so rounding never opens a
    // gap or an overlap between the two.
    QCOMPARE(theirs->geometry(), QRect(36 + ownWidth, 32, 628 - ownWidth, 30));
    // The connecting widget follows the seam: its left edge lies 150 px left of x = 36 + ownWidth,
    // hence ownWidth - 114. At 0 : 0 that is x = 200 for a seam at 350.
    QCOMPARE(scoreBarChild<QWidget>(bar, "widget_connect")->pos(), QPoint(ownWidth - 114, -103));
    QCOMPARE(scoreBarText(bar, "label_myNum"), QString::number(own));
    QCOMPARE(scoreBarText(bar, "label_peerNum"), QString::number(peer));
}

void TstPkScoreBar::resizeReplaces()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    scoreBarScores(bar, 30, 10);
    // Resizing has to lay out the existing scores again without a new setScore. The inner width is
    // now 900 - 72 = 828, and 828 - 66 = 762 is the part shared by score, so the own side gets
    // 604.
    bar.resizeBar(900, 72);
    QCOMPARE(bar.size(), QSize(900, 72));
    QCOMPARE(scoreBarChild<QLabel>(bar, "label_myProgress")->width(), int(30 / 40.0 * 762 + 33));
    // Children of the peer side are measured from the right edge, here 900 - 62 = 838. The timer
    // group further down is measured from the middle, for example 450 - 54 = 396 for label_time.
    QCOMPARE(scoreBarChild<QWidget>(bar, "label_peerLogo")->pos(), QPoint(838, 10));
    QCOMPARE(scoreBarChild<QWidget>(bar, "label_peerDesc")->pos(), QPoint(743, 31));
    QCOMPARE(scoreBarChild<QWidget>(bar, "label_peerNum")->pos(), QPoint(584, 32));
    QCOMPARE(scoreBarChild<QWidget>(bar, "label_peerName")->pos(), QPoint(680, 12));
    QCOMPARE(scoreBarChild<QWidget>(bar, "label_redLogo")->pos(), QPoint(840, 12));
    QCOMPARE(scoreBarChild<QWidget>(bar, "label_time")->pos(), QPoint(396, 10));
    QCOMPARE(scoreBarChild<QWidget>(bar, "label")->pos(), QPoint(409, 14));
    QCOMPARE(scoreBarChild<QWidget>(bar, "label_type")->pos(), QPoint(409, 14));
    QCOMPARE(scoreBarChild<QWidget>(bar, "label_timeValue")->pos(), QPoint(452, 17));
    QCOMPARE(scoreBarChild<QWidget>(bar, "label_kill_time")->pos(), QPoint(452, 17));
    QCOMPARE(scoreBarChild<QWidget>(bar, "label_kill_icon")->pos(), QPoint(407, 13));
    // The rules button covers exactly the timer background, so a click on the timer reaches it.
    // Both have to move together on a resize.
    QCOMPARE(scoreBarChild<QWidget>(bar, "btn_showPkRules")->geometry(),
             scoreBarChild<QWidget>(bar, "label_time")->geometry());
}

// Where no child draws, the bar leaves the video visible.
void TstPkScoreBar::transparentBackground()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    scoreBarScores(bar, 30, 10);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage image = bar.grab().toImage();
    // These three points lie above the parts, in the left margin and in the right margin, where
    // the alpha has to stay 0.
    QCOMPARE(qAlpha(image.pixel(200, 2)), 0);
    QCOMPARE(qAlpha(image.pixel(2, 66)), 0);
    QCOMPARE(qAlpha(image.pixel(697, 30)), 0);
    // Both bar parts are drawn in their colours.
    const QColor own = image.pixelColor(100, 58);
    const QColor peer = image.pixelColor(600, 58);
    QVERIFY2(own.green() > 150 && own.red() < 80, qPrintable(own.name()));
    QVERIFY2(peer.red() > 200 && peer.green() < 130, qPrintable(peer.name()));
    // The timer shows its own background, the transparent rules button over it draws nothing.
    const QColor timer = image.pixelColor(370, 37);
    QVERIFY2(timer.alpha() == 255 && timer.blue() > 40, qPrintable(timer.name(QColor::HexArgb)));
}

void TstPkScoreBar::countdownTexts_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("kill");
    QTest::addColumn<QStringList>("texts"); // shown after each tick, the first at once
    QTest::addColumn<int>("tenSecondsAfter"); // tick after which the signal came, -1 never
    // The signal belongs to a tick, not to the start: from 12 it comes on the tick that shows
    // "10". Starting at 5 is already below ten, yet the signal waits for the first tick, which
    // shows "4".
    QTest::newRow("12") << 12 << false << QStringList { "12", "11", "10", "9" } << 2;
    QTest::newRow("5") << 5 << false << QStringList { "5", "4", "3" } << 1;
    // A running kill moment holds the ten-second signal back, while the fight seconds go on as
    // usual.
    QTest::newRow("kill moment") << 12 << true << QStringList { "12", "11", "10", "9" } << -1;
    // A negative start is shown as "0", and reaching zero raises no signal here or in the next
    // row.
    QTest::newRow("negative") << -3 << false << QStringList { "0", "0" } << -1;
    QTest::newRow("1 to the end") << 1 << false << QStringList { "1", "0", "0" } << -1;
}

void TstPkScoreBar::countdownTexts()
{
    QFETCH(int, start);
    QFETCH(bool, kill);
    QFETCH(QStringList, texts);
    QFETCH(int, tenSecondsAfter);
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    QSignalSpy ten(vSignalsMgr::getInstance(), &vSignalsMgr::sigFinallyTenS);
    bar.startFight(start, false);
    if (kill)
        bar.startKillMoment(true, 30);
    QVERIFY(bar.isCounting());
    QVERIFY(!bar.isPunishment());
    QVERIFY(!scoreBarChild<QLabel>(bar, "label_type")->isHidden());
    QVERIFY(scoreBarChild<QLabel>(bar, "label")->isHidden());
    // Tick 0 is the text that startFight shows itself, later ones come from calling the slot. No
    // event loop runs inside this loop, so the real timer cannot add ticks of its own.
    for (int tick = 0; tick < texts.size(); ++tick) {
        if (tick > 0)
            bar.sltRunTimer();
        QCOMPARE(scoreBarText(bar, "label_timeValue"), texts.at(tick));
        // Once raised, the count has to stay at 1 on the following ticks, although they also lie
        // below ten seconds.
        QCOMPARE(ten.count(), tenSecondsAfter >= 0 && tick >= tenSecondsAfter ? 1 : 0);
    }
}

void TstPkScoreBar::countdownRunsOnItsTimer()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    bar.startFight(2, false);
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("2"));
    QTRY_COMPARE_WITH_TIMEOUT(scoreBarText(bar, "label_timeValue"), QStringLiteral("1"), kScoreBarWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!bar.isCounting(), kScoreBarWaitMs);
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("0"));
    QCOMPARE(bar.seconds(), 0);
}

// "0" stays one tick; the tick after stops the countdown.
void TstPkScoreBar::fightEndsOnZero()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    bar.startFight(1, false);
    bar.sltRunTimer();
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("0"));
    QVERIFY(bar.isCounting());
    bar.sltRunTimer();
    QVERIFY(!bar.isCounting());
    QVERIFY(!bar.isPunishmentOver());
}

void TstPkScoreBar::heartbeatCorrectionKeepsTimer()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    QSignalSpy ten(vSignalsMgr::getInstance(), &vSignalsMgr::sigFinallyTenS);
    bar.startFight(11, false);
    bar.sltRunTimer();
    QCOMPARE(ten.count(), 1);
    // The second argument marks a correction of a running countdown: the seconds change at once,
    // but the ten-second signal is not armed again. Twelve ticks take 20 down to 8, past ten for
    // the second time, and the count stays 1.
    bar.startFight(20, true);
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("20"));
    QVERIFY(bar.isCounting());
    for (int tick = 0; tick < 12; ++tick)
        bar.sltRunTimer();
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("8"));
    QCOMPARE(ten.count(), 1);
    // A correction without a running countdown starts none.
    bar.stopTimer();
    bar.startFight(30, true);
    QVERIFY(!bar.isCounting());
    // The corrected value is stored even though nothing counts.
    QCOMPARE(bar.seconds(), 30);
}

void TstPkScoreBar::stopCountdown()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    bar.startFight(40, false);
    // stopCountdown sets the seconds to 0 only while the countdown runs. After stopTimer, which
    // freezes the display at 40, the same call changes nothing.
    bar.stopCountdown();
    QVERIFY(!bar.isCounting());
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("0"));
    QCOMPARE(bar.seconds(), 0);
    bar.startFight(40, false);
    bar.stopTimer();
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("40"));
    bar.stopCountdown();
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("40"));
    QCOMPARE(bar.seconds(), 40);
}

void TstPkScoreBar::restartCountdownTicksAtOnce()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    QSignalSpy ten(vSignalsMgr::getInstance(), &vSignalsMgr::sigFinallyTenS);
    bar.startFight(11, false);
    bar.sltRunTimer();
    bar.stopTimer();
    QCOMPARE(ten.count(), 1);
    // Unlike a correction, a restart takes one tick immediately, so "10" becomes "9", and it arms
    // the ten-second signal again. That is why the count goes from 1 to 2 on this call.
    bar.restartCountdown();
    QVERIFY(bar.isCounting());
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("9"));
    QCOMPARE(ten.count(), 2);
}

void TstPkScoreBar::punishmentTexts_data()
{
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("peer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("laterPeer"); // a later peer score and the text it brings
    QTest::addColumn<QString>("laterText");
    // Results 0 and 2 show the punishment text and 1 shows the performance text, whatever the
    // scores say. Other values, such as 5 or -1, compare the scores: equal means performance,
    // unequal means punishment.
    QTest::newRow("lost") << 5 << 9 << 0 << "惩罚" << 5 << "表演";
    // The first text follows the result although 5 : 9 is unequal. The later setScore passes the
    // same 9 again and still switches the text, because each score decides by comparison.
    QTest::newRow("draw") << 5 << 9 << 1 << "表演" << 9 << "惩罚";
    QTest::newRow("won") << 9 << 5 << 2 << "惩罚" << 9 << "表演";
    QTest::newRow("by scores, equal") << 7 << 7 << 5 << "表演" << 8 << "惩罚";
    QTest::newRow("by scores, unequal") << 7 << 9 << 5 << "惩罚" << 7 << "表演";
    QTest::newRow("by scores, 0 : 0") << 0 << 0 << -1 << "表演" << 1 << "惩罚";
}

void TstPkScoreBar::punishmentTexts()
{
    QFETCH(int, own);
    QFETCH(int, peer);
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(int, laterPeer);
    QFETCH(QString, laterText);
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    scoreBarScores(bar, own, peer);
    QSignalSpy ten(vSignalsMgr::getInstance(), &vSignalsMgr::sigFinallyTenS);
    // A kill moment is started first to show that startPunishment ends it.
    bar.startKillMoment(true, 20);
    bar.startPunishment(30, result);
    QVERIFY(bar.isPunishment());
    QVERIFY(bar.isCounting());
    QCOMPARE(scoreBarText(bar, "label"), text);
    QVERIFY(!scoreBarChild<QLabel>(bar, "label")->isHidden());
    QVERIFY(scoreBarChild<QLabel>(bar, "label_type")->isHidden());
    QVERIFY(!bar.isKillMoment());
    // startPunishment takes one tick at once, so 30 is never seen and the first text is "29". The
    // 25 ticks below then lead to "4", passing ten without the ten-second signal.
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("29"));
    bar.setScore(kScoreBarPeerRoom, laterPeer);
    QCOMPARE(scoreBarText(bar, "label"), laterText);
    for (int tick = 0; tick < 25; ++tick)
        bar.sltRunTimer();
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("4"));
    QCOMPARE(ten.count(), 0);
    // A new fight leaves the punishment.
    bar.startFight(60, false);
    QVERIFY(!bar.isPunishment());
    QVERIFY(scoreBarChild<QLabel>(bar, "label")->isHidden());
    QCOMPARE(scoreBarText(bar, "label"), QString());
}

void TstPkScoreBar::punishmentEnds()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar, true);
    // The punish flag of setPkInfo alone puts the bar into the punishment state, before any
    // countdown has started.
    QVERIFY(bar.isPunishment());
    QVERIFY(!bar.isPunishmentOver());
    bar.startPunishment(2, 1);
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("1"));
    QVERIFY(!bar.isPunishmentOver());
    // The punishment counts as over when "0" appears, one tick before the countdown stops. The
    // flag has to survive that stop, which the last check covers.
    QTRY_VERIFY_WITH_TIMEOUT(bar.isPunishmentOver(), kScoreBarWaitMs);
    QCOMPARE(scoreBarText(bar, "label_timeValue"), QStringLiteral("0"));
    QTRY_VERIFY_WITH_TIMEOUT(!bar.isCounting(), kScoreBarWaitMs);
    QVERIFY(bar.isPunishmentOver());
}

void TstPkScoreBar::killMoment()
{
    VpkScheduleWidget bar;
    QVERIFY(!bar.isKillMoment());
    scoreBarShow(bar);
    bar.startFight(100, false);
    QVERIFY(!bar.isKillMoment());
    // In the fight the icon lies over the timer background. The kill moment reverses that order
    // instead of hiding the icon, so these checks are on stacking and not on visibility.
    QVERIFY(scoreBarLayer(bar, "label_type") > scoreBarLayer(bar, "label_time"));
    bar.startKillMoment(true, 8);
    QVERIFY(bar.isKillMoment());
    QVERIFY(!scoreBarChild<QLabel>(bar, "label_kill_icon")->isHidden());
    QCOMPARE(scoreBarText(bar, "label_kill_time"), QStringLiteral("8"));
    // The timer background covers the fight icon, the kill seconds lie above.
    QVERIFY(scoreBarLayer(bar, "label_type") < scoreBarLayer(bar, "label_time"));
    QVERIFY(scoreBarLayer(bar, "label_timeValue") < scoreBarLayer(bar, "label_time"));
    QVERIFY(scoreBarLayer(bar, "label_kill_time") > scoreBarLayer(bar, "label_time"));
    // The kill seconds run on a timer of their own. Waiting here processes events, so the fight
    // countdown also keeps running meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(scoreBarText(bar, "label_kill_time"), QStringLiteral("7"), kScoreBarWaitMs);
    bar.startKillMoment(false, 0);
    QVERIFY(!bar.isKillMoment());
    QVERIFY(scoreBarChild<QLabel>(bar, "label_kill_icon")->isHidden());
    QVERIFY(!bar.isKillCounting());
    QVERIFY(scoreBarLayer(bar, "label_type") > scoreBarLayer(bar, "label_time"));
    QVERIFY(scoreBarLayer(bar, "label_type") > scoreBarLayer(bar, "label"));
    // The fight countdown went on meanwhile.
    QVERIFY(bar.isCounting());
    // A new PK leaves the kill moment too.
    bar.startKillMoment(true, 8);
    scoreBarShow(bar);
    QVERIFY(!bar.isKillMoment());
}

// The bar over a dark video, in the fight and in the kill moment.
void TstPkScoreBar::demoPictures()
{
    // Saving pictures is optional: without a demo folder the test is reported as skipped, not
    // failed.
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode off");
    QWidget video;
    QPalette palette = video.palette();
    palette.setColor(QPalette::Window, QColor(32, 36, 44));
    video.setPalette(palette);
    video.setAutoFillBackground(true);
    video.resize(700, 72);
    // The parent owns the bar and deletes it at the end of the test. The dark parent also gives
    // the pictures a background, as the bar itself is transparent.
    auto* bar = new VpkScheduleWidget(&video);
    scoreBarShow(*bar);
    bar->startFight(100, false);
    scoreBarScores(*bar, 3200, 1400);
    bar->show();
    QVERIFY(UiDemo::save(&video, QStringLiteral("VpkScheduleWidget")));
    bar->startKillMoment(true, 8);
    QVERIFY(UiDemo::save(&video, QStringLiteral("VpkScheduleWidget_kill")));
    bar->setPropBuff(true, QDateTime::currentDateTime().addSecs(90), QStringLiteral("10%"));
    bar->setPropBuff(false, QDateTime::currentDateTime().addSecs(31), QStringLiteral("20%"));
    QVERIFY(UiDemo::save(&video, QStringLiteral("VpkScheduleWidget_buffs")));
}

void TstPkScoreBar::killMomentNegativeSeconds()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    bar.startKillMoment(true, -4);
    // Negative seconds are raised to 0, but the kill countdown still starts and ends on its next
    // tick.
    QCOMPARE(scoreBarText(bar, "label_kill_time"), QStringLiteral("0"));
    QVERIFY(bar.isKillCounting());
    bar.sltTimerKillMoment();
    QVERIFY(!bar.isKillCounting());
    QCOMPARE(scoreBarText(bar, "label_kill_time"), QStringLiteral("0"));
    // Running out of seconds does not end the kill moment. That takes startKillMoment(false, ...),
    // a punishment or new PK data.
    QVERIFY(bar.isKillMoment());
}

void TstPkScoreBar::killSuccessOverlay_data()
{
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("peer");
    QTest::addColumn<bool>("kill");
    QTest::addColumn<QRect>("overlay");
    // own 10 : 20 → parts 220 and 408; the overlay spans the peer part.
    QTest::newRow("peer leads") << 10 << 20 << true << QRect(248, 23, 424, 48);
    // own 20 : 10 → parts 407 and 221; the overlay spans the own part.
    QTest::newRow("own leads") << 20 << 10 << true << QRect(28, 23, 423, 48);
    // With equal scores the own half is taken with a 6 px margin: x = 36 - 6 and width 314 + 12.
    // Once the kill moment has ended, the next row covers the whole 628 px bar, from 13 px left of
    // it to 12 px right of it.
    QTest::newRow("equal, kill") << 10 << 10 << true << QRect(30, 23, 326, 48);
    QTest::newRow("after the kill") << 10 << 20 << false << QRect(23, 23, 653, 48);
}

void TstPkScoreBar::killSuccessOverlay()
{
    QFETCH(int, own);
    QFETCH(int, peer);
    QFETCH(bool, kill);
    QFETCH(QRect, overlay);
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    scoreBarScores(bar, own, peer);
    bar.startKillMoment(true, 10);
    if (!kill)
        bar.startKillMoment(false, 0);
    bar.playKillSuccess();
    QCOMPARE(bar.killSuccessCount(), 1);
    QCOMPARE(scoreBarChild<QWidget>(bar, "widget_flash_progress")->geometry(), overlay);
}

void TstPkScoreBar::showFightSignal()
{
    VpkScheduleWidget bar;
    // The spy is attached before the first setPkInfo, since that call already emits.
    // showPunishFight reports true even though the last PK data said false.
    QSignalSpy fight(&bar, &VpkScheduleWidget::sigShowFight);
    scoreBarShow(bar, true);
    scoreBarShow(bar, false);
    bar.showPunishFight();
    QCOMPARE(fight.count(), 3);
    QCOMPARE(fight.at(0).at(0).toBool(), true);
    QCOMPARE(fight.at(1).at(0).toBool(), false);
    QCOMPARE(fight.at(2).at(0).toBool(), true);
}

// A bonus of 2 seconds shows "2s", then "1s", and hides on the tick after.
void TstPkScoreBar::propBuffShowsAndExpires()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    auto* badge = scoreBarChild<VPKPropBuff>(bar, "widget_buffleft");
    QVERIFY(!badge->isCounting());
    QCOMPARE(badge->secondsText(), QString());
    // Part seconds are dropped, so 2900 ms shows "2s". The extra 900 ms leave room for the time
    // between building the end time and reading it in the bar.
    bar.setPropBuff(true, QDateTime::currentDateTime().addMSecs(2900), QStringLiteral("10%"));
    QCOMPARE(bar.propBuffText(true), QStringLiteral("10%"));
    QVERIFY(!badge->isHidden());
    QVERIFY(badge->isCounting());
    QCOMPARE(badge->secondsText(), QStringLiteral("2s"));
    // The ring spans 6 degrees for each second after the current one: (2 - 1) * 6 = 6 here, and 0
    // in the last second while the badge is still visible.
    QCOMPARE(badge->ringSweep(), 6);
    QVERIFY(!scoreBarChild<QLabel>(*badge, "label_arrow")->pixmap(Qt::ReturnByValue).isNull());
    badge->sltTimerSecondTimeout();
    QCOMPARE(badge->secondsText(), QStringLiteral("1s"));
    QVERIFY(!badge->isHidden());
    QCOMPARE(badge->ringSweep(), 0);
    badge->sltTimerSecondTimeout();
    QVERIFY(badge->isHidden());
    QVERIFY(!badge->isCounting());
    QCOMPARE(badge->secondsText(), QString());
    // And on its own timer.
    bar.setPropBuff(true, QDateTime::currentDateTime().addMSecs(1900), QStringLiteral("20%"));
    QCOMPARE(badge->secondsText(), QStringLiteral("1s"));
    QTRY_VERIFY_WITH_TIMEOUT(badge->isHidden(), kScoreBarWaitMs);
    QVERIFY(!badge->isCounting());
    QCOMPARE(scoreBarChild<VPKPropBuff>(bar, "widget_buffright")->secondsText(), QString());
}

// The ring is drawn with the bonus colour alone: a full circle for 90 s, no
// blended edge pixels.
void TstPkScoreBar::propBuffRingIsPlain()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    auto* badge = scoreBarChild<VPKPropBuff>(bar, "widget_buffleft");
    bar.setPropBuff(true, QDateTime::currentDateTime().addSecs(90), QStringLiteral("10%"));
    auto* arc = scoreBarChild<QWidget>(*badge, "widget_arc");
    QImage image(arc->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Empty render flags leave out the window background and child widgets, so the image holds
    // only what the arc paints itself.
    arc->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                colours.insert(image.pixel(x, y));
    // A single opaque colour in the set proves that no edge pixel was blended, which antialiasing
    // would do.
    QCOMPARE(colours, (QSet<QRgb> { qRgba(64, 226, 255, 255) }));
    bar.setPropBuff(true, QDateTime(), QStringLiteral("10%"));
}

void TstPkScoreBar::propBuffSides_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("seconds");
    QTest::newRow("own 10%") << true << 90900 << "10%" << true << "90s";
    QTest::newRow("peer 20%") << false << 10900 << "20%" << true << "10s";
    // Less than one whole second counts as nothing left, so the badge hides at once. An end in the
    // past, a null end time and an empty text do the same.
    QTest::newRow("less than a second") << true << 400 << "10%" << false << "";
    QTest::newRow("past") << false << -5000 << "20%" << false << "";
    QTest::newRow("no time") << true << 0 << "10%" << false << "";
    QTest::newRow("empty text") << false << 10900 << "" << false << "";
}

void TstPkScoreBar::propBuffSides()
{
    QFETCH(bool, own);
    QFETCH(int, ms);
    QFETCH(QString, text);
    QFETCH(bool, shown);
    QFETCH(QString, seconds);
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    auto* mine = scoreBarChild<VPKPropBuff>(bar, own ? "widget_buffleft" : "widget_buffright");
    auto* other = scoreBarChild<VPKPropBuff>(bar, own ? "widget_buffright" : "widget_buffleft");
    // A running bonus first, which the call replaces or ends.
    bar.setPropBuff(own, QDateTime::currentDateTime().addSecs(30), QStringLiteral("20%"));
    QVERIFY(!mine->isHidden());
    const QDateTime end = ms == 0 ? QDateTime() : QDateTime::currentDateTime().addMSecs(ms);
    bar.setPropBuff(own, end, text);
    // The bar keeps the end time it was given even when the badge does not show, so this getter
    // does not tell whether a bonus runs.
    QCOMPARE(bar.propBuffEnd(own), end);
    QCOMPARE(!mine->isHidden(), shown);
    QCOMPARE(mine->isCounting(), shown);
    QCOMPARE(mine->secondsText(), seconds);
    QCOMPARE(mine->buffText(), shown ? text : QString());
    if (shown)
        QCOMPARE(mine->ringSweep(), qMin(360, (seconds.chopped(1).toInt() - 1) * 6));
    // The other side's badge stays at rest.
    QVERIFY(!other->isCounting());
    QCOMPARE(other->secondsText(), QString());
    QCOMPARE(mine->geometry().size(), QSize(18, 24));
}

void TstPkScoreBar::propBuffUnknownText()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    auto* badge = scoreBarChild<VPKPropBuff>(bar, "widget_buffright");
    CvLogCapture log;
    bar.setPropBuff(false, QDateTime::currentDateTime().addMSecs(5900), QStringLiteral("30%"));
    // An unknown text is logged once but still counts down in a visible badge. It merely has no
    // arrow picture and a fully transparent ring colour.
    QCOMPARE(log.takeLines(), QStringList { QStringLiteral("unknown bufferText:30% propCountDown:5") });
    QVERIFY(!badge->isHidden());
    QCOMPARE(badge->secondsText(), QStringLiteral("5s"));
    QVERIFY(scoreBarChild<QLabel>(*badge, "label_arrow")->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(VPKPropBuff::ringColour(badge->buffText()).alpha(), 0);
    QCOMPARE(VPKPropBuff::ringColour(QStringLiteral("10%")), QColor(64, 226, 255));
    QCOMPARE(VPKPropBuff::ringColour(QStringLiteral("20%")), QColor(254, 221, 58));
}

void TstPkScoreBar::closeEndsBuffsAndIds()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    bar.show();
    bar.startFight(60, false);
    bar.startKillMoment(true, 9);
    bar.setPropBuff(true, QDateTime::currentDateTime().addSecs(30), QStringLiteral("10%"));
    bar.setPropBuff(false, QDateTime::currentDateTime().addSecs(30), QStringLiteral("20%"));
    bar.stopTimer();
    QVERIFY(bar.close());
    QVERIFY(bar.isHidden());
    QVERIFY(bar.ownId().isEmpty());
    QVERIFY(bar.peerId().isEmpty());
    QVERIFY(!bar.isKillCounting());
    for (const char* name : { "widget_buffleft", "widget_buffright" }) {
        auto* badge = scoreBarChild<VPKPropBuff>(bar, name);
        QVERIFY(badge->isHidden());
        QVERIFY(!badge->isCounting());
        // A tick that arrives after closing must not bring the badge back.
        badge->sltTimerSecondTimeout();
        QVERIFY(badge->isHidden());
    }
}

void TstPkScoreBar::avatarFromCache()
{
    const QString own = scoreBarLogoPath(QStringLiteral("10002"), QStringLiteral("http://127.0.0.1:9/own.png"));
    const QString peer = scoreBarLogoPath(QStringLiteral("10006"), QStringLiteral("http://127.0.0.1:9/peer.png"));
    // The files are in place before the bar is shown, because setPkInfo looks for them right away
    // and then needs no download.
    scoreBarWrite(own, m_png);
    scoreBarWrite(peer, m_png);
    VpkScheduleWidget bar;
    CvLogCapture log;
    scoreBarShow(bar);
    QVERIFY(bar.logoLoaded(true));
    QVERIFY(bar.logoLoaded(false));
    QVERIFY(log.joined().contains(QStringLiteral("我方图片")));
    QVERIFY(log.joined().contains(QStringLiteral("对方图片")));
    for (const char* name : { "label_greenLogo", "label_redLogo" }) {
        const QPixmap picture = scoreBarChild<QLabel>(bar, name)->pixmap(Qt::ReturnByValue);
        QVERIFY(picture.size() == QSize(48, 48));
        const QImage image = picture.toImage();
        QCOMPARE(image.pixelColor(24, 24), QColor(0, 160, 90));
        // The corner pixel lies about 32 px from the centre of the 48 px picture, outside the
        // circle of radius 24.
        QCOMPARE(image.pixelColor(1, 1).alpha(), 0); // cut round
    }
    QFile::remove(own);
    QFile::remove(peer);
}

void TstPkScoreBar::avatarRefused()
{
    const QString own = scoreBarLogoPath(QStringLiteral("10002"), QStringLiteral("http://127.0.0.1:9/bad.png"));
    // The file exists but cannot be decoded. That is treated differently from a missing file: the
    // label stays empty instead of showing the default picture.
    scoreBarWrite(own, QByteArrayLiteral("not a picture"));
    VpkScheduleWidget bar;
    CvLogCapture log;
    scoreBarShow(bar);
    QVERIFY(!bar.logoLoaded(true));
    QVERIFY(log.joined().contains(QStringLiteral("我方图片不存在")));
    const QPixmap picture = scoreBarChild<QLabel>(bar, "label_greenLogo")->pixmap(Qt::ReturnByValue);
    QVERIFY(picture.isNull());
    QFile::remove(own);
}

void TstPkScoreBar::avatarDefaultThenDownload_data()
{
    QTest::addColumn<bool>("pkVideo");
    QTest::addColumn<bool>("samePk");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("log");
    QTest::newRow("during the PK") << true << true << true << "我方图片异步";
    QTest::newRow("no PK video") << false << true << false << "图片异步被忽略当非PK";
    // The earlier PK's picture is dropped without a line of its own.
    QTest::newRow("another PK meanwhile") << true << false << false << "我方图片异步";
}

// A missing head image shows the default at once and the download when it comes.
void TstPkScoreBar::avatarDefaultThenDownload()
{
    QFETCH(bool, pkVideo);
    QFETCH(bool, samePk);
    QFETCH(bool, loaded);
    QFETCH(QString, log);
    // The server callback runs later from the event loop, so it gets its own copy of the bytes
    // rather than access to the test object.
    const QByteArray png = m_png;
    CvRawServer server([png](QTcpSocket* socket, const QByteArray&) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + QByteArray::number(png.size())
                      + "\r\nConnection: close\r\n\r\n" + png);
    });
    // The server has to listen before url() is used for the avatar address below.
    QVERIFY(server.listen());
    const QString own = scoreBarLogoPath(QStringLiteral("10002"), server.url(QStringLiteral("http"), "/own.png"));
    QFile::remove(own);
    VLiveSession::getInstance()->isInPkVideo = pkVideo;
    VpkScheduleWidget bar;
    CvLogCapture capture;
    scoreBarShow(bar);
    auto* label = scoreBarChild<QLabel>(bar, "label_greenLogo");
    QVERIFY2(!label->pixmap(Qt::ReturnByValue).isNull(), qPrintable(capture.joined()));
    // The default picture does not count as loaded, so logoLoaded tells a real avatar from the
    // placeholder.
    QVERIFY(!bar.logoLoaded(true));
    if (!samePk)
        bar.setPkInfo(100, QStringLiteral("10003"), QStringLiteral("丙"), QStringLiteral("10006"), QString(), false);
    QTRY_VERIFY_WITH_TIMEOUT(capture.joined().contains(log), kScoreBarWaitMs);
    QCOMPARE(capture.joined().contains(QStringLiteral("图片异步被忽略当非PK")), !pkVideo);
    QCOMPARE(bar.logoLoaded(true), loaded);
    // The download is kept on disk in each row, even where the bar does not show it.
    QVERIFY(QFile::exists(own));
    if (samePk)
        QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().pixelColor(24, 24) == QColor(0, 160, 90), loaded);
    else
        QVERIFY(label->pixmap(Qt::ReturnByValue).toImage().pixelColor(24, 24) != QColor(0, 160, 90));
    QFile::remove(own);
}

// loadLogos asks for a missing picture without the default and takes it
// from disk on a later call.
void TstPkScoreBar::loadLogosRetriesWithoutDefault()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    // The address is registered after the bar was shown, and the label is cleared below, so any
    // picture seen later must come from loadLogos.
    const QString own = scoreBarLogoPath(QStringLiteral("10002"), QStringLiteral("http://127.0.0.1:9/late.png"));
    QFile::remove(own);
    auto* label = scoreBarChild<QLabel>(bar, "label_greenLogo");
    label->clear();
    bar.loadLogos(QStringLiteral("10002"), QStringLiteral("10006"));
    QVERIFY(!bar.logoLoaded(true));
    QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
    scoreBarWrite(own, m_png);
    bar.loadLogos(QStringLiteral("10002"), QStringLiteral("10006"));
    QVERIFY(bar.logoLoaded(true));
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().pixelColor(24, 24), QColor(0, 160, 90));
    QFile::remove(own);
}

void TstPkScoreBar::rulesButtonOpensNothingWithoutAddress()
{
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    CvLogCapture log;
    scoreBarChild<QPushButton>(bar, "btn_showPkRules")->click();
    // With no server address and no page table set, the click still writes its log line, which
    // makes the click itself visible to the test.
    QVERIFY(log.joined().contains(QStringLiteral("load pk rule:")));
}

// The rules page of H5 entry 42: the log names the address as it is.
void TstPkScoreBar::rulesButtonOpensTheRulesPage()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), QStringLiteral("http://127.0.0.1:9/h5/"));
    // Needs the CV_SOURCE_DIR environment variable. Without it the path starts at "/config" and
    // the table is looked for in the wrong place.
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                          + QStringLiteral("/config/dataTable/H5WebConfig.json")));
    VpkScheduleWidget bar;
    scoreBarShow(bar);
    auto* button = scoreBarChild<QPushButton>(bar, "btn_showPkRules");
    QVERIFY(!button->testAttribute(Qt::WA_SetCursor));
    QSignalSpy opened(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    CvLogCapture log;
    button->click();
    const QString page = QStringLiteral("http://127.0.0.1:9/h5/pk/scoreRules.html");
    // The comparison is on the full list of lines, so a second line from the click would fail the
    // test too. The capture starts after scoreBarShow to keep the avatar lines out.
    QCOMPARE(log.takeLines(), QStringList { QStringLiteral("load pk rule: ") + page });
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0), (QVariantList { page, false, false }));
}

// The bar logs only what its avatars and its rules page say.
void TstPkScoreBar::phasesWriteNoLogLines()
{
    VpkScheduleWidget bar;
    CvLogCapture log;
    scoreBarShow(bar);
    bar.startFight(100, false);
    bar.startKillMoment(true, 8);
    bar.startKillMoment(false, 0);
    bar.playKillSuccess();
    bar.startPunishment(30, 1);
    bar.startPunishment(30, 5);
    // Avatar lines are allowed, so the check looks for the class name in the log rather than for
    // an empty log.
    QVERIFY2(!log.joined().contains(QStringLiteral("VpkScheduleWidget")), qPrintable(log.joined()));
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc code has to be included
// at the end, after the class is known.
CV_TEST_MAIN(TstPkScoreBar)
#include "tst_pkscorebar.moc"
