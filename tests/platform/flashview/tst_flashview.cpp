/*
 * Drives FlashView through loading, playing, stopping, drawing, hiding and downloading, using
 * animations generated on the spot. The helpers at the top write sequences, sprite sheets, GIFs
 * and zips whose frame i has the colour colourOf(i), so a test can tell from a grabbed pixel which
 * frame is on screen. Recorder logs events and frame numbers for comparison with an expected list,
 * and letFramesPass() supplies a stretch of time in which nothing more should happen. Every test
 * row gets a fresh scratch folder and reset shared instances, while one local HTTP server serves
 * the whole run and answers the download cases.
 */
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "FlashView.h"
#include "VDevServer.h"
#include "VFlashDecoder.h"
#include "VFlashDownloader.h"
#include "VFlashFrameCache.h"
#include "VInstanceOwner.h"
#include "VSpriteSheetWriter.h"
#include "VZipWriter.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace {
using CvTestFiles::writeFile;
const QVector<QColor> kColours = { QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::yellow) };
const QSize kCanvas(20, 10);

// The palette repeats after four frames: frame 5 gives 5 % 4 = 1, green. Two frames four apart
// therefore look alike, and tests that must tell frames apart by colour stay within four
// neighbours.
QColor colourOf(int frame)
{
    return kColours.at(frame % kColours.size());
}

// Compares channel by channel, alpha included, and lets each differ by up to 12 of 255. That
// leaves room for rounding in scaling and for a lossy picture format such as WebP, while the
// palette colours lie far further apart.
bool sameColour(const QColor& a, const QColor& b)
{
    const int tolerance = 12;
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

QImage solid(const QColor& colour, const QSize& size = kCanvas)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// "<prefix>_000.png"... frame i filled with colourOf(i).
bool writeSequence(const QString& folder, const QString& prefix, int count)
{
    // Numbers are padded to three digits, so prefix "anim" and i = 2 give anim_002.png. The first
    // failed write ends the loop and leaves the earlier files in place.
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1_%2.png").arg(prefix).arg(i, 3, 10, QLatin1Char('0'));
        if (!writeFile(QDir(folder).filePath(name), pngBytes(solid(colourOf(i)))))
            return false;
    }
    return true;
}

// Trimmed sheets get frames with a clear border around a coloured box.
bool writeSheet(const QString& folder, int count, bool trimmed)
{
    // The writer needs begin() before the first frame and finish() after the last. The sheet that
    // finish() returns is owned by the caller, and here it just serves as the sign of success
    // before the unique_ptr deletes it.
    VSpriteSheetWriter writer(folder, trimmed);
    if (!writer.begin())
        return false;
    for (int i = 0; i < count; ++i) {
        QImage frame = solid(trimmed ? QColor(Qt::transparent) : colourOf(i));
        if (trimmed) {
            QPainter painter(&frame);
            // The box moves one pixel to the right per frame: frame 0 covers x 4 to 11 and frame 2
            // covers x 6 to 13, both y 2 to 7. The repaint and still-picture tests derive their
            // rectangles and probe points from these numbers.
            painter.fillRect(QRect(4 + i, 2, 8, 6), colourOf(i));
        }
        if (!writer.addFrame(frame, 30))
            return false;
    }
    std::unique_ptr<SpriteSheetVo> sheet(writer.finish());
    return sheet != nullptr;
}

// A GIF89a with a four-colour palette (kColours), frame i filled with colour i.
// The pixels are LZW coded with a clear code every two pixels, so the code
// width stays at 3 bits.
QByteArray gifBytes(int frames, int delayCentis)
{
    QByteArray out("GIF89a");
    // GIF stores 16-bit values low byte first, so the width 20 becomes the bytes 14 00 in hex.
    auto u16 = [&out](int v) {
        out.append(char(v & 0xff));
        out.append(char((v >> 8) & 0xff));
    };
    u16(kCanvas.width());
    u16(kCanvas.height());
    out.append(char(0x81)); // global colour table of 4 entries
    out.append(char(0));
    out.append(char(0));
    for (const QColor& c : kColours) {
        out.append(char(c.red()));
        out.append(char(c.green()));
        out.append(char(c.blue()));
    }
    // The length is given because the block holds zero bytes, at which a plain C string would end:
    // 3 bytes of introducer, 11 of name and 5 of data make 19. The repeat count in it is 0, which
    // in GIF means without end; how often the view plays is set by play().
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int f = 0; f < frames; ++f) {
        // The graphic control block ahead of each picture carries its delay in hundredths of a
        // second, so delayCentis = 3 means 30 ms. Its flags ask for the picture to be left in
        // place, and every frame covers the full canvas anyway.
        out.append("\x21\xf9\x04\x04", 4);
        u16(delayCentis);
        out.append(char(0));
        out.append(char(0));
        out.append(char(0x2c));
        u16(0);
        u16(0);
        u16(kCanvas.width());
        u16(kCanvas.height());
        out.append(char(0));
        // A minimum code size of 2 makes codes 0 to 3 the palette colours, 4 the clear code and 5
        // the end code, all sent 3 bits wide.
        out.append(char(2));
        QByteArray bits;
        quint32 acc = 0;
        int used = 0;
        // Packs codes from the lowest bit upwards, as GIF expects, and moves out a byte as soon as
        // eight bits are there. At most 7 bits wait between calls, so acc never holds more than
        // 10.
        auto put = [&](int code) {
            acc |= quint32(code) << used;
            used += 3;
            while (used >= 8) {
                bits.append(char(acc & 0xff));
                acc >>= 8;
                used -= 8;
            }
        };
        // After a clear code the first pixel adds no table entry and the second adds entry 6. A
        // third would add entry 7, fill the 3-bit range and push the decoder to 4-bit codes, so
        // the table is cleared before that happens.
        for (int p = 0; p < kCanvas.width() * kCanvas.height(); ++p) {
            if (p % 2 == 0)
                put(4);
            put(f % 4);
        }
        // The end code is followed by whatever bits are still waiting, padded with zeros to a full
        // byte. A 20x10 frame has 200 pixel codes, 100 clear codes and this one: 301 codes of 3
        // bits make 903 bits, or 113 bytes.
        put(5);
        if (used > 0)
            bits.append(char(acc & 0xff));
        // Picture data travels in blocks that start with a length byte, hence the limit of 255.
        // The 113 bytes of a frame here fit into one block, and the zero length written after the
        // loop ends the data.
        for (int i = 0; i < bits.size(); i += 255) {
            const QByteArray chunk = bits.mid(i, 255);
            out.append(char(chunk.size()));
            out.append(chunk);
        }
        out.append(char(0));
    }
    out.append(char(0x3b));
    return out;
}

// Builds the archive as a file in scratch, reads it back and deletes it, so the folder is left as
// it was. Any failure gives empty bytes. Entry names go to the writer as given, so a caller can
// choose names with folders or ".." in them.
QByteArray zipBytes(const QString& scratch, const QList<QPair<QString, QByteArray>>& entries)
{
    const QString path = QDir(scratch).filePath(QStringLiteral("made.zip"));
    VZipWriter writer;
    bool ok = writer.create(path);
    for (const auto& entry : entries)
        ok = ok && writer.addEntry(entry.first, entry.second);
    // close() stands first so that it runs even when an entry has failed; the other way round, the
    // short circuit would skip it.
    ok = writer.close() && ok;
    QFile file(path);
    const QByteArray bytes = ok && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    QFile::remove(path);
    return bytes;
}

// Uses the same naming and colours as writeSequence(). A prefix with a slash puts the frames into
// a folder of the archive: "ptjz11/p" gives ptjz11/p_000.png.
QList<QPair<QString, QByteArray>> frameEntries(const QString& prefix, int count)
{
    QList<QPair<QString, QByteArray>> entries;
    for (int i = 0; i < count; ++i)
        entries.append(
            { QStringLiteral("%1_%2.png").arg(prefix).arg(i, 3, 10, QLatin1Char('0')), pngBytes(solid(colourOf(i))) });
    return entries;
}

