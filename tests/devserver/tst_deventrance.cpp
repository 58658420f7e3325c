#include "CvTestMain.h"
#include "DevZipFrames.h"
#include "VDevCarFlash.h"
#include "VDevEntranceFields.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevPushBuilder.h"
#include "VDevSuperStarCommands.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "ZipUtils.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TstDevEntrance : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void demoUsersBuildTheEntryPush_data();
    void demoUsersBuildTheEntryPush();
    void demoUsersCoverEveryCase();
    void carAnimationIsAFrameFolder();
    void carAnimationNames_data();
    void carAnimationNames();
    void starValueOfARoom_data();
    void starValueOfARoom();
};

void TstDevEntrance::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstDevEntrance::demoUsersBuildTheEntryPush_data()
{
    QTest::addColumn<QString>("userId");
    for (const char* id : { "10001", "10002", "10003", "10010", "10005" })
        QTest::newRow(id) << QString::fromLatin1(id);
}

void TstDevEntrance::demoUsersBuildTheEntryPush()
{
    QFETCH(QString, userId);
    QVariantMap fields { { QStringLiteral("userId"), userId }, { QStringLiteral("roomId"), QStringLiteral("880001") } };
    VDevEntranceFields::fill(userId, fields);
    QVERIFY(fields.contains(QStringLiteral("carId")));
    QString error;
    const VProtoMsgPtr push = VDevPushBuilder::build(QStringLiteral("RoomResult.EnterRoomBroadcast"), fields, &error);
    QVERIFY2(push, qPrintable(error));
    QCOMPARE(push->stringValue(QStringLiteral("carId")), fields.value(QStringLiteral("carId")).toString());
    QCOMPARE(push->stringValue(QStringLiteral("userId")), userId);
    // Every field of the record is one of the push's.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        QVERIFY2(push->hasField(it.key()) || it.value().toString().isEmpty() || it.value() == QVariant(0)
                     || it.value() == QVariant(false),
                 qPrintable(it.key()));
}

void TstDevEntrance::demoUsersCoverEveryCase()
{
    QSet<QString> cars;
    QSet<int> bracketPairs;
    bool couple = false;
    for (const char* id : { "10001", "10002", "10003", "10010", "10005" }) {
        const QVariantMap fields = VDevEntranceFields::of(QString::fromLatin1(id));
        cars.insert(fields.value(QStringLiteral("carId")).toString());
        const QString text = fields.value(QStringLiteral("streamText")).toString();
        if (!text.isEmpty())
            bracketPairs.insert(text.count(QLatin1Char('[')));
        const QVariantMap carInfo = fields.value(QStringLiteral("carInfo")).toMap();
        couple = couple
            || (!carInfo.value(QStringLiteral("leftUserHeadUrl")).toString().isEmpty()
                && !carInfo.value(QStringLiteral("rightUserHeadUrl")).toString().isEmpty());
    }
    // A picture car, an animated car, an exclusive noble car, the special car and none.
    QCOMPARE(cars,
             QSet<QString>({ QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("noble_car_5"),
                             QStringLiteral("YJCXXGZ"), QString() }));
    QCOMPARE(bracketPairs, QSet<int>({ 0, 1, 2 }));
    QVERIFY(couple);
    // The entry lines' cases: both chat sources with a name, a cloaked user,
    // a summoned brother, an award banner.
    const auto field = [](const char* id, const char* name) {
        return VDevEntranceFields::of(QString::fromLatin1(id)).value(QLatin1String(name));
    };
    QCOMPARE(field("10001", "source").toInt(), 15);
    QVERIFY(!field("10001", "sourceParam").toString().isEmpty());
    QCOMPARE(field("10010", "source").toInt(), 22);
    QVERIFY(!field("10010", "sourceParam").toString().isEmpty());
    QVERIFY(field("10005", "isWarriorCloak").toBool());
    QVERIFY(field("10003", "isBroSummon").toBool());
    QVERIFY(!field("10002", "activityAwardEffectId").toString().isEmpty());
    QVERIFY(VDevEntranceFields::of(QStringLiteral("99999")).isEmpty());
}

void TstDevEntrance::carAnimationIsAFrameFolder()
{
    VDevHttpRequest request;
    request.method = QStringLiteral("GET");
    request.path = QLatin1String(VDevCarFlash::kRoutePrefix) + QStringLiteral("car_102.zip");
    const VDevHttpReply reply = VDevCarFlash::answer(request);
    QCOMPARE(reply.status, 200);
    const QList<QImage> frames = CvDevTest::zipFrames(reply.body, QStringLiteral("car_102"));
    QCOMPARE(frames.size(), VDevCarFlash::kFrames);
    QVERIFY(!frames.first().isNull());
}

void TstDevEntrance::carAnimationNames_data()
{
    QTest::addColumn<QString>("tail");
    QTest::addColumn<int>("status");
    QTest::newRow("car") << QStringLiteral("noble_car_5.zip") << 200;
    QTest::newRow("no zip") << QStringLiteral("car_102.png") << 404;
    QTest::newRow("dots") << QStringLiteral("..%2Fx.zip") << 404;
    QTest::newRow("sub folder") << QStringLiteral("a/b.zip") << 404;
    QTest::newRow("empty") << QStringLiteral(".zip") << 404;
}

void TstDevEntrance::carAnimationNames()
{
    QFETCH(QString, tail);
    QFETCH(int, status);
    VDevHttpRequest request;
    request.method = QStringLiteral("GET");
    request.path = QLatin1String(VDevCarFlash::kRoutePrefix) + tail;
    QCOMPARE(VDevCarFlash::answer(request).status, status);
}

void TstDevEntrance::starValueOfARoom_data()
{
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<qint64>("value");
    QTest::newRow("880001") << QStringLiteral("880001") << qint64(2000);
    QTest::newRow("10002") << QStringLiteral("10002") << qint64(99999);
    QTest::newRow("10003") << QStringLiteral("10003") << qint64(1522000);
    QTest::newRow("10010") << QStringLiteral("10010") << qint64(1999);
    QTest::newRow("empty") << QString() << qint64(0);
}

void TstDevEntrance::starValueOfARoom()
{
    QFETCH(QString, anchorId);
    QFETCH(qint64, value);
    QCOMPARE(VDevSuperStarCommands::demoValue(anchorId), value);
}

CV_TEST_MAIN(TstDevEntrance)
#include "tst_deventrance.moc"
