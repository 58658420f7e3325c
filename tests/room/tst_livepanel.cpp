#include "VDynamicCarWidget.h"
#include "VDynamicEnterWidget.h"
#include "VGlobalConfig.h"
#include "VImageCarInfoListMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VProtoBufMessage.h"

#include "WebEngineTestMain.h"

#include <QTest>

class TstLivePanel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VInstanceOwner::resetAll(); }

    void moveToCenter_data();
    void moveToCenter();
    void nullWidgetIgnored();
    void entranceLanesAreRegistered();
    void entranceRouting_data();
    void entranceRouting();
    void entranceRecordFromThePush();

private:
    static void loadCars();
};

void TstLivePanel::loadCars()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://127.0.0.1:9/res/"));
    QVERIFY(VImageCarInfoListMgr::getInstance()->loadImageCarInfoListTable(
        qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/ImageCarInfo.json")));
}

void TstLivePanel::moveToCenter_data()
{
    QTest::addColumn<int>("yOffset");
    QTest::newRow("centred") << 0;
    QTest::newRow("lower") << 40;
    QTest::newRow("higher") << -25;
}

void TstLivePanel::moveToCenter()
{
    QFETCH(int, yOffset);
    VLivePanel panel;
    panel.setGeometry(100, 100, 800, 600);
    QWidget popup(nullptr, Qt::Tool);
    popup.resize(200, 100);
    panel.moveToCenter(&popup, yOffset);
    QWidget* mid = panel.findChild<QWidget*>(QStringLiteral("widget_mid"));
    QVERIFY(mid);
    const QPoint expected = mid->mapToGlobal(mid->rect().center()) + QPoint(0, yOffset);
    QVERIFY((popup.geometry().center() - expected).manhattanLength() <= 1);
}

void TstLivePanel::nullWidgetIgnored()
{
    VLivePanel panel;
    panel.moveToCenter(nullptr, 10);
}

void TstLivePanel::entranceLanesAreRegistered()
{
    VLivePanel panel;
    QVERIFY(panel.carLane());
    QVERIFY(panel.enterLane());
    QCOMPARE(panel.carLane()->parentWidget(), panel.findChild<QWidget*>(QStringLiteral("widget_publicShowArea")));
    QCOMPARE(VLiveMgr::getInstance()->carLane.data(), static_cast<QWidget*>(panel.carLane()));
    QCOMPARE(VLiveMgr::getInstance()->enterLane.data(), static_cast<QWidget*>(panel.enterLane()));
}

void TstLivePanel::entranceRouting_data()
{
    QTest::addColumn<QString>("carId");
    QTest::addColumn<int>("nobleId");
    QTest::addColumn<QString>("streamShowFlash");
    QTest::addColumn<bool>("carLane");
    QTest::addColumn<bool>("enterLane");
    QTest::newRow("no car") << QString() << 0 << QString() << false << true;
    QTest::newRow("picture car") << QStringLiteral("101") << 0 << QString() << false << true;
    QTest::newRow("animated car") << QStringLiteral("102") << 0 << QString() << true << false;
    QTest::newRow("animated car, noble") << QStringLiteral("102") << 3 << QString() << true << true;
    QTest::newRow("animated car, own entrance") << QStringLiteral("102") << 0 << QStringLiteral("gzhf1") << true
                                                << true;
}

void TstLivePanel::entranceRouting()
{
    QFETCH(QString, carId);
    QFETCH(int, nobleId);
    QFETCH(QString, streamShowFlash);
    QFETCH(bool, carLane);
    QFETCH(bool, enterLane);
    loadCars();
    VLivePanel panel;
    EnterEffectInfo info;
    info.userId = QStringLiteral("10004");
    info.nobleId = nobleId;
    info.streamShowFlash = streamShowFlash;
    panel.showEnterCar(carId, info);
    const QVector<EnterEffectInfo> cars = panel.carLane()->queueSnapshot();
    const QVector<EnterEffectInfo> entries = panel.enterLane()->queueSnapshot();
    QCOMPARE(cars.size(), carLane ? 1 : 0);
    QCOMPARE(entries.size(), enterLane ? 1 : 0);
    if (carLane) {
        QCOMPARE(cars.first().carId, carId);
        QVERIFY(cars.first().carResource.endsWith(QStringLiteral("/res/app/flash/car/car_102.zip")));
        QCOMPARE(cars.first().carEffectName, QStringLiteral("car_102"));
        QCOMPARE(cars.first().showKind, nobleId > 0 ? 1 : 0);
    }
    // The banner of a picture car or of a noble shows the car picture.
    if (enterLane && !carId.isEmpty() && (nobleId > 0 || !carLane))
        QVERIFY(entries.first().carResource.endsWith(QStringLiteral("car_%1.png").arg(carId)));
    panel.sltClose();
    QVERIFY(panel.carLane()->queueSnapshot().isEmpty());
    QVERIFY(panel.enterLane()->queueSnapshot().isEmpty());
}

void TstLivePanel::entranceRecordFromThePush()
{
    loadCars();
    VLivePanel panel;
    const VProtoMsgPtr push = VProtoBufMessage::createByTypeName(QStringLiteral("RoomResult.EnterRoomBroadcast"));
    QVERIFY(push);
    push->setString(QStringLiteral("userId"), QStringLiteral("10002"));
    push->setString(QStringLiteral("nickName"), QStringLiteral("演示主播"));
    push->setInt32(QStringLiteral("funLevel"), 60);
    push->setInt32(QStringLiteral("nobleId"), 4);
    push->setInt32(QStringLiteral("currNobleId"), 5);
    push->setString(QStringLiteral("carId"), QStringLiteral("102"));
    push->setString(QStringLiteral("streamText"), QStringLiteral("恭迎[x]登场"));
    push->setString(QStringLiteral("streamColor"), QStringLiteral("color:#FF6AD5"));
    const VProtoMsgPtr car = push->getMutableMessage(QStringLiteral("carInfo"));
    car->setString(QStringLiteral("carId"), QStringLiteral("102"));
    car->setString(QStringLiteral("leftUserHeadUrl"), QStringLiteral("/app/logo/user/couple/left"));
    car->setString(QStringLiteral("rightUserHeadUrl"), QStringLiteral("/app/logo/user/couple/right"));
    panel.showEnterEffect(push);
    const QVector<EnterEffectInfo> cars = panel.carLane()->queueSnapshot();
    QCOMPARE(cars.size(), 1);
    const EnterEffectInfo& info = cars.first();
    QCOMPARE(info.userId, QStringLiteral("10002"));
    QCOMPARE(info.nickName, QStringLiteral("演示主播"));
    QCOMPARE(info.funLevel, 60);
    QCOMPARE(info.nobleId, 5);
    QCOMPARE(info.leftUserHeadUrl, QStringLiteral("/app/logo/user/couple/left"));
    QCOMPARE(info.rightUserHeadUrl, QStringLiteral("/app/logo/user/couple/right"));
    QCOMPARE(info.streamText, QStringLiteral("恭迎[x]登场"));
    QCOMPARE(info.streamColor, QStringLiteral("color:#FF6AD5"));
    QCOMPARE(panel.enterLane()->queueSnapshot().size(), 1);
}

CV_WEBENGINE_TEST_MAIN(TstLivePanel)
#include "tst_livepanel.moc"
