#include "CvResources.h"
#include "VInstanceOwner.h"
#include "vMultiAnchorConnectMicCornerPendantWidget.h"
#include "vMultiMicBeatFlowersResultIconWidget.h"
#include "vMultiMicWaitingWidget.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The title's background is the given picture of the pendant folder.
bool titleShows(const vMultiAnchorConnectMicCornerPendantWidget& pendant, const QString& picture)
{
    return pendant.titleStyleSheet().startsWith(
        QStringLiteral("background-image: url(:/pk/pk/multiAnchorConnectMic/%1.png);").arg(picture));
}

} // namespace

class TstSeatOverlays : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void picturesAreResources_data();
    void picturesAreResources();
    void titleStyleBySeat_data();
    void titleStyleBySeat();
    void seatBadgeByNumber_data();
    void seatBadgeByNumber();
    void pendantRows();
    void waitingStates_data();
    void waitingStates();
    void resultIconInTheTopRightCorner_data();
    void resultIconInTheTopRightCorner();
};

void TstSeatOverlays::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstSeatOverlays::picturesAreResources_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"one", "two", "three", "ic_haoyouduizhang", "ic_sofa", "ic_blw", "ic_clw"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstSeatOverlays::picturesAreResources()
{
    QFETCH(QString, name);
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(!QPixmap(QStringLiteral(":/pk/pk/multiAnchorConnectMic/%1.png").arg(name)).isNull());
}

void TstSeatOverlays::titleStyleBySeat_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("picture");
    QTest::newRow("2") << 2 << QStringLiteral("two");
    QTest::newRow("3") << 3 << QStringLiteral("three");
    QTest::newRow("1") << 1 << QStringLiteral("one");
    QTest::newRow("other") << 9 << QStringLiteral("one");
}

void TstSeatOverlays::titleStyleBySeat()
{
    QFETCH(int, style);
    QFETCH(QString, picture);
    QWidget video;
    vMultiAnchorConnectMicCornerPendantWidget pendant(&video);
    pendant.setTitleStyle(style);
    QVERIFY(titleShows(pendant, picture));
}

void TstSeatOverlays::seatBadgeByNumber_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<QString>("picture");
    QTest::newRow("1") << 1 << QStringLiteral("one");
    QTest::newRow("2") << 2 << QStringLiteral("two");
    QTest::newRow("3") << 3 << QStringLiteral("three");
    QTest::newRow("0 keeps the badge") << 0 << QStringLiteral("three");
    QTest::newRow("4 keeps the badge") << 4 << QStringLiteral("three");
}

// A seat within the badge list gets its own badge; another keeps the one it has.
void TstSeatOverlays::seatBadgeByNumber()
{
    QFETCH(int, seat);
    QFETCH(QString, picture);
    QWidget video;
    vMultiAnchorConnectMicCornerPendantWidget pendant(&video);
    pendant.setTitleStyle(3);
    pendant.setTitle(seat, QStringLiteral("10002"), QStringLiteral("主播"));
    QVERIFY(titleShows(pendant, picture));
}

void TstSeatOverlays::pendantRows()
{
    QWidget video;
    auto* pendant = new vMultiAnchorConnectMicCornerPendantWidget(&video);
    QCOMPARE(pendant->parentWidget(), &video);
    pendant->setTitle(1, QStringLiteral("10002"), QStringLiteral("<b>主播</b>"));
    pendant->setValue(QStringLiteral("456"));
    pendant->setBombValue(QStringLiteral("10"));
    pendant->setBombVisible(false);
    pendant->setExitVisible(true);
    QCOMPARE(pendant->userId(), QStringLiteral("10002"));
    QCOMPARE(pendant->titleText(), QStringLiteral("<b>主播</b>"));
    QCOMPARE(pendant->findChild<QLabel*>(QStringLiteral("label_title"))->textFormat(), Qt::PlainText);
    QCOMPARE(pendant->findChild<QLabel*>(QStringLiteral("label_value"))->text(), QStringLiteral("456"));
    QVERIFY(!pendant->findChild<QWidget*>(QStringLiteral("widget_bombValue"))->isVisibleTo(pendant));
    QVERIFY(pendant->findChild<QPushButton*>(QStringLiteral("pushButton_exit"))->isVisibleTo(pendant));
    pendant->setBombVisible(true);
    pendant->setExitVisible(false);
    QVERIFY(pendant->findChild<QWidget*>(QStringLiteral("widget_bombValue"))->isVisibleTo(pendant));
    QVERIFY(!pendant->findChild<QPushButton*>(QStringLiteral("pushButton_exit"))->isVisibleTo(pendant));
}

void TstSeatOverlays::waitingStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("icon");
    QTest::newRow("waiting") << 0 << true << true << QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_haoyouduizhang.png");
    QTest::newRow("sofa") << 1 << true << false << QStringLiteral(":/pk/pk/multiAnchorConnectMic/ic_sofa.png");
    QTest::newRow("occupied") << 2 << false << false << QString();
}

void TstSeatOverlays::waitingStates()
{
    QFETCH(int, state);
    QFETCH(bool, shown);
    QFETCH(bool, text);
    QFETCH(QString, icon);
    QWidget video;
    auto* waiting = new vMultiMicWaitingWidget(&video);
    QVERIFY(!waiting->isVisibleTo(&video));
    waiting->setState(state);
    QCOMPARE(waiting->isVisibleTo(&video), shown);
    if (!shown)
        return;
    QCOMPARE(waiting->textShown(), text);
    QCOMPARE(waiting->iconPath(), icon);
}

void TstSeatOverlays::resultIconInTheTopRightCorner_data()
{
    QTest::addColumn<bool>("avoided");
    QTest::addColumn<QString>("picture");
    QTest::newRow("avoided") << true << QStringLiteral("ic_blw");
    QTest::newRow("went off") << false << QStringLiteral("ic_clw");
}

void TstSeatOverlays::resultIconInTheTopRightCorner()
{
    QFETCH(bool, avoided);
    QFETCH(QString, picture);
    QWidget video;
    video.resize(370, 231);
    auto* icon = new vMultiMicBeatFlowersResultIconWidget(&video);
    icon->setResult(avoided);
    QCOMPARE(icon->frameStyleSheet(),
             QStringLiteral("border-image: url(:/pk/pk/multiAnchorConnectMic/%1.png);background-color:transparent;")
                 .arg(picture));
    QCOMPARE(icon->pos(), QPoint(370 - icon->width(), 0));
    QVERIFY(icon->isVisibleTo(&video));
}

QTEST_MAIN(TstSeatOverlays)
#include "tst_seatoverlays.moc"