// Writes an animation of `kind` into folder; the frame count, 0 on failure.
int makeAnimation(const QString& kind, const QString& folder, const QString& name)
{
    // The frame counts differ between the kinds, so tests must use the returned number. The sheet
    // kinds do not use name at all. In the five-frame sheet the last frame is red again, like the
    // first.
    if (kind == QLatin1String("sequence"))
        return writeSequence(folder, name, 4) ? 4 : 0;
    if (kind == QLatin1String("spritesheet"))
        return writeSheet(folder, 5, false) ? 5 : 0;
    if (kind == QLatin1String("trimmedsheet"))
        return writeSheet(folder, 3, true) ? 3 : 0;
    if (kind == QLatin1String("gif"))
        return writeFile(QDir(folder).filePath(name + QStringLiteral(".gif")), gifBytes(4, 3)) ? 4 : 0;
    // QImage::save() does not create folders, so the folder is made first. The result is a still
    // picture, that is, an animation of one frame.
    if (kind == QLatin1String("webp")) {
        QDir().mkpath(folder);
        return solid(colourOf(0)).save(QDir(folder).filePath(name + QStringLiteral(".webp")), "WEBP") ? 1 : 0;
    }
    return 0;
}

// The centre of the 100x50 view is (49, 24). A 20x10 canvas centred there starts at (40, 20), so
// the sampled canvas pixel is (9, 4), which also lies inside the box of trimmed frames 0 to 2.
// Widget coordinates are used directly on the grabbed image, which presumes one device pixel per
// unit.
QColor centreColour(FlashView& view)
{
    return view.grab().toImage().pixelColor(view.rect().center());
}

// Records what a view reports while it lives.
class Recorder
{
public:
    // The connections have no context object and their lambdas hold this, so Qt would go on
    // calling them after the recorder is gone. The links are kept for that reason, and the
    // destructor cuts them. Construct the recorder before play(), or the first reports are missed.
    explicit Recorder(FlashView* view)
    {
        m_links.append(QObject::connect(view, &FlashView::onEvent, [this](FlashViewEvent event, FlashViewEventData*) {
            events.append(int(event));
        }));
        m_links.append(
            QObject::connect(view, &FlashView::sigFrameChanged, [this](int index) { frames.append(index); }));
    }
    ~Recorder()
    {
        for (const QMetaObject::Connection& link : qAsConst(m_links))
            QObject::disconnect(link);
    }
    // A copy would share the links, and the first of the two destroyed would silence the other,
    // while the lambdas still fill the original.
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    int count(FlashViewEvent event) const { return events.count(int(event)); }

    // Events are kept as int so that whole lists can be compared with QCOMPARE, in the order in
    // which they were reported.
    QVector<int> events;
    QVector<int> frames;

private:
    QVector<QMetaObject::Connection> m_links;
};

// The frame numbers expected from complete runs: repeated(3, 2) is 0 1 2 0 1 2.
QVector<int> repeated(int frameCount, int runs)
{
    QVector<int> frames;
    for (int r = 0; r < runs; ++r)
        for (int i = 0; i < frameCount; ++i)
            frames.append(i);
    return frames;
}

// Hidden entries are included, so a staging folder whose name starts with a dot would be found as
// well. A folder that does not exist gives an empty list, the same as an empty one.
QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs the event loop until what was posted so far (queued calls, zero
// timers) has been handled.
bool drainEvents()
{
    // The flag is set by a zero timer of its own, which gets its turn in the event loop along with
    // what was posted before. If that takes more than 10 seconds the result is false, so callers
    // wrap the call in QVERIFY.
    bool reached = false;
    QTimer::singleShot(0, [&reached] { reached = true; });
    return QTest::qWaitFor([&reached] { return reached; }, 10000);
}

bool treeHolds(const QString& root, const QString& fileName)
{
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The slash in front makes this a match on the whole file name: evil.png is found in any
        // sub-folder, but notevil.png does not count.
        if (it.next().endsWith(QLatin1Char('/') + fileName))
            return true;
    }
    return false;
}
} // namespace

// Qt Test runs initTestCase() once and then init() and cleanup() around every data row, so no row
// can rely on files or cached frames of an earlier one.
class TstFlashView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void reloadFindsLayouts_data();
    void reloadFindsLayouts();
    void reloadRefusesUnplayable_data();
    void reloadRefusesUnplayable();
    void playRefusesBadRequests();

    void playOnceReportsStartAndEnd_data();
    void playOnceReportsStartAndEnd();
    void loopCountIsHonoured_data();
    void loopCountIsHonoured();
    void loopZeroRunsUntilStopped();
    void tinyCacheBudgetStillPlays_data();
    void tinyCacheBudgetStillPlays();
    void framesFollowAFixedSchedule_data();
    void framesFollowAFixedSchedule();
    void brokenFrameDoesNotStall();
    void handlersMayReloadOrReplay();

    void stopWithIndexWhenIdleShowsFrame();
    void stopWithIndexBeforePlayEndsThere();
    void stopWithIndexWhilePlayingEndsThere();
    void emptyReloadClearsAndStops();

    void getImageFileName_data();
    void getImageFileName();
    void drawingHonoursScaleAndMirroring_data();
    void drawingHonoursScaleAndMirroring();
    void newFrameRepaintsOnlyWhereFramesLie_data();
    void newFrameRepaintsOnlyWhereFramesLie();

    void hiddenViewDoesNotAdvance_data();
    void hiddenViewDoesNotAdvance();
    void neverShownViewDoesNotDecode();

    void downloadsMissingFolder_data();
    void downloadsMissingFolder();
    void downloadFailures_data();
    void downloadFailures();
    void failedDownloadIsRememberedForAMinute_data();
    void failedDownloadIsRememberedForAMinute();
    void presentFolderIsNotDownloaded();
    void viewsShareOneDownload();
    void destroyedViewGetsNoCallback();
    void supersededRequestGetsNoCallback();

private:
    QString path(const QString& relative) const { return QDir(m_dir->path()).filePath(relative); }
    void showView(FlashView& view);
    bool letFramesPass();
    QString serve(const QString& route, const VDevHttpReply& reply);

    // The scratch folder of the current row. init() creates it and cleanup() deletes it with its
    // content, so paths from path() must not be kept beyond a row.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Lives for the whole run. init() clears its list of requests, which is why the download tests
    // can compare absolute request counts.
    std::unique_ptr<VDevServer> m_server;
};

void TstFlashView::initTestCase()
{
    // Frame stills go below the cache folder: keep them in the scratch folder.
    qputenv("XDG_CACHE_HOME", QDir::current().filePath(QStringLiteral("cache")).toUtf8());
    // On the test's thread: it lives across the resets of the shared instances.
    m_server = std::make_unique<VDevServer>(VDevServer::SameThread);
    QVERIFY(m_server->start(0));
}

// QTemporaryDir replaces the XXXXXX with characters that make the name unique, below the current
// directory.
void TstFlashView::init()
{
    m_dir = std::make_unique<QTemporaryDir>(QDir::current().filePath(QStringLiteral("case-XXXXXX")));
    QVERIFY(m_dir->isValid());
    m_server->clearRequests();
}

// The reset also matters for memory: failedDownloadIsRememberedForAMinute() hands the downloader a
// clock that reads a local variable, and that variable is gone by the time this runs.
void TstFlashView::cleanup()
{
    m_dir.reset();
    VInstanceOwner::resetAll();
}

