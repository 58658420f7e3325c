// The code-drawn couple and combination animations: what they show from the
// effect entry's parameters, and their start and end events.

#include "FlashEffectItem.h"
#include "VStarMoonFlash.h"
#include "stStarMoonFlashData.h"
#include "vCombinationEffectWidget.h"

#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TstCodeEffects : public QObject
{
    Q_OBJECT

private slots:
    void recordRoundTrip();
    void shown_data();
    void shown();
};

// Every field travels through the entry's parameters and back; absent ones
// take the record's defaults.
void TstCodeEffects::recordRoundTrip()
{
    stStarMoonFlashData data;
    data.desc = QStringLiteral("d");
    data.leftNickName = QStringLiteral("左");
    data.rightAvatar = QStringLiteral("/head/2.png");
    data.isShare = false;
    data.leftSex = 1;
    data.rightSex = 2;
    data.time = 1765000000123;
    data.params = QStringList {QStringLiteral("a"), QStringLiteral("b")};
    const stStarMoonFlashData back = stStarMoonFlashData::fromParams(data.toParams());
    QCOMPARE(back.desc, data.desc);
    QCOMPARE(back.leftNickName, data.leftNickName);
    QCOMPARE(back.rightAvatar, data.rightAvatar);
    QCOMPARE(back.isShare, false);
    QCOMPARE(back.leftSex, 1);
    QCOMPARE(back.rightSex, 2);
    QCOMPARE(back.time, data.time);
    QCOMPARE(back.params, data.params);
    QCOMPARE(data.toParams().size(), 19);
    const stStarMoonFlashData empty = stStarMoonFlashData::fromParams(QJsonObject());
    QVERIFY(empty.isShare);
    QCOMPARE(empty.time, qint64(0));
    QVERIFY(empty.params.isEmpty());
}

void TstCodeEffects::shown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<QStringList>("badges");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("couple") << "couple"
                            << QJsonObject {{"leftNickName", "<b>小红</b>"}, {"rightNickName", "主播"}, {"desc", "d"}}
                            << QStringList {"<", "主"} << QStringList {"<b>小红</b> 与 主播", "d"};
    QTest::newRow("couple without texts") << "couple" << QJsonObject {} << QStringList {"", ""}
                                          << QStringList {" 与 "};
    QTest::newRow("combination")
        << "combination" << QJsonObject {{"elements", QJsonArray {"金币", "木头人", "水"}}, {"type", 1}}
        << QStringList {"金币", "木头", "水"} << QStringList {"组合福袋", "金币 + 木头人 + 水"};
    QTest::newRow("combination of seven: six badges")
        << "combination" << QJsonObject {{"elements", QJsonArray {"1", "2", "3", "4", "5", "6", "7"}}}
        << QStringList {"1", "2", "3", "4", "5", "6"} << QStringList {"组合福袋", "1 + 2 + 3 + 4 + 5 + 6 + 7"};
}

// Started: the texts of the parameters drawn, the start event; after the
// play time the end event.
void TstCodeEffects::shown()
{
    QFETCH(QString, kind);
    QFETCH(QJsonObject, params);
    QFETCH(QStringList, badges);
    QFETCH(QStringList, lines);
    std::unique_ptr<vGiftCodeEffect> effect;
    if (kind == QLatin1String("couple"))
        effect = std::make_unique<VStarMoonFlash>();
    else
        effect = std::make_unique<vCombinationEffectWidget>();
    effect->resize(500, 300);
    QSignalSpy events(effect.get(), &vCustomAnimationBase::sigAnimationEvent);
    FlashEffectItem item;
    item.params = params;
    effect->show();
    effect->startAnimation(item);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.first().first().toInt(), 0);
    QCOMPARE(effect->shownBadges(), badges);
    QCOMPARE(effect->shownLines(), lines);
    QVERIFY(effect->isPlaying());
    const QImage drawn = effect->grab().toImage();
    QVERIFY(drawn.pixelColor(250, 150).alpha() > 0);
    QVERIFY(events.wait(30000) || events.count() == 2);
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.last().first().toInt(), 1);
    QVERIFY(!effect->isPlaying());
}

QTEST_MAIN(TstCodeEffects)
#include "tst_codeeffects.moc"
