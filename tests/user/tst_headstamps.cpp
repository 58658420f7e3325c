#include "VCharmLevel.h"
#include "VHeadStampDataMgr.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"

#include <QTest>

class TstHeadStamps : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VInstanceOwner::resetAll(); }

    void emptyAddressResolvesAtOnce()
    {
        const auto promise = VHeadStampDataMgr::getInstance()->requestStampImage(QString());
        QVERIFY(promise.isFulfilled());
        QString path = QStringLiteral("unset");
        promise.then([&path](const QString& value) { path = value; }).wait();
        QCOMPARE(path, QString());
    }

    void userWithoutStampResolvesEmpty()
    {
        const auto promise = VHeadStampDataMgr::getInstance()->loadUserStamp(QStringLiteral("10002"), QString(), true);
        QVERIFY(promise.isFulfilled());
        QString path = QStringLiteral("unset");
        promise.then([&path](const QString& value) { path = value; }).wait();
        QCOMPARE(path, QString());
    }

    void stampAddress_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("stampId");
        QTest::addColumn<QString>("url");
        const QString folder = QStringLiteral("app/images/activity/headStamp/");
        QTest::newRow("base with slash") << "http://img.example/res/" << "12"
                                         << "http://img.example/res/" + folder + "12.png";
        QTest::newRow("no stamp") << "http://img.example/res/" << "" << "";
        QTest::newRow("id with a path") << "http://img.example/res/" << "../x?y"
                                        << "http://img.example/res/" + folder + "..%2Fx%3Fy.png";
        QTest::newRow("no image server") << "" << "12" << "";
    }

    void stampAddress()
    {
        QFETCH(QString, base);
        QFETCH(QString, stampId);
        QFETCH(QString, url);
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), base);
        QCOMPARE(VHeadStampDataMgr::getStampImageUrl(stampId), url);
    }

    void charmLevelAndTooltip()
    {
        VCharmLevel level;
        level.setCharmLevel(12);
        QCOMPARE(level.charmLevel(), 12);
        const QString tip = level.setCharmToolTip(12);
        QVERIFY(tip.contains(QStringLiteral("12")));
        QCOMPARE(level.toolTip(), tip);
    }
};

QTEST_MAIN(TstHeadStamps)
#include "tst_headstamps.moc"
