// The skin frame's style sheet: border widths that the picture holds.
#include "CvTestMain.h"
#include "VSkinFrameStyle.h"

#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(QMargins)

class TstSkinFrameStyle : public QObject
{
    Q_OBJECT

private slots:
    void fittedBorders_data();
    void fittedBorders();
    void styleSheetOfAPicture_data();
    void styleSheetOfAPicture();
    void smallPictureDrawsOnlyItsCorners();
    void pictureBeyondTheLimitsGivesNoImage();
    void ornamentShowsOnlyWithAPicture();
    void refreshKeepsTheOrnamentMapped();

private:
    QString writePicture(const QSize& size, const QString& name);
    QTemporaryDir m_dir;
};

namespace {
// Counts the events of one type a widget gets.
class CvEventCounter : public QObject
{
public:
    CvEventCounter(QObject* watched, QEvent::Type type, int* count)
        : m_type(type)
        , m_count(count)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        *m_count += event->type() == m_type ? 1 : 0;
        return false;
    }

private:
    QEvent::Type m_type;
    int* m_count;
};
} // namespace

QString TstSkinFrameStyle::writePicture(const QSize& size, const QString& name)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 60));
    const QString path = m_dir.filePath(name);
    return image.save(path, "PNG") ? path : QString();
}

void TstSkinFrameStyle::fittedBorders_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QMargins>("wanted");
    QTest::addColumn<QMargins>("fitted");
    const QMargins design(200, 200, 200, 200);
    QTest::newRow("large enough") << QSize(480, 480) << design << design;
    QTest::newRow("exactly the borders") << QSize(400, 400) << design << design;
    QTest::newRow("48 x 48") << QSize(48, 48) << design << QMargins(24, 24, 24, 24);
    QTest::newRow("too narrow") << QSize(300, 900) << design << QMargins(150, 150, 150, 150);
    QTest::newRow("too low") << QSize(900, 100) << design << QMargins(50, 50, 50, 50);
    QTest::newRow("uneven widths") << QSize(100, 1000) << QMargins(30, 10, 170, 10) << QMargins(15, 5, 85, 5);
    QTest::newRow("rounded down") << QSize(401, 399) << design << QMargins(199, 199, 199, 199);
    QTest::newRow("one pixel") << QSize(1, 1) << design << QMargins();
    QTest::newRow("empty") << QSize(0, 0) << design << QMargins();
    QTest::newRow("invalid") << QSize() << design << QMargins();
}

void TstSkinFrameStyle::fittedBorders()
{
    QFETCH(QSize, picture);
    QFETCH(QMargins, wanted);
    QFETCH(QMargins, fitted);
    const QMargins got = VSkinFrameStyle::fittedBorders(picture, wanted);
    QCOMPARE(got, fitted);
    if (!picture.isEmpty()) {
        QVERIFY(got.left() + got.right() <= picture.width());
        QVERIFY(got.top() + got.bottom() <= picture.height());
    }
}

void TstSkinFrameStyle::styleSheetOfAPicture_data()
{
    QTest::addColumn<QString>("file"); // "" : no file at the path
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("widths"); // "" : no border image
    QTest::newRow("proper skin") << "proper.png" << QSize(480, 440) << "200 200 200 200";
    QTest::newRow("small picture") << "small.png" << QSize(48, 48) << "24 24 24 24";
    QTest::newRow("wide and low") << "low.png" << QSize(800, 100) << "50 50 50 50";
    QTest::newRow("no file") << "" << QSize() << "";
    QTest::newRow("not a picture") << "text.png" << QSize() << "";
}

void TstSkinFrameStyle::styleSheetOfAPicture()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QString, widths);
    QString path = m_dir.filePath(file.isEmpty() ? QStringLiteral("absent.png") : file);
    if (size.isValid()) {
        path = writePicture(size, file);
        QVERIFY(!path.isEmpty());
    } else if (!file.isEmpty()) {
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture here");
    }
    const QString style = VSkinFrameStyle::styleSheet(path);
    QVERIFY(style.startsWith(QStringLiteral("background-color: transparent;")));
    if (widths.isEmpty()) {
        QVERIFY2(!style.contains(QStringLiteral("border-image")), qPrintable(style));
        return;
    }
    QVERIFY2(style.contains(QStringLiteral("border-image: url(%1) stretch;").arg(path)), qPrintable(style));
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("border-width: ([0-9 ]+);")).match(style);
    QVERIFY2(match.hasMatch(), qPrintable(style));
    QCOMPARE(match.captured(1), widths);
}

