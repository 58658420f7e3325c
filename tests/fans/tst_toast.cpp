// The toast: global and private forms, replacing texts, hiding, clicks
// passing through, the label's own style sheet over the toast's rule.
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "UiDemo.h"
#include "VInstanceOwner.h"
#include "VToast.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

// Drives the toast in its two forms: the shared top-level instance, and private ones built over a
// parent window. Tests show a text for a given time, then read the label, the geometry, the hide
// timer or rendered pixels. Where hiding is not the subject, the time is 600000 ms, so that the
// toast cannot vanish while a slow run is still checking it. Windows are closed and the shared
// instance is reset after each test, so the next one starts from a fresh toast.
class TstToast : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void globalIsFramelessTopLevel();
    void latestTextAndTimeWin();
    void emptyTextShowsBox();
    void privateCoversParentOnce();
    void clicksReachWidgetBelow();
    void labelSheetKeepsRule();
    void demoPictures();
};

namespace {

// Takes the middle from the image's own size, not the widget's, because a grab on a scaled display
// has more pixels than the widget has units.
QColor centreOf(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// A colour of the label's text, found anywhere in its picture.
bool hasColour(QWidget* widget, const std::function<bool(const QColor&)>& wanted)
{
    // Glyph positions depend on the font, so the whole picture is scanned, up to the first pixel
    // that fits.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (wanted(image.pixelColor(x, y)))
                return true;
        }
    }
    return false;
}

} // namespace

void TstToast::cleanup()
{
    // Windows go first, while the instances behind them still exist.
    closeShownWindows();
    VInstanceOwner::resetAll();
}

