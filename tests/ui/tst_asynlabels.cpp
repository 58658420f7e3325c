// Pictures that arrive after their label was built: announcements by label,
// the key registry, and the avatar badge waiting for the image cache.
#include "CvResources.h"
#include "CvTestMain.h"
#include "VAsynLabel.h"
#include "VAsynLabelManager.h"
#include "VAsynLabelSignal.h"
#include "VImageLoader.h"
#include "VLogoFrame.h"
#include "VUiServices.h"

#include "KxPromiseError.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <vector>

namespace {

// A message handler is a plain function without captures, so the lines have to be kept in a
// global.
QStringList g_log;

// Nothing is passed on to the previous handler: captured lines do not reach the test log.
void keepLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    g_log << text;
}

// Collects log lines while it lives.
class LogCapture
{
public:
    // Starts from an empty log. As the lines are global, a second capture inside the life of the
    // first would clear what the first has collected.
    LogCapture()
    {
        g_log.clear();
        m_previous = qInstallMessageHandler(keepLog);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    bool contains(const QString& part) const
    {
        for (const QString& line : g_log) {
            if (line.contains(part))
                return true;
        }
        return false;
    }
    int count() const { return g_log.size(); }
    QStringList lines() const { return g_log; }

private:
    QtMessageHandler m_previous = nullptr;
};

// The suffix of path picks the file format. The default 64x32 is twice as wide as high, which the
// scaling cases rely on.
bool savePicture(const QString& path, const QColor& color, const QSize& size = QSize(64, 32))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image.save(path);
}

// Lets every picture decode still running end and its handlers run.
void settlePictures()
{
    // This ends the pool's jobs only; what they queued for this thread runs in the passes below,
    // several of them because one handler may queue the next.
    QThreadPool::globalInstance()->waitForDone();
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents();
}

// Samples the middle because a round avatar has transparent corners. A QColor made from a QRgb is
// opaque whatever the pixel's alpha, so it can be compared with a plain colour.
QColor centre(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    return QColor(image.pixel(image.width() / 2, image.height() / 2));
}

} // namespace

// QTest runs the private slots in the order they are declared, and a slot ending in _data supplies
// the rows of the case it is named after. The cases share the picture folder; the VUiServices
// hooks are set anew by each case that needs them.
class TestAsynLabels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void announcementReachesOnlyItsLabel();
    void announcementIgnored_data();
    void announcementIgnored();
    void scaledKeepsRatio_data();
    void scaledKeepsRatio();
    void announcementAfterLabelGone();
    void pictureDecodedOffTheGuiThread();

    void keyServesLastBoundLabel();
    void keyWithoutLabelAndLateBinding();
    void signalCopyTakesKeyOnly();

    void logoFrameSizes_data();
    void logoFrameSizes();
    void logoFrameShowsLocalFiles();
    void logoFrameWaitsForDownload();
    void logoFrameDropsAnEarlierUsersPicture();
    void logoFrameUnusablePictureWritesNothing();
    void logoFrameGoneBeforeDownload();
    void logoFrameHeadStamp();

private:
    QTemporaryDir m_dir;
};

// When a check here fails, QTest runs none of the cases, so they can count on red.png and
// blue.png, both 64x32.
void TestAsynLabels::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(m_dir.isValid());
    QVERIFY(savePicture(m_dir.filePath("red.png"), Qt::red));
    QVERIFY(savePicture(m_dir.filePath("blue.png"), Qt::blue));
}

// The hooks given to VUiServices capture locals of a case by reference, so they must not stay in
// use after it returns. QTest calls this after each case and each data row, failed ones too.
void TestAsynLabels::cleanup()
{
    VUiServices::reset();
}