// The frame of a 48 x 48 picture on a window-sized layer: its corners show
// at the fitted size, and nothing is drawn between them.
void TstSkinFrameStyle::smallPictureDrawsOnlyItsCorners()
{
    const QString path = writePicture(QSize(48, 48), QStringLiteral("frame.png"));
    QVERIFY(!path.isEmpty());
    // As the windows make their frame layers: translucent, with the
    // background (where the border image is drawn) painted.
    QLabel layer;
    layer.setAttribute(Qt::WA_TranslucentBackground);
    layer.setAttribute(Qt::WA_NoSystemBackground, false);
    layer.resize(700, 500);
    layer.setStyleSheet(VSkinFrameStyle::styleSheet(path));
    const QImage image = layer.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int corner = 24;
    const QRect inner = image.rect().adjusted(corner, corner, -corner, -corner);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inCorner = (x < inner.left() || x > inner.right()) && (y < inner.top() || y > inner.bottom());
            QVERIFY2((qAlpha(image.pixel(x, y)) != 0) == inCorner,
                     qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        }
    }
}

// A skin whose header declares far more than it holds (a 480 x 480 frame on
// a 12000 x 6000 screen) is never handed to the style, which would decode
// the whole screen on the GUI thread at each paint.
void TstSkinFrameStyle::pictureBeyondTheLimitsGivesNoImage()
{
    const QByteArray gif("GIF89a\xe0\x2e\x70\x17\x80\x00\x00"
                         "\x00\x00\x00\xff\xff\xff"
                         "\x2c\x00\x00\x00\x00\xe0\x01\xe0\x01\x00"
                         "\x02\x02\x44\x01\x00\x3b",
                         35);
    const QString path = m_dir.filePath(QStringLiteral("declared-huge.gif"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(gif), qint64(gif.size()));
    file.close();
    const QString style = VSkinFrameStyle::styleSheet(path);
    QVERIFY2(!style.contains(QStringLiteral("border-image")), qPrintable(style));
}

// An ornament layer is a window of its own: it shows while its window shows
// and it holds a picture, also one that arrives later, and a cleared one
// goes.
void TstSkinFrameStyle::ornamentShowsOnlyWithAPicture()
{
    const QString path = writePicture(QSize(60, 20), QStringLiteral("ornament.png"));
    QVERIFY(!path.isEmpty());
    QLabel layer;
    layer.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    VSkinFrameStyle::setOrnamentShown(&layer, true);
    QVERIFY(!layer.isVisible());
    bool shown = false;
    VSkinFrameStyle::showOrnament(&layer, path, [&shown] { shown = true; });
    QTRY_VERIFY(shown);
    QVERIFY(layer.isVisible());
    QCOMPARE(layer.size(), QSize(60, 20));
    VSkinFrameStyle::setOrnamentShown(&layer, false);
    QVERIFY(!layer.isVisible());
    VSkinFrameStyle::setOrnamentShown(&layer, true);
    QVERIFY(layer.isVisible());
    VSkinFrameStyle::showOrnament(&layer, QString(), nullptr);
    QVERIFY(!layer.isVisible());
    VSkinFrameStyle::setOrnamentShown(&layer, true);
    QVERIFY(!layer.isVisible());
}

// A shown ornament that reloads its picture (the skin applied again after a
// reconnect) stays mapped all along: a layer hidden and shown again comes up
// over every window of the program, also over the room.
void TstSkinFrameStyle::refreshKeepsTheOrnamentMapped()
{
    const QString path = writePicture(QSize(60, 20), QStringLiteral("ornament2.png"));
    const QString next = writePicture(QSize(80, 24), QStringLiteral("ornament3.png"));
    QVERIFY(!path.isEmpty() && !next.isEmpty());
    QLabel layer;
    layer.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    VSkinFrameStyle::setOrnamentShown(&layer, true);
    bool shown = false;
    VSkinFrameStyle::showOrnament(&layer, path, [&shown] { shown = true; });
    QTRY_VERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(&layer));
    int hides = 0;
    CvEventCounter counter(&layer, QEvent::Hide, &hides);
    shown = false;
    VSkinFrameStyle::showOrnament(&layer, next, [&shown] { shown = true; });
    QTRY_VERIFY(shown);
    QVERIFY(layer.isVisible());
    QCOMPARE(layer.size(), QSize(80, 24));
    QCOMPARE(hides, 0);
}

CV_TEST_MAIN(TstSkinFrameStyle)
#include "tst_skinframestyle.moc"
