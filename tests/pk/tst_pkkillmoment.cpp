/*
 * Tests the three widgets around a PK kill moment: the panel that shows the lead, the countdown
 * reminder and the rules window. The fixture first writes small animation frames into a temporary
 * folder and makes it the working folder, because the flashes are looked up by relative path. Most
 * widget tests then build a parent on the stack, put one widget in it, drive that through its
 * public calls and slots, and compare texts, flash paths, timers and emitted signals.
 * Configuration and signals go through shared instances, and a reset follows each test. The last
 * test saves pictures, for which it switches to another working folder and back.
 */
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "UiDemo.h"
#include "vFlashManager.h"
#include "VInstanceOwner.h"
#include "VPKKillHelp.h"
#include "VPKKillInfo.h"
#include "VPKKillRemind.h"
#include "VPublicConfigMgr.h"
#include "vSignalsMgr.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Upper bound for the polling checks. They return as soon as the values match, so the full wait is
// spent only when a check fails.
constexpr int kKillWaitMs = 30000;

// The fixture makes a frame folder for each of these names, so a flash that a test newly expects
// needs its name added here.
const char* const kKillFlashes[] = { "pczssksg012x", "zsskkqdx013x", "zsskdjdx013x", "zsskhflx013x", "zssklflx013x" };

QString killFlashPath(const char* name)
{
    // The double slash matters: the result is compared as a string with the path the panel
    // reports, although the file system would accept a single slash as well.
    return QStringLiteral("ui//flash/%1").arg(QLatin1String(name));
}

// A file that can't be opened gives an empty array, the same result as an empty file.
QByteArray killReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The public configuration with entry 301 set to seconds.
void killConfigSeconds(const QTemporaryDir& folder, const QString& seconds)
{
    // Only a changed copy is written to the given folder; the file in the source tree is just
    // read, and its other entries are carried over.
    const QString shipped
        = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/PublicConfig.json");
    QJsonObject table = QJsonDocument::fromJson(killReadFile(shipped)).object();
    QJsonArray rows = table.value(QStringLiteral("rows")).toArray();
    for (int i = 0; i < rows.size(); ++i) {
        // Qt's JSON values are copies, so editing the row doesn't touch the array. It has to be
        // put back with replace, and the array back into the table further down.
        QJsonObject row = rows.at(i).toObject();
        if (row.value(QStringLiteral("id")).toString() == QLatin1String("301")) {
            row.insert(QStringLiteral("value"), seconds);
            rows.replace(i, row);
        }
    }
    table.insert(QStringLiteral("rows"), rows);
    const QString path = folder.filePath(QStringLiteral("PublicConfig.json"));
    QVERIFY(CvTestFiles::writeFile(path, QJsonDocument(table).toJson()));
    // Loads into the shared manager, so later readers see the new value. A test may call this
    // again with the same folder to change the seconds, as the file is simply rewritten.
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(path));
}

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase once at the start and
// cleanup after every test function and every data row. A slot ending in _data fills the table for
// the slot of the same name.
class TstPkKillMoment : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void imagesAreOurs();
    void formatKillValue_data();
    void formatKillValue();
    void runningTexts_data();
    void runningTexts();
    void hiddenPanelQueuesOpeningThenSword();
    void unchangedPairKeepsSword();
    void decidedKill();
    void closeForgetsPair();
    void secondsCountDownAndStop();
    void remindCountsDown();
    void remindIgnoresNoSeconds_data();
    void remindIgnoresNoSeconds();
    void remindStartedAndMayShow();
    void remindClickOpensHelp();
    void helpTextFromConfig();
    void helpDrags();
    void pictures();

private:
    // Lives as long as the test object, so the frames stay on disk for all tests; its destructor
    // removes the folder.
    QTemporaryDir m_run;
    QString m_oldDir;
};

