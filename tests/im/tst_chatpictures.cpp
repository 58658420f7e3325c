// Chat pictures: the row's picture label (cover size, the file it shows,
// retries that ask the chat's download again), the viewer window (file types
// by content, area sizes, dragging) with its GIF and still labels, the
// refusal of a picture whose header claims 20000 x 20000 pixels, and
// Chatwire's retry of one element, which never writes over an own file.
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "vChatImageLabel.h"
#include "vChatImageView.h"
#include "VDevChatPictures.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VImageItem.h"
#include "VImageLoader.h"
#include "VImClient.h"
#include "VInstanceOwner.h"
#include "vViewGifLabel.h"
#include "vViewImageLabel.h"

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// Every test makes its own small files, hands them to a widget or a static function, and compares
// sizes, texts, log lines or movie states. init gives each run a new temporary folder as working
// directory, and cleanup leaves that folder before it is deleted. Input reaches the widgets
// through sendMouse and sendWheel, which deliver the event inside the call, while loads and
// downloads finish in the event loop and are waited for up to kWaitMs. The two retry tests at the
// end join VImClient, a VImageItem and a local VDevServer, and count the server's requests to tell
// a fetch from a file that was left alone.
class TstChatPictures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each test function and around each row of its table,
    // so rows never share a folder.
    void init();
    void cleanup();

    // A slot named after a test with _data added fills that test's table. The test then runs once
    // per row and reads its columns with QFETCH, by name.
    void coverSize_data();
    void coverSize();
    void labelShowsFile_data();
    void labelShowsFile();
    void labelRetries();
    void imageType_data();
    void imageType();
    void viewerLogLines_data();
    void viewerLogLines();
    void stillArea_data();
    void stillArea();
    void gifArea_data();
    void gifArea();
    void viewerShowsStill();
    void viewerShowsGif();
    void viewerDragsByTitle_data();
    void viewerDragsByTitle();
    void giantPictureRefused();
    void gifWheel();
    void gifKeepsRunningFile();
    void wheelOfEitherAxis_data();
    void wheelOfEitherAxis();
    void stillZoomLimits();
    void stillDrag();
    void retryFetchesMissingFile();
    void retryLeavesOwnFile();

private:
    // Writes a one-colour picture of the given size into m_dir and returns its full path, so it
    // works only after init has made the folder.
    QString pngFile(const QString& name, const QSize& size);
    // Owns the test's folder. Resetting it deletes the folder with everything the test wrote
    // there.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The working directory from before the test, to which cleanup returns.
    QString m_startDir;
};

namespace {
// The upper limit of each wait in milliseconds. A wait ends as soon as its condition holds, so a
// passing test does not spend this time.
constexpr int kWaitMs = 15000;

// The format picks the encoder and nothing else, so labelShowsFile can put PPM bytes into a file
// whose name ends in .png.
QByteArray pngBytes(const QSize& size, const char* format = "PNG")
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(40, 160, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A GIF whose screen is width x height, its one frame 1 x 1.
QByteArray gifBytes(int width, int height)
{
    QByteArray gif("GIF89a");
    // Append writes behind the six signature bytes already in the array. Plain WriteOnly would
    // start at the front and overwrite them.
    QDataStream out(&gif, QIODevice::Append);
    // GIF stores its screen size with the low byte first, while QDataStream defaults to the high
    // byte first. A width of 300 (0x012C) has to be written as 2C 01.
    out.setByteOrder(QDataStream::LittleEndian);
    // Each side has 16 bits, so the 20000 that giantPictureRefused asks for still fits.
    out << quint16(width) << quint16(height);
    gif.append(QByteArray::fromHex("800000"
                                   "ff0000"
                                   "0000ff"
                                   "2c00000000010001000002024401003b"));
    return gif;
}

// The widget handles the event before sendEvent returns, so a check may follow at once and the
// widget need not be shown. The last argument is the button state after the event: LeftButton for
// a press or a move, NoButton for a release.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The angle is in eighths of a degree, so 120 is one notch of a common wheel. The pixel delta
// stays empty, which leaves the widget only the angle to go by.
void sendWheel(QWidget* widget, const QPoint& angle)
{
    const QPoint pos(widget->width() / 2, widget->height() / 2);
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(widget, &event);
}

// The plain vertical wheel: a positive delta turns it away from the user, and the x part is zero.
void sendWheel(QWidget* widget, int delta)
{
    sendWheel(widget, QPoint(0, delta));
}
} // namespace

void TstChatPictures::init()
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the close button's picture is embedded
    // Has to be read before setCurrent below, or cleanup would return to the temporary folder
    // instead of the real start.
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir::setCurrent(m_dir->path()));
}

