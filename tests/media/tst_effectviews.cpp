/*
 * Checks the widgets that play effects: sheet movies, folders of PNG frames, and the player that
 * picks one of the two by name. Movies need no network: play() calls a fetcher that only records
 * the request, and the test completes it later with a sheet, an empty sheet or null. Frames then
 * advance by direct calls of the view's update slot, so the end of a movie can be placed on an
 * exact tick. Files live in a temporary folder made anew for each test or data row.
 */
#include "AnimationWidget.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "FlashTestFolders.h"
#include "FlashView.h"
#include "MP4View.h"
#include "SpriteSheetVo.h"
#include "VInstanceOwner.h"
#include "WidgetFlash.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Movie fetches the view asked for, completed by the test.
struct PendingFetches
{
    // One recorded request; calling done plays the part of the finished download. The position in
    // the list is the order of the play() calls.
    struct Fetch
    {
        QString url;
        QString folder;
        MP4View::SheetCallback done;
    };
    QVector<Fetch> fetches;

    MP4View::MovieFetcher fetcher()
    {
        // The lambda keeps a pointer to this object, so it must stay in place and outlive the
        // view. The tests declare it before the view, which is then destroyed first.
        return [this](const QString& url, const QString& folder, MP4View::SheetCallback done) {
            fetches.append({ url, folder, std::move(done) });
        };
    }
};

// Raw RGBA8888 pixels of one colour, `missing` bytes short.
bool writeFrameFile(const QString& path, int width, int height, QRgb colour, int missing = 0)
{
    QByteArray bytes;
    for (int i = 0; i < width * height; ++i) {
        // Bytes go in the order red, green, blue, alpha, which does not depend on the byte order
        // of a QRgb in memory.
        bytes.append(char(qRed(colour)));
        bytes.append(char(qGreen(colour)));
        bytes.append(char(qBlue(colour)));
        bytes.append(char(qAlpha(colour)));
    }
    // Cuts from the end, so the pixels before stay intact. An 8 x 8 frame has 256 bytes; with one
    // missing the file holds 255. Zero cuts nothing.
    bytes.chop(missing);
    QFile file(path);
    // A partly written file also counts as failure. The file closes when the function returns, so
    // the view reads complete data.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A sheet of `frames` frames of side x side, all drawn from one file.
SpriteSheetVo* makeSheet(const QString& file, int frames, int side, int interval = 60000)
{
    // The caller gets a bare pointer and hands it to a done callback; any change to the sheet has
    // to come before that.
    auto* sheet = new SpriteSheetVo;
    // The long default keeps the view's own timer out of the way, so that the frame index moves by
    // tick() alone.
    sheet->interval = interval;
    sheet->width = side;
    sheet->height = side;
    for (int i = 0; i < frames; ++i) {
        SpriteFrameVo frame;
        frame.width = side;
        frame.height = side;
        frame.imagePath = file;
        sheet->frames.append(frame);
    }
    return sheet;
}

QRgb centrePixel(QWidget& widget)
{
    // grab() paints the widget anew, which is what makes the view draw its present frame. The
    // middle is taken from the image's size, not the widget's, so it also holds on a scaled
    // display.
    const QImage image = widget.grab().toImage();
    // Alpha is forced to full because an image without an alpha channel need not hold a meaningful
    // top byte; the colour constants are opaque too.
    return image.pixel(image.width() / 2, image.height() / 2) | 0xff000000u;
}

// Calls the slot by name, so renaming the slot still compiles and shows up only when the tests
// run. A failing QVERIFY leaves this helper, not the calling test, though the test is still marked
// as failed.
void tick(MP4View& view, int times)
{
    for (int i = 0; i < times; ++i)
        QVERIFY(QMetaObject::invokeMethod(&view, "sltIndexUpdate"));
}

// The same blue as the #0000ff in the style sheets below; the two have to change together.
const QRgb kBackground = qRgb(0, 0, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);

} // namespace

class TstEffectViews : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void staleCompletionTouchesNothing_data();
    void staleCompletionTouchesNothing();
    void currentCompletionWithoutSheetFinishes();
    void refusedMoviesFinishAtOnce_data();
    void refusedMoviesFinishAtOnce();
    void movieFolderByKind_data();
    void movieFolderByKind();
    void playCountEndsTheMovie_data();
    void playCountEndsTheMovie();
    void frameDrawnOnlyFromWholeFile_data();
    void frameDrawnOnlyFromWholeFile();
    void frameFileReadOncePerIndex();
    void fillCoversTheView_data();
    void fillCoversTheView();

    void effectKindByName_data();
    void effectKindByName();
    void frameAnimationReportsStartAndEnd();

    void samePathLoadsOnce();
    void failedLocalAnimationClearsPath();
    void activityNames_data();
    void activityNames();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Builds a path without creating anything. Usable only between init() and cleanup(), as m_dir
    // is null outside them.
    QString file(const QString& name) const { return m_dir->filePath(name); }
};

