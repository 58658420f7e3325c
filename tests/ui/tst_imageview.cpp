// Picture viewer zoom and drag panning with real mouse events, the capture
// button and the darkening layer.
#include "CvTestMain.h"
#include "ImageView.h"
#include "VCaptureWidget.h"
#include "VInstanceOwner.h"
#include "VMonLayer.h"
#include "vUiKitRelay.h"

#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"

#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

namespace {

// Vertical stripes of 100 source pixels, each its own colour.
QImage stripes(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // Stripe n gets hue 37 * n modulo 360: stripe 1 is 37, stripe 10 is 370 % 360 = 10. Neighbours
    // are therefore far apart in colour, and a pixel shifted across a stripe edge is noticed.
    for (int x = 0; x < size.width(); x += 100)
        painter.fillRect(x, 0, 100, size.height(), QColor::fromHsv((x / 100 * 37) % 360, 255, 255));
    return image;
}

// Sends the event straight to the widget, so the view need not be shown. The delta is an angle:
// 120 is one notch and zooms in, -120 zooms out.
void wheel(QWidget& widget, int delta)
{
    QWheelEvent event(QPointF(10, 10), widget.mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

// Press, move and release through the view's window, as the platform delivers them.
void drag(QWidget& widget, const QPoint& from, const QPoint& to)
{
    // The window handle is null until the widget has a native window, so callers show the view and
    // wait for exposure first. For a top-level view, window and widget coordinates are the same.
    QWindow* window = widget.windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, to);
    // Paints at once while the button is still down, so the moved picture goes through a paint
    // before the release arrives.
    widget.repaint();
    QTest::mouseRelease(window, Qt::LeftButton, {}, to);
}

QRgb shownAt(QWidget& widget, const QPoint& point)
{
    // grab() renders the widget anew. The point is a widget coordinate and equals the image pixel
    // at a device pixel ratio of 1.
    return widget.grab().toImage().pixel(point);
}

} // namespace

class TestImageView : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void loadFitsOnlyByShrinking_data();
    void loadFitsOnlyByShrinking();
    void zoomInStopsBeyondThreeTimes();
    void zoomOutStopsBelowATenth();
    void dragPansLargePicture();
    void smallPictureStaysCentred();

    void captureButtonOpensHalfBrowser();
    void monLayerDarkens();
};

void TestImageView::cleanup()
{
    // Runs after each test function and each data row, also when a check failed and the function
    // returned early.
    VInstanceOwner::resetAll();
}

void TestImageView::loadFitsOnlyByShrinking_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    // The larger of the two ratios counts: in the 500 x 400 view, 400 / 1000 = 0.4 beats 500 /
    // 2000 = 0.25. The picture covers the view and hangs over sideways.
    QTest::newRow("wide, shrunk to the height") << QSize(2000, 1000) << QSize(800, 400);
    QTest::newRow("small wide stays") << QSize(100, 50) << QSize(100, 50);
    QTest::newRow("tall, shrunk to the width") << QSize(1000, 2000) << QSize(500, 1000);
    QTest::newRow("small tall stays") << QSize(50, 100) << QSize(50, 100);
}

void TestImageView::loadFitsOnlyByShrinking()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);

    ImageView view;
    view.resize(500, 400);
    view.setImage(stripes(picture));
    QCOMPARE(view.shownSize(), shown);
    // The limits derive from the fitted size, not from the source: 800 x 400 gives 80 x 40 here
    // and 2400 x 1200 for the maximum.
    QCOMPARE(view.minSize(), QSize(shown.width() / 10, shown.height() / 10));
    QCOMPARE(view.maxSize(), shown * 3);
}

void TestImageView::zoomInStopsBeyondThreeTimes()
{
    ImageView view;
    view.resize(500, 400);
    view.setImage(stripes(QSize(2000, 1000)));
    const QSize max = view.maxSize();

    // The loop ends when a notch changes nothing. At 12/11 a notch, cut to whole pixels, 800 needs
    // 13 steps: 2264 is still within 2400, so one more step leads to 2469, and there it stops.
    QSize previous = view.shownSize();
    int steps = 0;
    while (steps < 100) {
        wheel(view, 120);
        if (view.shownSize() == previous)
            break;
        // Each step is about 12/11 and happens only from inside the bounds.
        QVERIFY(previous.width() <= max.width() && previous.height() <= max.height());
        QVERIFY(view.shownSize().width() <= previous.width() * 12 / 11);
        // Two pixels of slack absorb rounding: from 800, any width from 870 to 872 passes.
        QVERIFY(view.shownSize().width() >= previous.width() * 12 / 11 - 2);
        previous = view.shownSize();
        ++steps;
    }
    // The lower bound catches a wheel that does nothing, the upper one a zoom without an end.
    QVERIFY(steps > 5 && steps < 100);
    QVERIFY(view.shownSize().width() > max.width() && view.shownSize().height() > max.height());

    wheel(view, 120);
    QCOMPARE(view.shownSize(), previous);
    // Beyond the maximum just the way further in is blocked; one notch out must work from there,
    // by about 11/12.
    wheel(view, -120);
    const QSize smaller = view.shownSize();
    QVERIFY(smaller.width() < previous.width());
    QVERIFY(smaller.width() >= previous.width() * 11 / 12 - 2);
}