// The animations are read from ui/flash/ of the working folder: one frame each.
void TstPkKillMoment::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_run.isValid());
    m_oldDir = QDir::currentPath();
    // Relative lookups such as ui/flash/... resolve against this folder from here on.
    QVERIFY(QDir::setCurrent(m_run.path()));
    QImage frame(40, 40, QImage::Format_ARGB32);
    frame.fill(QColor(255, 80, 80));
    for (const char* name : kKillFlashes) {
        const QString folder = QStringLiteral("ui/flash/%1").arg(QLatin1String(name));
        // mkpath also creates the missing parents ui and ui/flash.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(frame.save(QStringLiteral("%1/%2_1.png").arg(folder, QLatin1String(name))));
        QVERIFY(frame.save(QStringLiteral("%1/%2_2.png").arg(folder, QLatin1String(name))));
    }
}

void TstPkKillMoment::cleanup()
{
    // Runs after the test function has returned, so widgets on its stack and their children are
    // already destroyed.
    VInstanceOwner::resetAll();
}

void TstPkKillMoment::imagesAreOurs()
{
    // A missing or undecodable resource gives a null pixmap, and the failure message then names
    // the path.
    for (const char* name : { ":/live_zhansha_bg.png", ":/live_zhansha_lingxian.png", ":/live_zhansha_luohou.png",
                              ":/live_zhansha_jihuo_bg1.png", ":/live_zhansha_zhixin_bg.png",
                              ":/live_zhansha_icon_qidong.png", ":/live_zhansha_guize_bg.png",
                              ":/live_zhansha_big_sword.png", ":/live_zhansha_guize_title2.png", ":/panel_close.png" })
        QVERIFY2(!QPixmap(QLatin1String(name)).isNull(), name);
}

// One decimal is kept and the rest cut off: 99999999 / 10000 is 9999.9999 and must read 9999.9W,
// where rounding would give 10000.0W. Negative values show as 0, and W starts exactly at 10000.
void TstPkKillMoment::formatKillValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("negative") << -5 << QStringLiteral("0");
    QTest::newRow("9999") << 9999 << QStringLiteral("9999");
    QTest::newRow("10000") << 10000 << QStringLiteral("1.0W");
    QTest::newRow("25000") << 25000 << QStringLiteral("2.5W");
    QTest::newRow("123456 truncated") << 123456 << QStringLiteral("12.3W");
    QTest::newRow("99999999") << 99999999 << QStringLiteral("9999.9W");
    QTest::newRow("123456789") << 123456789 << QStringLiteral("1.2E");
}

void TstPkKillMoment::formatKillValue()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(VPKKillInfo::formatKillValue(value), text);
}

// The value text is the absolute difference over the kill value: 1500 against 1200 gives 300
// /1000. In every row the difference stays below the kill value, so the kill is still running, and
// equal scores count as leading.
void TstPkKillMoment::runningTexts_data()
{
    QTest::addColumn<int>("kill");
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("peer");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<bool>("behind");
    QTest::newRow("leading") << 1000 << 1500 << 1200
                             << QStringLiteral("领先 <span style=\"font-size:16px; color:#ffc247;\">300</span> /1000")
                             << QStringLiteral("保持30s即可斩杀对手") << false;
    QTest::newRow("behind") << 1000 << 1200 << 1500
                            << QStringLiteral("落后 <span style=\"font-size:16px; color:#7bcfff;\">300</span> /1000")
                            << QStringLiteral("30s后即被对手斩杀") << true;
    QTest::newRow("equal leads") << 1000 << 700 << 700
                                 << QStringLiteral("领先 <span style=\"font-size:16px; color:#ffc247;\">0</span> /1000")
                                 << QStringLiteral("保持30s即可斩杀对手") << false;
    // 25000 - 13000 = 12000, shown as 1.2W, so the short form applies to the difference as well as
    // to the target.
    QTest::newRow("short forms") << 20000 << 25000 << 13000
                                 << QStringLiteral(
                                        "领先 <span style=\"font-size:16px; color:#ffc247;\">1.2W</span> /2.0W")
                                 << QStringLiteral("保持30s即可斩杀对手") << false;
}

