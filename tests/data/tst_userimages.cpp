// The image cache: URL completion, local paths and downloads from the local server.
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "VAsynLabelManager.h"
#include "VDevPictures.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VImageCachePaths.h"
#include "VImageLoader.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vUserImageInfo.h"
#include "vUserImageInfoManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// How a promise settled; rejections of any type count, texts are kept.
template <class T> struct Settled
{
    // Turns true on either outcome, so a test waits for this one first and reads the other fields
    // afterwards.
    bool done = false;
    bool rejected = false;
    // Stays default-constructed after a rejection, so an empty value alone does not tell failure
    // from an empty result.
    T value {};
    // Filled by a rejection that carries a QString; any other reason sets the two flags and leaves
    // this empty.
    QString text;
};

// QtPromise calls the handlers from the event loop, so the result is still unsettled when this
// returns and callers poll it with QTRY_VERIFY. The handlers share ownership of the result, which
// keeps it valid even if a test gives up waiting and returns first. A QString reason is taken by
// the first fail; the second one sees just the reasons that the first let through.
template <class T> std::shared_ptr<Settled<T>> track(const QtPromise::QPromise<T>& promise)
{
    auto out = std::make_shared<Settled<T>>();
    promise
        .then([out](const T& value) {
            out->value = value;
            out->done = true;
        })
        .fail([out](const QString& text) {
            out->text = text;
            out->rejected = out->done = true;
        })
        .fail([out]() { out->rejected = out->done = true; });
    return out;
}

// Maps a fulfilled void promise to true so that track() can store a value. A rejection passes
// through this then untouched and keeps its text.
std::shared_ptr<Settled<bool>> trackDone(const QtPromise::QPromise<void>& promise)
{
    return track(promise.then([] { return true; }));
}

// Rebuilds the file name part that the cache derives from a URL: the MD5 of the UTF-8 text as
// upper-case hex. Lower-case digits would make the path comparisons below fail.
QString md5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

// Cache files carry no suffix, so the format has to be found from the content. canRead() tells
// that a handler recognises the data; it does not decode the whole picture.
bool readableImage(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return QFile::exists(path) && reader.canRead();
}

// Asks for the instance on each call instead of keeping a pointer across the resetAll() in
// cleanup().
vUserImageInfoManager* images()
{
    return vUserImageInfoManager::getInstance();
}

} // namespace

// Runs the image cache against a local HTTP server inside a temporary working directory. Qt Test
// calls init() and cleanup() around every data row, so each row gets its own server, an empty
// request list and no res folder. Expected paths are written out in full in the tests, double
// slashes included, because callers receive them in exactly that spelling.
class TstUserImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void completeUrl_data();
    void completeUrl();
    void recordUrls_data();
    void recordUrls();
    void localPaths();
    void keysNeverLeaveTheCache_data();
    void keysNeverLeaveTheCache();

    void downloads_data();
    void downloads();
    void failedDownloadKeepsGoodFile();
    void unwritableFileIsAFailure();
    void hostilePicturesAreRefused_data();
    void hostilePicturesAreRefused();
    void pathsOutsideCacheRefused_data();
    void pathsOutsideCacheRefused();
    void keyedLoadWithoutRecord();
    void keyedLoadSignalsAndSkipsCachedFile();
    void signalFormsAnswerAtOnceWithoutDownload_data();
    void signalFormsAnswerAtOnceWithoutDownload();
    void defaultAvatarStandsIn();
    void defaultAvatarThatCannotBeWrittenRejects();
    void cuteIconWithoutUrlRejects();
    void concurrentLoadsBothResolve();
    void sameFileRequestsAreNotMerged_data();
    void sameFileRequestsAreNotMerged();
    void failedPictureIsAskedAgain_data();
    void failedPictureIsAskedAgain();
    void throttledAttempts();
    void successKeepsThrottle();
    void urlDownloads();
    void imageDataRefusesLocalFiles();
    void labelFormSkipsDeletedLabel();
    void myLogo();

private:
    // Gives a complete address on the test server. The name goes without a leading slash, as in
    // httpCount(), so both speak of the same request path.
    QString picture(const QString& name) const { return m_server->httpBase() + QStringLiteral("/res/") + name; }
    // Counts what really reached the server, which is how the tests tell a new download from an
    // answer out of the cache.
    int httpCount(const QString& name) const { return m_server->httpRequests(QStringLiteral("/res/") + name).size(); }

    // Becomes the current directory for the whole run, so the relative res/ paths of the cache end
    // up inside it.
    QTemporaryDir m_dir;
    // Replaced before each test, which starts the request counts at zero again.
    std::unique_ptr<VDevServer> m_server;
};

void TstUserImages::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the default pictures are embedded resources
    QVERIFY(m_dir.isValid());
    // The cache works with relative paths such as res/temp; without this step they would be
    // created wherever the test was started.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TstUserImages::init()
{
    // Leftover pictures would count as cached and suppress downloads that the next test expects.
    QDir(QStringLiteral("res")).removeRecursively();
    m_server = std::make_unique<VDevServer>();
    // The server has to be up before its address goes into ImageResServer, the base that relative
    // picture URLs are completed with.
    QVERIFY(m_server->start());
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            m_server->httpBase() + QStringLiteral("/res"));
}

void TstUserImages::cleanup()
{
    m_server.reset();
    VInstanceOwner::resetAll();
}

void TstUserImages::completeUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("prefixed");
    // Only a text that starts with "https:", as written, is kept.
    QTest::newRow("relative path") << "/app/a.png" << true;
    QTest::newRow("http") << "http://img.example/a.png" << true;
    QTest::newRow("https") << "https://img.example/a.png" << false;
    QTest::newRow("https with a space") << "https://img.example/a b.png" << false;
    QTest::newRow("scheme in capitals") << "HTTPS://img.example/a.png" << true;
    QTest::newRow("local file") << "file:///etc/hostname" << true;
    // An empty text is completed too and yields the bare base, whereas an empty avatar URL in
    // recordUrls_data() stays empty.
    QTest::newRow("empty") << "" << true;
}

void TstUserImages::completeUrl()
{
    QFETCH(QString, url);
    QFETCH(bool, prefixed);
    // completeUrl() changes its argument in place, so the input is kept apart for the comparison.
    QString completed = url;
    vUserImageInfoManager::completeUrl(completed);
    QCOMPARE(completed, prefixed ? m_server->httpBase() + QStringLiteral("/res") + url : url);
}

