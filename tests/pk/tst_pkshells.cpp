/*
 * Tests a PK level holder and a PK score bar through their public calls and one signal. The two
 * table-driven tests pair a data function, which fills rows, with a test function, which Qt Test
 * runs once per row. Tests of the bar build a fresh widget and bring it to the same 100 : 80 state
 * through one helper, so expected values in the tables are relative to that state.
 */
#include "CvTestMain.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VPkLevel.h"
#include "VpkScheduleWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TstPkShells : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void pkLevelAdjustsHeader();
    void staleScore_data();
    void staleScore();
    void scoreIncreased_data();
    void scoreIncreased();
    void scheduleNamesAreText();
};

namespace {

// A bar that shows 10002 (own room 880003) against 10006 at 100 : 80.
void shellsShownBar(VpkScheduleWidget& bar)
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880003"));
    bar.setPkInfo(120, QStringLiteral("10002"), QStringLiteral("a"), QStringLiteral("10006"), QStringLiteral("b"),
                  false);
    // The own side is addressed by the configured room id, the peer side by its id with an "LP"
    // prefix; ownScore() then reads 100 and peerScore() 80.
    bar.setScore(QStringLiteral("880003"), 100);
    bar.setScore(QStringLiteral("LP10006"), 80);
}

} // namespace

// Qt Test calls this by name after each test function and each data row, so it also runs when a
// comparison has failed.
void TstPkShells::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstPkShells::pkLevelAdjustsHeader()
{
    VPkLevel level;
    // The spy must exist before the first level change, as it records only signals emitted after
    // its construction.
    QSignalSpy adjust(&level, &VPkLevel::sigAdjustPkLevel);
    level.setPkLevel(5);
    QCOMPARE(level.pkLevel(), 5);
    level.clearPkLevel();
    QCOMPARE(level.pkLevel(), 0);
    // One signal per call: true for setting level 5, false for clearing it.
    QCOMPARE(adjust.count(), 2);
    QCOMPARE(adjust.at(0).at(0).toBool(), true);
    QCOMPARE(adjust.at(1).at(0).toBool(), false);
}

void TstPkShells::staleScore_data()
{
    QTest::addColumn<QString>("ownId");
    QTest::addColumn<QString>("peerId");
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("peer");
    QTest::addColumn<bool>("stale");
    QTest::newRow("same pair, both higher") << "10002"
                                            << "10006" << 120 << 90 << false;
    QTest::newRow("same pair, equal") << "10002"
                                      << "10006" << 100 << 80 << false;
    // One lower side is enough: 99 is below the shown 100, so the higher peer score of 200 does
    // not help.
    QTest::newRow("same pair, own lower") << "10002"
                                          << "10006" << 99 << 200 << true;
    QTest::newRow("same pair, peer lower") << "10002"
                                           << "10006" << 300 << 79 << true;
    QTest::newRow("other pair, lower") << "10002"
                                       << "10007" << 1 << 1 << false;
    // The pair is ordered. With the ids swapped it counts as another pair, so 1 : 1 is not
    // measured against 100 : 80.
    QTest::newRow("swapped pair, lower") << "10006"
                                         << "10002" << 1 << 1 << false;
    // Scores of 500 exceed both shown ones, so only the empty id can make this row stale.
    QTest::newRow("own id empty") << ""
                                  << "10006" << 500 << 500 << true;
    QTest::newRow("peer id empty") << "10002"
                                   << "" << 500 << 500 << true;
    // The pair differs from the shown one, so the negative score alone decides.
    QTest::newRow("own negative") << "10003"
                                  << "10007" << -1 << 0 << true;
    QTest::newRow("peer negative") << "10003"
                                   << "10007" << 0 << -5 << true;
    QTest::newRow("zeros of a new pair") << "10003"
                                         << "10007" << 0 << 0 << false;
}

void TstPkShells::staleScore()
{
    // Names and types here must match the columns added in the data function.
    QFETCH(QString, ownId);
    QFETCH(QString, peerId);
    QFETCH(int, own);
    QFETCH(int, peer);
    QFETCH(bool, stale);
    VpkScheduleWidget bar;
    shellsShownBar(bar);
    QCOMPARE(bar.isStaleScore(ownId, peerId, own, peer), stale);
}

void TstPkShells::scoreIncreased_data()
{
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("peer");
    QTest::addColumn<bool>("increased");
    QTest::newRow("equal") << 100 << 80 << false;
    QTest::newRow("own up") << 101 << 80 << true;
    QTest::newRow("peer up") << 100 << 81 << true;
    QTest::newRow("both up") << 200 << 200 << true;
    // A rise on either side suffices, even when the other falls from 80 to 0.
    QTest::newRow("own up, peer down") << 101 << 0 << true;
    QTest::newRow("both down") << 99 << 79 << false;
    QTest::newRow("negative") << -1 << -1 << false;
}

void TstPkShells::scoreIncreased()
{
    QFETCH(int, own);
    QFETCH(int, peer);
    QFETCH(bool, increased);
    VpkScheduleWidget bar;
    shellsShownBar(bar);
    QCOMPARE(bar.scoreIncreased(own, peer), increased);
}

// Names carry no markup into the bar; every PK shown starts from 0 : 0.
void TstPkShells::scheduleNamesAreText()
{
    VpkScheduleWidget bar;
    shellsShownBar(bar);
    QCOMPARE(bar.ownScore(), 100);
    QCOMPARE(bar.peerScore(), 80);
    const QString name = QStringLiteral("<img src=x><b>主播</b>");
    // Same two ids as before, yet the scores must drop from 100 : 80 to 0 : 0.
    bar.setPkInfo(60, QStringLiteral("10002"), name, QStringLiteral("10006"), QStringLiteral("&amp;"), false);
    QCOMPARE(bar.ownScore(), 0);
    QCOMPARE(bar.peerScore(), 0);
    for (auto* label : bar.findChildren<QLabel*>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(bar.ownName(), name);
    // The entity comes back undecoded, not as a bare ampersand.
    QCOMPARE(bar.peerName(), QStringLiteral("&amp;"));
    bar.setPkInfo(60, QStringLiteral("10002"), name, QStringLiteral("10007"), QString(), false);
    QCOMPARE(bar.ownScore(), 0);
    QCOMPARE(bar.peerScore(), 0);
}

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included after
// it.
CV_TEST_MAIN(TstPkShells)
#include "tst_pkshells.moc"