// The fixed size is part of the drawing tests, whose expected rectangles are worked out for
// 100x50. Waiting for the window to be exposed matters because a view that is not visible does not
// advance. A QVERIFY that fails in here leaves this helper but not the test that called it.
void TstFlashView::showView(FlashView& view)
{
    view.resize(100, 50);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

// Plays a three-frame sequence twice in a view of its own. When it ends, six
// frame times have passed on this thread and the frame timers of the other
// views that were due before have fired.
bool TstFlashView::letFramesPass()
{
    // The folder is written on the first call within a row and reused by later ones;
    // hiddenViewDoesNotAdvance() may call this twice.
    const QString folder = path(QStringLiteral("clock"));
    if (!QFileInfo::exists(folder) && !writeSequence(folder, QStringLiteral("clock"), 3))
        return false;
    FlashView clock;
    clock.setGeometry(200, 200, 40, 20);
    clock.show();
    bool ended = false;
    // Connected before play(), so the end cannot be missed. The view is also the context object,
    // which ends the connection when it is destroyed.
    connect(&clock, &FlashView::onEvent, &clock,
            [&ended](FlashViewEvent event, FlashViewEventData*) { ended = ended || event == FlashViewEventEnded; });
    // The chain runs in the order the view needs: exposed, loaded, started, then waited for. The
    // first step that fails skips the others and gives false, as does an end that does not come
    // within 10 seconds.
    return QTest::qWaitForWindowExposed(&clock) && clock.reload(QStringLiteral("clock"), folder, 1.0f)
        && clock.play(QStringLiteral("clock"), 2) && QTest::qWaitFor([&ended] { return ended; }, 10000);
}

// The reply is captured by value, so a test has to fill it in completely before calling this;
// later changes to its own copy have no effect. The returned address is built from the server's
// own base, so no port is written into the tests.
QString TstFlashView::serve(const QString& route, const VDevHttpReply& reply)
{
    m_server->setHttpRoute(QStringLiteral("GET"), route, [reply](const VDevHttpRequest&) { return reply; });
    return m_server->httpBase() + route;
}

// --- loading ---------------------------------------------------------------

void TstFlashView::reloadFindsLayouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("frames");
    // An empty value skips the check of the file name, as for the movie row, whose frames are not
    // separate files in the folder.
    QTest::addColumn<QString>("lastFile");

    QTest::newRow("frames in the folder") << "flat"
                                          << "anim" << 4 << "anim_003.png";
    QTest::newRow("frames in <path>/<name>") << "named"
                                             << "anim" << 4 << "anim_003.png";
    QTest::newRow("one top folder (zip)") << "top"
                                          << "anim" << 4 << "anim_003.png";
    QTest::newRow("name picks its frames") << "mixed"
                                           << "other" << 6 << "other_005.png";
    QTest::newRow("natural order") << "natural"
                                   << "f" << 3 << "f10.png";
    QTest::newRow("movie file as path") << "moviefile"
                                        << "anim" << 4 << "";
    QTest::newRow("UTF-8 folder name") << "utf8"
                                       << "动画" << 4 << "动画_003.png";
}

void TstFlashView::reloadFindsLayouts()
{
    QFETCH(QString, layout);
    QFETCH(QString, name);
    QFETCH(int, frames);
    QFETCH(QString, lastFile);

    QString folder = path(QStringLiteral("flash"));
    if (layout == QLatin1String("flat") || layout == QLatin1String("utf8")) {
        // Both the folder and the animation name have non-ASCII characters here. They pass through
        // the 8-bit overload of reload(), so the row fails if either is read in another encoding
        // than UTF-8.
        if (layout == QLatin1String("utf8"))
            folder = path(QStringLiteral("资源/flash"));
        QVERIFY(writeSequence(folder, name, 4));
    } else if (layout == QLatin1String("named")) {
        QVERIFY(writeSequence(QDir(folder).filePath(name), name, 4));
        // A stray picture above the named folder: if it were taken for the animation, the view
        // would report one frame instead of four.
        QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("cover.png")), pngBytes(solid(Qt::white))));
    } else if (layout == QLatin1String("top")) {
        QVERIFY(writeSequence(QDir(folder).filePath(QStringLiteral("inner")), name, 4));
    } else if (layout == QLatin1String("mixed")) {
        QVERIFY(writeSequence(folder, QStringLiteral("anim"), 4));
        // Two sequences in one folder with different lengths, so the frame count alone shows which
        // was picked: 6 for "other", 4 for "anim".
        QVERIFY(writeSequence(folder, QStringLiteral("other"), 6));
    } else if (layout == QLatin1String("natural")) {
        // Written out of order on purpose. Sorted as text the names run f1, f10, f2 and the last
        // would be f2.png; compared by number f10.png comes last, as the table expects.
        for (int n : { 10, 2, 1 })
            QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("f%1.png").arg(n)), pngBytes(solid(colourOf(n)))));
    } else if (layout == QLatin1String("moviefile")) {
        QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("x.gif")), gifBytes(4, 3)));
        // The path handed to reload() is the file itself, and its name x.gif has nothing in common
        // with the requested "anim".
        folder = QDir(folder).filePath(QStringLiteral("x.gif"));
    }

    FlashView view;
    // The 8-bit entry point, as the client calls it.
    QVERIFY(view.reload(name.toUtf8().constData(), folder.toUtf8().constData(), 1.0f));
    QCOMPARE(view.frameCount(), frames);
    QCOMPARE(view.animationName(), name);
    if (!lastFile.isEmpty())
        QCOMPARE(QFileInfo(view.getImageFileName(frames - 1)).fileName(), lastFile);
}

void TstFlashView::reloadRefusesUnplayable_data()
{
    QTest::addColumn<QString>("layout");
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("empty folder") << "empty";
    QTest::newRow("no pictures") << "text";
    QTest::newRow("broken sprite-sheet index") << "badsheet";
    QTest::newRow("sheet frame of the wrong size") << "shortframe";
    QTest::newRow("garbage named .png") << "garbage";
    QTest::newRow("not a movie file") << "textfile";
}

void TstFlashView::reloadRefusesUnplayable()
{
    QFETCH(QString, layout);
    QString folder = path(QStringLiteral("flash"));
    // Made for every row, because the "empty" row needs just this. The "missing" row then turns to
    // a path that was not created.
    QDir().mkpath(folder);
    if (layout == QLatin1String("missing"))
        folder = path(QStringLiteral("nowhere"));
    else if (layout == QLatin1String("text"))
        QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("readme.txt")), "hello"));
    else if (layout == QLatin1String("badsheet"))
        QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("spritesheet.json")), "{not json"));
    else if (layout == QLatin1String("shortframe")) {
        // The sheet is valid at first, then the data of one frame is replaced by five bytes. At
        // four bytes a pixel a 20x10 frame takes 800, so the index and the data no longer agree.
        QVERIFY(writeSheet(folder, 2, false));
        QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("frame_0001.rgba")), "short"));
    } else if (layout == QLatin1String("garbage"))
        QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("a_000.png")), "definitely not a png"));
    else if (layout == QLatin1String("textfile")) {
        QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("a.txt")), "x"));
        folder = QDir(folder).filePath(QStringLiteral("a.txt"));
    }

    FlashView view;
    QVERIFY(!view.reload(QStringLiteral("a"), folder, 1.0f));
    QCOMPARE(view.frameCount(), 0);
    // A failed load must leave nothing to play: the name matches the request and 0 is a valid loop
    // count, so the refusal comes from the missing animation.
    QVERIFY(!view.play(QStringLiteral("a"), 0));
}

void TstFlashView::playRefusesBadRequests()
{
    QVERIFY(writeSequence(path(QStringLiteral("flash")), QStringLiteral("a"), 2));
    FlashView view;
    QVERIFY(!view.play(QStringLiteral("a"), 1)); // nothing loaded
    QVERIFY(view.reload(QStringLiteral("a"), path(QStringLiteral("flash")), 1.0f));
    // Name and loop count are checked one at a time against a loaded animation, so each refusal
    // has a single cause. After both, the view must still be idle before the valid request starts
    // it.
    QVERIFY(!view.play(QStringLiteral("b"), 1));
    QVERIFY(!view.play(QStringLiteral("a"), -1));
    QVERIFY(!view.isPlaying());
    QVERIFY(view.play(QStringLiteral("a.zip"), 1)); // same animation as downloaded
    QVERIFY(view.isPlaying());
}

// --- playing -----------------------------------------------------------------

void TstFlashView::playOnceReportsStartAndEnd_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("image sequence") << "sequence";
    QTest::newRow("sprite sheet") << "spritesheet";
    QTest::newRow("trimmed sprite sheet") << "trimmedsheet";
    QTest::newRow("GIF through QMovie") << "gif";
    QTest::newRow("still WebP through QMovie") << "webp";
}