void TstUserImages::recordUrls_data()
{
    // Carried as an int and cast back to E_LoadImageType in the test. The rule depends on it:
    // avatars and pretty numbers are completed, head frames and mounts are stored as given.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("prefixed");
    QTest::newRow("avatar, relative") << int(E_LoadImage_Avatar) << "/a/b.png" << true;
    QTest::newRow("avatar, https") << int(E_LoadImage_Avatar) << "https://img.example/a.png" << false;
    // Strict parsing refuses the space: the address counts as invalid.
    QTest::newRow("avatar, space in path") << int(E_LoadImage_Avatar) << "http://img.example/a b.png" << true;
    // Differs from completeUrl(), which puts the base in front of an http address. A record keeps
    // any valid address that has a scheme, whatever its letter case.
    QTest::newRow("avatar, http") << int(E_LoadImage_Avatar) << "http://img.example/a.png" << false;
    QTest::newRow("avatar, scheme in capitals") << int(E_LoadImage_Avatar) << "HTTPS://img.example/a.png" << false;
    QTest::newRow("avatar, another scheme") << int(E_LoadImage_Avatar) << "ftp://img.example/a.png" << false;
    QTest::newRow("avatar, empty") << int(E_LoadImage_Avatar) << "" << false;
    QTest::newRow("pretty number, relative") << int(E_LoadImage_CuteIcon) << "/c.png" << true;
    // The same relative text as in the first row, but this kind gets no base in front.
    QTest::newRow("head frame kept") << int(E_LoadImage_HeadFrame) << "/a/b.png" << false;
    QTest::newRow("mount kept") << int(E_LoadImage_Mount) << "/m.png" << false;
}

void TstUserImages::recordUrls()
{
    QFETCH(int, kind);
    QFETCH(QString, url);
    QFETCH(bool, prefixed);
    images()->setImageUrl(QStringLiteral("7"), url, E_LoadImageType(kind));
    const auto record = images()->getUserImageInfo(QStringLiteral("7"));
    QVERIFY(record);
    QCOMPARE(record->getKey(), QStringLiteral("7"));
    QCOMPARE(record->getUrl(E_LoadImageType(kind)),
             prefixed ? m_server->httpBase() + QStringLiteral("/res") + url : url);
    // An unknown kind yields a null string and not merely an empty one, hence isNull().
    QVERIFY(record->getUrl(E_LoadImageType(9)).isNull());
}

// Checks path computation alone. No download is started, and the paths are returned although none
// of the files exists.
void TstUserImages::localPaths()
{
    vUserImageInfoManager* cache = images();
    // A null key must not create a record, otherwise all callers without an id would share one.
    cache->setImageUrl(QString(), QStringLiteral("/x.png"), E_LoadImage_Avatar);
    QVERIFY(!cache->getUserImageInfo(QString()));
    QVERIFY(cache->getImagePath(QStringLiteral("none"), E_LoadImage_Avatar).isEmpty());
    // Creates a record for user 1 without an avatar URL. That is what separates the default
    // picture on the next line from the empty path given to the unknown key "none".
    cache->setHeadFrameId(QStringLiteral("1"), QStringLiteral("3"));
    QCOMPARE(cache->getImagePath(QStringLiteral("1"), E_LoadImage_Avatar), QStringLiteral(":/default.jpg"));
    const QString url = QStringLiteral("https://img.example/a.png");
    cache->setImageUrl(QStringLiteral("1"), url, E_LoadImage_Avatar);
    // The name joins the key and the hash of the URL, so a changed URL leads to a new file and the
    // old picture is not taken for the new one.
    QCOMPARE(cache->getImagePath(QStringLiteral("1"), E_LoadImage_Avatar), QStringLiteral("res/logo//1_") + md5(url));
    cache->setImageUrl(QStringLiteral("1"), url, E_LoadImage_CuteIcon);
    cache->setImageUrl(QStringLiteral("2"), url, E_LoadImage_CuteIcon);
    // Pretty number icons are named by the URL hash alone, so users 1 and 2 share one file for the
    // same address.
    QCOMPARE(cache->getImagePath(QStringLiteral("1"), E_LoadImage_CuteIcon),
             QStringLiteral("res/logo//cute/") + md5(url));
    QCOMPARE(cache->getImagePath(QStringLiteral("2"), E_LoadImage_CuteIcon),
             cache->getImagePath(QStringLiteral("1"), E_LoadImage_CuteIcon));
    QVERIFY(cache->getImagePath(QStringLiteral("1"), E_LoadImageType(5)).isEmpty());
    QVERIFY(vUserImageInfoManager::getNobleImagePath(-1, 1).isEmpty());
    // The first argument ends up in the address: 3 gives noble_icon3.png, and the completed URL is
    // what gets hashed. A negative value gives no path.
    QCOMPARE(vUserImageInfoManager::getNobleImagePath(3, 1),
             QStringLiteral("res/noble//")
                 + md5(m_server->httpBase() + QStringLiteral("/res/pc/noble/noble_icon3.png")));
    QVERIFY(vUserImageInfoManager::getUnionLogoPath(QString(), QStringLiteral("/u.png")).isEmpty());
    // The union logo hashes the completed address, while getLogoPathByUrl() below hashes the text
    // as passed in. Swapping the two would orphan files that are already stored.
    QCOMPARE(vUserImageInfoManager::getUnionLogoPath(QStringLiteral("88"), QStringLiteral("/u.png")),
             QStringLiteral("res/logo/union/88_") + md5(m_server->httpBase() + QStringLiteral("/res/u.png")));
    QCOMPARE(vUserImageInfoManager::getLogoPathByUrl(QStringLiteral("88"), QStringLiteral("/u.png")),
             QStringLiteral("res/logo//logo/88_") + md5(QStringLiteral("/u.png")));
    QVERIFY(vUserImageInfoManager::getLogoPathByUrl(QStringLiteral("88"), QString()).isEmpty());
    QVERIFY(cache->getTempImagePath(QString()).isEmpty());
    // The temporary path hashes its argument unchanged; requestTempImage() completes the URL
    // before it comes to this, as urlDownloads() shows.
    QCOMPARE(cache->getTempImagePath(url), QStringLiteral("res/temp/") + md5(url));
}

