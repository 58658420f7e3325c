/*
 * Checks two mic badge widgets from the outside, through their setters and the child widgets found
 * by type or object name. The countdown badge is fed milliseconds and its label text is compared.
 * The bomb widget is checked for the places of its parts in both alignments, for the holder id and
 * count text it hands back, and for hiding its progress bar. Tests with a _data partner run once
 * per row of that table and build a fresh widget for the row.
 */
#include "CvTestMain.h"
#include "vEvenWheatCountdown.h"
#include "vMultiMicBeatFlowersBombWidget.h"

#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTextDocument>

class TstMicBadges : public QObject
{
    Q_OBJECT

private slots:
    void countdownSeconds_data();
    void countdownSeconds();
    void bombAlignment_data();
    void bombAlignment();
    void bombHolderAndCount();
};

void TstMicBadges::countdownSeconds_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    // Seconds are cut, not rounded: 99999 ms is 99, where rounding would give 100.
    QTest::newRow("truncated") << 99999 << QStringLiteral("视频连麦:99S");
    QTest::newRow("under a second") << 999 << QStringLiteral("视频连麦:0S");
    QTest::newRow("exact") << 60000 << QStringLiteral("视频连麦:60S");
    // Truncation goes toward zero, so -1500 ms gives -1; flooring would give -2.
    QTest::newRow("negative") << -1500 << QStringLiteral("视频连麦:-1S");
}

void TstMicBadges::countdownSeconds()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    vEvenWheatCountdown badge;
    auto* label = badge.findChild<QLabel*>();
    QVERIFY(label);
    // The starting text has other wording than an update, so the first setRemainMs must replace
    // the whole label, not just the number.
    QCOMPARE(label->text(), QStringLiteral("连麦时间:100S"));
    badge.setRemainMs(ms);
    QCOMPARE(label->text(), text);
}

void TstMicBadges::bombAlignment_data()
{
    QTest::addColumn<bool>("alignRight");
    QTest::addColumn<QPoint>("bomb");
    QTest::addColumn<QPoint>("bar");
    QTest::newRow("right") << true << QPoint(0, 0) << QPoint(42, 32);
    QTest::newRow("left") << false << QPoint(165, 0) << QPoint(0, 32);
}

void TstMicBadges::bombAlignment()
{
    QFETCH(bool, alignRight);
    QFETCH(QPoint, bomb);
    QFETCH(QPoint, bar);
    vMultiMicBeatFlowersBombWidget widget;
    // Flip once so both directions are reached from the other one.
    widget.setAlignRight(!alignRight);
    widget.setAlignRight(alignRight);
    QCOMPARE(widget.alignRight(), alignRight);
    auto* bombPart = widget.findChild<QWidget*>(QStringLiteral("widget_bomb"));
    auto* progress = widget.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QVERIFY(bombPart && progress);
    QCOMPARE(bombPart->pos(), bomb);
    QCOMPARE(progress->pos(), bar);
    // Matching positions are not enough: a part too large for the widget would be clipped at its
    // edge.
    QVERIFY(widget.rect().contains(bombPart->geometry()));
    QVERIFY(widget.rect().contains(progress->geometry()));
}

void TstMicBadges::bombHolderAndCount()
{
    vMultiMicBeatFlowersBombWidget widget;
    QVERIFY(widget.userId().isEmpty());
    widget.setUserId(QStringLiteral("30001"));
    QCOMPARE(widget.userId(), QStringLiteral("30001"));

    auto* count = widget.findChild<QLabel*>(QStringLiteral("label_text"));
    QVERIFY(count);
    // The room writes its seconds in its own colour markup, which the label's
    // default format takes as rich text.
    const QString markup = QStringLiteral("<p><span style =\"color:#ff0000;\">9s</span></p>");
    widget.setCountText(markup);
    QCOMPARE(count->text(), markup);
    QCOMPARE(count->textFormat(), Qt::AutoText);
    QVERIFY(Qt::mightBeRichText(markup));

    auto* bar = widget.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QVERIFY(bar);
    // isVisible depends on the parents too, so the widget must be shown before the bar can report
    // true.
    widget.show();
    widget.setProgressVisible(false);
    QVERIFY(!bar->isVisible());
    widget.setProgressVisible(true);
    QVERIFY(bar->isVisible());
}

CV_TEST_MAIN(TstMicBadges)
#include "tst_micbadges.moc"
