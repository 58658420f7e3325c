// The multi-anchor state bar and the drum-and-flower result panel, with
// their demo pictures.
#include "CvResources.h"
#include "CvTestMain.h"
#include "DrumFlowerResult.h"
#include "UiDemo.h"
#include "VInstanceOwner.h"
#include "vMultiAnchorConnectMicBeatGameResultWidget.h"
#include "vMultiAnchorConnectMicStateWidget.h"
#include "vMultiAnchorMgr.h"
#include "vUserImageInfoManager.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

namespace {

// Both the icon comparison in barLook and the expected style sheets in resultPanelVerdicts build
// their paths from this prefix.
const QString kPictures = QStringLiteral(":/pk/pk/multiAnchorConnectMic/");

// findChild returns null for an unknown name and the callers dereference the result directly, so
// the names passed here must match the bar's own object names.
QLabel* barLabel(const QWidget& bar, const char* name)
{
    return bar.findChild<QLabel*>(QLatin1String(name));
}

// "title|time|icon|look": the icon's picture name or "-" when hidden, the
// look "wait" or "run" by the bar's background.
QString barLook(const vMultiAnchorConnectMicStateWidget& bar)
{
    const QLabel* icon = barLabel(bar, "label_icon");
    QString iconName = QStringLiteral("-");
    // isVisibleTo asks whether the label would show together with the bar, so the answer does not
    // depend on the bar being on screen. pixmap() is null when no picture was set.
    if (icon->isVisibleTo(&bar) && icon->pixmap()) {
        for (const char* name : { "ic_xl_small", "ic_jgch_small" }) {
            // A pixmap does not know the file it came from, so the picture is recognised by
            // comparing pixels. If neither candidate matches, the name stays "-", the same as for
            // a hidden icon.
            if (icon->pixmap()->toImage()
                == QPixmap(kPictures + QLatin1String(name) + QStringLiteral(".png")).toImage())
                iconName = QLatin1String(name);
        }
    }
    const QString style = bar.findChild<QWidget*>(QStringLiteral("widget"))->styleSheet();
    const QString look = style.contains(QLatin1String("other_bg.png")) ? QStringLiteral("run")
        : style.contains(QLatin1String("is_about_to_begin_bg.png"))    ? QStringLiteral("wait")
                                                                       : QStringLiteral("none");
    const QLabel* time = barLabel(bar, "label_time");
    // The four-argument arg() replaces all places in one pass, so a title or time that itself
    // contained "%1" would not be filled in again.
    return QStringLiteral("%1|%2|%3|%4")
        .arg(barLabel(bar, "label_title")->text(), time->isVisibleTo(&bar) ? time->text() : QStringLiteral("-"),
             iconName, look);
}

// Calls the timeout slot directly, one call per second of countdown, so 75 seconds pass at once. A
// Qt timer fires from the event loop, so while a test does not spin that loop these calls alone
// move the count.
void tick(vMultiAnchorConnectMicStateWidget& bar, int times)
{
    for (int i = 0; i < times; ++i)
        bar.sltTimeout();
}

// Stores a game that holds nothing but its id. The bar tests call this before they build the bar,
// and cleanup resets the owned instances afterwards so that one test's game does not carry over to
// the next.
void setGame(const QString& gameId)
{
    MultiMicGameInfo game;
    game.gameId = gameId;
    vMultiAnchorMgr::instance()->setGameInfo(game);
}

// Score 8860 and bomb score 12 are fixed because resultPanelContributors compares them with the
// panel's two value labels. A count of 0 gives a result with no contributors.
DrumFlowerResult drumResult(int state, int contributors)
{
    DrumFlowerResult result;
    result.state = state;
    result.score = 8860;
    result.boomScore = 12;
    for (int i = 0; i < contributors; ++i) {
        DrumFlowerContributor user;
        // Numbering starts at 1: i = 0 gives user 10001 with picture F001, i = 4 gives 10005 with
        // F005.
        user.userId = QStringLiteral("1000%1").arg(i + 1);
        user.userUrl = QStringLiteral("/app/logo/user/randomFemale/F00%1").arg(i + 1);
        result.userInfos.append(user);
    }
    return result;
}

// Puts a drawn avatar where the picture cache keeps the contributor's picture.
void cacheAvatar(const DrumFlowerContributor& user, const QColor& colour)
{
    // completeUrl changes its argument in place, so it works on a copy of the constant
    // contributor's URL. The cache path is then derived from the completed URL, not the short one.
    QString url = user.userUrl;
    vUserImageInfoManager::completeUrl(url);
    const QString path = vUserImageInfoManager::getImagePathByUrl(user.userId, url);
    // QImage::save does not create folders, so the cache folder has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(80, 80, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setBrush(QColor(255, 230, 210));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRect(24, 14, 32, 32));
    // This ellipse reaches down to y = 94 on an image 80 high, so its lower part is cut off and
    // the rest reads as shoulders below the head.
    painter.drawEllipse(QRect(12, 50, 56, 44));
    // Ends painting before the save; otherwise the painter would stay active on the image until
    // the function returns.
    painter.end();
    image.save(path, "PNG");
}

} // namespace

