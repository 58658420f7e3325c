/*
 * Drives a VPlayerSlider with no player behind it: the tests call its time slots, click its button
 * and emit the signals of its QSlider, then read the labels and the bar and the sigPlay and
 * sigSeek it sends. The bar runs from 0 to 10000 for every movie, so a bar position stands for
 * that share of the total time. The helpers find the child widgets by object name and depend on
 * those names.
 */
#include "CvTestMain.h"
#include "VInstanceOwner.h"
#include "VPlayerSlider.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

QString labelText(const VPlayerSlider& slider, const char* name)
{
    return slider.findChild<QLabel*>(QLatin1String(name))->text();
}

QSlider* bar(const VPlayerSlider& slider)
{
    return slider.findChild<QSlider*>(QStringLiteral("horizontalSlider_player"));
}

QPushButton* button(const VPlayerSlider& slider)
{
    return slider.findChild<QPushButton*>(QStringLiteral("pushButton_play"));
}

// One value per emission, in order, so a comparison covers count, order and arguments together.
QList<bool> playValues(const QSignalSpy& spy)
{
    QList<bool> values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).toBool();
    return values;
}

} // namespace

class TstFFPlayerSlider : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void timeText_data();
    void timeText();
    void startsReset();
    void currentTimeMovesTheSlider_data();
    void currentTimeMovesTheSlider();
    void buttonTogglesPlaying();
    void pressAndReleaseWithoutMoveDoesNotSeek();
    void dragSeeksAndPlays();
    void dragWithoutTotalKeepsTheText();
};

void TstFFPlayerSlider::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstFFPlayerSlider::timeText_data()
{
    QTest::addColumn<qlonglong>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qlonglong(0) << QStringLiteral("00:00");
    QTest::newRow("negative") << qlonglong(-5000) << QStringLiteral("00:00");
    QTest::newRow("part of a second") << qlonglong(999) << QStringLiteral("00:00");
    QTest::newRow("minute and seconds") << qlonglong(65000) << QStringLiteral("01:05");
    // 3599 whole seconds; rounding up would give an hour.
    QTest::newRow("just below an hour") << qlonglong(3599999) << QStringLiteral("59:59");
    // 3725 s is 3600 + 2 * 60 + 5.
    QTest::newRow("hours unpadded") << qlonglong(3725000) << QStringLiteral("1:02:05");
    QTest::newRow("many hours") << qlonglong(36000000) << QStringLiteral("10:00:00");
}

void TstFFPlayerSlider::timeText()
{
    QFETCH(qlonglong, ms);
    QFETCH(QString, text);
    QCOMPARE(VPlayerSlider::timeText(ms), text);
}

void TstFFPlayerSlider::startsReset()
{
    VPlayerSlider slider;
    QCOMPARE(labelText(slider, "label_currenttime"), QStringLiteral("--:--"));
    QCOMPARE(labelText(slider, "label_totaltime"), QStringLiteral("--:--"));
    // The button names what a click would do, so this is its text while playing.
    QCOMPARE(button(slider)->text(), QStringLiteral("暂停"));
    QCOMPARE(bar(slider)->maximum(), 10000);
    QCOMPARE(bar(slider)->value(), 0);
    QCOMPARE(slider.size(), QSize(700, 41));
}

void TstFFPlayerSlider::currentTimeMovesTheSlider_data()
{
    QTest::addColumn<qlonglong>("total");
    QTest::addColumn<qlonglong>("current");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("half way") << qlonglong(60000) << qlonglong(30000) << 5000 << QStringLiteral("00:30");
    // 1001 * 10000 / 3000 is 3336.67, and the fraction is dropped.
    QTest::newRow("truncated") << qlonglong(3000) << qlonglong(1001) << 3336 << QStringLiteral("00:01");
    QTest::newRow("nothing known") << qlonglong(0) << qlonglong(0) << 0 << QStringLiteral("00:00");
    // A total that isn't positive leaves the bar at 0 instead of dividing by it, while the text
    // still follows the current time.
    QTest::newRow("negative total") << qlonglong(-1) << qlonglong(5000) << 0 << QStringLiteral("00:05");
    QTest::newRow("negative current") << qlonglong(60000) << qlonglong(-20) << 0 << QStringLiteral("00:00");
}

