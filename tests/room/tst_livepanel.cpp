#include "VInstanceOwner.h"
#include "VLivePanel.h"

#include <QTest>

class TstLivePanel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VInstanceOwner::resetAll(); }

    void moveToCenter_data();
    void moveToCenter();
    void nullWidgetIgnored();
};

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
    QWidget* video = panel.videoArea();
    const QPoint expected = video->mapToGlobal(video->rect().center()) + QPoint(0, yOffset);
    QVERIFY((popup.frameGeometry().center() - expected).manhattanLength() <= 1);
}

void TstLivePanel::nullWidgetIgnored()
{
    VLivePanel panel;
    panel.moveToCenter(nullptr, 10);
    QVERIFY(panel.videoArea());
}

QTEST_MAIN(TstLivePanel)
#include "tst_livepanel.moc"