void TstPkKillMoment::runningTexts()
{
    QFETCH(int, kill);
    QFETCH(int, own);
    QFETCH(int, peer);
    QFETCH(QString, value);
    QFETCH(QString, desc);
    QFETCH(bool, behind);
    QWidget room;
    // The parent on the stack owns the panel and deletes it, so no test frees its widgets itself.
    auto* info = new VPKKillInfo(&room);
    room.show();
    // The spy must exist before the call, since it records only what is emitted after its
    // construction.
    QSignalSpy warn(vSignalsMgr::getInstance(), &vSignalsMgr::sigSetPkWarn);
    CvLogCapture log;
    info->showKillMoment(kill, own, peer, 30, false);
    QVERIFY(info->isVisible());
    QCOMPARE(info->valueText(), value);
    QCOMPARE(info->descText(), desc);
    QCOMPARE(info->isBehind(), behind);
    QVERIFY(!info->isStruck());
    QVERIFY(info->timer().isActive());
    QCOMPARE(info->valueFlashPath(), killFlashPath("pczssksg012x"));
    // Counted before the update call below, so this covers the show alone. The first argument is
    // false while the kill is running, the second tells whether the own side is behind.
    QCOMPARE(warn.count(), 1);
    QCOMPARE(warn.at(0).at(0).toBool(), false);
    QCOMPARE(warn.at(0).at(1).toBool(), behind);
    auto* label = info->findChild<QLabel*>(QStringLiteral("label_value"));
    QVERIFY(label->styleSheet().contains(behind ? QLatin1String(":/live_zhansha_luohou.png")
                                                : QLatin1String(":/live_zhansha_lingxian.png")));
    // Showing and updating write no log line.
    info->updateKillMoment(kill, own, peer, false);
    QVERIFY2(!log.joined().contains(QStringLiteral("VPKKillInfo")), qPrintable(log.joined()));
}

// A hidden panel opens with the opening effect; the sword follows when it ends.
void TstPkKillMoment::hiddenPanelQueuesOpeningThenSword()
{
    QWidget room;
    auto* info = new VPKKillInfo(&room);
    room.show();
    info->showKillMoment(1000, 1200, 1500, 30, false);
    // No event loop has run since the call, so the opening effect can't have ended and no sword
    // may be set yet.
    QCOMPARE(info->swordPath(), QString());
    auto* start = info->findChild<vFlashManager*>(QStringLiteral("widget_flash_start"));
    QVERIFY(start);
    // The polling check also processes events, which the opening animation needs to reach its end.
    // 1200 against 1500 is behind, hence this sword.
    QTRY_COMPARE_WITH_TIMEOUT(info->swordPath(), killFlashPath("zsskhflx013x"), kKillWaitMs);
    // A forced call on a hidden panel plays the sword at once.
    info->close();
    info->showKillMoment(1000, 1500, 1200, 30, true);
    QCOMPARE(info->swordPath(), killFlashPath("zssklflx013x"));
    QCOMPARE(info->queuedStartFlashes(), 0);
}

void TstPkKillMoment::unchangedPairKeepsSword()
{
    QWidget room;
    auto* info = new VPKKillInfo(&room);
    room.show();
    // The forced call brings the sword up at once, giving a known starting point without waiting
    // for the opening.
    info->showKillMoment(1000, 1500, 1200, 30, true);
    QCOMPARE(info->swordPath(), killFlashPath("zssklflx013x"));
    auto* sword = info->findChild<QWidget*>(QStringLiteral("widget_flash_sword"));
    // The path would be the same after a replay, so it can't reveal one. Hiding the widget by hand
    // can, because a replay that shows it would undo this.
    sword->hide();
    // Same pair on the visible panel: the sword is not asked again.
    info->showKillMoment(1000, 1500, 1200, 20, false);
    QVERIFY(sword->isHidden());
    // The seconds are taken over even when the pair is unchanged: 30 became 20.
    QCOMPARE(info->descText(), QStringLiteral("保持20s即可斩杀对手"));
    // A changed pair switches the sword by side.
    info->showKillMoment(1000, 1000, 1200, 20, false);
    QCOMPARE(info->swordPath(), killFlashPath("zsskhflx013x"));
}