void TstEffectViews::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TstEffectViews::cleanup()
{
    // Deletes the folder with all its files. The widgets are locals of the tests and are gone by
    // now.
    m_dir.reset();
    VInstanceOwner::resetAll();
}

void TstEffectViews::staleCompletionTouchesNothing_data()
{
    QTest::addColumn<QString>("secondUrl");
    QTest::addColumn<bool>("staleHasSheet");
    QTest::newRow("another movie, stale sheet") << "http://x/b.mp4" << true;
    QTest::newRow("another movie, stale failure") << "http://x/b.mp4" << false;
    // With equal addresses the late completion cannot be recognised by its URL; it has to be tied
    // to the single play() call.
    QTest::newRow("the same movie again") << "http://x/a.mp4" << true;
}

// An earlier play's completion must neither reset nor report the play that replaced it.
void TstEffectViews::staleCompletionTouchesNothing()
{
    QFETCH(QString, secondUrl);
    QFETCH(bool, staleHasSheet);
    QVERIFY(writeFrameFile(file("f.rgba"), 4, 4, kRed));
    PendingFetches pending;
    MP4View view;
    view.setMovieFetcher(pending.fetcher());
    QSignalSpy events(&view, &MP4View::onEvent);
    view.play(QStringLiteral("http://x/a.mp4"), QString(), 1.0f, 1, false);
    // Replaces the first play while its fetch is still open. Both stay recorded: index 0 is the
    // stale one, index 1 the current one.
    view.play(secondUrl, QString(), 1.0f, 1, false);
    QCOMPARE(pending.fetches.size(), 2);

    pending.fetches[0].done(staleHasSheet ? makeSheet(file("f.rgba"), 3, 4) : nullptr);
    QCOMPARE(events.count(), 0);
    QCOMPARE(view.url(), secondUrl);
    // Still waiting for its own sheet, so the second play is neither started nor ended by the
    // stale completion.
    QVERIFY(!view.isPlaying());

    pending.fetches[1].done(makeSheet(file("f.rgba"), 3, 4));
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at(0).at(0).value<MP4ViewEvent>(), MP4ViewEventStarted);
    QVERIFY(view.isPlaying());
}

void TstEffectViews::currentCompletionWithoutSheetFinishes()
{
    PendingFetches pending;
    MP4View view;
    view.setMovieFetcher(pending.fetcher());
    QSignalSpy events(&view, &MP4View::onEvent);
    view.play(QStringLiteral("http://x/a.mp4"), QString(), 1.0f, 1, false);
    // Null stands for a failed fetch. The view must report the end, or whoever waits for the event
    // would hang, and clear its URL.
    pending.fetches[0].done(nullptr);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at(0).at(0).value<MP4ViewEvent>(), MP4ViewEventFinished);
    QVERIFY(view.url().isEmpty());
    // A sheet without frames is no movie either.
    view.play(QStringLiteral("http://x/a.mp4"), QString(), 1.0f, 1, false);
    // Index 1, because the list still holds the first request. The same URL is fetched again after
    // the failure.
    pending.fetches[1].done(new SpriteSheetVo);
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.at(1).at(0).value<MP4ViewEvent>(), MP4ViewEventFinished);
    QVERIFY(!view.isPlaying());
}

void TstEffectViews::refusedMoviesFinishAtOnce_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<float>("scale");
    QTest::addColumn<int>("loops");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("no url") << QString() << 1.0f << 1 << "[MP4] url is empty";
    QTest::newRow("scale below 0.1") << "http://x/a.mp4" << 0.09f << 1 << "[MP4] scale is empty";
    QTest::newRow("negative play count") << "http://x/a.mp4" << 1.0f << -1 << "[MP4] loop is empty";
    // The limit itself is accepted, and so is a play count of 0. The empty log line marks this as
    // the row that must get through to the fetcher.
    QTest::newRow("scale 0.1 plays") << "http://x/a.mp4" << 0.1f << 0 << QString();
}

