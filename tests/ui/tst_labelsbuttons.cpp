// Labels and buttons of the UI kit: GIF and picture labels, elided and
// marquee labels, press/hover labels, hover buttons, auto-height text box.
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "GIFLabel.h"
#include "GIFStyle.h"
#include "newTextEditAutoSize.h"
#include "QMyButton.h"
#include "QMyLabel.h"
#include "VGifLabel.h"
#include "vLineLabel.h"
#include "VMarqueeLabel.h"

#include <QFile>
#include <QImage>
#include <QMovie>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QtMath>

namespace {
using CvTestFiles::writeFile;

// A looping two-frame 1 x 1 GIF (white, then black).
QByteArray twoFrameGif()
{
    const char bytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00"
                         "\xff\xff\xff\x00\x00\x00"
                         "\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
                         "\x21\xf9\x04\x00\x0a\x00\x00\x00"
                         "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00"
                         "\x21\xf9\x04\x00\x0a\x00\x00\x00"
                         "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x4c\x01\x00"
                         "\x3b";
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end. The -1 drops the terminator that the literal adds.
    return QByteArray(bytes, sizeof(bytes) - 1);
}

QPixmap solid(const QSize& size, const QColor& color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// The widget drawn without background onto a transparent image.
QImage render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawWindowBackground is left out of the flags, so pixels the widget does not paint keep
    // alpha 0. gifLabelRoundedTop recognises a cut corner by that.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++count;
        // Returning false lets the event go on to the widget, so counting does not change what is
        // being tested.
        return false;
    }
};

// Calls the slot by name and synchronously, which moves the marquee by an exact number of steps
// instead of waiting for its timer. As the name is a string, renaming the slot is not caught at
// compile time.
void tick(VMarqueeLabel& label, int times)
{
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(&label, "sltTick", Qt::DirectConnection);
}

} // namespace

class TestLabelsButtons : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void gifLabelChoosesByContent_data();
    void gifLabelChoosesByContent();
    void gifLabelNegativeValuesKeepStyle();
    void gifStyleFrame_data();
    void gifStyleFrame();

    void gifLabelRoundedTop_data();
    void gifLabelRoundedTop();

    void lineLabelElides_data();
    void lineLabelElides();

    void marqueeLoopsAfterTextPassed_data();
    void marqueeLoopsAfterTextPassed();
    void marqueeScrollDuration();
    void marqueeStandsStillWhileHidden();
    void marqueeStopAndRestart();

    void myLabelPressAndHover_data();
    void myLabelPressAndHover();
    void myButtonSignals();

    void autoSizeTextEditFollowsText();
    void autoSizeTextEditBackground();

private:
    // Filled once by initTestCase and read by the later cases; the folder is deleted together with
    // the test object.
    QTemporaryDir m_dir;
};

void TestLabelsButtons::initTestCase()
{
    // Runs once before the other cases. If a check fails here, QtTest does not run them, so none
    // works on missing files.
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(m_dir.filePath("anim.gif"), twoFrameGif()));
    // A GIF under another extension.
    QVERIFY(writeFile(m_dir.filePath("disguised.png"), twoFrameGif()));
    QVERIFY(solid(QSize(8, 8), Qt::red).save(m_dir.filePath("still.png")));
    QVERIFY(writeFile(m_dir.filePath("broken.png"), QByteArray("not a picture")));
    // The same frames on a 65053 x 3592 screen: Qt would decode onto a 1 GB canvas.
    QByteArray huge = twoFrameGif();
    // A GIF keeps its screen width and height in the four bytes from offset 6. Replacing four
    // bytes by four leaves the rest in place, so the frames stay 1 x 1 and just the declared
    // screen grows.
    huge.replace(6, 4, QByteArray("\x1d\xfe\x08\x0e", 4));
    QVERIFY(writeFile(m_dir.filePath("huge-screen.gif"), huge));
}

void TestLabelsButtons::gifLabelChoosesByContent_data()
{
    QTest::addColumn<QString>("file");
    // At most one of movie and pixmap is true in a row. Both false means that the label ends up
    // empty, even though an animation was playing just before.
    QTest::addColumn<bool>("movie");
    QTest::addColumn<bool>("pixmap");
    QTest::newRow("png is a still") << "still.png" << false << true;
    QTest::newRow("gif plays") << "anim.gif" << true << false;
    QTest::newRow("gif named png still plays") << "disguised.png" << true << false;
    QTest::newRow("missing file leaves it empty") << "missing.png" << false << false;
    QTest::newRow("unreadable file leaves it empty") << "broken.png" << false << false;
    QTest::newRow("gif on a huge screen is refused") << "huge-screen.gif" << false << false;
}