void TstFlashView::playOnceReportsStartAndEnd()
{
    QFETCH(QString, kind);
    const QString folder = path(QStringLiteral("flash"));
    const int frames = makeAnimation(kind, folder, QStringLiteral("anim"));
    QVERIFY(frames > 0);

    FlashView view;
    showView(view);
    // Created after the view and therefore destroyed before it, as in the other tests, so the
    // links are cut while the view still exists.
    Recorder recorder(&view);
    QVERIFY(view.reload(QStringLiteral("anim"), folder, 1.0f));
    QCOMPARE(view.frameCount(), frames);
    QVERIFY(view.play(QStringLiteral("anim"), 1));
    QTRY_COMPARE(recorder.count(FlashViewEventEnded), 1);
    // The exact order is checked: the finished run is reported before the end, even for a single
    // run. The still WebP with its one frame has to send the same three events.
    QCOMPARE(recorder.events, QVector<int>({ FlashViewEventStarted, FlashViewEventLoopFinished, FlashViewEventEnded }));
    QCOMPARE(recorder.frames, repeated(frames, 1));
    QVERIFY(!view.isPlaying());
    // The last frame stays on screen.
    const QColor centre = centreColour(view);
    QVERIFY2(sameColour(centre, colourOf(frames - 1)), qPrintable(centre.name()));
}

void TstFlashView::loopCountIsHonoured_data()
{
    QTest::addColumn<int>("loops");
    QTest::newRow("twice") << 2;
    QTest::newRow("three times") << 3;
}

void TstFlashView::loopCountIsHonoured()
{
    QFETCH(int, loops);
    QVERIFY(writeSequence(path(QStringLiteral("flash")), QStringLiteral("a"), 3));
    FlashView view;
    showView(view);
    Recorder recorder(&view);
    QVERIFY(view.reload(QStringLiteral("a"), path(QStringLiteral("flash")), 1.0f));
    QVERIFY(view.play(QStringLiteral("a"), loops));
    QTRY_COMPARE(recorder.count(FlashViewEventEnded), 1);
    QCOMPARE(recorder.count(FlashViewEventStarted), 1);
    QCOMPARE(recorder.count(FlashViewEventLoopFinished), loops);
    QCOMPARE(recorder.events.last(), int(FlashViewEventEnded));
    QCOMPARE(recorder.frames, repeated(3, loops));
    // The end has already been reported; six more frame times must bring no further frame.
    QVERIFY(letFramesPass());
    QCOMPARE(recorder.frames.size(), 3 * loops);
}

void TstFlashView::loopZeroRunsUntilStopped()
{
    QVERIFY(writeSequence(path(QStringLiteral("flash")), QStringLiteral("a"), 3));
    FlashView view;
    showView(view);
    Recorder recorder(&view);
    QVERIFY(view.reload(QStringLiteral("a"), path(QStringLiteral("flash")), 1.0f));
    QVERIFY(view.play(QStringLiteral("a"), 0));
    // Three finished runs of three frames guarantee nine recorded frames, which is what the
    // comparison of the first nine below relies on. More may have arrived by then, so the rest of
    // the list is left out.
    QTRY_VERIFY(recorder.count(FlashViewEventLoopFinished) >= 3);
    QCOMPARE(recorder.count(FlashViewEventEnded), 0);
    QCOMPARE(recorder.count(FlashViewEventStarted), 1);
    QVERIFY(view.isPlaying());
    QCOMPARE(recorder.frames.mid(0, 9), repeated(3, 3));
}

void TstFlashView::tinyCacheBudgetStillPlays_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("budgetFrames"); // the cache's budget, in frames of the animation
    QTest::addColumn<bool>("cached");
    // An animation larger than the cache is decoded into the look-ahead window
    // only: it neither fills the shared cache nor misses in it on every frame.
    QTest::newRow("image sequence") << "sequence" << 2 << false;
    QTest::newRow("GIF (decoded in order)") << "gif" << 2 << false;
    QTest::newRow("image sequence that fits") << "sequence" << 20 << true;
}

void TstFlashView::tinyCacheBudgetStillPlays()
{
    QFETCH(QString, kind);
    QFETCH(int, budgetFrames);
    QFETCH(bool, cached);
    // Longer than the decoder's look-ahead, so frames really leave the cache.
    const int frames = 10;
    const QString folder = path(QStringLiteral("flash"));
    if (kind == QLatin1String("gif"))
        QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("anim.gif")), gifBytes(frames, 2)));
    else
        QVERIFY(writeSequence(folder, QStringLiteral("anim"), frames));
    // A decode still running could put its frames into the shared cache after the clear() below
    // and falsify the count of used bytes.
    VFlashDecoder::pool()->waitForDone(); // nothing of earlier cases still decoding
    VFlashFrameCache* cache = VFlashFrameCache::getInstance();
    cache->clear();
    // The budget belongs to the shared cache, so the old value is kept to be put back. With
    // budgetFrames = 2 the new one is 2 * 20 * 10 * 4 + 2048 = 3648 bytes, well short of the 8000
    // that ten frames take; with 20 it is 18048 and the whole animation fits.
    const qint64 budget = cache->budgetBytes();
    // Room for about budgetFrames frames.
    cache->setBudgetBytes(budgetFrames * kCanvas.width() * kCanvas.height() * 4 + 2048);
    FlashView view;
    showView(view);
    Recorder recorder(&view);
    QVERIFY(view.reload(QStringLiteral("anim"), path(QStringLiteral("flash")), 1.0f));
    QVERIFY(view.play(QStringLiteral("anim"), 3));
    QTRY_COMPARE(recorder.count(FlashViewEventEnded), 1);
    // Both values are read before the budget is restored, and the restoring comes before the
    // checks, since a failing check leaves the function at once.
    const qint64 used = cache->usedBytes();
    const qint64 small = cache->budgetBytes();
    cache->setBudgetBytes(budget);
    QCOMPARE(recorder.frames, repeated(frames, 3));
    QVERIFY(used <= small);
    // Works in both directions: an animation that fits must have left frames in the cache, and one
    // that does not fit must have left none.
    QCOMPARE(used > 0, cached);
}

void TstFlashView::framesFollowAFixedSchedule_data()
{
    // Ticks lie 40 ms apart, and in these rows each interval is 40 minus the show time modulo 40.
    // A frame due at 80 but shown at 85 is followed by 35 ms, which leads to 120; the stalled one
    // shown at 130 has missed 120 as well and gets 30 ms, which leads to 160.
    QTest::addColumn<QVector<qint64>>("shownAt"); // clock when each frame goes on screen
    QTest::addColumn<QVector<int>>("intervals"); // timer started after each frame but the last
    QTest::newRow("on time") << QVector<qint64> { 0, 40, 80, 120 } << QVector<int> { 40, 40, 40 };
    QTest::newRow("late frames keep the schedule")
        << QVector<qint64> { 0, 40, 85, 132, 160 } << QVector<int> { 40, 40, 35, 28 };
    // New schedules keep to the grid of the frame time, which every view
    // shares: views playing at one rate change frames in one pass.
    QTest::newRow("a stall starts a new schedule on the grid")
        << QVector<qint64> { 0, 40, 130, 175, 210 } << QVector<int> { 40, 40, 30, 25 };
    QTest::newRow("a start between two ticks waits for the next")
        << QVector<qint64> { 13, 40, 80, 120 } << QVector<int> { 27, 40, 40 };
}

// The clock is the test's: each frame "shows" at its time in the table, and
// the timer to the next frame must aim at the schedule, not at a fresh period.
void TstFlashView::framesFollowAFixedSchedule()
{
    QFETCH(QVector<qint64>, shownAt);
    QFETCH(QVector<int>, intervals);
    QVERIFY(writeSequence(path(QStringLiteral("flash")), QStringLiteral("a"), shownAt.size()));
    FlashView view;
    qint64 now = 0;
    // Set before play(), so that the first frame is already scheduled by the test's time. Just the
    // reading of the clock is replaced: the timer itself still runs in real time.
    view.setClock([&now] { return now; });
    showView(view);
    // Reaches for the frame timer by type among the direct children of the view. The test
    // therefore depends on the view owning that timer directly, and on no other direct QTimer
    // child being found first.
    QTimer* timer = view.findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(timer);
    QVector<int> seen;
    int shown = 0;
    connect(&view, &FlashView::sigFrameChanged, &view, [&](int) {
        // Emitted before the next frame is scheduled: the timer still holds
        // the interval that led here.
        if (shown > 0)
            seen << timer->interval();
        // Moves the clock while the view is still reporting the frame, so the view sees this time
        // when it sets the timer for the next one. The first frame has no interval behind it,
        // hence the check for shown > 0 above.
        now = shownAt.value(shown++);
    });
    QVERIFY(view.reload(QStringLiteral("a"), path(QStringLiteral("flash")), 1.0f));
    QVERIFY(view.play(QStringLiteral("a"), 1));
    QTRY_COMPARE(shown, shownAt.size());
    QCOMPARE(seen, intervals);
}