void TestAsynLabels::announcementReachesOnlyItsLabel()
{
    VAsynLabelManager manager;
    VAsynLabel first;
    VAsynLabel second;
    first.resize(64, 32);
    second.resize(64, 32);
    // Both labels listen to the same signal, so each announcement reaches both; the label pointer
    // it carries decides which one takes the picture.
    connect(&manager, &VAsynLabelManager::sigSetPixmap, &first, &VAsynLabel::sltSetPixmap, Qt::UniqueConnection);
    connect(&manager, &VAsynLabelManager::sigSetPixmap, &second, &VAsynLabel::sltSetPixmap, Qt::UniqueConnection);

    LogCapture log;
    emit manager.sigSetPixmap(&first, m_dir.filePath("red.png"));
    QTRY_COMPARE(centre(first.pixmap(Qt::ReturnByValue)), QColor(Qt::red)); // decoded off the GUI thread
    // Looked at once the first label has its picture, when the announcement has demonstrably been
    // handled.
    QVERIFY(second.pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(log.contains("VAsynLabel图片加载"));

    emit manager.sigSetPixmap(&second, m_dir.filePath("blue.png"));
    QTRY_COMPARE(centre(second.pixmap(Qt::ReturnByValue)), QColor(Qt::blue));
    QCOMPARE(centre(first.pixmap(Qt::ReturnByValue)), QColor(Qt::red));
}

void TestAsynLabels::announcementIgnored_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("logged");
    QTest::newRow("empty path: nothing, no log") << "" << false;
    QTest::newRow("missing file is logged") << "missing.png" << true;
}

void TestAsynLabels::announcementIgnored()
{
    QFETCH(QString, file);
    QFETCH(bool, logged);

    VAsynLabel label;
    label.resize(64, 32);
    label.sltSetPixmap(&label, m_dir.filePath("red.png"));
    QTRY_VERIFY(!label.pixmap(Qt::ReturnByValue).isNull());
    // The cache key changes with any newly set pixmap, even one of the same picture, so an equal
    // key later means the label was neither cleared nor loaded again.
    const qint64 before = label.pixmap(Qt::ReturnByValue).cacheKey();

    // filePath("") would give the folder itself, which is not an empty path.
    const QString path = file.isEmpty() ? QString() : m_dir.filePath(file);
    LogCapture log;
    label.sltSetPixmap(&label, path);
    if (logged)
        QTRY_VERIFY(log.contains("VAsynLabel图片不存在"));
    // Gives an unwanted picture or an extra log line the time to turn up before the checks.
    settlePictures();
    QCOMPARE(label.pixmap(Qt::ReturnByValue).cacheKey(), before);
    // The path and nothing after it.
    const QStringList expected
        = logged ? QStringList { QString("VAsynLabel图片不存在 \"%1\"").arg(path) } : QStringList();
    // The whole list is compared, so one line too many fails as well as a wrong one.
    QCOMPARE(log.lines(), expected);
}

void TestAsynLabels::scaledKeepsRatio_data()
{
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<QSize>("expected");
    // Width is the limit when 64x32 goes into the 40x40 label: 40 / 64 = 0.625, and 32 * 0.625 =
    // 20.
    QTest::newRow("scaled to the label") << true << QSize(40, 20);
    QTest::newRow("unscaled") << false << QSize(64, 32);
}

void TestAsynLabels::scaledKeepsRatio()
{
    QFETCH(bool, scaled);
    QFETCH(QSize, expected);

    VAsynLabel label;
    QVERIFY(label.isScaled());
    // The flag and the size are set before the announcement, so both hold whenever the picture
    // arrives.
    label.setScaled(scaled);
    label.resize(40, 40);
    label.sltSetPixmap(&label, m_dir.filePath("red.png"));
    QTRY_COMPARE(label.pixmap(Qt::ReturnByValue).size(), expected);
}