void TstEffectViews::refusedMoviesFinishAtOnce()
{
    QFETCH(QString, url);
    QFETCH(float, scale);
    QFETCH(int, loops);
    QFETCH(QString, logLine);
    PendingFetches pending;
    MP4View view;
    view.setMovieFetcher(pending.fetcher());
    QSignalSpy events(&view, &MP4View::onEvent);
    // Capturing has to start before play(), which logs a refusal during the call.
    CvLogCapture log;
    view.play(url, QString(), scale, loops, false);
    if (logLine.isEmpty()) {
        QCOMPARE(pending.fetches.size(), 1);
        QCOMPARE(events.count(), 0);
        return;
    }
    // A refused movie is not fetched at all, yet it still reports its end, exactly once and before
    // play() returns.
    QVERIFY(pending.fetches.isEmpty());
    QVERIFY2(log.takeLines().contains(logLine), qPrintable(logLine));
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at(0).at(0).value<MP4ViewEvent>(), MP4ViewEventFinished);
}

void TstEffectViews::movieFolderByKind_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("mp4") << "http://x/a.mp4" << QString() << "res/mp4/";
    // The kind is found despite mixed case and the query after the suffix, so comparing the plain
    // end of the URL would not be enough.
    QTest::newRow("webp in any case") << "http://x/a.WebP?t=1" << QString() << "res/webp/";
    // A folder given by the caller wins over the one derived from the kind.
    QTest::newRow("folder given") << "http://x/a.webp"
                                  << "elsewhere/"
                                  << "elsewhere/";
}

void TstEffectViews::movieFolderByKind()
{
    QFETCH(QString, url);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    PendingFetches pending;
    MP4View view;
    view.setMovieFetcher(pending.fetcher());
    view.play(url, folder, 0.5f, 1, false);
    QCOMPARE(pending.fetches.size(), 1);
    QCOMPARE(pending.fetches[0].url, url);
    QCOMPARE(pending.fetches[0].folder, expected);
}

void TstEffectViews::playCountEndsTheMovie_data()
{
    QTest::addColumn<int>("loops");
    QTest::addColumn<int>("ticksBeforeEnd");
    // Two rounds of 3 frames end on tick 6, so after 5 ticks the movie must still play.
    QTest::newRow("twice over 3 frames: the sixth tick") << 2 << 5;
    QTest::newRow("once") << 1 << 2;
    // Thirty ticks are ten full rounds, enough to show that 0 does not mean a single round.
    QTest::newRow("0 repeats until stopped") << 0 << 30;
}

void TstEffectViews::playCountEndsTheMovie()
{
    QFETCH(int, loops);
    QFETCH(int, ticksBeforeEnd);
    QVERIFY(writeFrameFile(file("f.rgba"), 4, 4, kRed));
    PendingFetches pending;
    MP4View view;
    view.setMovieFetcher(pending.fetcher());
    QSignalSpy events(&view, &MP4View::onEvent);
    view.play(QStringLiteral("http://x/a.mp4"), QString(), 1.0f, loops, false);
    pending.fetches[0].done(makeSheet(file("f.rgba"), 3, 4));
    tick(view, ticksBeforeEnd);
    // The one event so far is the start; beginning another round reports nothing.
    QCOMPARE(events.count(), 1);
    QVERIFY(view.isPlaying());
    if (loops == 0) {
        view.stop();
        QVERIFY(!view.isPlaying());
        // Stopping by hand does not report an end; the finished event belongs to movies that run
        // out or fail.
        QCOMPARE(events.count(), 1);
        return;
    }
    tick(view, 1);
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.at(1).at(0).value<MP4ViewEvent>(), MP4ViewEventFinished);
    QVERIFY(!view.isPlaying());
    QVERIFY(view.url().isEmpty());
}

void TstEffectViews::frameDrawnOnlyFromWholeFile_data()
{
    QTest::addColumn<int>("missingBytes");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("whole file") << 0 << true << kRed;
    QTest::newRow("one byte short") << 1 << true << kBackground;
    // A frame takes 8 * 8 * 4 = 256 bytes, so 128 are missing here. Even the half that exists must
    // not be drawn.
    QTest::newRow("half a frame") << 8 * 8 * 2 << true << kBackground;
    QTest::newRow("no file") << 0 << false << kBackground;
}

void TstEffectViews::frameDrawnOnlyFromWholeFile()
{
    QFETCH(int, missingBytes);
    QFETCH(bool, fileThere);
    QFETCH(QRgb, expected);
    if (fileThere)
        QVERIFY(writeFrameFile(file("f.rgba"), 8, 8, kRed, missingBytes));
    PendingFetches pending;
    MP4View view;
    view.setStyleSheet(QStringLiteral("background-color: #0000ff;"));
    view.resize(100, 100);
    view.setMovieFetcher(pending.fetcher());
    view.play(QStringLiteral("http://x/a.mp4"), QString(), 1.0f, 0, false);
    pending.fetches[0].done(makeSheet(file("f.rgba"), 2, 8));
    // At scale 1 the small picture covers the middle of the view, so that pixel is red when the
    // frame was drawn and the style sheet's blue when it was not.
    QCOMPARE(centrePixel(view), expected);
}