void TestLabelsButtons::gifLabelChoosesByContent()
{
    QFETCH(QString, file);
    QFETCH(bool, movie);
    QFETCH(bool, pixmap);

    GIFLabel label;
    label.resize(40, 40);
    label.show();
    // Whatever was shown before goes away first.
    label.setImagePath(m_dir.filePath("anim.gif"));
    label.setImagePath(m_dir.filePath(file));

    // The movie is settled by the time setImagePath returns and is compared directly, while the
    // still picture arrives later and needs the retrying check below.
    QCOMPARE(label.movie() != nullptr, movie);
    // Still pictures are decoded off the GUI thread.
    QTRY_COMPARE(!label.pixmap(Qt::ReturnByValue).isNull(), pixmap);
    if (movie) {
        // The file name proves that this is the second movie and not the one set first.
        QCOMPARE(label.movie()->fileName(), m_dir.filePath(file));
        QCOMPARE(label.movie()->state(), QMovie::Running);
        // The frames are scaled to the label's size although the GIF itself is 1 x 1.
        QCOMPARE(label.movie()->scaledSize(), QSize(40, 40));
        // Hiding stops the movie completely instead of pausing it, and showing the label must
        // start it again without another setImagePath.
        label.hide();
        QCOMPARE(label.movie()->state(), QMovie::NotRunning);
        label.show();
        QCOMPARE(label.movie()->state(), QMovie::Running);
    }
}

void TestLabelsButtons::gifLabelNegativeValuesKeepStyle()
{
    GIFLabel label;
    QCOMPARE(label.radius(), 8);
    QCOMPARE(label.frameWidth(), 0);
    label.setRadius(12);
    // A negative value is ignored and not clamped to 0: the radius stays 12 and, below, the frame
    // width stays 3.
    label.setRadius(-1);
    label.setFrameWidth(3);
    label.setFrameWidth(-5);
    QCOMPARE(label.radius(), 12);
    QCOMPARE(label.frameWidth(), 3);
    // While a style sheet is in force, Qt wraps a widget's style in its internal QStyleSheetStyle,
    // which the cast cannot see through. Either form is accepted, and the internal class can be
    // tested just by name.
    QVERIFY(qobject_cast<GIFStyle*>(label.style()) || label.style()->inherits("QStyleSheetStyle"));
}

void TestLabelsButtons::gifStyleFrame_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QColor>("expected");
    // A rim of 4 covers pixels 0 to 3 of each side, so (1, 1) lies on it and (20, 20) well inside.
    QTest::newRow("rim is white") << 0 << 4 << QPoint(1, 1) << QColor(Qt::white);
    QTest::newRow("inside the rim is the picture") << 0 << 4 << QPoint(20, 20) << QColor(Qt::red);
    QTest::newRow("no rim: picture to the edge") << 0 << 0 << QPoint(0, 20) << QColor(Qt::red);
    // With radius 10 the corner arc is centred at (10, 10). The pixel (0, 0) is about 14 away from
    // it and so outside the curve.
    QTest::newRow("rounded corner is left empty") << 10 << 0 << QPoint(0, 0) << QColor(Qt::transparent);
    QTest::newRow("rounded picture centre") << 10 << 0 << QPoint(20, 20) << QColor(Qt::red);
}

void TestLabelsButtons::gifStyleFrame()
{
    QFETCH(int, radius);
    QFETCH(int, frame);
    QFETCH(QPoint, probe);
    QFETCH(QColor, expected);

    GIFStyle style;
    style.setRadius(radius);
    style.setFrameWidth(frame);
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        // The pixmap is 10 x 10 but the target 40 x 40. Merely centred it would cover 15 to 24, so
        // the row probing (0, 20) also proves that it is stretched.
        style.drawItemPixmap(&painter, image.rect(), Qt::AlignCenter, solid(QSize(10, 10), Qt::red));
    }
    QCOMPARE(QColor::fromRgba(image.pixel(probe)).rgba(), expected.rgba());
}

void TestLabelsButtons::gifLabelRoundedTop_data()
{
    QTest::addColumn<bool>("rounded");
    QTest::addColumn<bool>("topLeftPainted");
    QTest::addColumn<bool>("bottomLeftPainted");
    QTest::newRow("square") << false << true << true;
    QTest::newRow("rounded top only") << true << false << true;
}