// The bar tests first store a game in the shared manager, then build their own bar and drive it
// with setLeftSeconds, setState and tick. The panel tests need no game: they hand a result to
// setResult and read the child labels and style sheets back.
class TstMultiAnchorBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void drumFlowerCountdown();
    void chatCountdown();
    void titleShortened_data();
    void titleShortened();
    void resultStateAfterRunning();
    void repeatedStateChangesNothing();
    void waitingStates();
    void countdownWithoutSecondsLeft_data();
    void countdownWithoutSecondsLeft();
    void resultPanelContributors_data();
    void resultPanelContributors();
    void resultPanelVerdicts_data();
    void resultPanelVerdicts();
    void resultPanelIsAPopup();
    void demo();
};

// Runs before the tests. Qt Test does not run the test functions when this one fails, so a failed
// check here ends the run early instead of producing many picture mismatches.
void TstMultiAnchorBars::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

// Runs after each test function and each data row. The bars and panels are locals of the tests, so
// they are already destroyed when the shared instances are reset.
void TstMultiAnchorBars::cleanup()
{
    VInstanceOwner::resetAll();
}

// A running drum-and-flower game of 75 s: one ten-second signal, then 00:00
// and the countdown stops.
void TstMultiAnchorBars::drumFlowerCountdown()
{
    setGame(QStringLiteral("drumFlower"));
    vMultiAnchorConnectMicStateWidget bar;
    QSignalSpy flash(&bar, &vMultiAnchorConnectMicStateWidget::sigTenSFlash);
    QVERIFY(bar.isHidden());
    bar.setLeftSeconds(75);
    // The seconds are set before the state because entering state 3 starts the countdown from
    // them. The title passed here is not shown: the bar displays the game's own title instead.
    bar.setState(1, QStringLiteral("随便"), 3);
    QVERIFY(!bar.isHidden());
    QVERIFY(bar.countdownRunning());
    QCOMPARE(barLook(bar), QStringLiteral("击鼓传花|01:15|ic_jgch_small|run"));
    // 75 - 64 = 11, the last second before the signal. The next tick reaches 10 and must emit it
    // exactly once.
    tick(bar, 64);
    QCOMPARE(barLook(bar), QStringLiteral("击鼓传花|00:11|ic_jgch_small|run"));
    QCOMPARE(flash.count(), 0);
    tick(bar, 1);
    QCOMPARE(barLabel(bar, "label_time")->text(), QStringLiteral("00:10"));
    QCOMPARE(flash.count(), 1);
    tick(bar, 9);
    QCOMPARE(barLabel(bar, "label_time")->text(), QStringLiteral("00:01"));
    QVERIFY(bar.countdownRunning());
    tick(bar, 1);
    QCOMPARE(barLabel(bar, "label_time")->text(), QStringLiteral("00:00"));
    QVERIFY(!bar.countdownRunning());
    // Still one: the ticks from 10 down to 0 must not repeat the signal.
    QCOMPARE(flash.count(), 1);
}

