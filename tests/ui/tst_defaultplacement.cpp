#include "VDefaultPlacement.h"

#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

// A window that nothing placed shows centred on its screen; one that was
// placed, one over a parent and a pop-up keep their places.
class TstDefaultPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstShow_data();
    void firstShow();
    void laterShowsKeepThePlace();
    void keptInside_data();
    void keptInside();
};

void TstDefaultPlacement::initTestCase()
{
    VDefaultPlacement::install();
    VDefaultPlacement::install();
}

void TstDefaultPlacement::firstShow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("centred");
    QTest::newRow("never placed") << "plain" << true;
    QTest::newRow("a tool window never placed") << "tool" << true;
    QTest::newRow("moved to the corner") << "moved" << false;
    QTest::newRow("a window over a parent") << "owned" << false;
    QTest::newRow("a pop-up") << "popup" << false;
}

void TstDefaultPlacement::firstShow()
{
    QFETCH(QString, kind);
    QFETCH(bool, centred);
    QWidget parent;
    parent.setGeometry(100, 100, 500, 400);
    std::unique_ptr<QWidget> window;
    if (kind == QLatin1String("owned")) {
        window = std::make_unique<QWidget>(&parent, Qt::Tool);
        window->resize(120, 80);
    } else {
        window = std::make_unique<QWidget>(nullptr, kind == QLatin1String("tool")
                                                        ? Qt::WindowFlags(Qt::Tool | Qt::FramelessWindowHint)
                                                        : kind == QLatin1String("popup") ? Qt::WindowFlags(Qt::Popup)
                                                                                          : Qt::WindowFlags());
        window->resize(320, 200);
        if (kind == QLatin1String("moved"))
            window->move(0, 0);
    }
    const QPoint before = window->pos();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect area = window->screen()->availableGeometry();
    const QPoint middle = VDefaultPlacement::centred(window->frameGeometry().size(), area);
    if (centred) {
        QCOMPARE(window->frameGeometry().topLeft(), middle);
        QVERIFY(area.contains(window->frameGeometry()));
    } else {
        QCOMPARE(window->pos(), before);
    }
}

// A window moved after its first show, hidden and shown again, stays where it
// was moved.
void TstDefaultPlacement::laterShowsKeepThePlace()
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.move(40, 30);
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), QPoint(40, 30));
}

void TstDefaultPlacement::keptInside_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("kept");
    const QRect area(100, 100, 400, 300);
    QTest::newRow("inside") << QRect(150, 150, 100, 100) << QRect(150, 150, 100, 100);
    QTest::newRow("past the right edge") << QRect(450, 150, 100, 100) << QRect(400, 150, 100, 100);
    QTest::newRow("past the bottom right") << QRect(450, 350, 100, 100) << QRect(400, 300, 100, 100);
    QTest::newRow("above and left") << QRect(0, 20, 100, 100) << QRect(100, 100, 100, 100);
    QTest::newRow("exactly the area") << area << area;
    QTest::newRow("wider than the area") << QRect(300, 150, 600, 100) << QRect(100, 150, 600, 100);
}

void TstDefaultPlacement::keptInside()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, kept);
    QCOMPARE(VDefaultPlacement::keptInside(rect, QRect(100, 100, 400, 300)), kept);
}

QTEST_MAIN(TstDefaultPlacement)
#include "tst_defaultplacement.moc"