void TestAsynLabels::announcementAfterLabelGone()
{
    VAsynLabelManager manager;
    auto* label = new VAsynLabel;
    VAsynLabel survivor;
    survivor.resize(64, 32);
    connect(&manager, &VAsynLabelManager::sigSetPixmap, label, &VAsynLabel::sltSetPixmap, Qt::UniqueConnection);
    connect(&manager, &VAsynLabelManager::sigSetPixmap, &survivor, &VAsynLabel::sltSetPixmap, Qt::UniqueConnection);
    // Converted to the base pointer while the label still lives. Afterwards it is only an address:
    // a receiver may compare it but must not dereference it.
    QLabel* stale = label;
    delete label;
    // The connection went with the label; a late announcement reaches nobody.
    emit manager.sigSetPixmap(stale, m_dir.filePath("red.png"));
    QVERIFY(survivor.pixmap(Qt::ReturnByValue).isNull());
    // The other label's connection has to outlive the deletion, so an announcement for it still
    // works.
    emit manager.sigSetPixmap(&survivor, m_dir.filePath("red.png"));
    QTRY_COMPARE(centre(survivor.pixmap(Qt::ReturnByValue)), QColor(Qt::red));
}

void TestAsynLabels::pictureDecodedOffTheGuiThread()
{
    VAsynLabel label;
    label.setScaled(false);
    // Two announcements with no event loop run between them: the second is made before the first
    // can have been delivered.
    label.sltSetPixmap(&label, m_dir.filePath("red.png"));
    label.sltSetPixmap(&label, m_dir.filePath("blue.png"));
    QVERIFY(label.pixmap(Qt::ReturnByValue).isNull()); // nothing decoded here
    QTRY_COMPARE(centre(label.pixmap(Qt::ReturnByValue)), QColor(Qt::blue));
    // Read after blue has appeared, so at least one decode has set the thread.
    QVERIFY(VImageLoader::lastDecodingThread() != QThread::currentThread());
    // The earlier announcement, done later or not, never replaces the latest.
    QCoreApplication::processEvents();
    QCOMPARE(centre(label.pixmap(Qt::ReturnByValue)), QColor(Qt::blue));
}