void TstFlashView::brokenFrameDoesNotStall()
{
    const QString folder = path(QStringLiteral("flash"));
    QVERIFY(writeSequence(folder, QStringLiteral("a"), 4));
    // Readable header, broken pixels: found at load, fails when decoded.
    QByteArray broken = pngBytes(solid(Qt::white));
    // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep the picture size
    // readable and cut off in the chunk after it, before any pixels.
    broken.truncate(40);
    QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("a_002.png")), broken));
    FlashView view;
    showView(view);
    Recorder recorder(&view);
    QVERIFY(view.reload(QStringLiteral("a"), folder, 1.0f));
    QVERIFY(view.play(QStringLiteral("a"), 2));
    QTRY_COMPARE(recorder.count(FlashViewEventEnded), 1);
    // The broken frame 2 keeps its place in both runs: its number is reported like the others and
    // playing goes on to frame 3.
    QCOMPARE(recorder.frames, repeated(4, 2));
}

void TstFlashView::handlersMayReloadOrReplay()
{
    QVERIFY(writeSequence(path(QStringLiteral("flash")), QStringLiteral("a"), 2));
    FlashView view;
    showView(view);
    Recorder recorder(&view);
    QVERIFY(view.reload(QStringLiteral("a"), path(QStringLiteral("flash")), 1.0f));
    int ends = 0;
    // Runs inside the view's own report, so the view must cope with its animation being restarted
    // or removed before the signal returns. The first end starts another run, the second clears
    // the view.
    auto link = connect(&view, &FlashView::onEvent, &view, [&](FlashViewEvent event, FlashViewEventData* data) {
        if (event != FlashViewEventEnded)
            return;
        QVERIFY(data);
        QCOMPARE(data->frameCount, 2);
        if (++ends == 1)
            QVERIFY(view.play(QStringLiteral("a"), 1)); // replay from inside the end report
        else
            view.reload("", "", 1.0f); // and clear from inside it
    });
    QVERIFY(view.play(QStringLiteral("a"), 1));
    QTRY_COMPARE(ends, 2);
    // The handler writes to ends, which goes out of scope before the view does, so it is
    // disconnected while both still exist.
    disconnect(link);
    // Two starts and two full runs show that the replay asked for inside the handler ran as a
    // normal one. The frame count of 0 shows that the clearing took effect too.
    QCOMPARE(recorder.count(FlashViewEventStarted), 2);
    QCOMPARE(recorder.frames, repeated(2, 2));
    QCOMPARE(view.frameCount(), 0);
}

// --- stopping ------------------------------------------------------------------

void TstFlashView::stopWithIndexWhenIdleShowsFrame()
{
    QVERIFY(writeSequence(path(QStringLiteral("flash")), QStringLiteral("a"), 4));
    FlashView view;
    showView(view);
    Recorder recorder(&view);
    QVERIFY(view.reload(QStringLiteral("a"), path(QStringLiteral("flash")), 1.0f));
    // Without play() this shows a single frame. The change is reported through sigFrameChanged,
    // but no event is sent and the view does not count as playing.
    view.stopWithIndex(2);
    QTRY_COMPARE(recorder.frames, QVector<int>({ 2 }));
    QVERIFY(sameColour(centreColour(view), colourOf(2)));
    QVERIFY(letFramesPass());
    QCOMPARE(recorder.frames, QVector<int>({ 2 }));
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(!view.isPlaying());

    view.stopWithIndex(7); // out of range: ignored
    view.stopWithIndex(-1);
    QCOMPARE(view.currentFrameIndex(), 2);
}

void TstFlashView::stopWithIndexBeforePlayEndsThere()
{
    QVERIFY(writeSequence(path(QStringLiteral("flash")), QStringLiteral("a"), 4));
    FlashView view;
    showView(view);
    Recorder recorder(&view);
    // At half scale the 20x10 canvas is drawn 10x5, which still covers the centre pixel sampled at
    // the end.
    QVERIFY(view.reload(QStringLiteral("a"), path(QStringLiteral("flash")), 0.5f));
    view.stopWithIndex(2);
    QVERIFY(view.play(QStringLiteral("a")));
    QTRY_COMPARE(recorder.count(FlashViewEventEnded), 1);
    QCOMPARE(recorder.events, QVector<int>({ FlashViewEventStarted, FlashViewEventEnded }));
    // The stop request on the idle view may already have shown frame 2 before play() began, so the
    // comparison starts at the first 0. From there the run ends on frame 2, and since it is not
    // complete no LoopFinished is expected.
    QCOMPARE(recorder.frames.mid(recorder.frames.indexOf(0)), QVector<int>({ 0, 1, 2 }));
    QCOMPARE(view.currentFrameIndex(), 2);
    QVERIFY(sameColour(centreColour(view), colourOf(2)));
}

void TstFlashView::stopWithIndexWhilePlayingEndsThere()
{
    QVERIFY(writeSequence(path(QStringLiteral("flash")), QStringLiteral("a"), 4));
    FlashView view;
    showView(view);
    Recorder recorder(&view);
    QVERIFY(view.reload(QStringLiteral("a"), path(QStringLiteral("flash")), 1.0f));
    // Asked for on frame 1, behind the play head: ends on the next run's first frame.
    connect(&view, &FlashView::sigFrameChanged, &view, [&view](int index) {
        if (index == 1)
            view.stopWithIndex(0);
    });
    QVERIFY(view.play(QStringLiteral("a"), 0));
    QTRY_COMPARE(recorder.count(FlashViewEventEnded), 1);
    // The index asked for has already passed, so the run goes on through 2 and 3, reports its one
    // finished loop and stops on frame 0 of the next. Without the request, loop count 0 would go
    // on without end.
    QCOMPARE(recorder.frames, QVector<int>({ 0, 1, 2, 3, 0 }));
    QCOMPARE(recorder.count(FlashViewEventLoopFinished), 1);
    QVERIFY(!view.isPlaying());
    QVERIFY(sameColour(centreColour(view), colourOf(0)));
}

void TstFlashView::emptyReloadClearsAndStops()
{
    QVERIFY(writeSequence(path(QStringLiteral("flash")), QStringLiteral("a"), 3));
    FlashView view;
    showView(view);
    Recorder recorder(&view);
    QVERIFY(view.reload(QStringLiteral("a"), path(QStringLiteral("flash")), 1.0f));
    QVERIFY(view.play(QStringLiteral("a"), 0));
    QTRY_VERIFY(recorder.frames.size() >= 2);

    // Empty arguments clear the view. The result is false because nothing is loaded afterwards,
    // not because the call failed.
    QVERIFY(!view.reload("", "", 1.0));
    QVERIFY(!view.isPlaying());
    QCOMPARE(view.frameCount(), 0);
    QCOMPARE(view.getImageFileName(0), QString());
    // An interrupted animation reports Stopped, not Ended, so a listener can tell a cancelled
    // animation from one that played out.
    QCOMPARE(recorder.events.last(), int(FlashViewEventStopped));
    QCOMPARE(recorder.count(FlashViewEventEnded), 0);
    // Counted after the clear, so frames shown before it do not matter. During the wait no timer
    // or late decode may bring another.
    const int shown = recorder.frames.size();
    QVERIFY(letFramesPass());
    QCOMPARE(recorder.frames.size(), shown);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!sameColour(centreColour(view), colourOf(i)));
    QVERIFY(!view.play(QStringLiteral("a"), 1));
}

// --- frames and drawing --------------------------------------------------------

void TstFlashView::getImageFileName_data()
{
    QTest::addColumn<QString>("kind");
    // The probe must lie inside the coloured area of frames 1 and 2. For the trimmed sheet their
    // boxes cover x 5 to 12 and x 6 to 13, so (9, 5) hits both.
    QTest::addColumn<QPoint>("probe");
    QTest::newRow("image sequence") << "sequence" << QPoint(10, 5);
    QTest::newRow("sprite sheet") << "spritesheet" << QPoint(10, 5);
    QTest::newRow("trimmed sprite sheet") << "trimmedsheet" << QPoint(9, 5);
    QTest::newRow("GIF") << "gif" << QPoint(10, 5);
}