void TstUserImages::keysNeverLeaveTheCache_data()
{
    QTest::addColumn<QString>("key");
    // True if the key may appear literally in the file name; false if it has to be replaced by
    // something else.
    QTest::addColumn<bool>("keptAsIs");
    QTest::newRow("user id") << "10001" << true;
    QTest::newRow("parent folders") << "../../etc/passwd" << false;
    QTest::newRow("folder") << "a/b" << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("backslash") << "..\\..\\x" << false;
    // Harmless characters, but 65 of them: length alone is enough for a key to be replaced.
    QTest::newRow("too long") << QString(65, QLatin1Char('k')) << false;
}

void TstUserImages::keysNeverLeaveTheCache()
{
    QFETCH(QString, key);
    QFETCH(bool, keptAsIs);
    const QString url = QStringLiteral("/a.png");
    images()->setImageUrl(key, url, E_LoadImage_Avatar);
    // Five ways to build a path from a key, all held to the same rule. The URL is not empty,
    // because without one some of these return an empty path or a resource and the check would not
    // reach the key.
    const QStringList paths { images()->getImagePath(key, E_LoadImage_Avatar),
                              vUserImageInfoManager::getImagePathByUrl(key, url),
                              vUserImageInfoManager::getLogoPathByUrl(key, url),
                              vUserImageInfoManager::getUnionLogoPath(key, url), images()->getMyLogoPath(key) };
    for (const QString& path : paths) {
        QVERIFY2(VImageCachePaths::isCachePath(path), qPrintable(path));
        // Resolves ".." and doubled slashes first. Without that, "res/logo/../../x" would pass the
        // prefix check although it leads out of the folder.
        const QString clean = QDir::cleanPath(path);
        QVERIFY2(clean.startsWith(QLatin1String("res/logo/")), qPrintable(clean));
        // Looks at the last path segment, the file name: "10001" has to be found there, while ".."
        // and the 65-character key must not.
        QCOMPARE(clean.section(QLatin1Char('/'), -1).contains(key), keptAsIs);
    }
}

void TstUserImages::downloads_data()
{
    QTest::addColumn<QString>("name");
    // Kept apart from failed because the two are not opposites: the empty body is neither stored
    // nor a failure.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("failed");
    QTest::newRow("picture") << "app/images/a.png" << true << false;
    QTest::newRow("avatar without suffix") << "app/logo/user/randomMale/M188" << true << false;
    QTest::newRow("404") << "test/missing.png" << false << true;
    // An empty body counts as success; nothing is written.
    QTest::newRow("empty body") << "test/empty.png" << false << false;
    QTest::newRow("not a picture") << "test/notimage.png" << false << true;
    QTest::newRow("oversized") << "test/huge.png" << false << true;
    QTest::newRow("cut off") << "test/cut.png" << false << true;
}

void TstUserImages::downloads()
{
    QFETCH(QString, name);
    QFETCH(bool, stored);
    QFETCH(bool, failed);
    const QString path = QStringLiteral("res/temp/") + md5(name);
    CvLogCapture log;
    // Each row is downloaded twice. This first form reports failure by rejecting, so its outcome
    // and its log line are checked before the second request can add to the log.
    const auto settled = trackDone(vUserImageInfoManager::downloadImageFile(path, picture(name), false));
    QTRY_VERIFY_WITH_TIMEOUT(settled->done, 15000);
    QCOMPARE(settled->rejected, failed);
    QCOMPARE(log.joined().contains(QStringLiteral("图片下载失败 ")), failed);
    // The same path again through requestImage(), with false as last argument so that a file
    // stored by the first call does not answer it.
    const auto outcome = track(images()->requestImage(path, picture(name), false));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 15000);
    // The path comes back either way; the file tells whether it came.
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value, path);
    QCOMPARE(QFile::exists(path), stored);
    if (stored) {
        QVERIFY(readableImage(path));
        // Decoding on the calling thread would stall the user interface while a large picture is
        // checked. The first line makes sure that a decode was recorded at all, since a null
        // pointer would also differ from the current thread.
        QVERIFY(VImageLoader::lastDecodingThread() != nullptr);
        QVERIFY(VImageLoader::lastDecodingThread() != QThread::currentThread());
    }
    // Nothing but the finished file is left in the folder.
    const QStringList left = QDir(QStringLiteral("res/temp")).entryList(QDir::Files | QDir::Hidden);
    // Hidden files are listed as well, so a half-written temporary under a dotted name would raise
    // the count.
    QCOMPARE(left.size(), stored ? 1 : 0);
    // One request for each of the two calls, even where the first had already stored the picture.
    QCOMPARE(httpCount(name), 2);
}

// A refresh that goes wrong must leave the picture of an earlier download byte for byte as it was,
// so a new body may replace the file no sooner than it has been accepted.
void TstUserImages::failedDownloadKeepsGoodFile()
{
    const QString path = QStringLiteral("res/temp/kept");
    const auto first = track(images()->requestImage(path, picture(QStringLiteral("app/a.png")), false));
    QTRY_VERIFY(first->done);
    QVERIFY(!first->rejected);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The cut-off body and the one that is no picture fail, the empty one counts as success; none
    // of the three may touch the file.
    for (const char* broken : { "test/cut.png", "test/empty.png", "test/notimage.png" }) {
        const auto again = track(images()->requestImage(path, picture(QLatin1String(broken)), false));
        QTRY_VERIFY_WITH_TIMEOUT(again->done, 15000);
        QCOMPARE(again->value, path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
    }
}

// A picture that arrives but cannot be written is a failed download, not a
// success; the URL forms still hand back their path.
void TstUserImages::unwritableFileIsAFailure()
{
    // A plain file named res/temp takes the place of the folder, so nothing can be created beneath
    // it. Unlike removed write permission, this also stops a user with full rights.
    QVERIFY(QDir().mkpath(QStringLiteral("res")));
    QFile blocker(QStringLiteral("res/temp"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = QStringLiteral("res/temp/blocked");
    const QString url = picture(QStringLiteral("app/images/a.png"));
    CvLogCapture log;
    const auto settled = trackDone(vUserImageInfoManager::downloadImageFile(path, url, false));
    QTRY_VERIFY_WITH_TIMEOUT(settled->done, 15000);
    QVERIFY(settled->rejected);
    // The two-argument arg() fills both places in one pass, so a percent sign in the path or URL
    // is not taken for a place marker.
    QCOMPARE(settled->text, QStringLiteral("图片下载失败 %1 %2").arg(path, url));
    // The failure may be logged once and not again on its way up to the caller.
    QCOMPARE(log.joined().count(QStringLiteral("图片下载失败 ")), 1);
    const auto outcome = track(images()->requestImage(path, url, false));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 15000);
    // This form swallows the failure, so a caller has to look at the file to learn whether the
    // picture came.
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value, path);
    QVERIFY(!QFile::exists(path));
}

void TstUserImages::hostilePicturesAreRefused_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("name");
    // The frame has 64 pixels, but a screen of 65053 by 3592 has 233,670,376, about 935 MB at four
    // bytes each. A check of the frame size or of the file size would miss it.
    QTest::newRow("GIF on a huge screen") << ":/userimages/gif-8x8-frame-on-65053x3592-screen.gif"
                                          << "test/screen.gif";
    // The chunk comes after the image data, so the picture could be complete before a reader meets
    // the claimed length.
    QTest::newRow("PNG with a 2 GB chunk") << ":/userimages/png-text-chunk-2GB-after-image.png"
                                           << "test/chunk.png";
}