void TstChatPictures::cleanup()
{
    // The process leaves the folder before it is deleted, because some platforms refuse to remove
    // a current directory.
    QDir::setCurrent(m_startDir);
    m_dir.reset();
    VInstanceOwner::resetAll();
}

QString TstChatPictures::pngFile(const QString& name, const QSize& size)
{
    const QString path = m_dir->filePath(name);
    CvTestFiles::writeFile(path, pngBytes(size));
    return path;
}

// In each row the shorter side ends at 70 and the ratio stays. 300 x 600 is scaled by 70/300 to 70
// x 140, 35 x 35 is doubled, and 140 x 70 already fits the rule.
void TstChatPictures::coverSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("wide") << QSize(140, 70) << QSize(140, 70);
    QTest::newRow("tall") << QSize(300, 600) << QSize(70, 140);
    QTest::newRow("small square grows") << QSize(35, 35) << QSize(70, 70);
    QTest::newRow("large square shrinks") << QSize(700, 700) << QSize(70, 70);
}

void TstChatPictures::coverSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QCOMPARE(vChatImageLabel::coverSize(picture), shown);
}

void TstChatPictures::labelShowsFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("gif");
    QTest::newRow("png") << QStringLiteral("a.png") << false;
    // The name says PNG and the bytes say GIF. The label has to go by the bytes and play a movie.
    QTest::newRow("gif named .png") << QStringLiteral("b.png") << true;
    // A picture of none of the four signatures shows as the image it decodes to.
    QTest::newRow("ppm named .png") << QStringLiteral("c.png") << false;
}

void TstChatPictures::labelShowsFile()
{
    QFETCH(QString, name);
    QFETCH(bool, gif);
    const QString path = m_dir->filePath(name);
    // The row's name also decides the encoding: only c.png is written as PPM.
    const char* format = name == QLatin1String("c.png") ? "PPM" : "PNG";
    QVERIFY(CvTestFiles::writeFile(path, gif ? gifBytes(300, 600) : pngBytes(QSize(300, 600), format)));
    vChatImageLabel label;
    // The state before setImage: the loading text in a label of 80 x 20, which the picture's own
    // size replaces later.
    QCOMPARE(label.text(), QStringLiteral("加载中"));
    QCOMPARE(label.size(), QSize(80, 20));
    int asked = 0;
    label.setRetry([&asked] { ++asked; });
    CvLogCapture log;
    label.setImage(path, QStringLiteral("http://127.0.0.1/im/file/x.png"));
    // The picture may arrive after setImage has returned, so the event loop has to run until the
    // label reports it.
    QTRY_VERIFY_WITH_TIMEOUT(label.isPictureShown(), kWaitMs);
    // The file was there from the start, so the label had no reason to call its retry.
    QCOMPARE(asked, 0);
    // Every shown picture, still or not, writes the same line.
    QCOMPARE(log.joined().count(QStringLiteral("GIF加载成功")), 1);
    // 300 x 600 gets the cover size of the "tall" row above, whether it came as a movie or as a
    // still.
    QCOMPARE(label.size(), QSize(70, 140));
    if (gif) {
        QCOMPARE(label.movie()->state(), QMovie::Running);
        // The movie has to be told the cover size too, or its frames would come out at the GIF's
        // own 300 x 600.
        QCOMPARE(label.movie()->scaledSize(), QSize(70, 140));
    } else {
        QVERIFY(!label.pixmap(Qt::ReturnByValue).isNull());
        // Decoded at the shown size where the decoder can scale; drawn at it in any case.
        if (qstrcmp(format, "PNG") == 0)
            QCOMPARE(label.pixmap(Qt::ReturnByValue).size(), QSize(70, 140));
        // With scaled contents QLabel stretches the pixmap to the label, so a PPM decoded at full
        // size still fills just 70 x 140.
        QVERIFY(label.hasScaledContents());
    }
}