void TstPkKillMoment::decidedKill()
{
    QWidget room;
    auto* info = new VPKKillInfo(&room);
    room.show();
    info->showKillMoment(1000, 1200, 1500, 30, true);
    QSignalSpy warn(vSignalsMgr::getInstance(), &vSignalsMgr::sigSetPkWarn);
    // The update also replaces the target of 1000. 26000 - 1200 = 24800 reaches 20000, so the kill
    // is decided; cut to one decimal that reads 2.4W.
    info->updateKillMoment(20000, 1200, 26000, false);
    QVERIFY(info->isStruck());
    QVERIFY(!info->timer().isActive());
    QCOMPARE(info->descText(), QStringLiteral("领先2.0W可激活斩杀"));
    QCOMPARE(info->valueText(),
             QStringLiteral("落后 <span style=\"font-size:16px; color:#7bcfff;\">2.4W</span> /2.0W"));
    QCOMPARE(info->valueFlashPath(), QString());
    QCOMPARE(info->swordPath(), killFlashPath("zsskdjdx013x"));
    // The spy was made after the first show, so the single signal belongs to the update. Once
    // decided, the behind flag is false even though the own side trails.
    QCOMPARE(warn.count(), 1);
    QCOMPARE(warn.at(0).at(0).toBool(), true);
    QCOMPARE(warn.at(0).at(1).toBool(), false);
}

void TstPkKillMoment::closeForgetsPair()
{
    QWidget room;
    auto* info = new VPKKillInfo(&room);
    room.show();
    info->showKillMoment(1000, 1500, 1200, 30, true);
    QSignalSpy warn(vSignalsMgr::getInstance(), &vSignalsMgr::sigSetPkWarn);
    info->close();
    QCOMPARE(warn.count(), 1);
    QCOMPARE(warn.at(0).at(0).toBool(), true);
    QVERIFY(!info->timer().isActive());
    QVERIFY(info->isStruck());
    QCOMPARE(info->swordPath(), QString());
    // The parentheses around the braces keep the macro from splitting its arguments at the inner
    // commas.
    QCOMPARE(QList<int>({ info->first(), info->second() }), QList<int>({ 0, 0 }));
    // The values shown before the close count as changed: the sword plays.
    info->show();
    // The panel is already visible here, so the opening effect isn't involved, and the call isn't
    // forced. The sword can play only because closing reset the pair to 0 and 0; otherwise 1500
    // and 1200 would count as unchanged.
    info->showKillMoment(1000, 1500, 1200, 30, false);
    QCOMPARE(info->swordPath(), killFlashPath("zssklflx013x"));
}

void TstPkKillMoment::secondsCountDownAndStop()
{
    QWidget room;
    auto* info = new VPKKillInfo(&room);
    room.show();
    info->showKillMoment(1000, 1200, 1500, 2, true);
    QStringList shown { info->descText() };
    for (int i = 0; i < 3; ++i) {
        // Calling the timer's slot directly makes each tick immediate. No events are processed in
        // between, so the real timer can't add a tick of its own.
        info->sltTimerKeepKillMoment();
        shown << info->descText();
    }
    // Three ticks from 2 give 1, 0 and 0: the extra tick must not go below zero, and the timer has
    // stopped.
    QCOMPARE(shown,
             QStringList({ QStringLiteral("2s后即被对手斩杀"), QStringLiteral("1s后即被对手斩杀"),
                           QStringLiteral("0s后即被对手斩杀"), QStringLiteral("0s后即被对手斩杀") }));
    QVERIFY(!info->timer().isActive());
    // Negative seconds show as 0.
    info->showKillMoment(1000, 1500, 1200, -4, true);
    QCOMPARE(info->descText(), QStringLiteral("保持0s即可斩杀对手"));
    QCOMPARE(info->seconds(), 0);
}