void TestLabelsButtons::gifLabelRoundedTop()
{
    QFETCH(bool, rounded);
    QFETCH(bool, topLeftPainted);
    QFETCH(bool, bottomLeftPainted);

    VGifLabel label;
    label.resize(40, 40);
    // Without scaling, the 10 x 10 pixmap would leave the corners empty for a reason other than
    // the rounding.
    label.setScaledContents(true);
    label.setPixmap(solid(QSize(10, 10), Qt::red));
    label.setTopRound(rounded, 10);
    const QImage image = render(label);
    // The corner pixels are judged by alpha: above 200 of 255 counts as painted, so the exact
    // value does not matter.
    QCOMPARE(qAlpha(image.pixel(0, 0)) > 200, topLeftPainted);
    QCOMPARE(qAlpha(image.pixel(39, 0)) > 200, topLeftPainted);
    QCOMPARE(qAlpha(image.pixel(0, 39)) > 200, bottomLeftPainted);
    QCOMPARE(QColor::fromRgba(image.pixel(20, 20)), QColor(Qt::red));
}

void TestLabelsButtons::lineLabelElides_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("elided");
    QTest::newRow("fits") << "短文本" << false;
    // Seven characters repeated ten times make 70, far too many for 120 pixels, yet they fit in
    // the 2000 used later up to 28 pixels each.
    QTest::newRow("too long") << QString("很长的一行文字").repeated(10) << true;
}

void TestLabelsButtons::lineLabelElides()
{
    QFETCH(QString, text);
    QFETCH(bool, elided);

    vLineLabel label;
    label.resize(120, 20);
    label.setElidedText(text);
    QCOMPARE(label.text() != text, elided);
    // The measured text includes the ellipsis, so the label has to reserve room for it.
    QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= 120);
    if (elided)
        QVERIFY(label.text().endsWith(QChar(0x2026)));

    // Shown wider, the full text is elided again to the new width.
    label.resize(2000, 20);
    // A hidden widget gets its resize event when it is shown. The label must have kept the full
    // text, since the elided one could not be restored.
    label.show();
    QCOMPARE(label.text(), text);
}

void TestLabelsButtons::marqueeLoopsAfterTextPassed_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "官方广播";
    QTest::newRow("rich") << "<font color=#FFD700>恭喜</font> someone <b>big</b>";
}

void TestLabelsButtons::marqueeLoopsAfterTextPassed()
{
    QFETCH(QString, text);

    VMarqueeLabel label;
    label.resize(300, 24);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.setMarqueeText(text);
    // Measured by the label itself, so the step counts below hold for whatever font is installed.
    // The rich row checks the same rule for text with markup.
    const int width = label.textWidth(text);
    QVERIFY(width > 0);
    QSignalSpy loops(&label, &VMarqueeLabel::sigLoop);

    // The text starts at x = 60 and loops once its right end passed x = 0.
    tick(label, 60 + width - 1);
    // Painting comes before the count, so the checks hold whether the end is noticed in the tick
    // or in the paint. No event loop runs in between, so the label's own timer adds no steps.
    label.repaint();
    QCOMPARE(loops.count(), 0);
    // For a width of 100 this is 60 - 159 = -99, with one pixel of text left. The next tick
    // reaches -100, emits the signal and puts the offset back to 60.
    QCOMPARE(label.offset(), 60 - (60 + width - 1));
    tick(label, 1);
    label.repaint();
    QCOMPARE(loops.count(), 1);
    QCOMPARE(label.offset(), 60);
}

void TestLabelsButtons::marqueeScrollDuration()
{
    VMarqueeLabel label;
    label.setMarqueeText("某某开通了守护");
    QCOMPARE(label.interval(), 30);
    const int width = label.textWidth(label.text());
    // One pixel takes one interval: a width of 100 gives (50 + 100) * 30 = 4500, and ten pixels
    // more of start distance add 300.
    QCOMPARE(label.scrollDuration(50), (50 + width) * 30);
    QCOMPARE(label.scrollDuration(60) - label.scrollDuration(50), 300);
}

void TestLabelsButtons::marqueeStandsStillWhileHidden()
{
    VMarqueeLabel label;
    label.setMarqueeText("hidden");
    // Scrolling is switched on by the text alone, but ticks move nothing until the label is
    // visible, so the offset stays at its start of 60.
    QVERIFY(label.isScrolling());
    tick(label, 25);
    QCOMPARE(label.offset(), 60);
}

void TestLabelsButtons::marqueeStopAndRestart()
{
    VMarqueeLabel label;
    label.show();
    label.setMarqueeText("abc");
    tick(label, 10);
    QCOMPARE(label.offset(), 50);
    // A new text scrolls on from where the old one was.
    label.setMarqueeText("abcd");
    QCOMPARE(label.offset(), 50);
    QCOMPARE(label.text(), QStringLiteral("abcd"));
    // Stopping clears the text and returns the offset to 60, so the next text starts from the
    // beginning. Replacing a text while it runs keeps the offset, as checked above.
    label.stopMarquee();
    QVERIFY(!label.isScrolling());
    QCOMPARE(label.offset(), 60);
    QVERIFY(label.text().isEmpty());
    label.setMarqueeText("again");
    QVERIFY(label.isScrolling());
    QCOMPARE(label.offset(), 60);
}