void TstChatPictures::labelRetries()
{
    vChatImageLabel label;
    int asked = 0;
    // The retry is set before setImage, because setImage calls it at once when the file is
    // missing: asked is 1 on the next check.
    label.setRetry([&asked] { ++asked; });
    const QString missing = m_dir->filePath(QStringLiteral("missing.png"));
    label.setImage(missing, QStringLiteral("http://127.0.0.1/im/file/x.png"));
    QCOMPARE(asked, 1);
    // Clicks within 2 s of the last request ask nothing more.
    sendMouse(&label, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    sendMouse(&label, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    // The request made by setImage starts the pause, so both releases fall into it. A wait of 2 s
    // or more put in between would change this count.
    QCOMPARE(asked, 1);
    QCOMPARE(label.text(), QStringLiteral("加载中"));

    // The double click is passed on as a signal whatever the pause says and although no picture is
    // shown.
    QSignalSpy doubleClicks(&label, &vChatImageLabel::sigMouseDoubleClick);
    sendMouse(&label, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton);
    QCOMPARE(doubleClicks.count(), 1);

    // This label has neither an address nor a retry. After the click its text is the failure text,
    // not the loading text.
    vChatImageLabel noUrl;
    noUrl.setImage(missing, QString());
    sendMouse(&noUrl, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
    QCOMPARE(noUrl.text(), QStringLiteral("加载失败"));

    // A file that is no picture leaves the text.
    const QString text = m_dir->filePath(QStringLiteral("text.png"));
    QVERIFY(CvTestFiles::writeFile(text, "not a picture at all"));
    vChatImageLabel notPicture;
    notPicture.setImage(text, QStringLiteral("http://127.0.0.1/im/file/y.png"));
    QVERIFY(!notPicture.isPictureShown());
    QCOMPARE(notPicture.text(), QStringLiteral("加载中"));
}

// getImageType answers 0 for a still picture it knows, 1 for a GIF and -1 for anything else.
void TstChatPictures::imageType_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type");
    // The length is given because QByteArray would otherwise stop at the first zero byte and keep
    // only "BM".
    QTest::newRow("bmp") << QByteArray("BM\x00\x00\x00\x00", 6) << 0;
    // All six share the first three bytes and differ in the fourth, so the row for DB holds
    // ffd8ffdb0000.
    for (const char* mark : { "DB", "E0", "E1", "E2", "E3", "E8" })
        QTest::newRow(qPrintable(QStringLiteral("jpeg %1").arg(QLatin1String(mark))))
            << QByteArray::fromHex(QByteArray("ffd8ff") + mark + "0000") << 0;
    // The same first three bytes, but C0 in fourth place is not among the accepted marks, so the
    // file counts as unknown.
    QTest::newRow("jpeg other mark") << QByteArray::fromHex("ffd8ffc00000") << -1;
    QTest::newRow("png") << pngBytes(QSize(4, 4)) << 0;
    // Six bytes with no picture behind them are enough, since the type comes from the signature
    // and nothing is decoded.
    QTest::newRow("gif87a") << QByteArray("GIF87a") << 1;
    QTest::newRow("gif89a") << gifBytes(2, 2) << 1;
    QTest::newRow("gif other") << QByteArray("GIF88a") << -1;
    // WebP has a signature of its own, yet it is not a type the viewer takes.
    QTest::newRow("webp") << QByteArray("RIFF\x10\x00\x00\x00WEBP", 12) << -1;
    QTest::newRow("text") << QByteArray("<svg xmlns=") << -1;
    // A file with no bytes must give -1 like any unknown one, although there is no signature to
    // compare.
    QTest::newRow("empty") << QByteArray() << -1;
}

void TstChatPictures::imageType()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    // Every row uses the same .jpg name, so a right answer cannot come from the extension.
    const QString path = m_dir->filePath(QStringLiteral("picture.jpg"));
    QVERIFY(CvTestFiles::writeFile(path, bytes));
    QCOMPARE(vChatImageView::getImageType(path), type);
    // A missing file gives the same -1 as an unknown type. Callers cannot tell the two apart by
    // this value.
    QCOMPARE(vChatImageView::getImageType(m_dir->filePath(QStringLiteral("none.png"))), -1);
}

void TstChatPictures::viewerLogLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QStringList>("expected");
    // The %1 stands for the file's path. That depends on the row's own folder, so viewerLogLines
    // fills it in.
    const QString unread = QStringLiteral("[vChatImageView::toShowImageView][file cant read]: %1");
    // The bytes are not used here: exists is false, so no file is written and the viewer stops at
    // its first line.
    QTest::newRow("missing") << QByteArray() << false << QStringList { QStringLiteral("文件读取失败") };
    QTest::newRow("unknown") << QByteArray("RIFF\x10\x00\x00\x00WEBP", 12) << true << QStringList();
    // The bytes are enough to be taken for a PNG but hold no picture. The format line therefore
    // comes first and the read failure second.
    QTest::newRow("png unreadable") << QByteArray::fromHex("89504e470d0a") << true
                                    << QStringList { QStringLiteral("PNG格式"), unread };
    QTest::newRow("bmp unreadable") << QByteArray("BM\x00\x00\x00\x00", 6) << true
                                    << QStringList { QStringLiteral("BMP格式"), unread };
    // A GIF fails one step earlier than the stills, when its size is read, so the line names
    // getGifSize.
    QTest::newRow("gif unreadable") << QByteArray("GIF89a") << true
                                    << QStringList { QStringLiteral("GIF格式"),
                                                     QStringLiteral(
                                                         "[vChatImageView::getGifSize][file cant read]: %1") };
}