void TestAsynLabels::keyServesLastBoundLabel()
{
    VAsynLabelManager manager;
    QLabel a;
    QLabel b;
    manager.bindLabel("pk:left", &a);
    // Binding a second label to a key replaces the first, so from here on only b is served.
    manager.bindLabel("pk:left", &b);
    QPixmap picture(10, 10);
    picture.fill(Qt::green);
    manager.setPixmap("pk:left", picture);
    QVERIFY(a.pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(b.pixmap(Qt::ReturnByValue).size(), QSize(10, 10)); // unchanged, not scaled
    // Repeated requests for a key must give the same object, or connections made to an earlier one
    // would miss later pictures.
    QCOMPARE(manager.signalFor("pk:left"), manager.signalFor("pk:left"));
    QCOMPARE(manager.signalFor("pk:left")->key(), QString("pk:left"));

    // Many more keys do not move the existing entry.
    VAsynLabelSignal* entry = manager.signalFor("pk:left");
    // Enough keys to make a growing container reallocate or rehash; a pointer a caller already
    // holds must survive that.
    for (int i = 0; i < 500; ++i)
        manager.signalFor(QString::number(i));
    QCOMPARE(manager.signalFor("pk:left"), entry);
    // A null pixmap is passed on like any other and clears the bound label.
    manager.setPixmap("pk:left", QPixmap());
    QVERIFY(b.pixmap(Qt::ReturnByValue).isNull());
}

void TestAsynLabels::keyWithoutLabelAndLateBinding()
{
    VAsynLabelManager manager;
    QPixmap picture(10, 10);
    picture.fill(Qt::green);
    // Asking must not create the key; the setPixmap below does, even with no label bound.
    QVERIFY(!manager.hasKey("early"));
    manager.setPixmap("early", picture);
    QVERIFY(manager.hasKey("early"));

    QLabel late;
    manager.bindLabel("early", &late);
    // The picture set earlier is not replayed: a label bound afterwards stays empty until the next
    // setPixmap.
    QVERIFY(late.pixmap(Qt::ReturnByValue).isNull());

    // A bound label that is gone is dropped from its key.
    auto* gone = new QLabel;
    manager.bindLabel("gone", gone);
    delete gone;
    // No check follows, since the case passes by getting through this call without touching the
    // deleted label.
    manager.setPixmap("gone", picture);
}

void TestAsynLabels::signalCopyTakesKeyOnly()
{
    VAsynLabelSignal original("k");
    QObject parent;
    // The original gets a parent and a connection so that the copy could be seen to have taken
    // either of them.
    original.setParent(&parent);
    QLabel label;
    connect(&original, &VAsynLabelSignal::sigSetPixmap, &label, &QLabel::setPixmap);
    {
        VAsynLabelSignal copy(original);
        QCOMPARE(copy.key(), QString("k"));
        QCOMPARE(copy.parent(), nullptr);
        QSignalSpy spy(&copy, &VAsynLabelSignal::sigSetPixmap);
        QPixmap picture(4, 4);
        // Emitting from the copy must not reach the label connected to the original; the spy's
        // count proves that the signal did go out.
        emit copy.sigSetPixmap(picture);
        QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(spy.count(), 1);
    }
    // parent is declared after original and so is destroyed first; it would delete original, a
    // stack object, if that were still its child.
    original.setParent(nullptr);
}

void TestAsynLabels::logoFrameSizes_data()
{
    QTest::addColumn<QString>("frameId");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("avatarAt");
    QTest::newRow("no head frame") << "" << QSize(18, 18) << QPoint(0, 0);
    // With a head frame the 18x18 avatar sits 2 pixels in from every side: 2 + 18 + 2 = 22.
    QTest::newRow("with head frame") << "3" << QSize(22, 22) << QPoint(2, 2);
}

void TestAsynLabels::logoFrameSizes()
{
    QFETCH(QString, frameId);
    QFETCH(QSize, size);
    QFETCH(QPoint, avatarAt);

    VLogoFrame frame;
    // A new frame has the larger size before any user is set, so the row without a head frame also
    // proves that it shrinks.
    QCOMPARE(frame.size(), QSize(22, 22));
    // Mouse events pass through the badge to the widget under it.
    QVERIFY(frame.testAttribute(Qt::WA_TransparentForMouseEvents));
    frame.setUserLogo("10001", frameId, QString());
    QCOMPARE(frame.size(), size);
    QCOMPARE(frame.findChild<QLabel*>("label_logo")->pos(), avatarAt);
    QCOMPARE(frame.findChild<QLabel*>("label_headStamp")->pos(), avatarAt);
    // The default avatar is shown meanwhile.
    QVERIFY(!frame.findChild<QLabel*>("label_logo")->pixmap(Qt::ReturnByValue).isNull());
}

void TestAsynLabels::logoFrameShowsLocalFiles()
{
    const QString avatar = m_dir.filePath("red.png");
    QStringList asked;
    // Only kind 1, the avatar, has a local file here; other kinds get an empty path.
    VUiServices::setImagePath([&](const QString&, int kind) { return kind == 1 ? avatar : QString(); });
    // Records each download request and refuses it, so a needless one shows up in asked.
    VUiServices::setLoadImage([&](const QString& key, int kind) {
        asked << QString("%1/%2").arg(key).arg(kind);
        return QtPromise::QPromise<void>::reject(KxPromiseError("offline"));
    });

    VLogoFrame frame;
    frame.setUserLogo("10001", QString(), QString());
    QLabel* logo = frame.findChild<QLabel*>("label_logo");
    // The default avatar may be shown first, hence the wait for the file's colour.
    QTRY_COMPARE(centre(logo->pixmap(Qt::ReturnByValue)), QColor(Qt::red));
    const QPixmap shown = logo->pixmap(Qt::ReturnByValue);
    QCOMPARE(shown.size(), QSize(18, 18));
    QCOMPARE(centre(shown), QColor(Qt::red));
    // The corner lies outside the circle the avatar is cut to, so it has to be fully transparent.
    QCOMPARE(qAlpha(shown.toImage().pixel(0, 0)), 0); // round
    QVERIFY(asked.isEmpty());
}

void TestAsynLabels::logoFrameWaitsForDownload()
{
    const QString avatar = m_dir.filePath("later.png");
    // The file must be missing at first, or no download would be asked for.
    QFile::remove(avatar);
    std::vector<QtPromise::QPromiseResolve<void>> pending;
    QStringList asked;
    VUiServices::setImagePath([&](const QString&, int) { return avatar; });
    VUiServices::setLoadImage([&](const QString& key, int kind) {
        asked << QString("%1/%2").arg(key).arg(kind);
        // QPromise runs this function inside its constructor, so pending is filled before the hook
        // returns, and the case decides when the download ends by calling the stored resolver.
        return QtPromise::QPromise<void>([&](const QtPromise::QPromiseResolve<void>& resolve,
                                             const QtPromise::QPromiseReject<void>&) { pending.push_back(resolve); });
    });

    VLogoFrame frame;
    LogCapture log;
    frame.setUserLogo("10002", QString(), QString());
    QVERIFY(log.contains("VLogoFrame 头像不存在"));
    // One request only, for the avatar: without a frame id there is no head frame to load.
    QCOMPARE(asked, QStringList { "10002/1" });
    auto* logo = frame.findChild<QLabel*>("label_logo");
    const qint64 defaultKey = logo->pixmap(Qt::ReturnByValue).cacheKey();

    // The file has to be in place before the promise resolves, because that is the frame's cue to
    // read it.
    QVERIFY(savePicture(avatar, Qt::blue));
    pending.front()();
    QTRY_VERIFY(logo->pixmap(Qt::ReturnByValue).cacheKey() != defaultKey);
    QCOMPARE(centre(logo->pixmap(Qt::ReturnByValue)), QColor(Qt::blue));
}

void TestAsynLabels::logoFrameDropsAnEarlierUsersPicture()
{
    const QString late = m_dir.filePath("late.png");
    const QString now = m_dir.filePath("now.png");
    QFile::remove(late);
    QVERIFY(savePicture(now, Qt::green));
    std::vector<QtPromise::QPromiseResolve<void>> pending;
    // Copies of the promises are kept so the case can later add a handler of its own behind the
    // frame's.
    std::vector<QtPromise::QPromise<void>> loads;
    // Only user 10003 lacks a file; any other key finds the green picture at once.
    VUiServices::setImagePath([&](const QString& key, int) { return key == "10003" ? late : now; });
    VUiServices::setLoadImage([&](const QString&, int) {
        loads.push_back(
            QtPromise::QPromise<void>([&](const QtPromise::QPromiseResolve<void>& resolve,
                                          const QtPromise::QPromiseReject<void>&) { pending.push_back(resolve); }));
        return loads.back();
    });

    VLogoFrame frame;
    auto* logo = frame.findChild<QLabel*>("label_logo");
    frame.setUserLogo("10003", QString(), QString()); // waits for its download
    frame.setUserLogo("10010", QString(), QString()); // a local file
    QTRY_COMPARE(centre(logo->pixmap(Qt::ReturnByValue)), QColor(Qt::green));

    // The first user's picture arrives after the second's: it is not shown,
    // and dropping it writes nothing.
    QVERIFY(savePicture(late, Qt::blue));
    // Only the first user's download is open; the second user's local file needed none.
    QCOMPARE(pending.size(), size_t(1));
    // Started this late so that the line about the first user's missing avatar is not counted.
    LogCapture log;
    pending.front()();
    const auto settled = std::make_shared<bool>(false);
    // Added after the frame's own handler, so once this one has run the frame has already dealt
    // with the download.
    loads.front().then([settled] { *settled = true; });
    QTRY_VERIFY(*settled);
    // Had the frame wrongly started decoding the late picture, it would finish here and show up in
    // the next check.
    settlePictures();
    QCOMPARE(centre(logo->pixmap(Qt::ReturnByValue)), QColor(Qt::green));
    QCOMPARE(log.lines(), QStringList());
}

void TestAsynLabels::logoFrameUnusablePictureWritesNothing()
{
    const QString broken = m_dir.filePath("broken.png");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file exists, so it counts as a local avatar, but no image format can read it.
    file.write("not a picture");
    file.close();
    VUiServices::setImagePath([&](const QString&, int) { return broken; });

    VLogoFrame frame;
    auto* logo = frame.findChild<QLabel*>("label_logo");
    LogCapture log;
    frame.setUserLogo("10004", QString(), QString());
    // Taken before the event loop runs again, so this is the default avatar set during the call.
    const qint64 shown = logo->pixmap(Qt::ReturnByValue).cacheKey();
    settlePictures();
    // The default avatar stays; the file exists, so no line either.
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).cacheKey(), shown);
    QCOMPARE(log.lines(), QStringList());
}