// A repaint draws the frame it read before; the next index reads its file anew.
void TstEffectViews::frameFileReadOncePerIndex()
{
    QVERIFY(writeFrameFile(file("f.rgba"), 8, 8, kRed));
    PendingFetches pending;
    MP4View view;
    view.resize(100, 100);
    view.setMovieFetcher(pending.fetcher());
    view.play(QStringLiteral("http://x/a.mp4"), QString(), 1.0f, 0, false);
    pending.fetches[0].done(makeSheet(file("f.rgba"), 2, 8));
    QCOMPARE(centrePixel(view), kRed);
    // Both frames of the sheet point to this one file. Changing its colour shows when the view
    // reads: red after a repaint means the kept frame, green means a new read.
    QVERIFY(writeFrameFile(file("f.rgba"), 8, 8, kGreen));
    QCOMPARE(centrePixel(view), kRed);
    // The new index has the same path as the old one, so what is kept must go by index and not by
    // file name.
    tick(view, 1);
    QCOMPARE(view.frameIndex(), 1);
    QCOMPARE(centrePixel(view), kGreen);
}

void TstEffectViews::fillCoversTheView_data()
{
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<QPoint>("red");
    QTest::addColumn<QPoint>("blue");
    // A 10 x 20 canvas; its 5 x 5 frame sits at (5, 0), the right half of the top quarter.
    QTest::newRow("wider view: fits the width") << QSize(100, 100) << QPoint(75, 25) << QPoint(25, 25);
    // The canvas grows tenfold to 100 x 200 and the frame covers x 50 to 100, y 0 to 50. Point
    // (75, 45) is inside it and (75, 75) below. Were the canvas centred vertically, the frame
    // would lie above the view and both points would be blue.
    QTest::newRow("wider view: from the top") << QSize(100, 100) << QPoint(75, 45) << QPoint(75, 75);
    // The canvas grows fivefold to 50 x 100 and hangs over by 15 on each side, so the frame starts
    // at 25 - 15 = 10. That puts x = 15 inside it and x = 5 outside.
    QTest::newRow("taller view: fits the height, centred") << QSize(20, 100) << QPoint(15, 10) << QPoint(5, 10);
}

void TstEffectViews::fillCoversTheView()
{
    QFETCH(QSize, viewSize);
    QFETCH(QPoint, red);
    QFETCH(QPoint, blue);
    QVERIFY(writeFrameFile(file("f.rgba"), 5, 5, kRed));
    PendingFetches pending;
    MP4View view;
    view.setStyleSheet(QStringLiteral("background-color: #0000ff;"));
    view.resize(viewSize);
    view.setMovieFetcher(pending.fetcher());
    view.play(QStringLiteral("http://x/a.mp4"), QString(), 1.0f, 0, true);
    SpriteSheetVo* sheet = makeSheet(file("f.rgba"), 1, 5);
    // makeSheet() gives canvas and frame the same side; enlarging only the canvas leaves a 5 x 5
    // frame that fills part of it.
    sheet->width = 10;
    sheet->height = 20;
    sheet->frames[0].x = 5;
    pending.fetches[0].done(sheet);
    const QImage image = view.grab().toImage();
    // The points are view coordinates used directly as image pixels, which holds at a device pixel
    // ratio of 1.
    QCOMPARE(image.pixel(red) | 0xff000000u, kRed);
    QCOMPARE(image.pixel(blue) | 0xff000000u, kBackground);
}

void TstEffectViews::effectKindByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("movie");
    QTest::newRow("lower-case .mp4 is a movie") << "gift.mp4" << true;
    // The choice between the two players minds the case, unlike the webp folder rule above.
    QTest::newRow("upper-case .MP4 is a frame animation") << "gift.MP4" << false;
    QTest::newRow("plain name") << "gift" << false;
}

