// The code-drawn couple and combination animations: what they show from the
// effect entry's parameters, and their players' start and end events.

#include "AnimationWidget.h"
#include "CvLiveDouble.h"
#include "CvTestMain.h"
#include "FlashEffectItem.h"
#include "MP4View.h"
#include "stStarMoonFlashData.h"
#include "vCombinationEffectWidget.h"
#include "VStarMoonFlash.h"

#include <QImage>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Checks the two animations drawn in code without playing a video. The parameter record is tested
// alone by writing it to JSON and reading it back. Both widgets are then driven through their
// shared base, which takes an effect entry, reports the lines it shows and passes on its main
// player's events. The test emits those player events itself, so the outcome hangs on neither a
// download nor a decoder.
class TstCodeEffects : public QObject
{
    Q_OBJECT

private slots:
    void recordRoundTrip();
    void shown_data();
    void shown();

private:
    // The live manager's requests, answered empty.
    CvLiveDouble m_live;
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
    // A value beyond 32 bits, so narrowing anywhere on the way through JSON would show in the
    // comparison below.
    data.time = 1765000000123;
    data.params = QStringList { QStringLiteral("a"), QStringLiteral("b") };
    const stStarMoonFlashData back = stStarMoonFlashData::fromParams(data.toParams());
    QCOMPARE(back.desc, data.desc);
    QCOMPARE(back.leftNickName, data.leftNickName);
    QCOMPARE(back.rightAvatar, data.rightAvatar);
    QCOMPARE(back.isShare, false);
    QCOMPARE(back.leftSex, 1);
    QCOMPARE(back.rightSex, 2);
    QCOMPARE(back.time, data.time);
    QCOMPARE(back.params, data.params);
    // Only eight fields are set above, yet 19 entries come out: unset fields are written too. A
    // field added to the record changes this count.
    QCOMPARE(data.toParams().size(), 19);
    // The push fills a missing share flag itself; the flash reads a missing one as false.
    const stStarMoonFlashData empty = stStarMoonFlashData::fromParams(QJsonObject());
    QVERIFY(!empty.isShare);
    QCOMPARE(empty.time, qint64(0));
    QVERIFY(empty.params.isEmpty());
}

void TstCodeEffects::shown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<QStringList>("lines");
    // The lines are the sentence, the text parameter and the room id. Tags in a nickname stay
    // literal, and desc is not among the lines.
    QTest::newRow("couple") << "couple"
                            << QJsonObject { { "leftNickName", "<b>红</b>" },
                                             { "rightNickName", "主播" },
                                             { "desc", "d" },
                                             { "roomId", "8" } }
                            << QStringList { "恭喜 <b>红</b> 和 主播 命定千年情缘", "", "8" };
    // The bracketed text joins the two names without its brackets, and the sentence ends in a
    // space. The second line keeps the raw text; without a room id the third is empty.
    QTest::newRow("couple with a template")
        << "couple" << QJsonObject { { "leftNickName", "甲" }, { "rightNickName", "乙" }, { "text", "[与]" } }
        << QStringList { "甲 与 乙 ", "[与]", "" };
    QTest::newRow("combination") << "combination"
                                 << QJsonObject { { "elements", QJsonArray { "jin", "mu", "shui" } }, { "type", 1 } }
                                 << QStringList { "jin", "mu", "shui" };
    QTest::newRow("combination without elements") << "combination" << QJsonObject { { "type", 3 } } << QStringList();
}

// Started: the texts of the parameters shown; the main player's start and
// end events pass on unchanged.
void TstCodeEffects::shown()
{
    QFETCH(QString, kind);
    QFETCH(QJsonObject, params);
    QFETCH(QStringList, lines);
    // Owns whichever widget is built. The player pointer is only borrowed from it and is valid as
    // long as the effect lives.
    std::unique_ptr<vGiftCodeEffect> effect;
    AnimationWidget* player = nullptr;
    if (kind == QLatin1String("couple")) {
        auto* flash = new VStarMoonFlash;
        player = flash->player();
        effect.reset(flash);
    } else {
        auto* combination = new vCombinationEffectWidget;
        player = combination->mainPlayer();
        effect.reset(combination);
    }
    // Must be in place before the start: this fetcher drops its callback, so no movie ever arrives
    // to raise events of its own.
    player->mp4View()->setMovieFetcher([](const QString&, const QString&, MP4View::SheetCallback) {});
    effect->resize(500, 700);
    // Listening begins before the start, so the empty check below proves that starting alone
    // reports nothing.
    QSignalSpy events(effect.get(), &vCustomAnimationBase::sigAnimationEvent);
    FlashEffectItem item;
    item.name = QStringLiteral("x.mp4");
    item.url = QStringLiteral("http://127.0.0.1:9/x.mp4");
    item.params = params;
    effect->show();
    effect->startAnimation(item);
    QVERIFY(events.isEmpty());
    QCOMPARE(effect->shownLines(), lines);
    QVERIFY(effect->isPlaying());
    // The first argument passed on is 0 for started and 1 for finished. Playing ends with the
    // second event.
    emit player->onEvent(AnimationEventStarted);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.first().first().toInt(), 0);
    emit player->onEvent(AnimationEventFinished);
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.last().first().toInt(), 1);
    QVERIFY(!effect->isPlaying());
}

CV_TEST_MAIN(TstCodeEffects)
#include "tst_codeeffects.moc"