// The viewer's lines are the texts it names, each with nothing appended.
void TstChatPictures::viewerLogLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    QFETCH(QStringList, expected);
    const QString path = m_dir->filePath(QStringLiteral("shown.pic"));
    if (exists)
        QVERIFY(CvTestFiles::writeFile(path, bytes));
    for (QString& line : expected)
        line.replace(QStringLiteral("%1"), path);
    vChatImageView view;
    // The capture starts after the window is built, so only the lines of toShowImageView are
    // compared.
    CvLogCapture log;
    view.toShowImageView(path);
    // The whole list is compared, so an extra line or another order fails as well.
    QCOMPARE(log.takeLines(), expected);
}

void TstChatPictures::stillArea_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("area");
    // A picture smaller than this still gets an area of 464 x 522 and sits inside it at its own
    // size, as viewerShowsStill checks.
    QTest::newRow("small") << QSize(400, 300) << QSize(464, 522);
    QTest::newRow("medium") << QSize(800, 600) << QSize(800, 600);
    QTest::newRow("large square") << QSize(1000, 1000) << QSize(500, 500);
    // Its own ratio would give 1320 x 660, but a picture large in both directions gets the full
    // 1320 x 960.
    QTest::newRow("wide and tall") << QSize(2000, 1000) << QSize(1320, 960);
    // A 4:1 strip gets an area of 4:3, since 1320 x 3/4 is 990, and not the 330 its own ratio
    // would give.
    QTest::newRow("very wide") << QSize(3200, 800) << QSize(1320, 990);
    // The upright counterpart: 960 high and 3/4 of that wide, 720 in place of 240.
    QTest::newRow("very tall") << QSize(800, 3200) << QSize(720, 960);
    // Here the ratio is kept: 1000 is brought down to 960, and 600 x 0.96 is 576.
    QTest::newRow("tall") << QSize(600, 1000) << QSize(576, 960);
}

void TstChatPictures::stillArea()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, area);
    // The second size is passed in as 1920 x 1080, so the result does not depend on the screen the
    // test runs on.
    QCOMPARE(vChatImageView::stillAreaSize(picture, QSize(1920, 1080)), area);
}

void TstChatPictures::gifArea_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("wide") << QSize(1000, 500) << QSize(530, 265);
    // The longer side is limited to 530. 300 x 530/900 is 176.67, which is cut to 176 and not
    // rounded.
    QTest::newRow("tall") << QSize(300, 900) << QSize(176, 530);
    QTest::newRow("small") << QSize(200, 200) << QSize(200, 200);
}

void TstChatPictures::gifArea()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QCOMPARE(vChatImageView::gifPictureSize(picture), shown);
}

void TstChatPictures::viewerShowsStill()
{
    vChatImageView view;
    QCOMPARE(view.windowTitle(), QStringLiteral("查看图片"));
    QCOMPARE(view.size(), QSize(329, 394));
    // Found by object name, so renaming the button in the form breaks this test.
    auto* close = view.findChild<QPushButton*>(QStringLiteral("pushButton_close"));
    QVERIFY(close);
    QVERIFY(!close->icon().pixmap(20, 20).isNull());
    QCOMPARE(close->toolTip(), QStringLiteral("关闭"));
    view.toShowImageView(pngFile(QStringLiteral("still.png"), QSize(400, 300)));
    vViewImageLabel* image = view.imageWidget();
    QVERIFY(!image->isHidden());
    QVERIFY(view.gifArea()->isHidden());
    // The area for 400 x 300 is the "small" row of stillArea: larger than the picture on both
    // sides.
    QCOMPARE(image->size(), QSize(464, 522));
    // A wide picture is never enlarged: it keeps its own size in the area.
    QTRY_COMPARE_WITH_TIMEOUT(image->shownSize(), QSize(400, 300), kWaitMs);

    // A PNG start with no readable picture behind it: the image widget stays hidden, yet it has
    // the size that small pictures get.
    vChatImageView unreadable;
    const QString broken = m_dir->filePath(QStringLiteral("broken.png"));
    QVERIFY(CvTestFiles::writeFile(broken, QByteArray::fromHex("89504e470d0a1a0a0000")));
    unreadable.toShowImageView(broken);
    QVERIFY(unreadable.imageWidget()->isHidden());
    QCOMPARE(unreadable.imageWidget()->size(), QSize(464, 522));

    vChatImageView unknown;
    const QString text = m_dir->filePath(QStringLiteral("text.png"));
    QVERIFY(CvTestFiles::writeFile(text, "hello"));
    unknown.toShowImageView(text);
    QVERIFY(unknown.imageWidget()->isHidden());
    QVERIFY(unknown.gifArea()->isHidden());
    // A file of no known type leaves the window at its form size.
    QCOMPARE(unknown.size(), QSize(329, 394));
}

