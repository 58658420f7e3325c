#include "VCameraLoadingWidget.h"
#include "VInstanceOwner.h"
#include "VPKActionBar.h"
#include "VPkLevel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TstPkShells : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void loadingPictureCentred_data();
    void loadingPictureCentred();
    void actionBarButtonX();
    void pkLevelAdjustsHeader();
};

void TstPkShells::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstPkShells::loadingPictureCentred_data()
{
    QTest::addColumn<QSize>("area");
    QTest::newRow("video") << QSize(640, 360);
    QTest::newRow("half") << QSize(320, 360);
    QTest::newRow("odd") << QSize(301, 199);
}

void TstPkShells::loadingPictureCentred()
{
    QFETCH(QSize, area);
    VCameraLoadingWidget loading;
    loading.setArea(area.width(), area.height());
    QCOMPARE(loading.size(), area);
    const QRect picture = loading.picture()->geometry();
    QVERIFY(qAbs(picture.center().x() - loading.rect().center().x()) <= 1);
    QVERIFY(qAbs(picture.center().y() - loading.rect().center().y()) <= 1);
}

void TstPkShells::actionBarButtonX()
{
    VPKActionBar bar;
    bar.resize(300, 40);
    bar.show();
    QCOMPARE(bar.buttonX(), 0);
    auto* button = bar.findChild<QPushButton*>();
    QVERIFY(button);
    button->move(80, 0);
    bar.sltShowFight(true);
    QCOMPARE(bar.buttonX(), 80);
    bar.reset();
    QCOMPARE(bar.buttonX(), 0);
}

void TstPkShells::pkLevelAdjustsHeader()
{
    VPkLevel level;
    QSignalSpy adjust(&level, &VPkLevel::sigAdjustPkLevel);
    level.setPkLevel(5);
    QCOMPARE(level.pkLevel(), 5);
    level.clearPkLevel();
    QCOMPARE(level.pkLevel(), 0);
    QCOMPARE(adjust.count(), 2);
    QCOMPARE(adjust.at(0).at(0).toBool(), true);
    QCOMPARE(adjust.at(1).at(0).toBool(), false);
}

QTEST_MAIN(TstPkShells)
#include "tst_pkshells.moc"