// The counterpart of the drum-and-flower test: 12 seconds are ticked down past 10 to 0 and no
// ten-second signal may come. Here the title passed to setState is shown, together with the other
// icon.
void TstMultiAnchorBars::chatCountdown()
{
    setGame(QStringLiteral("chat"));
    vMultiAnchorConnectMicStateWidget bar;
    QSignalSpy flash(&bar, &vMultiAnchorConnectMicStateWidget::sigTenSFlash);
    bar.setLeftSeconds(12);
    bar.setState(0, QStringLiteral("趣味唠嗑"), 3);
    QCOMPARE(barLook(bar), QStringLiteral("趣味唠嗑|00:12|ic_xl_small|run"));
    tick(bar, 12);
    QCOMPARE(barLabel(bar, "label_time")->text(), QStringLiteral("00:00"));
    QCOMPARE(flash.count(), 0);
    QVERIFY(!bar.countdownRunning());
}

void TstMultiAnchorBars::titleShortened_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four characters") << QStringLiteral("趣味唠嗑") << QStringLiteral("趣味唠嗑");
    // Four characters still fit. The five-character title keeps its first three and gets two dots,
    // and so does the eight-character markup title, which becomes "<b>" plus the dots.
    QTest::newRow("five characters") << QStringLiteral("聊聊周末吧") << QStringLiteral("聊聊周..");
    QTest::newRow("markup as text") << QStringLiteral("<b>x</b>") << QStringLiteral("<b>..");
}

void TstMultiAnchorBars::titleShortened()
{
    QFETCH(QString, title);
    QFETCH(QString, shown);
    setGame(QStringLiteral("chat"));
    vMultiAnchorConnectMicStateWidget bar;
    bar.setLeftSeconds(60);
    bar.setState(0, title, 3);
    QCOMPARE(barLabel(bar, "label_title")->text(), shown);
    // By default a QLabel guesses whether its text is rich text. The plain format makes a title
    // with tags appear literally, whatever is left of the tags after shortening.
    QCOMPARE(barLabel(bar, "label_title")->textFormat(), Qt::PlainText);
}

// The result shows with the seconds the running game had left.
void TstMultiAnchorBars::resultStateAfterRunning()
{
    setGame(QStringLiteral("drumFlower"));
    vMultiAnchorConnectMicStateWidget bar;
    bar.setLeftSeconds(30);
    bar.setState(1, QString(), 3);
    tick(bar, 5);
    // No new seconds are set before state 4, so the 30 - 5 = 25 seconds carry over. The countdown
    // is not stopped either, and the next tick shows 24.
    bar.setState(1, QString(), 4);
    QCOMPARE(barLook(bar), QStringLiteral("结果展示|00:25|-|run"));
    QVERIFY(bar.countdownRunning());
    tick(bar, 1);
    QCOMPARE(barLabel(bar, "label_time")->text(), QStringLiteral("00:24"));
}

void TstMultiAnchorBars::repeatedStateChangesNothing()
{
    setGame(QStringLiteral("drumFlower"));
    vMultiAnchorConnectMicStateWidget bar;
    bar.setLeftSeconds(30);
    bar.setState(1, QString(), 3);
    tick(bar, 2);
    // The 90 seconds must not reach the display: state 3 is already active, so setting it again
    // does not restart the countdown and 30 - 2 = 28 stays.
    bar.setLeftSeconds(90);
    bar.setState(1, QString(), 3);
    QCOMPARE(barLabel(bar, "label_time")->text(), QStringLiteral("00:28"));
    // Another kind of state only stores kind and title.
    bar.setState(0, QStringLiteral("x"), 7);
    QCOMPARE(barLook(bar), QStringLiteral("击鼓传花|00:28|ic_jgch_small|run"));
}