void TstFlashView::getImageFileName()
{
    QFETCH(QString, kind);
    QFETCH(QPoint, probe);
    const QString folder = path(QStringLiteral("flash"));
    const int frames = makeAnimation(kind, folder, QStringLiteral("anim"));
    // Frames 1 and 2 are looked at below, so at least three are needed; this is why the one-frame
    // WebP is not among the rows.
    QVERIFY(frames >= 3);
    FlashView view;
    QVERIFY(view.reload(QStringLiteral("anim"), folder, 1.0f));

    for (int index : { 1, 2 }) {
        // The returned path must lead to a real picture whatever the animation was made from. For
        // sheets and GIFs that is a still of the full canvas size, even where the sheet holds just
        // the trimmed box.
        const QString file = view.getImageFileName(index);
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
        const QImage still(file);
        QCOMPARE(still.size(), kCanvas);
        QVERIFY2(sameColour(still.pixelColor(probe), colourOf(index)), qPrintable(still.pixelColor(probe).name()));
        if (kind == QLatin1String("trimmedsheet"))
            QCOMPARE(still.pixelColor(0, 0).alpha(), 0); // placed on the clear canvas
        QCOMPARE(view.getImageFileName(index), file); // written once
    }
    // A sequence already has a file for every frame, so the view hands out that file instead of
    // writing a copy.
    if (kind == QLatin1String("sequence"))
        QCOMPARE(view.getImageFileName(1), QDir(folder).absoluteFilePath(QStringLiteral("anim_001.png")));
    QCOMPARE(view.getImageFileName(-1), QString());
    QCOMPARE(view.getImageFileName(frames), QString());
}

void TstFlashView::drawingHonoursScaleAndMirroring_data()
{
    QTest::addColumn<float>("scale");
    QTest::addColumn<float>("sx");
    QTest::addColumn<float>("sy");
    QTest::addColumn<bool>("mirrored");
    // The canvas of 20x10 is multiplied by both scales and centred: for scale 2 and sx 1.5 that is
    // 20 * 2 * 1.5 = 60 wide and 10 * 2 = 20 high, placed at ((100 - 60) / 2, (50 - 20) / 2) =
    // (20, 15).
    QTest::addColumn<QRect>("drawn"); // in the 100 x 50 view

    QTest::newRow("plain") << 1.0f << 1.0f << 1.0f << false << QRect(40, 20, 20, 10);
    QTest::newRow("reload scale") << 2.0f << 1.0f << 1.0f << false << QRect(30, 15, 40, 20);
    QTest::newRow("extra scale x only") << 1.0f << 3.0f << 1.0f << false << QRect(20, 20, 60, 10);
    QTest::newRow("both scales") << 0.5f << 4.0f << 2.0f << false << QRect(30, 20, 40, 10);
    QTest::newRow("mirrored") << 1.0f << 1.0f << 1.0f << true << QRect(40, 20, 20, 10);
    QTest::newRow("mirrored and scaled") << 2.0f << 1.5f << 1.0f << true << QRect(20, 15, 60, 20);
}

void TstFlashView::drawingHonoursScaleAndMirroring()
{
    QFETCH(float, scale);
    QFETCH(float, sx);
    QFETCH(float, sy);
    QFETCH(bool, mirrored);
    QFETCH(QRect, drawn);

    // Left half red, right half blue.
    QImage frame = solid(Qt::red);
    // The painter is a temporary that ends with this statement, so its drawing is finished before
    // the image is encoded below.
    QPainter(&frame).fillRect(QRect(10, 0, 10, 10), Qt::blue);
    QVERIFY(writeFile(path(QStringLiteral("flash/a_000.png")), pngBytes(frame)));

    FlashView view;
    showView(view);
    view.setExtraScale(sx, sy);
    view.setHorizontalMirroring(mirrored);
    // If the negative factor were stored, or the call reset the scale to 1, the size and edge
    // checks of the rows with extra scale would fail.
    view.setExtraScale(-1.0f, 1.0f); // refused, the valid one stays
    QVERIFY(view.reload(QStringLiteral("a"), path(QStringLiteral("flash")), scale));
    QCOMPARE(view.sizeHint(), drawn.size());
    view.stopWithIndex(0);
    QTRY_COMPARE(view.currentFrameIndex(), 0);

    const QImage shot = view.grab().toImage();
    const int y = drawn.center().y();
    const QColor left = mirrored ? QColor(Qt::blue) : QColor(Qt::red);
    const QColor right = mirrored ? QColor(Qt::red) : QColor(Qt::blue);
    // Sampled two pixels inside the edges, away from any blending at the border. As the halves
    // differ in colour, the two samples show the width and the mirroring together.
    QVERIFY2(sameColour(shot.pixelColor(drawn.left() + 2, y), left), "left edge");
    QVERIFY2(sameColour(shot.pixelColor(drawn.right() - 2, y), right), "right edge");
    // Three pixels beyond each of the four sides, no frame colour may appear, which catches a
    // picture drawn too large or out of place.
    for (const QPoint& outside :
         { QPoint(drawn.left() - 3, y), QPoint(drawn.right() + 3, y), QPoint(drawn.left() + 2, drawn.top() - 3),
           QPoint(drawn.left() + 2, drawn.bottom() + 3) }) {
        const QColor c = shot.pixelColor(outside);
        QVERIFY2(!sameColour(c, Qt::red) && !sameColour(c, Qt::blue),
                 qPrintable(QStringLiteral("outside %1,%2").arg(outside.x()).arg(outside.y())));
    }
}

// What the view is asked to paint.
class PaintRegions : public QObject
{
public:
    // Watches paint events from outside through an event filter, so the view needs no test hook.
    // Regions add up from the moment of construction; create this after the drawing that should
    // not count.
    explicit PaintRegions(QWidget* widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    ~PaintRegions() override
    {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }
    QRegion painted;

protected:
    // Returns false so that the event goes on to the widget. Returning true would swallow the
    // painting and the grabbed picture would show nothing new.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    // Becomes null when the widget is destroyed first, in which case the destructor has no filter
    // left to remove.
    QPointer<QWidget> m_widget;
};

// At scale 2 the 40x20 picture starts at (30, 15). The box of frame 0 starts at (4, 2) in the
// canvas, which gives (30 + 8, 15 + 4) = (38, 19) and a size of 16x12. Mirrored, its left edge is
// 20 - 4 - 8 = 8, which gives x = 30 + 16 = 46. Frame 1 lies one canvas pixel on, so two view
// pixels further right, or left when mirrored.
void TstFlashView::newFrameRepaintsOnlyWhereFramesLie_data()
{
    QTest::addColumn<bool>("mirrored");
    // The trimmed sheet's boxes of frames 0 and 1 at scale 2 in the 100 x 50 view.
    QTest::addColumn<QRect>("before");
    QTest::addColumn<QRect>("after");

    QTest::newRow("plain") << false << QRect(38, 19, 16, 12) << QRect(40, 19, 16, 12);
    QTest::newRow("mirrored") << true << QRect(46, 19, 16, 12) << QRect(44, 19, 16, 12);
}

// A frame repaints where the previous one lay and where it lies, not the
// whole view: under a large clear view the window repaints that much less.
void TstFlashView::newFrameRepaintsOnlyWhereFramesLie()
{
    QFETCH(bool, mirrored);
    QFETCH(QRect, before);
    QFETCH(QRect, after);

    QVERIFY(writeSheet(path(QStringLiteral("flash")), 3, true));
    FlashView view;
    showView(view);
    view.setHorizontalMirroring(mirrored);
    QVERIFY(view.reload(QStringLiteral("flash"), path(QStringLiteral("flash")), 2.0f));
    view.stopWithIndex(0);
    QTRY_COMPARE(view.currentFrameIndex(), 0);
    // Lets the painting of frame 0 finish first; otherwise it would be recorded as part of the
    // change to frame 1.
    QVERIFY(drainEvents());

    PaintRegions regions(&view);
    view.stopWithIndex(1);
    QTRY_COMPARE(view.currentFrameIndex(), 1);
    // The frame number changes before the paint event arrives, so this waits separately for the
    // painting, and drainEvents() then collects what may follow.
    QTRY_VERIFY(!regions.painted.isEmpty());
    QVERIFY(drainEvents());
    // Subtracting what was painted leaves nothing when the box was covered completely. More may
    // have been painted around it; the points below set the limit to that.
    QVERIFY2((QRegion(before) - regions.painted).isEmpty(), "the previous frame is cleared");
    QVERIFY2((QRegion(after) - regions.painted).isEmpty(), "the new frame is drawn");
    // Two points near opposite corners and two to the left and right of the picture, which spans x
    // 30 to 69. Repainting the whole view would hit all four.
    for (const QPoint& away : { QPoint(2, 2), QPoint(97, 47), QPoint(20, 25), QPoint(80, 25) })
        QVERIFY2(!regions.painted.contains(away),
                 qPrintable(QStringLiteral("repainted %1,%2").arg(away.x()).arg(away.y())));
    const QImage shot = view.grab().toImage();
    QVERIFY(sameColour(shot.pixelColor(after.center()), colourOf(1)));
}

// --- visibility ------------------------------------------------------------------

void TstFlashView::hiddenViewDoesNotAdvance_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("hidden") << QStringLiteral("hide");
    QTest::newRow("held") << QStringLiteral("hold");
    QTest::newRow("held, hidden and shown again") << QStringLiteral("hold hide");
}

