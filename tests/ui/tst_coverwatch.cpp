/*
 * Checks that a watched window counts as covered only while another top-level window, shown after
 * it, encloses it wholly. The table-driven test shows the window, then the cover, applies at most
 * one change and compares the final state. The other test takes one cover through showing,
 * minimising, restoring and destruction, and counts the signals on the way. The order of the show
 * calls matters in both, since it decides which window lies on top.
 */
#include "CvTestMain.h"
#include "VCoverWatch.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

// Two top-level windows: the one watched and the one that may cover it.
class TstCoverWatch : public QObject
{
    Q_OBJECT

private slots:
    void coveredOnlyWhollyByTheLaterWindow_data();
    void coveredOnlyWhollyByTheLaterWindow();
    void followsTheCoverOverItsLife();
};

void TstCoverWatch::coveredOnlyWhollyByTheLaterWindow_data()
{
    QTest::addColumn<QRect>("coverRect");
    QTest::addColumn<QString>("after"); // what happens once both are shown
    QTest::addColumn<bool>("covered");
    const QRect around(50, 50, 500, 400);
    QTest::newRow("cover over all of it") << around << QString() << true;
    QTest::newRow("same frame") << QRect(100, 100, 300, 200) << QString() << true;
    // The window fills columns 100 to 399. A cover starting at 101 leaves column 100 bare, which
    // is enough to count as uncovered.
    QTest::newRow("one pixel short") << QRect(101, 100, 300, 200) << QString() << false;
    QTest::newRow("beside it") << QRect(500, 100, 300, 200) << QString() << false;
    QTest::newRow("cover minimised") << around << QStringLiteral("minimise") << false;
    QTest::newRow("cover hidden") << around << QStringLiteral("hide") << false;
    // The rectangles still overlap fully here; only the stacking changes, because showing the
    // window again brings it above the cover.
    QTest::newRow("window shown again") << around << QStringLiteral("show window") << false;
    QTest::newRow("cover moved off") << around << QStringLiteral("move") << false;
}

void TstCoverWatch::coveredOnlyWhollyByTheLaterWindow()
{
    QFETCH(QRect, coverRect);
    QFETCH(QString, after);
    QFETCH(bool, covered);
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 300, 200);
    QWidget cover;
    cover.setWindowFlags(Qt::FramelessWindowHint);
    cover.setGeometry(coverRect);
    VCoverWatch watch(&window);
    watch.setCover(&cover);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The cover is set and has its geometry but is not shown yet, so it must not count.
    QVERIFY(!watch.isCovered());
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    if (after == QLatin1String("minimise"))
        cover.showMinimized();
    else if (after == QLatin1String("hide"))
        cover.hide();
    else if (after == QLatin1String("show window")) {
        window.hide();
        window.show();
    } else if (after == QLatin1String("move"))
        cover.move(700, 50);
    // The state may follow the window calls with a delay, so the comparison is retried.
    QTRY_COMPARE(watch.isCovered(), covered);
}

// Covered, uncovered and covered again as the cover comes and goes; a cover
// that is destroyed covers nothing.
void TstCoverWatch::followsTheCoverOverItsLife()
{
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 300, 200);
    auto cover = std::make_unique<QWidget>();
    cover->setWindowFlags(Qt::FramelessWindowHint);
    cover->setGeometry(0, 0, 600, 500);
    VCoverWatch watch(&window);
    // Connected before setCover(), so a signal sent for a cover not yet shown would be counted
    // too.
    QSignalSpy changes(&watch, &VCoverWatch::sigCoveredChanged);
    window.show();
    watch.setCover(cover.get());
    cover->show();
    QTRY_VERIFY(watch.isCovered());
    cover->showMinimized();
    QTRY_VERIFY(!watch.isCovered());
    cover->showNormal();
    QTRY_VERIFY(watch.isCovered());
    cover.reset();
    // Checked without a retry: the state must be right as soon as the cover's destructor has
    // returned.
    QVERIFY(!watch.isCovered());
    // Shown, minimised, restored, destroyed: one signal for each real change and none besides.
    QCOMPARE(changes.count(), 4);
    QCOMPARE(changes.last().at(0).toBool(), false);
}

CV_TEST_MAIN(TstCoverWatch)
#include "tst_coverwatch.moc"