void TestAsynLabels::logoFrameGoneBeforeDownload()
{
    const QString missing = m_dir.filePath("never.png");
    std::vector<QtPromise::QPromiseResolve<void>> pendingImages;
    std::vector<QtPromise::QPromiseResolve<QString>> pendingStamps;
    std::vector<QtPromise::QPromise<void>> images;
    std::vector<QtPromise::QPromise<QString>> stamps;
    VUiServices::setImagePath([&](const QString&, int) { return missing; });
    VUiServices::setLoadImage([&](const QString&, int) {
        images.push_back(QtPromise::QPromise<void>(
            [&](const QtPromise::QPromiseResolve<void>& resolve, const QtPromise::QPromiseReject<void>&) {
                pendingImages.push_back(resolve);
            }));
        return images.back();
    });
    VUiServices::setStampPath([&](const QString&) {
        stamps.push_back(QtPromise::QPromise<QString>(
            [&](const QtPromise::QPromiseResolve<QString>& resolve, const QtPromise::QPromiseReject<QString>&) {
                pendingStamps.push_back(resolve);
            }));
        return stamps.back();
    });

    auto* frame = new VLogoFrame;
    QPointer<VLogoFrame> watch(frame);
    // The frame id and the stamp key make three requests in all: two images and one stamp, each
    // left open by its hook.
    frame->setUserLogo("10003", "5", "stamp-1");
    QCOMPARE(pendingImages.size(), size_t(2)); // avatar and head frame
    QCOMPARE(pendingStamps.size(), size_t(1));
    delete frame;

    // With a real picture at the path, a handler that still acted for the deleted frame would have
    // something to load and set.
    QVERIFY(savePicture(missing, Qt::red));
    for (const auto& resolve : pendingImages)
        resolve();
    pendingStamps.front()(m_dir.filePath("red.png"));
    // Handlers run in the order they were added: once these ran, the
    // frame's own ones ran before them.
    const auto settled = std::make_shared<int>(0);
    for (const auto& image : images)
        image.then([settled] { ++*settled; });
    stamps.front().then([settled](const QString&) { ++*settled; });
    // Two image promises and one stamp promise make three handlers.
    QTRY_COMPARE(*settled, 3);
    QVERIFY(watch.isNull());
}