// Pictures that cost far more than their size are refused by the guard
// (never decoded) and never stored, nor handed out as bytes.
void TstUserImages::hostilePicturesAreRefused()
{
    QFETCH(QString, input);
    QFETCH(QString, name);
    const QByteArray body = CvTestFiles::readAll(input);
    // An empty body counts as a successful download that writes nothing, so an unreadable input
    // would make the file check below pass without testing anything.
    QVERIFY(!body.isEmpty());
    // Serves the input under the row's name. The body is captured by value, so the handler does
    // not depend on this function's local variable, and the GIF is announced as image/png as well.
    m_server->setHttpRoute(QStringLiteral("GET"), QStringLiteral("/res/") + name, [body](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = QByteArrayLiteral("image/png");
        reply.body = body;
        return reply;
    });
    const QString path = QStringLiteral("res/temp/") + md5(name);
    const auto stored = track(images()->requestImage(path, picture(name), false));
    QTRY_VERIFY_WITH_TIMEOUT(stored->done, 15000);
    QCOMPARE(stored->value, path);
    QVERIFY(!QFile::exists(path));
    // The same picture through the form that returns bytes. It does reject, where requestImage()
    // above settles with its path.
    const auto bytes = track(vUserImageInfoManager::requestImageData(QLatin1Char('/') + name));
    QTRY_VERIFY_WITH_TIMEOUT(bytes->done, 15000);
    QVERIFY(bytes->rejected);
    // Both calls fetched the body, so the refusal was based on what arrived.
    QCOMPARE(httpCount(name), 2);
}

void TstUserImages::pathsOutsideCacheRefused_data()
{
    // The first five rows vary the target path, the last two the address.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    QTest::newRow("absolute path") << QDir::tempPath() + QStringLiteral("/cv_outside.png") << "/app/a.png";
    QTest::newRow("parent folder") << "../cv_outside.png"
                                   << "/app/a.png";
    // Begins with res/ as a cache path does, but resolves to ../cv_outside.png, so comparing the
    // start of the text is not enough.
    QTest::newRow("climbing out of res") << "res/../../cv_outside.png"
                                         << "/app/a.png";
    QTest::newRow("outside res") << "cv_outside.png"
                                 << "/app/a.png";
    QTest::newRow("resource") << ":/default.jpg"
                              << "/app/a.png";
    QTest::newRow("local file URL") << "res/temp/local"
                                    << "file:///etc/hostname";
    QTest::newRow("resource URL") << "res/temp/qrc"
                                  << "qrc:/default.jpg";
}

void TstUserImages::pathsOutsideCacheRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, url);
    const auto outcome = trackDone(vUserImageInfoManager::downloadImageFile(path, url, false));
    QTRY_VERIFY(outcome->done);
    QVERIFY(outcome->rejected);
    // The resource row names an embedded picture that exists in any case, so there the absence of
    // a file would prove nothing.
    if (!path.startsWith(QLatin1Char(':')))
        QVERIFY(!QFile::exists(path));
    // The refusal has to come before the network: not even a request may go out.
    QVERIFY(m_server->httpRequests().isEmpty());
}

void TstUserImages::keyedLoadWithoutRecord()
{
    CvLogCapture log;
    // No record was made for this key. The promise text and the log line differ on purpose of the
    // check: one names the key error, the other the empty picture record.
    const auto outcome = trackDone(images()->requestLoadImage(QStringLiteral("nobody"), E_LoadImage_Avatar, true));
    QTRY_VERIFY(outcome->done);
    QVERIFY(outcome->rejected);
    QCOMPARE(outcome->text, QStringLiteral("requestLoadImage下载失败：uKeyId错误"));
    QVERIFY(log.joined().contains(QStringLiteral("图片下载失败：用户图片信息为空")));
    const auto empty = trackDone(images()->requestLoadImage(QString(), E_LoadImage_Avatar, true));
    QTRY_VERIFY(empty->done);
    QCOMPARE(empty->text, QStringLiteral("requestLoadImage下载失败：userId为空"));
    // Only a null id is refused as such; an empty one is a key without a record.
    const QString blank(QLatin1String(""));
    // Guards the premise of the next check: were blank null, the call would be refused with the
    // other text.
    QVERIFY(!blank.isNull());
    const auto blankId = trackDone(images()->requestLoadImage(blank, E_LoadImage_Avatar, true));
    QTRY_VERIFY(blankId->done);
    QCOMPARE(blankId->text, QStringLiteral("requestLoadImage下载失败：uKeyId错误"));
}