// A held view stands still as a hidden one does, also across its own show.
void TstFlashView::hiddenViewDoesNotAdvance()
{
    QFETCH(QString, how);
    QVERIFY(writeSequence(path(QStringLiteral("flash")), QStringLiteral("a"), 3));
    FlashView view;
    showView(view);
    Recorder recorder(&view);
    QVERIFY(view.reload(QStringLiteral("a"), path(QStringLiteral("flash")), 1.0f));
    QVERIFY(view.play(QStringLiteral("a"), 0));
    QTRY_VERIFY(recorder.frames.size() >= 2);

    // The row text is a small list of actions: its start decides about holding and its end about
    // hiding, so "hold hide" does both and "hide" alone does not hold.
    const bool hold = how.startsWith(QLatin1String("hold"));
    if (hold)
        view.setHeld(true);
    if (how.endsWith(QLatin1String("hide")))
        view.hide();
    // Counted after hiding or holding. While the clock view plays its six frames the number must
    // stay the same, yet the view still counts as playing.
    const int shown = recorder.frames.size();
    QVERIFY(letFramesPass());
    QCOMPARE(recorder.frames.size(), shown);
    QVERIFY(view.isPlaying());

    view.show();
    // Showing a held view again must not set it going; it takes setHeld(false) to do that.
    if (hold) {
        QVERIFY(letFramesPass());
        QCOMPARE(recorder.frames.size(), shown);
        view.setHeld(false);
    }
    QTRY_VERIFY(recorder.frames.size() > shown + 2);
    // Goes on where it stopped.
    QCOMPARE(recorder.frames.at(shown), (recorder.frames.at(shown - 1) + 1) % 3);
}

void TstFlashView::neverShownViewDoesNotDecode()
{
    QVERIFY(writeSequence(path(QStringLiteral("flash")), QStringLiteral("a"), 3));
    VFlashDecoder::pool()->waitForDone(); // nothing of earlier cases still decoding
    VFlashFrameCache::getInstance()->clear();
    // Declared before the recorder and so destroyed after it, taking its child view along.
    QWidget parent;
    auto* view = new FlashView(&parent); // parent never shown
    Recorder recorder(view);
    QVERIFY(view->reload(QStringLiteral("a"), path(QStringLiteral("flash")), 1.0f));
    // Accepted although the view is not visible: the request is remembered and starts once the
    // parent is shown further down.
    QVERIFY(view->play(QStringLiteral("a"), 1));
    // A decode started for it would have filled the cache once done.
    VFlashDecoder::pool()->waitForDone();
    QCOMPARE(VFlashFrameCache::getInstance()->usedBytes(), 0);
    // The clock view plays in the same process and fills the shared cache with its own pictures,
    // which is why the cache is emptied again before the parent is shown.
    QVERIFY(letFramesPass());
    QVERIFY(recorder.frames.isEmpty());
    QVERIFY(recorder.events.isEmpty());
    // Without the pictures of the other view.
    VFlashDecoder::pool()->waitForDone();
    VFlashFrameCache::getInstance()->clear();

    parent.show();
    QTRY_COMPARE(recorder.count(FlashViewEventEnded), 1);
    QCOMPARE(recorder.frames, repeated(3, 1));
    QVERIFY(VFlashFrameCache::getInstance()->usedBytes() > 0);
}

// --- downloads ---------------------------------------------------------------------

void TstFlashView::downloadsMissingFolder_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("frames");

    // Neither zip has frames named after the animation: the first holds d_000.png onwards and the
    // second p_000.png onwards in a top folder. Loading and playing by the requested name must
    // work all the same.
    QTest::newRow("zip, address with a query") << "/app/logo/flash/djsdjs1"
                                               << "0"
                                               << "zip"
                                               << "djsdjs1"
                                               << "res/flashext/djsdjs1_" << 3;
    QTest::newRow("zip with a top folder, .zip name") << "/app/logo/giftanimation/ptjz11.zip"
                                                      << ""
                                                      << "zip-top"
                                                      << "ptjz11.zip"
                                                      << "res/flashext/ptjz11_7" << 3;
    QTest::newRow("bare GIF") << "/app/logo/flash/gifonly"
                              << ""
                              << "gif"
                              << "gifonly"
                              << "res/flashext/gifonly_1" << 4;
}

void TstFlashView::downloadsMissingFolder()
{
    QFETCH(QString, route);
    QFETCH(QString, query);
    QFETCH(QString, payload);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(int, frames);

    VDevHttpReply reply;
    if (payload == QLatin1String("gif"))
        reply.body = gifBytes(4, 3);
    else
        reply.body = zipBytes(
            m_dir->path(),
            frameEntries(payload == QLatin1String("zip-top") ? QStringLiteral("ptjz11/p") : QStringLiteral("d"), 3));
    QVERIFY(!reply.body.isEmpty());
    QString url = serve(route, reply);
    if (!query.isEmpty())
        url += QLatin1Char('?') + query;

    FlashView view;
    showView(view);
    Recorder recorder(&view);
    // A list instead of a flag, so that a callback that comes twice would be noticed as well as
    // one with the wrong result.
    QVector<bool> results;
    view.reload(
        name.toUtf8().constData(), path(folder).toUtf8().constData(), url.toUtf8().constData(),
        [&results](bool ok) { results.append(ok); }, 1.0f);
    QVERIFY(results.isEmpty()); // never at once
    QTRY_COMPARE(results, QVector<bool>({ true }));
    QVERIFY(QFileInfo(path(folder)).isDir());
    QCOMPARE(view.frameCount(), frames);
    // The parent folder holds just the finished animation, hidden entries included.
    QVERIFY(leftovers(QFileInfo(path(folder)).absolutePath()).size() == 1); // no staging folder left
    const QList<VDevHttpRequest> requests = m_server->httpRequests(route);
    QCOMPARE(requests.size(), 1);
    // The query has to reach the server unchanged, "0" in the first row, though it is no part of
    // the route.
    QCOMPARE(requests.first().rawQuery, query);

    QVERIFY(view.play(name, 1));
    QTRY_COMPARE(recorder.count(FlashViewEventEnded), 1);
    QCOMPARE(recorder.frames, repeated(frames, 1));
}

void TstFlashView::downloadFailures_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("status");
    QTest::newRow("entry climbing out (../)") << "slip" << 200;
    QTest::newRow("entry climbing out from a sub-folder") << "slip-nested" << 200;
    QTest::newRow("HTTP 404") << "zip" << 404;
    QTest::newRow("not a zip") << "text" << 200;
    QTest::newRow("zip without pictures") << "nopictures" << 200;
    QTest::newRow("no address") << "nourl" << 200;
}