// About to begin: no time, the waiting look; reset hides the bar's parts.
void TstMultiAnchorBars::waitingStates()
{
    setGame(QStringLiteral("drumFlower"));
    vMultiAnchorConnectMicStateWidget bar;
    bar.setLeftSeconds(30);
    bar.setState(1, QString(), 3);
    // Entered from a running countdown on purpose, so that the checks below show the timer being
    // stopped and the time being hidden.
    bar.setState(1, QString(), 1);
    QCOMPARE(barLook(bar), QStringLiteral("即将开始|-|ic_jgch_small|wait"));
    QVERIFY(!bar.countdownRunning());
    bar.reset();
    // After reset the title and the waiting background remain while the icon disappears as well.
    QCOMPARE(barLook(bar), QStringLiteral("即将开始|-|-|wait"));
    // State 2 takes the waiting look only the first time after a reset.
    bar.setState(1, QString(), 2);
    QCOMPARE(barLook(bar), QStringLiteral("即将开始|-|-|wait"));
    // Coming after reset and state 2, state 3 starts no countdown here, unlike on the fresh bars
    // of the countdown tests.
    bar.setState(1, QString(), 3);
    QVERIFY(!bar.countdownRunning());
}

void TstMultiAnchorBars::countdownWithoutSecondsLeft_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("state");
    QTest::newRow("0, running") << 0 << 3;
    // A negative count has to be shown as 00:00 as well, without a minus sign.
    QTest::newRow("-5, running") << -5 << 3;
    QTest::newRow("0, result") << 0 << 4;
}

// A countdown started with no seconds left shows 00:00 and goes on ticking:
// it stops only when the count reaches exactly 0. A running drum-and-flower
// game is within its last ten seconds at once.
void TstMultiAnchorBars::countdownWithoutSecondsLeft()
{
    QFETCH(int, seconds);
    QFETCH(int, state);
    setGame(QStringLiteral("drumFlower"));
    vMultiAnchorConnectMicStateWidget bar;
    // The spy is attached before setState, so a signal sent during the start itself would be
    // counted too.
    QSignalSpy flash(&bar, &vMultiAnchorConnectMicStateWidget::sigTenSFlash);
    bar.setLeftSeconds(seconds);
    bar.setState(1, QString(), state);
    QCOMPARE(barLabel(bar, "label_time")->text(), QStringLiteral("00:00"));
    tick(bar, 3);
    QCOMPARE(barLabel(bar, "label_time")->text(), QStringLiteral("00:00"));
    QVERIFY(bar.countdownRunning());
    // Three ticks below ten seconds still give one signal, and the result state gives none
    // although the same game is set.
    QCOMPARE(flash.count(), state == 3 ? 1 : 0);
    // Since such a countdown does not end by itself, reset has to be able to stop it.
    bar.reset();
    QVERIFY(!bar.countdownRunning());
}

void TstMultiAnchorBars::resultPanelContributors_data()
{
    QTest::addColumn<int>("contributors");
    QTest::newRow("two") << 2;
    QTest::newRow("five: four shown") << 5;
}

// Contributors take the avatar places in order; the rest show the empty place.
void TstMultiAnchorBars::resultPanelContributors()
{
    QFETCH(int, contributors);
    vMultiAnchorConnectMicBeatGameResultWidget panel;
    const DrumFlowerResult result = drumResult(1, contributors);
    // The pictures are put into the cache before setResult so that the panel can find them there.
    // With five contributors the fifth has no place on the panel, so no picture is made for it.
    for (int i = 0; i < qMin(contributors, 4); ++i)
        cacheAvatar(result.userInfos.at(i), Qt::darkCyan);
    // A result with four contributors goes in first. In the row with two, places 3 and 4 must
    // therefore return to the empty look and not keep the earlier users.
    panel.setResult(drumResult(2, 4));
    panel.setResult(result);
    for (int i = 0; i < 4; ++i) {
        auto* logo = panel.findChild<QLabel*>(QStringLiteral("label_logo%1").arg(i + 1));
        QVERIFY(logo);
        const bool filled = i < contributors;
        // The placeholder picture in the style sheet and a loaded pixmap exclude each other: for
        // two contributors places 1 and 2 have a pixmap, places 3 and 4 have the placeholder.
        QCOMPARE(logo->styleSheet().contains(QLatin1String("xwyd.png")), !filled);
        QCOMPARE(bool(logo->pixmap() && !logo->pixmap()->isNull()), filled);
    }
    // The bomb label takes boomScore and the gift label takes score, so swapping the two fields
    // would show here.
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("label_bombValue"))->text(), QStringLiteral("12"));
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("label_giftValue"))->text(), QStringLiteral("8860"));
}