// Follows one picture through its first download by signal and then through a repeat that the
// stored file answers.
void TstUserImages::keyedLoadSignalsAndSkipsCachedFile()
{
    vUserImageInfoManager* cache = images();
    cache->setImageUrl(QStringLiteral("5"), QStringLiteral("/app/logo/user/5"), E_LoadImage_Avatar);
    // Created before the request, since a spy does not see signals that were sent earlier.
    QSignalSpy finished(cache, &vUserImageInfoManager::sigDownLoadImageFinsh);
    // The signal comes first, then the task goes.
    int tasksWhenSignalled = -1;
    // Reads the count during the signal, because afterwards it is 0 in either order. The start
    // value of -1 is no possible count, so a slot that never ran would fail the comparison with 1.
    connect(cache, &vUserImageInfoManager::sigDownLoadImageFinsh, this,
            [&tasksWhenSignalled, cache] { tasksWhenSignalled = cache->runningTaskCount(); });
    cache->downLoadImageBySignals(QStringLiteral("5"), E_LoadImage_Avatar, true);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(tasksWhenSignalled, 1);
    const QString path = cache->getImagePath(QStringLiteral("5"), E_LoadImage_Avatar);
    QCOMPARE(finished.first().at(0).toString(), QStringLiteral("5"));
    QCOMPARE(finished.first().at(1).toString(), path);
    QVERIFY(readableImage(path));
    QCOMPARE(cache->runningTaskCount(), 0);

    // With true as last argument the stored file is enough: the promise is fulfilled and the
    // request count stays at 1.
    const auto again = trackDone(cache->requestLoadImage(QStringLiteral("5"), E_LoadImage_Avatar, true));
    QTRY_VERIFY(again->done);
    QVERIFY(!again->rejected);
    QCOMPARE(httpCount(QStringLiteral("app/logo/user/5")), 1);
    QCOMPARE(cache->runningTaskCount(), 0);
}

void TstUserImages::signalFormsAnswerAtOnceWithoutDownload_data()
{
    // Combined with toLabel this gives all four cases: two reasons for needing no download, each
    // with two ways of telling the caller.
    QTest::addColumn<bool>("cachedFile");
    QTest::addColumn<bool>("toLabel");
    QTest::newRow("cached file, signal") << true << false;
    QTest::newRow("cached file, label") << true << true;
    QTest::newRow("default avatar, signal") << false << false;
    QTest::newRow("default avatar, label") << false << true;
}

// A file already there, or the default avatar standing in, is told during
// the call itself: no download, nothing left to wait for.
void TstUserImages::signalFormsAnswerAtOnceWithoutDownload()
{
    QFETCH(bool, cachedFile);
    QFETCH(bool, toLabel);
    // QSignalSpy stores the arguments as QVariant, so the pointer type must be registered for the
    // label to be read back.
    qRegisterMetaType<QLabel*>("QLabel*");
    vUserImageInfoManager* cache = images();
    const QString key = QStringLiteral("21");
    // Gives the key a record without an avatar URL, which is the case where the default picture
    // stands in.
    cache->setHeadFrameId(key, QStringLiteral("1"));
    if (cachedFile) {
        cache->setImageUrl(key, QStringLiteral("/app/logo/user/21"), E_LoadImage_Avatar);
        const QString file = cache->getImagePath(key, E_LoadImage_Avatar);
        // init() removed the res folder, and QImage::save() does not create folders.
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        // The path has no suffix to derive a format from, so "JPEG" is named explicitly.
        QVERIFY(QImage(QStringLiteral(":/default.jpg")).save(file, "JPEG"));
    }
    // Read after the URL was set, since the URL decides the path. Without one this is
    // :/default.jpg.
    const QString path = cache->getImagePath(key, E_LoadImage_Avatar);
    QSignalSpy finished(cache, &vUserImageInfoManager::sigDownLoadImageFinsh);
    QSignalSpy shown(VLiveSession::getInstance()->asynLabelManager, &VAsynLabelManager::sigSetPixmap);
    QLabel label;
    if (toLabel)
        cache->downLoadImageBySignals(key, E_LoadImage_Avatar, true, &label);
    else
        cache->downLoadImageBySignals(key, E_LoadImage_Avatar, true);
    if (toLabel) {
        // A plain comparison instead of QTRY_COMPARE: the event loop has not run since the call,
        // so the signal must have been sent within it.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().at(0).value<QLabel*>(), &label);
        QCOMPARE(shown.first().at(1).toString(), path);
        // The two forms exclude each other: with a label the result goes to the label manager
        // alone, without one to sigDownLoadImageFinsh alone.
        QCOMPARE(finished.count(), 0);
    } else {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).toString(), key);
        QCOMPARE(finished.first().at(1).toString(), path);
        QCOMPARE(finished.first().at(2).value<E_LoadImageType>(), E_LoadImage_Avatar);
        QCOMPARE(shown.count(), 0);
    }
    QCOMPARE(cache->runningTaskCount(), 0);
    QVERIFY(m_server->httpRequests().isEmpty());
}

void TstUserImages::defaultAvatarStandsIn()
{
    CvLogCapture log;
    vUserImageInfoManager* cache = images();
    // The record has never had an avatar URL, so its path is the embedded picture and there is
    // nothing to write.
    cache->setHeadFrameId(QStringLiteral("6"), QStringLiteral("1"));
    const auto neverSet = trackDone(cache->requestLoadImage(QStringLiteral("6"), E_LoadImage_Avatar, true));
    QTRY_VERIFY(neverSet->done);
    QVERIFY(!neverSet->rejected);
    QVERIFY(log.joined().contains(QStringLiteral("requestLoadImage: 使用默认头像")));

    // A URL the server emptied later (an equal text is not stored again).
    cache->setImageUrl(QStringLiteral("6"), QStringLiteral("/x"), E_LoadImage_Avatar);
    // The detour over "/x" is needed because a fresh record's null URL compares equal to an empty
    // text, which would then not be stored.
    cache->setImageUrl(QStringLiteral("6"), QStringLiteral(""), E_LoadImage_Avatar);
    const QString path = cache->getImagePath(QStringLiteral("6"), E_LoadImage_Avatar);
    // An emptied URL behaves differently from one that was never set: the path is an ordinary
    // cache file, into which the default picture is then written.
    QCOMPARE(path, QStringLiteral("res/logo//6_") + md5(QString()));
    const auto emptyUrl = trackDone(cache->requestLoadImage(QStringLiteral("6"), E_LoadImage_Avatar, true));
    QTRY_VERIFY(emptyUrl->done);
    QVERIFY(!emptyUrl->rejected);
    // The path says nothing about the format, so the content is asked: a JPEG here is the default
    // picture, as no request went out.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QVERIFY(m_server->httpRequests().isEmpty());
}