void TstChatPictures::viewerShowsGif()
{
    const QString path = m_dir->filePath(QStringLiteral("wide.gif"));
    QVERIFY(CvTestFiles::writeFile(path, gifBytes(1000, 500)));
    // The size comes from the GIF's screen, 1000 x 500, and not from its single frame of 1 x 1.
    QCOMPARE(vChatImageView::getGifSize(path), QSize(1000, 500));
    vChatImageView view;
    view.toShowImageView(path);
    QVERIFY(!view.gifArea()->isHidden());
    // The area is a square of 530 although the picture inside fills only 530 x 265 of it.
    QCOMPARE(view.gifArea()->size(), QSize(530, 530));
    QCOMPARE(view.gifLabel()->gifSize(), QSize(530, 265));
    QCOMPARE(view.gifLabel()->movie()->state(), QMovie::Running);
    QVERIFY(view.imageWidget()->isHidden());
}

void TstChatPictures::viewerDragsByTitle_data()
{
    // The y of the press in the window's own coordinates. Only a press inside the title band
    // starts a drag, and the topmost line is not part of it.
    QTest::addColumn<int>("pressY");
    QTest::addColumn<bool>("drags");
    QTest::newRow("title band") << 20 << true;
    QTest::newRow("top edge") << 0 << false;
    QTest::newRow("below band") << 60 << false;
}

void TstChatPictures::viewerDragsByTitle()
{
    QFETCH(int, pressY);
    QFETCH(bool, drags);
    vChatImageView view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Taken only after the window is exposed, because showing it may still change its position.
    const QPoint before = view.pos();
    sendMouse(&view, QEvent::MouseButtonPress, QPoint(100, pressY), Qt::LeftButton);
    sendMouse(&view, QEvent::MouseMove, QPoint(130, pressY + 25), Qt::LeftButton);
    sendMouse(&view, QEvent::MouseButtonRelease, QPoint(130, pressY + 25), Qt::NoButton);
    // The mouse moves by 30 and 25, but only whether the window moved is compared, not how far.
    QCOMPARE(view.pos() != before, drags);
    const QPoint after = view.pos();
    // The event claims that the left button is held, yet the window must stay. The drag has to end
    // with the release and not be judged by the buttons of a move.
    sendMouse(&view, QEvent::MouseMove, QPoint(200, 200), Qt::LeftButton);
    QCOMPARE(view.pos(), after);
}

void TstChatPictures::giantPictureRefused()
{
    const QString path = m_dir->filePath(QStringLiteral("giant.png"));
    const QByteArray giant = VDevChatPictures::giantPng();
    // The file is under 1 KB, so its size on disk gives no warning. Only the header tells what
    // decoding would cost.
    QVERIFY(giant.size() < 1024);
    QVERIFY(CvTestFiles::writeFile(path, giant));
    // QImageReader takes the size from the header without decoding. At 4 bytes a pixel the full
    // picture would need 1.6 billion bytes.
    QCOMPARE(QImageReader(path).size(), QSize(20000, 20000));
    // Kept for the last check of this test: a decode on another thread in between would change it.
    QThread* decodedBefore = VImageLoader::lastDecodingThread();

    vChatImageLabel label;
    CvLogCapture log;
    label.setImage(path, QStringLiteral("http://127.0.0.1/im/file/giant.png"));
    QVERIFY(!label.isPictureShown());
    // The refusal is silent: neither the line of a shown picture nor an error is written.
    QCOMPARE(log.joined(), QString());
    QCOMPARE(label.text(), QStringLiteral("加载中"));
    QVERIFY(!label.movie() || label.movie()->state() != QMovie::Running);

    vChatImageView view;
    view.toShowImageView(path);
    QVERIFY(view.imageWidget()->isHidden());
    QCOMPARE(view.imageWidget()->size(), QSize(464, 522));
    // QSize() is the invalid size, which shows that the image widget was never given a picture.
    QCOMPARE(view.imageWidget()->shownSize(), QSize());

    // The same header in a GIF: its size is refused before a movie reads it.
    const QString gif = m_dir->filePath(QStringLiteral("giant.gif"));
    QVERIFY(CvTestFiles::writeFile(gif, gifBytes(20000, 20000)));
    // An invalid size is how getGifSize reports the refusal. The viewer then has to leave its
    // movie stopped.
    QVERIFY(!vChatImageView::getGifSize(gif).isValid());
    view.toShowImageView(gif);
    QVERIFY(view.gifLabel()->movie()->state() != QMovie::Running);
    QCOMPARE(VImageLoader::lastDecodingThread(), decodedBefore);
}