void TestImageView::zoomOutStopsBelowATenth()
{
    ImageView view;
    view.resize(500, 400);
    view.setImage(stripes(QSize(2000, 1000)));
    const QSize min = view.minSize();
    QSize previous = view.shownSize();
    for (int i = 0; i < 100; ++i) {
        wheel(view, -120);
        if (view.shownSize() == previous)
            break;
        previous = view.shownSize();
    }
    // As with zooming in, the bound is tested before a step, so the last step lands below the
    // minimum of 80 x 40 on both sides.
    QVERIFY(view.shownSize().width() < min.width() && view.shownSize().height() < min.height());
    wheel(view, -120);
    QCOMPARE(view.shownSize(), previous);
    // The way back in must stay open from below the minimum.
    wheel(view, 120);
    QVERIFY(view.shownSize().width() > previous.width());
}

void TestImageView::dragPansLargePicture()
{
    ImageView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage source = stripes(QSize(2000, 1000));
    view.setImage(source);
    view.repaint();

    // 800 x 400 shown in 500 x 400: x 0 of the view is x 150 of the picture.
    const QImage shown = source.scaled(800, 400);
    // The fitted stripes are 40 pixels wide, so x 155 lies in stripe 3 and, after the drag by 100,
    // x 255 lies in stripe 6.
    QCOMPARE(shownAt(view, QPoint(5, 200)), shown.pixel(155, 200));

    drag(view, QPoint(300, 200), QPoint(200, 200));
    QCOMPARE(view.pan(), QPoint(-100, 0));
    QCOMPARE(shownAt(view, QPoint(5, 200)), shown.pixel(255, 200));
    QCOMPARE(view.cursor().shape(), Qt::ArrowCursor);

    // The pan stops at the picture's edge.
    drag(view, QPoint(400, 200), QPoint(0, 200));
    // The pan adds up over drags: -100 - 400 would be -500, but it is held at half the overhang,
    // (800 - 500) / 2 = 150.
    QCOMPARE(view.pan(), QPoint(-150, 0));
    QCOMPARE(shownAt(view, QPoint(495, 200)), shown.pixel(795, 200));

    // A move without the button held does not pan.
    QMouseEvent hover(QEvent::MouseMove, QPoint(100, 100), view.mapToGlobal(QPoint(100, 100)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &hover);
    view.repaint();
    QCOMPARE(view.pan(), QPoint(-150, 0));
}

void TestImageView::smallPictureStaysCentred()
{
    ImageView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage source = stripes(QSize(200, 100));
    view.setImage(source);
    view.repaint();
    const QRgb centreBefore = shownAt(view, QPoint(250, 200));
    // The 200 x 100 picture covers x 150 to 349 and y 150 to 249, so view point (250, 200) is
    // source pixel (100, 50). That is the first column of the second stripe, so a shift by one
    // pixel to the right would show.
    QCOMPARE(centreBefore, source.pixel(100, 50));

    drag(view, QPoint(250, 200), QPoint(100, 100));
    QCOMPARE(view.pan(), QPoint(0, 0));
    QCOMPARE(shownAt(view, QPoint(250, 200)), centreBefore);
    QCOMPARE(shownAt(view, QPoint(150, 150)), source.pixel(0, 0));
}

void TestImageView::captureButtonOpensHalfBrowser()
{
    VGlobalConfig::getInstance()->setConfig("H5WebServer", "http://127.0.0.1:9/h5/");
    // The table is read from the source tree, so this case needs CV_SOURCE_DIR set.
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                          + "/config/dataTable/H5WebConfig.json"));
    const QString page = vH5WebConfigMgr::getInstance()->getURLByDefine(63);
    // Without this check, an empty address on both sides would satisfy the comparison below.
    QVERIFY(!page.isEmpty());

    QWidget area;
    VCaptureWidget capture(&area);
    QCOMPARE(capture.geometry(), QRect(0, 0, 42, 42));
    // The form's button keeps the cursor of what lies under it.
    QVERIFY(!capture.findChild<QPushButton*>("pushButton")->testAttribute(Qt::WA_SetCursor));
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    // A spy records just what is emitted during its life, so it is created before the click.
    QSignalSpy opened(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);
    QTest::mouseClick(capture.findChild<QPushButton*>("pushButton"), Qt::LeftButton);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().at(0).toString(), page);
    QCOMPARE(opened.first().at(1).toBool(), true);
    QCOMPARE(opened.first().at(2).toBool(), false);
}

void TestImageView::monLayerDarkens()
{
    QWidget content;
    content.resize(265, 380);
    content.setAutoFillBackground(true);
    QPalette palette = content.palette();
    palette.setColor(QPalette::Window, Qt::white);
    content.setPalette(palette);
    // Created before content is shown, the child layer becomes visible together with it.
    VMonLayer layer(&content);
    layer.setGeometry(content.rect());
    content.show();
    QVERIFY(QTest::qWaitForWindowExposed(&content));

    const QImage image = content.grab().toImage();
    const QColor middle(image.pixel(130, 190));
    // Half-transparent black over white gives 255 / 2, about 128; values from 125 to 131 pass.
    // Equal red and blue then rule out a warm or cold tint.
    QVERIFY2(qAbs(middle.red() - 128) <= 3, qPrintable(middle.name()));
    QCOMPARE(middle.red(), middle.blue());
    // Rounded corners let the content show through.
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::white));
}

CV_TEST_MAIN(TestImageView)
#include "tst_imageview.moc"