void TestLabelsButtons::myLabelPressAndHover_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("left");
    QTest::newRow("hover border") << 1 << "border-radius:1px;border:1px solid rgba(255,255,255,0.5);"
                                  << "border-radius:1px;border:1px solid rgba(255,255,255,0);";
    QTest::newRow("no hover") << 0 << ""
                              << "";
    QTest::newRow("other mode") << 2 << ""
                                << "";
}

void TestLabelsButtons::myLabelPressAndHover()
{
    QFETCH(int, mode);
    QFETCH(QString, entered);
    QFETCH(QString, left);

    QWidget parent;
    parent.resize(100, 60);
    QMyLabel label(&parent);
    label.setGeometry(10, 10, 50, 20);
    label.setHoverMode(mode);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QSignalSpy pressed(&label, &QMyLabel::Mypressed);
    PressCounter parentPresses;
    // Qt offers a press that a child ignores to its parent, where this filter would count it.
    parent.installEventFilter(&parentPresses);
    // Both buttons emit the signal, hence the expected count of 2.
    QTest::mousePress(&label, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(pressed.count(), 2);
    // The press stops at the label.
    QCOMPARE(parentPresses.count, 0);

    // The events are sent by hand, so the result does not depend on the pointer crossing the
    // label. In modes 0 and 2 the style sheet stays empty.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&label, &enter);
    QCOMPARE(label.styleSheet(), entered);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    QCOMPARE(label.styleSheet(), left);
}

void TestLabelsButtons::myButtonSignals()
{
    QMyButton button;
    QVERIFY(button.isFlat());
    QVERIFY(button.hasMouseTracking());
    button.resize(60, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    QSignalSpy shown(&button, &QMyButton::WidgetShow);
    QSignalSpy hidden(&button, &QMyButton::WidgetHide);
    QSignalSpy doubled(&button, &QMyButton::doubleClicked);

    // WidgetShow is emitted on entering and WidgetHide on leaving; the button itself stays visible
    // throughout.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&button, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(hidden.count(), 1);

    // The right button's double click must stay silent, while the left one's whole press and
    // release sequence yields a single signal.
    QTest::mouseDClick(&button, Qt::RightButton);
    QCOMPARE(doubled.count(), 0);
    QTest::mouseDClick(&button, Qt::LeftButton);
    QCOMPARE(doubled.count(), 1);

    button.setDefaultStyle();
    QVERIFY(button.styleSheet().startsWith("QPushButton{font-family:Microsoft YaHei;"));
}

void TestLabelsButtons::autoSizeTextEditFollowsText()
{
    QWidget parent;
    parent.resize(300, 600);
    newTextEditAutoSize edit(&parent);
    edit.resize(200, 10);
    QVERIFY(edit.isReadOnly());
    QVERIFY(!edit.isEnabled());
    QCOMPARE(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    edit.setPlainText("一行");
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    const int oneLine = edit.height();
    QVERIFY(oneLine > 0);

    edit.setPlainText("一\n二\n三\n四\n五");
    // Called directly so that the height is up to date without waiting for events.
    edit.fitHeight();
    const int fiveLines = edit.height();
    // Multiplying before dividing keeps the precision: a single line of 25 gives 75 / 2 = 37. The
    // factor is far below five because the margins count in both heights.
    QVERIFY2(fiveLines > 3 * oneLine / 2, qPrintable(QString("%1 vs %2").arg(fiveLines).arg(oneLine)));
    QCOMPARE(fiveLines, qCeil(edit.document()->size().height()));
}

void TestLabelsButtons::autoSizeTextEditBackground()
{
    newTextEditAutoSize edit;
    // A file that does not exist is refused before the style sheet is touched.
    edit.setBackgroundImage(m_dir.filePath("missing.png"));
    QVERIFY(!edit.hasBackground());
    QVERIFY(edit.styleSheet().isEmpty());
    edit.setBackgroundImage(m_dir.filePath("still.png"));
    QVERIFY(edit.hasBackground());
    // The four numbers cut the picture at top, right, bottom and left, in that order; the parts
    // between the corners are stretched.
    QVERIFY(edit.styleSheet().contains(
        QString("border-image: url(%1) 20 100 15 130 stretch;").arg(m_dir.filePath("still.png"))));
}

CV_TEST_MAIN(TestLabelsButtons)
#include "tst_labelsbuttons.moc"