void TstPkKillMoment::remindCountsDown()
{
    QWidget room;
    auto* remind = new VPKKillRemind(&room);
    room.show();
    remind->showRemind(3);
    QVERIFY(remind->isVisible());
    QVERIFY(remind->timer().isActive());
    QCOMPARE(remind->size(), QSize(159, 28));
    QStringList shown { remind->text() };
    // One tick more than the 3 seconds, to show that the count stays at 0.
    for (int i = 0; i < 4; ++i) {
        remind->sltTimerEnterKillMoment();
        shown << remind->text();
    }
    QCOMPARE(shown,
             QStringList({ QStringLiteral("还有3秒进入斩杀时刻"), QStringLiteral("还有2秒进入斩杀时刻"),
                           QStringLiteral("还有1秒进入斩杀时刻"), QStringLiteral("还有0秒进入斩杀时刻"),
                           QStringLiteral("还有0秒进入斩杀时刻") }));
    QVERIFY(!remind->timer().isActive());
}

void TstPkKillMoment::remindIgnoresNoSeconds_data()
{
    QTest::addColumn<int>("seconds");
    QTest::newRow("0") << 0;
    QTest::newRow("negative") << -3;
}

void TstPkKillMoment::remindIgnoresNoSeconds()
{
    QFETCH(int, seconds);
    QWidget room;
    auto* remind = new VPKKillRemind(&room);
    room.show();
    remind->showRemind(seconds);
    // isHidden reports the widget's own state whatever the parent's is, so this shows that the
    // call left the reminder hidden.
    QVERIFY(remind->isHidden());
    QVERIFY(!remind->timer().isActive());
}

void TstPkKillMoment::remindStartedAndMayShow()
{
    QWidget room;
    auto* remind = new VPKKillRemind(&room);
    room.show();
    // True before anything was shown: this is the permission to appear, not the actual visibility.
    QVERIFY(remind->isShowing());
    remind->showRemind(10);
    remind->showKillMomentStarted();
    QVERIFY(!remind->timer().isActive());
    QCOMPARE(remind->text(), QStringLiteral("斩杀时刻已启动"));
    QCOMPARE(remind->size(), QSize(139, 28));
    auto* label = remind->findChild<QLabel*>(QStringLiteral("label_main"));
    // The label starts at x = 13 and reaches the right edge: 13 + 126 = 139 here, and 13 + 146 =
    // 159 for the longer countdown text. Widget and label sizes have to change together.
    QCOMPARE(label->geometry(), QRect(13, 0, 126, 28));
    QVERIFY(label->styleSheet().contains(QLatin1String(":/live_zhansha_zhixin_bg.png")));
    // Hidden by the room's prop messages, a new count stays hidden.
    remind->sltPkkillRemindShow(false);
    QVERIFY(!remind->isShowing());
    remind->showRemind(5);
    QVERIFY(remind->isHidden());
    QCOMPARE(remind->size(), QSize(159, 28));
    QCOMPARE(label->geometry(), QRect(13, 0, 146, 28));
    // Giving the permission back reveals the count that was started while it was withheld.
    remind->sltPkkillRemindShow(true);
    QVERIFY(remind->isVisible());
    remind->close();
    QVERIFY(!remind->timer().isActive());
}

void TstPkKillMoment::remindClickOpensHelp()
{
    QWidget room;
    auto* remind = new VPKKillRemind(&room);
    room.show();
    remind->showRemind(5);
    QVERIFY(QTest::qWaitForWindowExposed(&room));
    VPKKillHelp* help = remind->help();
    // The help exists before the first click and has no parent, so it opens as a window of its own
    // instead of inside the reminder.
    QVERIFY(help && !help->parent());
    QTest::mouseClick(remind, Qt::RightButton);
    QVERIFY(help->isHidden());
    QTest::mouseClick(remind, Qt::LeftButton);
    QVERIFY(help->isVisible());
    QCOMPARE(help->size(), QSize(390, 490));
    help->findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    QVERIFY(help->isHidden());
}