// The stand-in cannot be written (a file where the folder should be): the
// request fails with its line, path and URL unquoted, and its task goes.
void TstUserImages::defaultAvatarThatCannotBeWrittenRejects()
{
    // Puts a plain file where the res/logo folder belongs, so the default picture cannot be copied
    // to its place.
    QVERIFY(QDir().mkpath(QStringLiteral("res")));
    QFile blocker(QStringLiteral("res/logo"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    vUserImageInfoManager* cache = images();
    // Set and then emptied as in defaultAvatarStandsIn(), to get a path inside res/logo and not
    // the embedded resource.
    cache->setImageUrl(QStringLiteral("7"), QStringLiteral("/x"), E_LoadImage_Avatar);
    cache->setImageUrl(QStringLiteral("7"), QStringLiteral(""), E_LoadImage_Avatar);
    const QString path = cache->getImagePath(QStringLiteral("7"), E_LoadImage_Avatar);
    CvLogCapture log;
    const auto outcome = trackDone(cache->requestLoadImage(QStringLiteral("7"), E_LoadImage_Avatar, true));
    QTRY_VERIFY(outcome->done);
    const QString text = QStringLiteral("requestLoadImage下载错误：fileName或者url空");
    QCOMPARE(outcome->text, text);
    QVERIFY2(log.joined().contains(text + QLatin1Char(' ') + path), qPrintable(log.joined()));
    // The line about using the default picture announces success, so it must not appear when the
    // copy failed.
    QVERIFY(!log.joined().contains(QStringLiteral("使用默认头像")));
    // The failure path has to remove its task too, or the count would never return to zero.
    QCOMPARE(cache->runningTaskCount(), 0);
}

void TstUserImages::cuteIconWithoutUrlRejects()
{
    // A null URL still creates a record, which the rejection text proves: it complains of an empty
    // name or URL and not of a wrong key. Pretty numbers have no default picture to fall back on,
    // unlike avatars.
    images()->setImageUrl(QStringLiteral("8"), QString(), E_LoadImage_CuteIcon);
    const auto outcome = trackDone(images()->requestLoadImage(QStringLiteral("8"), E_LoadImage_CuteIcon, true));
    QTRY_VERIFY(outcome->done);
    QCOMPARE(outcome->text, QStringLiteral("requestLoadImage下载错误：fileName或者url空"));
    QCOMPARE(images()->runningTaskCount(), 0);
}

void TstUserImages::concurrentLoadsBothResolve()
{
    images()->setImageUrl(QStringLiteral("9"), QStringLiteral("/app/logo/user/9"), E_LoadImage_Avatar);
    // Both calls are made before the event loop runs, so neither can find the other's finished
    // file; false also rules out an answer from the cache.
    const auto first = trackDone(images()->requestLoadImage(QStringLiteral("9"), E_LoadImage_Avatar, false));
    const auto second = trackDone(images()->requestLoadImage(QStringLiteral("9"), E_LoadImage_Avatar, false));
    QTRY_VERIFY(first->done && second->done);
    QVERIFY(!first->rejected && !second->rejected);
    // Two tasks for the same key must both be counted down, whichever reply comes first.
    QCOMPARE(images()->runningTaskCount(), 0);
    QVERIFY(readableImage(images()->getImagePath(QStringLiteral("9"), E_LoadImage_Avatar)));
    // Not merged: each call made its own request.
    QCOMPARE(httpCount(QStringLiteral("app/logo/user/9")), 2);
}

// Two requests for one file, the second made while the first downloads:
// each makes its own request and writes the file when its reply came.
void TstUserImages::sameFileRequestsAreNotMerged_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("secondName");
    // Tells whether this request's own picture is acceptable, regardless of what the other one
    // does to the shared file.
    QTest::addColumn<bool>("firstStored");
    QTest::addColumn<bool>("secondStored");
    QTest::newRow("same picture") << "app/same.png"
                                  << "app/same.png" << true << true;
    QTest::newRow("same broken picture") << "test/notimage.png"
                                         << "test/notimage.png" << false << false;
    QTest::newRow("same cut picture") << "test/cut.png"
                                      << "test/cut.png" << false << false;
    QTest::newRow("another picture after") << "app/one.png"
                                           << "app/two.png" << true << true;
    QTest::newRow("broken picture after a good one") << "app/one.png"
                                                     << "test/notimage.png" << true << false;
    QTest::newRow("good picture after a broken one") << "test/notimage.png"
                                                     << "app/two.png" << false << true;
}

void TstUserImages::sameFileRequestsAreNotMerged()
{
    QFETCH(QString, firstName);
    QFETCH(QString, secondName);
    QFETCH(bool, firstStored);
    QFETCH(bool, secondStored);
    const QString path = QStringLiteral("res/temp/shared");
    const auto first = track(images()->requestImage(path, picture(firstName), false));
    // Another spelling of the same path.
    const auto second = track(images()->requestImage(QStringLiteral("res//temp/./shared"), picture(secondName), false));
    QTRY_VERIFY_WITH_TIMEOUT(first->done && second->done, 15000);
    QCOMPARE(first->value, path);
    // Each caller gets the path back as it was spelled in the call and not in the resolved form
    // used for the file.
    QCOMPARE(second->value, QStringLiteral("res//temp/./shared"));
    QStringList made;
    for (const VDevHttpRequest& request : m_server->httpRequests())
        made << request.path;
    // The order in which two parallel requests reach the server is not fixed, so both lists are
    // sorted before they are compared.
    made.sort();
    QStringList asked { QStringLiteral("/res/") + firstName, QStringLiteral("/res/") + secondName };
    asked.sort();
    QCOMPARE(made, asked);
    // One good picture is enough in either order: a broken reply neither removes nor replaces what
    // the other one stored.
    QCOMPARE(readableImage(path), firstStored || secondStored);
    if (firstStored || secondStored) {
        // One whole picture of the two, never a mix.
        const QByteArray kept = CvTestFiles::readAll(path);
        QStringList stored;
        if (firstStored)
            stored << firstName;
        if (secondStored)
            stored << secondName;
        // Which of two good pictures remains depends on which was written last, so either is
        // accepted. The expected bytes are taken from VDevPictures::answer() for the same request
        // path.
        bool whole = false;
        for (const QString& name : stored) {
            VDevHttpRequest request;
            request.path = QStringLiteral("/res/") + name;
            whole = whole || kept == VDevPictures::answer(request).body;
        }
        QVERIFY(whole);
    }
    const QStringList left = QDir(QStringLiteral("res/temp")).entryList(QDir::Files | QDir::Hidden);
    // A single name, although the path was spelled in two ways, and no temporary file beside it.
    QCOMPARE(left, (firstStored || secondStored) ? QStringList { QStringLiteral("shared") } : QStringList());
}

void TstUserImages::failedPictureIsAskedAgain_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "test/missing.png";
    QTest::newRow("no picture") << "test/notimage.png";
}

