/*
 * Feeds animation files with extreme declared sizes or positions to the loading path of a flash
 * view and checks where each is turned down. The rows of the table test copy a resource to disk,
 * install it into a folder through VFlashUnpacker and then expect VFlashSource::open() to return
 * null with an exact message. The two sequence tests skip the install step and put a bad PNG
 * beside a good one, once as the first frame and once as the second.
 */
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "VFlashDecodeJob.h"
#include "VFlashSource.h"
#include "VFlashUnpacker.h"
#include "VInstanceOwner.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {
using CvTestFiles::writeFile;
const QString kSpriteZip = QStringLiteral(":/flashview/animation-sprite-x-int-max.zip");
const QString kHugeScreenGif = QStringLiteral(":/flashview/gif-8x8-frame-on-65053x3592-screen.gif");
const QString kTextChunkPng = QStringLiteral(":/flashview/png-text-chunk-2GB-after-image.png");
const QString kHugeCanvasWebp = QStringLiteral(":/flashview/flash-webp-canvas-16777202x253.webp");

QByteArray smallPng()
{
    QImage image(QSize(8, 8), QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// QFile::copy() does not overwrite, so an earlier copy is removed first; its result is ignored
// because the file may not exist yet. Files copied out of Qt resources come out read-only, hence
// the explicit owner permissions.
bool copyTo(const QString& resource, const QString& path)
{
    QFile::remove(path);
    return QFile::copy(resource, path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

// Downloaded animations built to break the player: each is refused with a
// reason before any decoder runs, and the valid frames beside them still play.
class TstFlashInputs : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void downloadedFileIsRefused_data();
    void downloadedFileIsRefused();
    void hostileFirstSequenceFrameIsRefused();
    void hostileLaterSequenceFrameDoesNotDecode();

private:
    // Shared by the rows and tests of one run, so each uses a folder name of its own; download.bin
    // is the exception and is replaced for every row.
    QTemporaryDir m_dir;
};

void TstFlashInputs::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstFlashInputs::downloadedFileIsRefused_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("error");
    QTest::newRow("sprite frame at x INT_MAX") << kSpriteZip << QStringLiteral("broken sprite sheet");
    QTest::newRow("GIF on a huge screen")
        << kHugeScreenGif << QStringLiteral("movie gift.gif refused: GIF screen 65053x3592 too large");
    QTest::newRow("PNG with a 2 GB chunk")
        << kTextChunkPng
        << QStringLiteral("image gift.png refused: PNG chunk tEXt of 2046820389 bytes runs beyond the data");
    QTest::newRow("WebP on a huge canvas")
        << kHugeCanvasWebp << QStringLiteral("movie gift.webp refused: WebP canvas 16777202x253 too large");
}

void TstFlashInputs::downloadedFileIsRefused()
{
    QFETCH(QString, input);
    QFETCH(QString, error);
    const QString downloaded = m_dir.filePath(QStringLiteral("download.bin"));
    QVERIFY(copyTo(input, downloaded));
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    QString why;
    // Installing has to succeed: the refusal under test comes from open(), and its message names
    // the installed file, such as gift.gif, instead of download.bin.
    QVERIFY2(VFlashUnpacker::install(downloaded, folder, QStringLiteral("gift"), &why), qPrintable(why));
    why.clear();
    QVERIFY(VFlashSource::open(QStringLiteral("gift"), folder, &why) == nullptr);
    QCOMPARE(why, error);
}

void TstFlashInputs::hostileFirstSequenceFrameIsRefused()
{
    const QString folder = m_dir.filePath(QStringLiteral("first"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(copyTo(kTextChunkPng, QDir(folder).filePath(QStringLiteral("gift_1.png"))));
    QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("gift_2.png")), smallPng()));
    QString why;
    QVERIFY(VFlashSource::open(QStringLiteral("gift"), folder, &why) == nullptr);
    QVERIFY2(why.startsWith(QStringLiteral("image gift_1.png refused: PNG chunk tEXt")), qPrintable(why));
}

void TstFlashInputs::hostileLaterSequenceFrameDoesNotDecode()
{
    const QString folder = m_dir.filePath(QStringLiteral("later"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("gift_1.png")), smallPng()));
    QVERIFY(copyTo(kTextChunkPng, QDir(folder).filePath(QStringLiteral("gift_2.png"))));
    // Opening succeeds here because the first frame is good, and the bad second one still counts
    // as a frame. It shows up as a null result when index 1 is decoded, while index 0 gives the
    // 8x8 picture of smallPng().
    const auto source = VFlashSource::open(QStringLiteral("gift"), folder);
    QVERIFY(source != nullptr);
    QCOMPARE(source->frameCount(), 2);
    QCOMPARE(VFlashDecodeJob::decode(*source, 0, nullptr).image.size(), QSize(8, 8));
    QVERIFY(VFlashDecodeJob::decode(*source, 1, nullptr).isNull());
}

CV_TEST_MAIN(TstFlashInputs)
#include "tst_flashinputs.moc"
