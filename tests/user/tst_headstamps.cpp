#include "VCharmLevel.h"
#include "VHeadStampDataMgr.h"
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
        const auto promise = VHeadStampDataMgr::getInstance()->requestHeadStamp(QStringLiteral("10002"));
        QVERIFY(promise.isFulfilled());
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