void TstMultiAnchorBars::resultPanelVerdicts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("colour");
    // The frame column is the common start of three picture names: "blw" stands for blw_bg.png,
    // blw_jgbg.png and blw_zs.png in the checks below.
    QTest::newRow("1") << 1 << QStringLiteral("恭喜本房间\n避开了最多的炸弹") << "blw"
                       << "#EB4B36";
    QTest::newRow("2") << 2 << QStringLiteral("本房间有惊无险") << "cgqz"
                       << "#7E4BAD";
    QTest::newRow("3") << 3 << QStringLiteral("很遗憾，本房间\n踩的雷最多") << "clw"
                       << "#4C5F7B";
    // State 7 has no look of its own. The test sets state 2 first, so this row expects the text,
    // pictures and colour of state 2.
    QTest::newRow("other: the last look stays") << 7 << QStringLiteral("本房间有惊无险") << "cgqz"
                                                << "#7E4BAD";
}

void TstMultiAnchorBars::resultPanelVerdicts()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    QFETCH(QString, frame);
    QFETCH(QString, colour);
    vMultiAnchorConnectMicBeatGameResultWidget panel;
    // Gives the panel a known earlier look, which the row with the unknown state depends on.
    panel.setResult(drumResult(2, 0));
    panel.setResult(drumResult(state, 1));
    QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("label_text"))->text(), text);
    const QString p = kPictures + frame;
    const QString expected
        = QStringLiteral(
              "#frame{\tborder-image: url(%1_bg.png);}#label_text{\tfont-size: 20px;\tfont-weight: 500;\tcolor: "
              "%2;}#widget_bombGroup{\tborder-image: url(%1_jgbg.png);}")
              .arg(p, colour);
    const QString style = panel.findChild<QFrame*>(QStringLiteral("frame"))->styleSheet();
    // The beginning of the sheet must match character for character, tabs included. What follows
    // is checked just for the title rule. On failure the actual sheet is printed.
    QVERIFY2(style.startsWith(expected), qPrintable(style));
    QVERIFY(style.contains(QStringLiteral("#label_contributionTitle{\tborder-image: url(%1_zs.png);").arg(p)));
}

// A Qt::Popup window closes when the user clicks outside it. The translucent background goes
// together with the frameless flag, which Windows needs for it. The size must already be fixed
// without showing the panel.
void TstMultiAnchorBars::resultPanelIsAPopup()
{
    vMultiAnchorConnectMicBeatGameResultWidget panel;
    QCOMPARE(panel.windowTitle(), QStringLiteral("击鼓传花结果"));
    QVERIFY(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(panel.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    QCOMPARE(panel.windowType(), Qt::Popup);
    QVERIFY(panel.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(panel.size(), QSize(375, 464));
}

void TstMultiAnchorBars::demo()
{
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode is off (set CV_UI_DEMO=<folder>)");
    setGame(QStringLiteral("drumFlower"));
    QWidget video;
    video.setStyleSheet(QStringLiteral("background:#1E1B2E;"));
    video.resize(240, 48);
    auto* bar = new vMultiAnchorConnectMicStateWidget(&video);
    bar->move(40, 10);
    bar->setLeftSeconds(75);
    bar->setState(1, QString(), 3);
    QVERIFY(UiDemo::save(&video, QStringLiteral("vMultiAnchorConnectMicStateWidget"), 2));

    vMultiAnchorConnectMicBeatGameResultWidget panel;
    // Three contributors leave the fourth place empty, so the picture shows both kinds of place.
    // The number must match the three colours above, which are indexed by contributor.
    const DrumFlowerResult result = drumResult(1, 3);
    const QColor colours[] = { QColor(255, 140, 90), QColor(120, 170, 255), QColor(150, 210, 120) };
    for (int i = 0; i < 3; ++i)
        cacheAvatar(result.userInfos.at(i), colours[i]);
    panel.setResult(result);
    QVERIFY(UiDemo::save(&panel, QStringLiteral("vMultiAnchorConnectMicBeatGameResultWidget")));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
CV_TEST_MAIN(TstMultiAnchorBars)
#include "tst_multianchorbars.moc"