void TstChatPictures::gifWheel()
{
    vViewGifLabel label;
    // The view size is the upper limit of the zoom, so it is set before the first wheel step.
    label.setViewSize(530, 530);
    label.setGifSize(300, 200);
    sendWheel(&label, 120);
    // The wider side takes a step of 10 and the other follows the ratio: 310 x 200/300 is 206.67,
    // cut to 206.
    QCOMPARE(label.gifSize(), QSize(310, 206));
    QCOMPARE(label.size(), QSize(310, 206));
    QCOMPARE(label.movie()->scaledSize(), QSize(310, 206));
    int width = 310;
    for (int i = 0; i < 40; ++i)
        sendWheel(&label, -120);
    // From 310 it takes 19 steps of 10 to reach 120, so the remaining ones must leave the width
    // there.
    QCOMPARE(label.gifSize().width(), 120);
    // The limits are read before the step: from 125 one shrink gives 115, the next 120 again.
    label.setGifSize(125, 100);
    sendWheel(&label, -120);
    QCOMPARE(label.gifSize().width(), 115);
    sendWheel(&label, -120);
    QCOMPARE(label.gifSize().width(), 120);
    // Growing stops at the view size, passing it by less than a step once.
    label.setGifSize(525, 100);
    sendWheel(&label, 120);
    // 525 is still under 530, so the full step is taken. At 535 the next notch sets the width back
    // to 530.
    QCOMPARE(label.gifSize().width(), 535);
    sendWheel(&label, 120);
    QCOMPARE(label.gifSize().width(), 530);
    Q_UNUSED(width)
    // Tall pictures step their height.
    QCOMPARE(vViewGifLabel::wheelStep(QSize(100, 200), 120, QSize(530, 530)), QSize(105, 210));

    QSignalSpy clicks(&label, &vViewGifLabel::sigMouseDoubleClick);
    sendMouse(&label, QEvent::MouseButtonDblClick, QPoint(3, 3), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

void TstChatPictures::wheelOfEitherAxis_data()
{
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<bool>("grows");
    QTest::newRow("up") << QPoint(0, 120) << true;
    QTest::newRow("down") << QPoint(0, -120) << false;
    QTest::newRow("sideways forward") << QPoint(120, 0) << true;
    QTest::newRow("sideways back") << QPoint(-120, 0) << false;
    QTest::newRow("mostly down") << QPoint(30, -120) << false;
    // Reading y alone would shrink the picture here. The x part is stronger, so its sign decides.
    QTest::newRow("mostly sideways forward") << QPoint(120, -30) << true;
}

// The wheel's step is the delta of its stronger axis, as a sideways wheel gives it.
void TstChatPictures::wheelOfEitherAxis()
{
    QFETCH(QPoint, angle);
    QFETCH(bool, grows);
    vViewGifLabel gif;
    gif.setViewSize(530, 530);
    gif.setGifSize(300, 200);
    sendWheel(&gif, angle);
    // Both results keep 3:2 and are cut down: 290 x 200/300 is 193.3 and becomes 193.
    QCOMPARE(gif.gifSize(), grows ? QSize(310, 206) : QSize(290, 193));

    vViewImageLabel still;
    still.resize(400, 300);
    QImage picture(400, 200, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    still.setImage(picture);
    sendWheel(&still, angle);
    // A still zooms by a factor and not by a fixed step: 400 x 1.09 is 436, and 400 / 1.09 is
    // 366.97, cut to 366.
    QCOMPARE(still.shownSize(), grows ? QSize(436, 218) : QSize(366, 183));
}

void TstChatPictures::gifKeepsRunningFile()
{
    const QString first = m_dir->filePath(QStringLiteral("first.gif"));
    const QString second = m_dir->filePath(QStringLiteral("second.gif"));
    QVERIFY(CvTestFiles::writeFile(first, gifBytes(20, 20)));
    QVERIFY(CvTestFiles::writeFile(second, gifBytes(30, 30)));
    vViewGifLabel label;
    label.playFile(first);
    QCOMPARE(label.movie()->state(), QMovie::Running);
    label.playFile(second);
    // The label was already playing, so the second playFile changed nothing and the movie still
    // reads the first file.
    QCOMPARE(label.movie()->fileName(), first);
}

void TstChatPictures::stillZoomLimits()
{
    vViewImageLabel label;
    label.resize(400, 300);
    QImage picture(400, 200, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    label.setImage(picture);
    QCOMPARE(label.shownSize(), QSize(400, 200));
    // The limits follow from the fitted size of 400 x 200: a tenth of it below and three times it
    // above.
    QCOMPARE(label.minSize(), QSize(40, 20));
    QCOMPARE(label.maxSize(), QSize(1200, 600));
    sendWheel(&label, 120);
    QCOMPARE(label.shownSize(), QSize(436, 218));
    for (int i = 0; i < 40; ++i)
        sendWheel(&label, 120);
    const QSize largest = label.shownSize();
    // The limit is checked before the step, so the last step taken passes 1200 x 600 once, and
    // then growing stops.
    QVERIFY(largest.width() > 1200 && largest.height() > 600);
    sendWheel(&label, 120);
    QCOMPARE(label.shownSize(), largest);
    sendWheel(&label, -120);
    QVERIFY(label.shownSize().width() < largest.width());
    // At 1.09 a step, the way from above 1200 to below 40 takes about 41 steps, so 80 are sure to
    // reach the lower end.
    for (int i = 0; i < 80; ++i)
        sendWheel(&label, -120);
    const QSize smallest = label.shownSize();
    QVERIFY(smallest.width() < 40 && smallest.height() < 20);
    sendWheel(&label, -120);
    QCOMPARE(label.shownSize(), smallest);
    // Having passed a limit must not lock the zoom: from the smallest size one notch the other way
    // still works.
    sendWheel(&label, 120);
    QVERIFY(label.shownSize().width() > smallest.width());

    // A tall picture in a wide widget is fitted to the widget's width only.
    vViewImageLabel tall;
    tall.resize(100, 50);
    QImage high(40, 400, QImage::Format_ARGB32);
    high.fill(Qt::blue);
    tall.setImage(high);
    QCOMPARE(tall.shownSize(), QSize(40, 400));
}

void TstChatPictures::stillDrag()
{
    vViewImageLabel label;
    label.resize(200, 200);
    QImage small(100, 50, QImage::Format_ARGB32);
    small.fill(Qt::green);
    label.setImage(small);
    // grab paints the widget at once without showing it. The test does so before each reading of
    // pan.
    label.grab();
    sendMouse(&label, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    sendMouse(&label, QEvent::MouseMove, QPoint(150, 150), Qt::LeftButton);
    label.grab();
    // 100 x 50 fits into 200 x 200, so there is nothing to move: pan stays zero and the cursor
    // stays an arrow.
    QCOMPARE(label.pan(), QPoint(0, 0));
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
    sendMouse(&label, QEvent::MouseButtonRelease, QPoint(150, 150), Qt::NoButton);

    // Larger than the widget: it moves with the mouse, never past its edge.
    QImage wide(400, 200, QImage::Format_ARGB32);
    wide.fill(Qt::green);
    label.setImage(wide);
    // The three notches make the picture larger than the widget on both axes, which gives the drag
    // room each way.
    for (int i = 0; i < 3; ++i)
        sendWheel(&label, 120);
    const QSize zoomed = label.shownSize();
    QVERIFY(zoomed.width() > 200 && zoomed.height() > 200);
    label.grab();
    sendMouse(&label, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    sendMouse(&label, QEvent::MouseMove, QPoint(110, 95), Qt::LeftButton);
    QCOMPARE(label.cursor().shape(), Qt::SizeAllCursor);
    label.grab();
    // The pan is the way from the press to the move: 110 - 100 and 95 - 100.
    QCOMPARE(label.pan(), QPoint(10, -5));
    // The picture is centred, so it can move by half its size less half the widget's 200. At a
    // width of 400 that would be 200 - 100 = 100.
    const QPoint edge(zoomed.width() / 2 - 100, zoomed.height() / 2 - 100);
    sendMouse(&label, QEvent::MouseMove, QPoint(5000, 5000), Qt::LeftButton);
    label.grab();
    QCOMPARE(label.pan(), edge);
    sendMouse(&label, QEvent::MouseMove, QPoint(-5000, -5000), Qt::LeftButton);
    label.grab();
    QCOMPARE(label.pan(), -edge);
    // The view keeps its release: it does not pass on to the window below.
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(0, 0), label.mapToGlobal(QPoint(0, 0)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&label, &release);
    QVERIFY(release.isAccepted());
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
    // A release without a press only resets the cursor.
    sendMouse(&label, QEvent::MouseMove, QPoint(20, 20), Qt::LeftButton);
    label.grab();
    // The release ended the drag, so this move leaves the pan alone although it reports the left
    // button as held.
    QCOMPARE(label.pan(), -edge);
}

void TstChatPictures::retryFetchesMissingFile()
{
    VDevServer server;
    QVERIFY(server.start(0));
    VImClient client;
    // The cache lies inside the test's folder, so downloads disappear with it and can be told from
    // other files by their path.
    client.setCacheFolder(m_dir->filePath(QStringLiteral("cache/im")));
    VImageItem item;
    const QString url = server.httpBase() + QLatin1String(VDevChatPictures::kGiantRoute);
    // Preview and full picture share one address, and the count below still expects a single
    // request.
    item.setPreview(QString(), url);
    item.setFull(QString(), url);
    item.setState(VMsgItem::FileFailed);
    QSignalSpy updated(&item, &VMsgItem::sigItemUpdated);
    client.retryFetch(&item);
    // wait counts only signals that arrive while it runs, so retryFetch has to answer later from
    // the event loop and not inside its own call.
    QVERIFY(updated.wait(kWaitMs));
    QCOMPARE(item.getState(), int(VMsgItem::FileReady));
    QVERIFY(item.getPreviewPath().startsWith(m_dir->filePath(QStringLiteral("cache/im"))));
    // The fetch stores the body byte for byte and does not judge the picture. Refusing it is left
    // to the label below.
    QCOMPARE(CvTestFiles::readAll(item.getPreviewPath()), VDevChatPictures::giantPng());
    QCOMPARE(server.httpRequests(QLatin1String(VDevChatPictures::kGiantRoute)).size(), 1);

    // The fetched file is there: a second retry asks nothing, the row refuses the picture.
    client.retryFetch(&item);
    vChatImageLabel label;
    label.setImage(item.getPreviewPath(), url);
    QVERIFY(!label.isPictureShown());
    QCOMPARE(server.httpRequests(QLatin1String(VDevChatPictures::kGiantRoute)).size(), 1);
}

void TstChatPictures::retryLeavesOwnFile()
{
    VDevServer server;
    QVERIFY(server.start(0));
    VImClient client;
    client.setCacheFolder(m_dir->filePath(QStringLiteral("cache/im")));
    // The user's own file lies outside the cache folder, and its bytes are kept to notice any
    // overwrite.
    const QString own = pngFile(QStringLiteral("mine.png"), QSize(30, 20));
    const QByteArray original = CvTestFiles::readAll(own);
    VImageItem item;
    const QString url = server.httpBase() + QStringLiteral("/res/app/logo/user/randomMale/M188");
    item.setPreview(own, url);
    item.setFull(own, url);
    item.setState(VMsgItem::FileReady);
    client.retryFetch(&item);
    vChatImageLabel label;
    // The lambda refers to client and item. Both are declared before the label and so outlive it.
    label.setRetry([&client, &item] { client.retryFetch(&item); });
    label.setImage(item.getPreviewPath(), url);
    QTRY_VERIFY_WITH_TIMEOUT(label.isPictureShown(), kWaitMs);
    // 20 is the shorter side and is scaled by 3.5 to 70, so 30 becomes 105.
    QCOMPARE(label.size(), QSize(105, 70));
    QCOMPARE(CvTestFiles::readAll(own), original);
    // The file exists, so neither the direct retry nor the label may have asked the server.
    QCOMPARE(server.httpRequests(QStringLiteral("/res/app/logo/user/randomMale/M188")).size(), 0);

    // Removed since: the retry fetches into the cache, never onto the own path.
    QVERIFY(QFile::remove(own));
    QSignalSpy updated(&item, &VMsgItem::sigItemUpdated);
    client.retryFetch(&item);
    QVERIFY(updated.wait(kWaitMs));
    // The item now points into the cache, and the path of the removed file must stay empty.
    QVERIFY(!QFile::exists(own));
    QVERIFY(item.getPreviewPath().startsWith(m_dir->filePath(QStringLiteral("cache/im"))));
}

// A Q_OBJECT class declared in a .cpp needs its moc output included in that same file, after the
// class.
CV_TEST_MAIN(TstChatPictures)
#include "tst_chatpictures.moc"