void TstToast::globalIsFramelessTopLevel()
{
    VToast* toast = VToast::getInstance();
    QCOMPARE(toast, VToast::getInstance());
    QVERIFY(toast->isWindow());
    QVERIFY(!toast->isVisible());
    QCOMPARE(toast->size(), QSize(870, 166));
    // The mask strips the window type bits, leaving just the hints to compare; isWindow above
    // covers the type.
    QCOMPARE(toast->windowFlags() & ~Qt::WindowType_Mask,
             Qt::WindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint));
    QVERIFY(toast->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(toast->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(toast->label()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(toast->label()->objectName(), QStringLiteral("label_toast"));
    QCOMPARE(toast->label()->text(), QStringLiteral("提示文本"));
}

// The second call replaces the text at once and its time decides the hiding.
void TstToast::latestTextAndTimeWin()
{
    VToast* toast = VToast::getInstance();
    CvLogCapture log;
    toast->showToast(QStringLiteral("第一条"), 600000);
    // Showing writes nothing to the log.
    QVERIFY2(!log.joined().contains(QStringLiteral("第一条")), qPrintable(log.joined()));
    QVERIFY(toast->isVisible());
    // The tags must come back as typed, since the label shows plain text.
    toast->showToast(QStringLiteral("第二条 <b>x</b>"), 200);
    QCOMPARE(toast->label()->text(), QStringLiteral("第二条 <b>x</b>"));
    QCOMPARE(toast->label()->textFormat(), Qt::PlainText);
    QCOMPARE(toast->hideTimer().interval(), 200);
    // Had the first call's 600000 ms stayed in force, the toast would outlast this 15 s wait and
    // the check would fail.
    QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 15000);
    // A toast that has timed out must be able to show again.
    toast->showToast(QStringLiteral("又一条"), 600000);
    QVERIFY(toast->isVisible());
}

void TstToast::emptyTextShowsBox()
{
    VToast* toast = VToast::getInstance();
    toast->showToast(QString(), 600000);
    QVERIFY(toast->isVisible());
    QLabel* label = toast->label();
    QVERIFY(label->isVisible());
    // The 20 px inner margin on every side.
    QVERIFY2(label->width() >= 40 && label->height() >= 40,
             qPrintable(QStringLiteral("%1x%2").arg(label->width()).arg(label->height())));
    // With no text, no glyph can cover the middle, so this pixel is the box itself: dark and
    // mostly opaque.
    const QColor box = centreOf(label);
    QVERIFY2(box.alpha() > 150 && box.red() < 40, qPrintable(box.name(QColor::HexArgb)));
}

void TstToast::privateCoversParentOnce()
{
    QWidget window;
    window.resize(400, 300);
    // The parent window owns the toast and deletes it at the end of the test.
    auto* toast = new VToast(&window);
    QVERIFY(!toast->isWindow());
    QCOMPARE(toast->geometry(), QRect(0, 0, 400, 300));
    // The toast took its geometry when it was built. Neither this resize nor showing the text may
    // change it.
    window.resize(700, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    toast->showToast(QStringLiteral("私有"), 600000);
    QCOMPARE(toast->geometry(), QRect(0, 0, 400, 300));
    // The label sits in the middle of the covered area.
    QCOMPARE(toast->label()->geometry().center().x(), QRect(0, 0, 400, 300).center().x());
}

void TstToast::clicksReachWidgetBelow()
{
    QWidget window;
    window.resize(400, 300);
    auto* button = new QPushButton(QStringLiteral("below"), &window);
    button->setGeometry(150, 120, 100, 60);
    auto* toast = new VToast(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    toast->showToast(QStringLiteral("盖在按钮上"), 600000);
    // Puts the toast above its sibling button, so the hit test has something to pass through.
    toast->raise();
    // Hit-tested inside the window, so that another program's window on the
    // same display cannot stand in the way.
    const QPoint inButton = button->geometry().center();
    // Proves that the label really covers the point. Otherwise the next check would pass without
    // testing anything.
    QVERIFY(toast->label()->geometry().contains(toast->mapFrom(&window, inButton)));
    // childAt skips widgets that are transparent for mouse events, so it reaches the button below.
    QCOMPARE(window.childAt(inButton), static_cast<QWidget*>(button));
}

void TstToast::labelSheetKeepsRule()
{
    QWidget window;
    window.resize(400, 300);
    auto* toast = new VToast(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    toast->showToast(QStringLiteral("红字"), 600000);
    QLabel* label = toast->label();
    // The size hint follows from font and padding, so an equal hint afterwards shows that the
    // colour sheet displaced neither.
    const QSize before = label->sizeHint();
    toast->setTextStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    // Applies the new sheet now, before the font is read.
    label->ensurePolished();
    QCOMPARE(label->font().pixelSize(), 17);
    QCOMPARE(label->sizeHint(), before);
    // x = 8 lies inside the 20 px inner margin, left of the text, so this samples the box. It must
    // stay dark although the text turns red.
    const QColor box = label->grab().toImage().pixelColor(8, label->height() / 2);
    QVERIFY2(box.alpha() > 150 && box.red() < 40 && box.green() < 40, qPrintable(box.name(QColor::HexArgb)));
    QVERIFY(hasColour(label, [](const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }));
}

// With CV_UI_DEMO set: the global toast and a private one over a window.
void TstToast::demoPictures()
{
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode off");
    VToast* global = VToast::getInstance();
    global->showToast(QStringLiteral("赠送成功"), 600000);
    QVERIFY(UiDemo::save(global, QStringLiteral("VToast-global")));

    QWidget window;
    window.setAttribute(Qt::WA_StyledBackground);
    window.setStyleSheet(QStringLiteral("background: #40304a;"));
    window.resize(400, 300);
    // Built directly, not through getInstance, so it is separate from the global toast still on
    // show.
    auto* own = new VToast(&window);
    own->setTextStyleSheet(QStringLiteral("color: #ffd36b;"));
    own->showToast(QStringLiteral("修改密码失败: 原密码错误"), 600000);
    QVERIFY(UiDemo::save(&window, QStringLiteral("VToast-private")));
}

CV_TEST_MAIN(TstToast)
#include "tst_toast.moc"