void TstEffectViews::effectKindByName()
{
    QFETCH(QString, name);
    QFETCH(bool, movie);
    PendingFetches pending;
    AnimationWidget player;
    player.mp4View()->setMovieFetcher(pending.fetcher());
    QSignalSpy events(&player, &AnimationWidget::onEvent);
    player.show();
    player.play(name, QStringLiteral("http://x/") + name, file("missing"), 0.5f, 1, false);
    QCOMPARE(pending.fetches.size(), movie ? 1 : 0);
    // isHidden() looks at the widget's own flag, so the result does not depend on whether its
    // parent is on screen.
    QCOMPARE(player.mp4View()->isHidden(), !movie);
    QCOMPARE(player.flashView()->isHidden(), movie);
    if (movie) {
        // The failed fetch must reach the outer player as its own finished event, within the same
        // call.
        pending.fetches[0].done(nullptr);
        QCOMPARE(events.count(), 1);
    } else {
        // Nothing to load there: reported finished so that a queue moves on.
        QVERIFY(events.wait());
    }
    QCOMPARE(events.last().at(0).value<AnimationEvent>(), AnimationEventFinished);
}

void TstEffectViews::frameAnimationReportsStartAndEnd()
{
    QVERIFY(writeFrameSequence(file("anim/twice"), 3));
    AnimationWidget player;
    QSignalSpy events(&player, &AnimationWidget::onEvent);
    player.resize(64, 64);
    player.show();
    player.play(QStringLiteral("twice"), QString(), file("anim"), 1.0f, 2, true);
    // Two rounds of three pictures give two events in all: one start and one end, with nothing
    // reported between the rounds.
    QTRY_COMPARE(events.count(), 2);
    QCOMPARE(events.at(0).at(0).value<AnimationEvent>(), AnimationEventStarted);
    QCOMPARE(events.at(1).at(0).value<AnimationEvent>(), AnimationEventFinished);
    player.stop();
    QVERIFY(player.isHidden());
}

// Asking again for the folder on show does nothing: even a folder gone since is not reloaded.
void TstEffectViews::samePathLoadsOnce()
{
    QVERIFY(writeFrameSequence(file("deco/ring"), 2));
    WidgetFlash flash;
    flash.playFlash(QStringLiteral("ring"), file("deco"), 1.0f, 0);
    QCOMPARE(flash.currentPath(), file("deco"));
    QVERIFY(flash.isVisible());
    // With the files gone, a reload would fail and clear the path; a path that survives the next
    // call proves that nothing was loaded again.
    QVERIFY(QDir(file("deco")).removeRecursively());
    flash.playFlash(QStringLiteral("ring"), file("deco"), 1.0f, 0);
    QCOMPARE(flash.currentPath(), file("deco"));
    QVERIFY(flash.isPlaying());

    // Stopping forgets the path, so the same folder counts as new and is loaded afresh. Its files
    // are written again for that purpose.
    flash.stopFlash();
    QVERIFY(flash.currentPath().isEmpty());
    QVERIFY(flash.isHidden());
    QVERIFY(writeFrameSequence(file("deco/ring"), 2));
    flash.playFlash(QStringLiteral("ring"), file("deco"), 1.0f, 0);
    QCOMPARE(flash.currentPath(), file("deco"));
}

void TstEffectViews::failedLocalAnimationClearsPath()
{
    QVERIFY(writeFrameSequence(file("deco/ring"), 2));
    WidgetFlash flash;
    // A first success sets the path, so that the empty path below is the work of the failed call
    // and not just the initial state.
    flash.playFlash(QStringLiteral("ring"), file("deco"), 1.0f, 0);
    CvLogCapture log;
    flash.playFlash(QStringLiteral("ring"), file("nothing"), 1.0f, 0);
    QVERIFY(flash.currentPath().isEmpty());
    QVERIFY(log.takeLines().contains(QStringLiteral("播放本地动画失败!")));
}

void TstEffectViews::activityNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "a_b-1.2" << true;
    QTest::newRow("parent folder") << "../x" << false;
    QTest::newRow("sub folder") << "a/b" << false;
    // Dots are allowed within a name, as the first row shows, but a name that is itself a step to
    // the parent folder is not.
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("empty") << "" << false;
}

// A name from a push becomes a folder: only plain names are fetched.
void TstEffectViews::activityNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    WidgetFlash flash;
    CvLogCapture log;
    flash.playActivityFlash(name, 1.0f);
    const bool refused = log.joined().contains(QStringLiteral("动画目录不合法"));
    // An empty name is neither accepted nor logged as illegal, so it is left out of the expected
    // refusals.
    QCOMPARE(refused, !accepted && !name.isEmpty());
    // Holds for the accepted name as well: right after the call no folder is on show yet.
    QVERIFY(flash.currentPath().isEmpty());
}

CV_TEST_MAIN(TstEffectViews)
#include "tst_effectviews.moc"