void TstPkKillMoment::helpTextFromConfig()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    killConfigSeconds(folder, QStringLiteral("5"));
    VPKKillHelp help;
    help.show();
    // Index 2 is the third rule line. value() returns an empty string when there are fewer lines,
    // so the check fails instead of running out of range.
    QCOMPARE(help.rulesText().split(QLatin1Char('\n')).value(2),
             QStringLiteral("3  斩杀状态维持5秒，PK值高的一方直接获胜；"));
    // A later update refills from the stored template.
    killConfigSeconds(folder, QStringLiteral("12"));
    // Filling in the seconds removes the placeholder from the visible text, so a second fill works
    // only from a stored template.
    emit VPublicConfigMgr::getInstance()->sigUpdateFinished();
    QCOMPARE(help.rulesText().split(QLatin1Char('\n')).value(2),
             QStringLiteral("3  斩杀状态维持12秒，PK值高的一方直接获胜；"));
    // No entry: "{1}" becomes empty.
    VPublicConfigMgr::getInstance()->clear();
    help.sltUpdatePublicConfig();
    QCOMPARE(help.rulesText().split(QLatin1Char('\n')).value(2),
             QStringLiteral("3  斩杀状态维持秒，PK值高的一方直接获胜；"));
}

void TstPkKillMoment::helpDrags()
{
    VPKKillHelp help;
    help.move(100, 100);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    // The drag is measured from the actual position, as a window system may place the window
    // elsewhere than asked.
    const QPoint start = help.pos();
    QTest::mousePress(&help, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
    // Built by hand so that the event reports the left button as held, while no button caused the
    // move itself. The distance from the press at (150, 10) to (180, 50) is the expected (30, 40).
    QMouseEvent move(QEvent::MouseMove, QPoint(180, 50), help.mapToGlobal(QPoint(180, 50)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&help, &move);
    QTest::mouseRelease(&help, Qt::LeftButton, Qt::NoModifier, QPoint(180, 50));
    // Polled because a window system may apply the move later.
    QTRY_COMPARE_WITH_TIMEOUT(help.pos(), start + QPoint(30, 40), kKillWaitMs);
}

void TstPkKillMoment::pictures()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    killConfigSeconds(folder, QStringLiteral("30"));
    // Our own animation frames, as the run folder holds them.
    QTemporaryDir run;
    QVERIFY(run.isValid());
    QVERIFY(QDir(run.path()).mkpath(QStringLiteral("ui")));
    // Only ui is created beforehand, because the link itself has to become ui/flash.
    QVERIFY(QFile::link(qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/resources/flash"),
                        run.filePath(QStringLiteral("ui/flash"))));
    QVERIFY(QDir::setCurrent(run.path()));
    QWidget room;
    QPalette backdrop = room.palette();
    backdrop.setColor(QPalette::Window, QColor(32, 36, 44));
    room.setPalette(backdrop);
    room.setAutoFillBackground(true);
    room.resize(480, 280);
    auto* info = new VPKKillInfo(&room);
    info->move(0, 40);
    auto* remind = new VPKKillRemind(&room);
    remind->move(6, 6);
    // 12000 of 20000 keeps the kill running with the own side ahead, and the forced call skips the
    // opening effect.
    info->showKillMoment(20000, 25000, 13000, 18, true);
    remind->showKillMomentStarted();
    QVERIFY(UiDemo::save(&room, QStringLiteral("VPKKillInfo")));
    VPKKillHelp help;
    QVERIFY(UiDemo::save(&help, QStringLiteral("VPKKillHelp")));
    // Goes back to the generated frames before the local folder is deleted at the end of this
    // function.
    QVERIFY(QDir::setCurrent(m_run.path()));
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code is included below,
// after the full definition.
CV_TEST_MAIN(TstPkKillMoment)
#include "tst_pkkillmoment.moc"