// A broken picture asked for again right after its failure is downloaded
// again, by every form.
void TstUserImages::failedPictureIsAskedAgain()
{
    QFETCH(QString, name);
    // Time stands still in this test, so no retry gap can run out. Forms that ignore the throttle
    // must ask again all the same.
    qint64 now = 1000;
    // The clock refers to a local variable, so the manager must not read the time any more once
    // the test function has returned.
    images()->setRetryClock([&now] { return now; });
    const QString path = QStringLiteral("res/temp/broken");
    // Each round adds exactly one request: 1, 2, 3.
    for (int asked = 1; asked <= 3; ++asked) {
        const auto outcome = track(images()->requestImage(path, picture(name), false));
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 15000);
        QCOMPARE(outcome->value, path);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(httpCount(name), asked);
    }
    images()->setImageUrl(QStringLiteral("13"), QStringLiteral("/") + name, E_LoadImage_Avatar);
    // The first throttled attempt for this key has no earlier one to wait for, so it goes out at
    // once as request 3 + 1 = 4.
    images()->requestLoadImageThrottled(QStringLiteral("13"), E_LoadImage_Avatar, false);
    QTRY_COMPARE(httpCount(name), 4);
    QTRY_COMPARE(images()->runningTaskCount(), 0);
    // The clock still shows the time of the failed attempt, yet this form is not throttled and
    // makes request 5.
    const auto keyed = trackDone(images()->requestLoadImage(QStringLiteral("13"), E_LoadImage_Avatar, false));
    QTRY_VERIFY_WITH_TIMEOUT(keyed->done, 15000);
    QVERIFY(keyed->rejected);
    QCOMPARE(httpCount(name), 5);
}

// Compares the manager with a small model of the throttle, kept in expected and last, which
// advances in step with the simulated clock.
void TstUserImages::throttledAttempts()
{
    qint64 now = 1000;
    images()->setRetryClock([&now] { return now; });
    images()->setImageUrl(QStringLiteral("11"), QStringLiteral("/test/missing.png"), E_LoadImage_Avatar);
    // One call a second: an attempt every kRetryGapSecs, ten in all, none later.
    int expected = 0;
    // Negative means that no attempt was made yet, which lets the very first call through.
    qint64 last = -1;
    // Runs far beyond the last attempt, so that the limit is tested and not just the gap: the
    // calls from second 37 to 100 must add nothing.
    for (int second = 0; second <= 100; ++second) {
        now = 1000 + second;
        images()->requestLoadImageThrottled(QStringLiteral("11"), E_LoadImage_Avatar, false);
        // The gap is inclusive and counts from the last real attempt, not from the last call.
        // Refused calls leave both values as they are, so calling every second does not push the
        // next attempt back.
        if (expected < vUserImageInfoManager::kRetryMaxAttempts
            && (last < 0 || second - last >= vUserImageInfoManager::kRetryGapSecs)) {
            ++expected;
            last = second;
        }
        QTRY_COMPARE(httpCount(QStringLiteral("test/missing.png")), expected);
        // Settled, so that the next attempt is not folded into this one.
        QTRY_COMPARE(images()->runningTaskCount(), 0);
    }
    QCOMPARE(expected, vUserImageInfoManager::kRetryMaxAttempts);
    // Ten attempts have nine gaps between them; with a gap of four seconds they fall on 0, 4, 8
    // and so on up to 9 * 4 = 36.
    QCOMPARE(last, qint64(36));
}

// A success counts as an attempt: the next one waits its gap as well.
void TstUserImages::successKeepsThrottle()
{
    // A clock driven by hand, so that the edge of the gap can be tested to the second without
    // waiting.
    qint64 now = 1000;
    images()->setRetryClock([&now] { return now; });
    images()->setImageUrl(QStringLiteral("12"), QStringLiteral("/app/logo/user/12"), E_LoadImage_Avatar);
    images()->requestLoadImageThrottled(QStringLiteral("12"), E_LoadImage_Avatar, false);
    QTRY_VERIFY(readableImage(images()->getImagePath(QStringLiteral("12"), E_LoadImage_Avatar)));
    QTRY_COMPARE(images()->runningTaskCount(), 0);
    // One second short of the gap, so the next call has to be dropped.
    now += vUserImageInfoManager::kRetryGapSecs - 1;
    images()->requestLoadImageThrottled(QStringLiteral("12"), E_LoadImage_Avatar, false);
    // Checked straight after the call: a dropped attempt does not even start a task. Waiting here
    // could hide one that started and ended.
    QCOMPARE(images()->runningTaskCount(), 0);
    QCOMPARE(httpCount(QStringLiteral("app/logo/user/12")), 1);
    // Now exactly one gap after the first attempt, which is enough. The last argument is false, so
    // the picture already stored does not stop the download.
    now += 1;
    images()->requestLoadImageThrottled(QStringLiteral("12"), E_LoadImage_Avatar, false);
    QTRY_COMPARE(httpCount(QStringLiteral("app/logo/user/12")), 2);
    // Its write ends before the next test clears the folder.
    QTRY_COMPARE(images()->runningTaskCount(), 0);
}