void TestAsynLabels::logoFrameHeadStamp()
{
    // The promise is already resolved when it is returned, yet its handlers run from the event
    // loop, so the results below are waited for.
    VUiServices::setStampPath([this](const QString& key) {
        return QtPromise::resolve(key == "good" ? m_dir.filePath("blue.png") : m_dir.filePath("none.png"));
    });
    VLogoFrame frame;
    auto* stamp = frame.findChild<QLabel*>("label_headStamp");
    frame.setUserLogo("1", QString(), "good");
    QTRY_VERIFY(!stamp->pixmap(Qt::ReturnByValue).isNull());
    // The 64x32 file ends up at the avatar's 18x18, not at its own ratio.
    QCOMPARE(stamp->pixmap(Qt::ReturnByValue).size(), QSize(18, 18));
    QCOMPARE(centre(stamp->pixmap(Qt::ReturnByValue)), QColor(Qt::blue));

    // A picture that does not load clears the stamp.
    frame.setUserLogo("1", QString(), "bad");
    // The user is the same as before and only the stamp key differs, so the earlier blue stamp
    // must not linger.
    QTRY_VERIFY(stamp->pixmap(Qt::ReturnByValue).isNull());
}

// The case runs through cvTestExec, so the handler a LogCapture replaces and puts back is the one
// AppThreadTestLog installed.
CV_TEST_MAIN(TestAsynLabels)
#include "tst_asynlabels.moc"