void TstFlashView::downloadFailures()
{
    QFETCH(QString, payload);
    QFETCH(int, status);

    // Most rows start from two good frames and change one thing. The 404 row even sends a valid
    // zip as its body, so it is the status that has to cause the failure.
    QList<QPair<QString, QByteArray>> entries = frameEntries(QStringLiteral("e"), 2);
    if (payload == QLatin1String("slip"))
        entries.append({ QStringLiteral("../evil.png"), pngBytes(solid(Qt::black)) });
    else if (payload == QLatin1String("slip-nested"))
        entries.append({ QStringLiteral("sub/../../../evil.png"), pngBytes(solid(Qt::black)) });
    else if (payload == QLatin1String("nopictures"))
        entries = { { QStringLiteral("readme.txt"), QByteArray("hello") } };
    VDevHttpReply reply;
    reply.status = status;
    reply.body
        = payload == QLatin1String("text") ? QByteArray("<html>nothing here</html>") : zipBytes(m_dir->path(), entries);
    const QString url
        = payload == QLatin1String("nourl") ? QString() : serve(QStringLiteral("/app/logo/flash/bad"), reply);
    const QString folder = path(QStringLiteral("res/flashext/bad_1"));

    FlashView view;
    QVector<bool> results;
    view.reload(
        QStringLiteral("bad"), folder, url, [&results](bool ok) { results.append(ok); }, 1.0f);
    QTRY_COMPARE(results, QVector<bool>({ false }));
    QCOMPARE(view.frameCount(), 0);
    // Counted from bad_1, "../evil.png" would land in res/flashext and "sub/../../../evil.png" in
    // res. Both lie inside the scratch folder, so a search of the whole tree would find a file
    // written there.
    QVERIFY(!treeHolds(m_dir->path(), QStringLiteral("evil.png")));
    // An archive with one such entry must be dropped as a whole, so its two good frames may not
    // stay behind either.
    const QStringList left = leftovers(path(QStringLiteral("res/flashext")));
    if (payload == QLatin1String("nopictures"))
        QCOMPARE(left, QStringList({ QStringLiteral("bad_1") })); // unpacked, but nothing to play
    else
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    // Waits until the download has ended and pending calls have run, then checks that the single
    // report of failure was not followed by another.
    QTRY_VERIFY(!VFlashDownloader::getInstance()->isFetching(folder));
    QVERIFY(drainEvents());
    QCOMPARE(results.size(), 1);
}

void TstFlashView::failedDownloadIsRememberedForAMinute_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("HTTP 404") << 404 << QByteArray("动画不存在");
    QTest::newRow("not a zip") << 200 << QByteArray("<html>nothing here</html>");
}

// Gift after gift asks for the same broken animation: one request a minute.
void TstFlashView::failedDownloadIsRememberedForAMinute()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    qint64 now = 1000;
    // The downloader now reads the test's variable. It stands at 1000 while the first attempt
    // fails, so that is the time the memory of the failure counts from.
    VFlashDownloader::getInstance()->setClock([&now] { return now; });
    VDevHttpReply reply;
    reply.status = status;
    reply.body = body;
    const QString route = QStringLiteral("/app/logo/flash/broken");
    const QString url = serve(route, reply);
    const QString folder = path(QStringLiteral("res/flashext/broken_1"));
    FlashView view;
    QVector<bool> results;
    const auto load = [&] {
        view.reload(
            QStringLiteral("broken"), folder, url, [&results](bool ok) { results.append(ok); }, 1.0f);
    };
    load();
    QTRY_COMPARE(results, QVector<bool>({ false }));
    // One millisecond short of the limit: the view again gets a false result, but the server must
    // still have seen a single request. The next millisecond reaches the limit and a second
    // request goes out.
    now += VFlashDownloader::kFailureMemoryMs - 1;
    load();
    QVERIFY(results.size() == 1); // never at once
    QTRY_COMPARE(results, QVector<bool>({ false, false }));
    QCOMPARE(m_server->httpRequests(route).size(), 1);
    // A minute after the failure the next gift asks again.
    now += 1;
    load();
    QTRY_COMPARE(results, QVector<bool>({ false, false, false }));
    QCOMPARE(m_server->httpRequests(route).size(), 2);
    // The fetch should be over before now and results go out of scope, since the clock and the
    // callback refer to them.
    QTRY_VERIFY(!VFlashDownloader::getInstance()->isFetching(folder));
}

void TstFlashView::presentFolderIsNotDownloaded()
{
    const QString folder = path(QStringLiteral("res/flashext/here_1"));
    QVERIFY(writeSequence(folder, QStringLiteral("here"), 2));
    // A route is set up although it should not be used, so that a wrongly sent request would be
    // answered and recorded instead of going unseen.
    const QString url = serve(QStringLiteral("/app/logo/flash/here"), VDevHttpReply());
    FlashView view;
    QVector<bool> results;
    view.reload(
        QStringLiteral("here"), folder, url, [&results](bool ok) { results.append(ok); }, 1.0f);
    // The callback comes later even though the folder is already there, so a caller sees the same
    // order with and without a download.
    QVERIFY(results.isEmpty());
    QTRY_COMPARE(results, QVector<bool>({ true }));
    QCOMPARE(view.frameCount(), 2);
    QVERIFY(m_server->httpRequests(QStringLiteral("/app/logo/flash/here")).isEmpty());
}

void TstFlashView::viewsShareOneDownload()
{
    VDevHttpReply reply;
    reply.body = zipBytes(m_dir->path(), frameEntries(QStringLiteral("s"), 2));
    reply.delayMs = 100;
    const QString url = serve(QStringLiteral("/app/logo/flash/shared"), reply);
    const QString folder = path(QStringLiteral("res/flashext/shared_1"));
    FlashView first;
    FlashView second;
    QVector<bool> results;
    first.reload(
        QStringLiteral("shared"), folder, url, [&results](bool ok) { results.append(ok); }, 1.0f);
    // Called before the event loop has run again, so the first download is still under way. Both
    // views must get their own callback and frames from that one request.
    second.reload(
        QStringLiteral("shared"), folder, url, [&results](bool ok) { results.append(ok); }, 1.0f);
    QTRY_COMPARE(results, QVector<bool>({ true, true }));
    QCOMPARE(first.frameCount(), 2);
    QCOMPARE(second.frameCount(), 2);
    QCOMPARE(m_server->httpRequests(QStringLiteral("/app/logo/flash/shared")).size(), 1);
}

void TstFlashView::destroyedViewGetsNoCallback()
{
    VDevHttpReply reply;
    reply.body = zipBytes(m_dir->path(), frameEntries(QStringLiteral("g"), 2));
    reply.delayMs = 100;
    const QString url = serve(QStringLiteral("/app/logo/flash/gone"), reply);
    const QString folder = path(QStringLiteral("res/flashext/gone_1"));
    bool called = false;
    // On the heap, so that the view can be deleted in the middle of the download.
    auto* view = new FlashView;
    view->reload(
        QStringLiteral("gone"), folder, url, [&called](bool) { called = true; }, 1.0f);
    QVERIFY(VFlashDownloader::getInstance()->isFetching(folder));
    delete view;
    QTRY_VERIFY(!VFlashDownloader::getInstance()->isFetching(folder));
    // A callback that was already queued when the download ended would run here, before called is
    // checked.
    QVERIFY(drainEvents());
    QVERIFY(!called);
    QVERIFY(QFileInfo(folder).isDir()); // the download itself completed
}

void TstFlashView::supersededRequestGetsNoCallback()
{
    VDevHttpReply reply;
    reply.body = zipBytes(m_dir->path(), frameEntries(QStringLiteral("o"), 2));
    reply.delayMs = 100;
    const QString url = serve(QStringLiteral("/app/logo/flash/old"), reply);
    const QString folder = path(QStringLiteral("res/flashext/old_1"));
    FlashView view;
    int calls = 0;
    view.reload(
        QStringLiteral("old"), folder, url, [&calls](bool) { ++calls; }, 1.0f);
    // An empty reload replaces the pending request. When the archive arrives it may neither call
    // the old callback nor fill the cleared view.
    view.reload("", "", 1.0f);
    QTRY_VERIFY(!VFlashDownloader::getInstance()->isFetching(folder));
    QVERIFY(drainEvents());
    QCOMPARE(calls, 0);
    QCOMPARE(view.frameCount(), 0);
}

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a source
// file, not in a header.
CV_TEST_MAIN(TstFlashView)
#include "tst_flashview.moc"