// Goes through the forms that take a URL. None of them rejects on a failed download, but they
// differ in what they return instead: the default picture, or their own path with no file behind
// it.
void TstUserImages::urlDownloads()
{
    vUserImageInfoManager* cache = images();
    const auto logo = track(cache->requestLogoByUrl(QStringLiteral("3"), QStringLiteral("/app/l.png"), true));
    QTRY_VERIFY(logo->done);
    // Hashed from the text as passed in, without the server's base.
    QCOMPARE(logo->value, QStringLiteral("res/logo//logo/3_") + md5(QStringLiteral("/app/l.png")));
    QVERIFY(readableImage(logo->value));
    const auto failedLogo
        = track(cache->requestLogoByUrl(QStringLiteral("3"), QStringLiteral("/test/missing.png"), true));
    QTRY_VERIFY(failedLogo->done);
    // Unlike requestTempImage() below, the logo form replaces a failure by a picture that can be
    // shown.
    QCOMPARE(failedLogo->value, QStringLiteral(":/default.jpg"));

    const auto temp = track(cache->requestTempImage(QStringLiteral("/app/t.png")));
    QTRY_VERIFY(temp->done);
    // Here the completed address is hashed, so a relative URL and its full form lead to the same
    // temporary file.
    QCOMPARE(temp->value, QStringLiteral("res/temp/") + md5(picture(QStringLiteral("app/t.png"))));
    const auto failedTemp = track(cache->requestTempImage(QStringLiteral("/test/empty.png")));
    QTRY_VERIFY(failedTemp->done);
    QCOMPARE(failedTemp->value, QStringLiteral("res/temp/") + md5(picture(QStringLiteral("test/empty.png"))));
    // The returned path is no promise of a file: the empty body ended without an error and wrote
    // nothing.
    QVERIFY(!QFile::exists(failedTemp->value));

    // The key becomes the file name here, so one with parent folders must be changed before use,
    // just as in keysNeverLeaveTheCache().
    const auto activity = track(
        cache->requestLoadActivityImage(QStringLiteral("../../boom"), picture(QStringLiteral("app/act.png")), true));
    QTRY_VERIFY(activity->done);
    QVERIFY(activity->value.startsWith(QStringLiteral("res/logo//activityLogo/")));
    QVERIFY(!activity->value.contains(QLatin1String("..")));
    QVERIFY(readableImage(activity->value));
    // Without a URL there is nothing to try and the default picture comes back, whereas the failed
    // download below returns the activity's own path.
    const auto noUrl = track(cache->requestLoadActivityImage(QStringLiteral("a"), QString(), true));
    QTRY_VERIFY(noUrl->done);
    QCOMPARE(noUrl->value, QStringLiteral(":/default.jpg"));
    const auto failedActivity = track(
        cache->requestLoadActivityImage(QStringLiteral("b"), picture(QStringLiteral("test/missing.png")), true));
    QTRY_VERIFY(failedActivity->done);
    QCOMPARE(failedActivity->value, QStringLiteral("res/logo//activityLogo/b"));
    QVERIFY(!QFile::exists(failedActivity->value));

    const auto none = track(cache->requestImage(QStringLiteral("res/temp/x"), QString(), true));
    QTRY_VERIFY(none->done);
    // Without a URL the answer is an empty text: neither the path that was passed in nor a
    // rejection.
    QVERIFY(none->value.isEmpty());
}

void TstUserImages::imageDataRefusesLocalFiles()
{
    const auto local = track(vUserImageInfoManager::requestImageData(QStringLiteral("file:///etc/hostname")));
    QTRY_VERIFY(local->done);
    // A non-web address is taken as relative to the image server, where it names no picture.
    QVERIFY(local->rejected);
    // A relative address is completed with the server's base first, so this reaches a real
    // picture.
    const auto data = track(vUserImageInfoManager::requestImageData(QStringLiteral("/app/d.png")));
    QTRY_VERIFY(data->done);
    QVERIFY(!data->rejected);
    QVERIFY(!QImage::fromData(data->value).isNull());
    // No address is not an error here; the promise is fulfilled with no bytes.
    const auto empty = track(vUserImageInfoManager::requestImageData(QString()));
    QTRY_VERIFY(empty->done);
    QVERIFY(empty->value.isEmpty());
    // init() removed this folder and it is still absent, so the form that returns bytes leaves no
    // trace on disk.
    QVERIFY(!QDir(QStringLiteral("res")).exists());
}

// The caller may delete a label while its picture is still loading. The download must run to its
// end without touching the dead pointer or sending it in a signal.
void TstUserImages::labelFormSkipsDeletedLabel()
{
    qRegisterMetaType<QLabel*>("QLabel*");
    VAsynLabelManager* labels = VLiveSession::getInstance()->asynLabelManager;
    QSignalSpy shown(labels, &VAsynLabelManager::sigSetPixmap);
    images()->setImageUrl(QStringLiteral("13"), QStringLiteral("/app/logo/user/13"), E_LoadImage_Avatar);
    auto* gone = new QLabel;
    // With false a real download is started, whose reply needs the event loop. The label is
    // therefore gone before the result can be delivered.
    images()->downLoadImageBySignals(QStringLiteral("13"), E_LoadImage_Avatar, false, gone);
    delete gone;
    // Waits for the task to end first; otherwise the zero count below would merely mean that the
    // reply was not there yet.
    QTRY_COMPARE(images()->runningTaskCount(), 0);
    QCOMPARE(shown.count(), 0);
    QLabel kept;
    // The first download has stored the picture by now, so false is needed again to take the same
    // way through the network.
    images()->downLoadImageBySignals(QStringLiteral("13"), E_LoadImage_Avatar, false, &kept);
    QTRY_COMPARE(shown.count(), 1);
    QCOMPARE(shown.first().at(0).value<QLabel*>(), &kept);
    QCOMPARE(shown.first().at(1).toString(), images()->getImagePath(QStringLiteral("13"), E_LoadImage_Avatar));
}

void TstUserImages::myLogo()
{
    vUserImageInfoManager* cache = images();
    // With no file in place the intended path is returned, so that a download knows where to store
    // the picture.
    QCOMPARE(cache->getMyLogoPath(QStringLiteral("10001")), QStringLiteral("res/logo//myLogo/10001"));
    QVERIFY(QDir().mkpath(QStringLiteral("res/logo/myLogo")));
    // An existing file that is no picture is the case that switches to the embedded logo; an
    // absent one does not, as the check above shows.
    QFile broken(QStringLiteral("res/logo/myLogo/10001"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    QCOMPARE(cache->getMyLogoPath(QStringLiteral("10001")), QStringLiteral(":/logo.png"));
    // A null id must be tolerated, and the path for it is still not empty.
    cache->downLoadMyLogo(QString());
    QCOMPARE(cache->getMyLogoPath(QString()).isEmpty(), false);
    // downLoadMyLogo() takes just the key, so the address has to be in that key's record
    // beforehand.
    cache->setImageUrl(QStringLiteral("10010"), QStringLiteral("/app/logo/user/10010"), E_LoadImage_Avatar);
    cache->downLoadMyLogo(QStringLiteral("10010"));
    // The call returns nothing to wait on, so the test polls until a readable picture is at the
    // expected place.
    QTRY_VERIFY(readableImage(QStringLiteral("res/logo/myLogo/10010")));
}

// Several tests create a QLabel, and widgets need a QApplication to exist first.
CV_TEST_MAIN(TstUserImages)
#include "tst_userimages.moc"