void TstFFPlayerSlider::currentTimeMovesTheSlider()
{
    QFETCH(qlonglong, total);
    QFETCH(qlonglong, current);
    QFETCH(int, value);
    QFETCH(QString, text);
    VPlayerSlider slider;
    // The total comes first because the bar position is worked out from it when the current time
    // arrives.
    slider.sltSetTotalTime(total);
    slider.sltSetCurrentTime(current);
    QCOMPARE(bar(slider)->value(), value);
    QCOMPARE(labelText(slider, "label_currenttime"), text);
}

void TstFFPlayerSlider::buttonTogglesPlaying()
{
    VPlayerSlider slider;
    QSignalSpy play(&slider, &VPlayerSlider::sigPlay);
    button(slider)->click();
    QCOMPARE(button(slider)->text(), QStringLiteral("播放"));
    button(slider)->click();
    QCOMPARE(button(slider)->text(), QStringLiteral("暂停"));
    QCOMPARE(playValues(play), (QList<bool> { false, true }));
}

void TstFFPlayerSlider::pressAndReleaseWithoutMoveDoesNotSeek()
{
    VPlayerSlider slider;
    slider.sltSetTotalTime(60000);
    QSignalSpy play(&slider, &VPlayerSlider::sigPlay);
    QSignalSpy seek(&slider, &VPlayerSlider::sigSeek);
    // Emitting the signals directly stands for the mouse: pressing pauses and releasing plays
    // again. With no sliderMoved in between there is no seek.
    emit bar(slider)->sliderPressed();
    emit bar(slider)->sliderReleased();
    QCOMPARE(playValues(play), (QList<bool> { false, true }));
    QCOMPARE(seek.count(), 0);
}

void TstFFPlayerSlider::dragSeeksAndPlays()
{
    VPlayerSlider slider;
    slider.sltSetTotalTime(60000);
    button(slider)->click(); // paused before the drag
    // Attached after the click, so that the click's own false isn't recorded and the expected pair
    // comes from the drag alone.
    QSignalSpy play(&slider, &VPlayerSlider::sigPlay);
    QSignalSpy seek(&slider, &VPlayerSlider::sigSeek);
    emit bar(slider)->sliderPressed();
    // Emitting sliderMoved doesn't move the bar, so its value is set by hand. 2500 / 10000 of
    // 60000 ms is 15 s.
    bar(slider)->setValue(2500);
    emit bar(slider)->sliderMoved(2500);
    QCOMPARE(labelText(slider, "label_currenttime"), QStringLiteral("00:15"));
    emit bar(slider)->sliderMoved(12000); // clamped to the end
    QCOMPARE(labelText(slider, "label_currenttime"), QStringLiteral("01:00"));
    emit bar(slider)->sliderReleased();
    QCOMPARE(seek.count(), 1);
    // The seek carries the bar's value, still 2500, and not the 12000 of the last sliderMoved.
    QCOMPARE(seek.first(), (QList<QVariant> { 2500, 10000 }));
    QCOMPARE(playValues(play), (QList<bool> { false, true }));
    QCOMPARE(button(slider)->text(), QStringLiteral("暂停"));
}

void TstFFPlayerSlider::dragWithoutTotalKeepsTheText()
{
    VPlayerSlider slider;
    slider.sltSetTotalTime(-1);
    // Puts 00:00 in place of the starting --:--, a known text that the move must leave alone.
    slider.sltSetCurrentTime(0);
    emit bar(slider)->sliderMoved(5000);
    QCOMPARE(labelText(slider, "label_currenttime"), QStringLiteral("00:00"));
    QCOMPARE(bar(slider)->value(), 0);
}

CV_TEST_MAIN(TstFFPlayerSlider)
#include "tst_ffplayerslider.moc"
