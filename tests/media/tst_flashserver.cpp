// Effect animations and movies fetched from the local server.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "MP4View.h"
#include "SpriteSheetVo.h"
#include "VDevFlashRoutes.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"
#include "VFlashConfigMgr.h"
#include "VFlashExtFolder.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VideoMovieUtils.h"
#include "VInstanceOwner.h"
#include "WidgetFlash.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Compares raw text, so "/res//app/" and "/res/app/" are different prefixes. It counts a request
// for any name below the prefix, which shows stray fetches that a lookup of one exact path would
// miss.
int requestsUnder(const VDevServer& server, const QString& prefix)
{
    int count = 0;
    for (const VDevHttpRequest& request : server.httpRequests())
        count += request.path.startsWith(prefix) ? 1 : 0;
    return count;
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so every row has its own server and its
// request counts start at zero.
class TstFlashServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableAnimationsPlay_data();
    void tableAnimationsPlay();
    void activityAnimationPlaysOnce();
    void refusedActivityNamesFetchNothing_data();
    void refusedActivityNamesFetchNothing();
    void queuedEffectFromTheServer();
    void serverMoviesBecomeSheets_data();
    void serverMoviesBecomeSheets();
    void routesAnswer_data();
    void routesAnswer();

private:
    std::unique_ptr<VDevServer> m_server;
};

void TstFlashServer::init()
{
    // The path is relative to the working folder. Folders left by an earlier test would let the
    // exists() checks pass without a fetch.
    QDir(QStringLiteral("res")).removeRecursively();
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
    // The base ends in a slash. The activity requests reach the server as
    // "/res//app/logo/flash/..." and the table ones as "/res/app/flash/...", and the paths
    // expected below depend on that difference.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            m_server->httpBase() + QStringLiteral("/res/"));
}

void TstFlashServer::cleanup()
{
    m_server.reset();
    VInstanceOwner::resetAll();
}

void TstFlashServer::tableAnimationsPlay_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("first row") << "cybydx1";
    QTest::newRow("another row") << "hb_cj";
}

// A decoration of the flash table is fetched once; asking again for it fetches nothing.
void TstFlashServer::tableAnimationsPlay()
{
    QFETCH(QString, name);
    VFlashConfigMgr* table = VFlashConfigMgr::getInstance();
    // The real table of the source tree is read, so CV_SOURCE_DIR must be set; unset, it gives an
    // empty string and the path would start at "/config".
    QVERIFY(table->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                 + QStringLiteral("/config/dataTable/FlashConfig.json")));
    const QString path = table->getFlashPath(name);
    QVERIFY(!path.isEmpty());
    WidgetFlash flash;
    flash.resize(64, 64);
    flash.playConfigFlash(name, 1.0f);
    // The file arrives through the event loop, so the path is polled for instead of being compared
    // at once.
    QTRY_COMPARE(flash.currentPath(), path);
    QVERIFY(flash.isPlaying());
    QVERIFY(flash.isVisible());
    QCOMPARE(m_server->httpRequests(QStringLiteral("/res/app/flash/%1.zip").arg(name)).size(), 1);
    flash.playConfigFlash(name, 1.0f);
    QCOMPARE(flash.currentPath(), path);
    QCOMPARE(requestsUnder(*m_server, QStringLiteral("/res/app/flash/")), 1);
}

// With no version given, the folder is the name plus a bare underscore: "a_b-1.2" becomes
// "a_b-1.2_". The ".2" stays, as it is not an extension to cut off.
void TstFlashServer::activityAnimationPlaysOnce()
{
    WidgetFlash flash;
    flash.resize(64, 64);
    flash.playActivityFlash(QStringLiteral("a_b-1.2"), 1.0f);
    QTRY_COMPARE(flash.currentPath(), QStringLiteral("res/flashext/a_b-1.2_"));
    QVERIFY(flash.isPlaying());
    QCOMPARE(m_server->httpRequests(QStringLiteral("/res//app/logo/flash/a_b-1.2")).size(), 1);
    QVERIFY(QDir(QStringLiteral("res/flashext/a_b-1.2_")).exists());
}

void TstFlashServer::refusedActivityNamesFetchNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << "../x";
    QTest::newRow("sub folder") << "a/b";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("empty") << "";
}

void TstFlashServer::refusedActivityNamesFetchNothing()
{
    // Each name here is empty or could lead out of its own folder. The plain name sent afterwards
    // accounts for the single request expected under the prefix, so a request for the refused name
    // would raise the count to 2.
    QFETCH(QString, name);
    WidgetFlash flash;
    flash.playActivityFlash(name, 1.0f);
    // A plain name asked for afterwards is fetched: the server did get the chance.
    flash.playActivityFlash(QStringLiteral("after"), 1.0f);
    QTRY_COMPARE(flash.currentPath(), QStringLiteral("res/flashext/after_"));
    QCOMPARE(requestsUnder(*m_server, QStringLiteral("/res//app/logo/flash/")), 1);
    // Joined unchecked, "res/flashext/" and "../x" plus the underscore would end up as "res/x_".
    QVERIFY(!QDir(QStringLiteral("res/x_")).exists());
}

void TstFlashServer::queuedEffectFromTheServer()
{
    vFlashManager queue;
    queue.resize(100, 100);
    // The spy and the log capture must both exist before addFlash(), or the early signals and the
    // start message could be missed.
    QSignalSpy finished(&queue, &vFlashManager::sigFinished);
    FlashEffectItem item;
    item.name = QStringLiteral("gift_enter.zip");
    item.version = QStringLiteral("5");
    item.url = VFlashExtFolder::activityFlashUrl(QStringLiteral("gift_enter.zip"));
    CvLogCapture log;
    queue.addFlash(item);
    QVERIFY(finished.wait(20000));
    QVERIFY(log.joined().contains(QStringLiteral("Flash播放开始:")));
    QVERIFY(log.joined().contains(QStringLiteral("Flash播放结束:")));
    // Here the ".zip" is dropped and the version follows the underscore: "gift_enter.zip" with
    // version "5" gives "gift_enter_5".
    QVERIFY(QDir(QStringLiteral("res/flashext/gift_enter_5")).exists());
}

// The kind is handed to the converter together with the file; the view itself is only given the
// address.
void TstFlashServer::serverMoviesBecomeSheets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("mp4") << "effect.mp4"
                         << "mp42png";
    QTest::newRow("webp") << "effect.webp"
                          << "webp2png";
}

// The movies the server makes convert into sheets that the movie view plays.
void TstFlashServer::serverMoviesBecomeSheets()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QNetworkAccessManager network;
    MP4View view;
    // The view leaves fetching to this callback, which downloads the movie, stores it and has it
    // converted. The view is declared last of the objects used here, so it is destroyed first. As
    // it is also the context of the connection, no late reply can run the inner lambda once the
    // folder is gone.
    view.setMovieFetcher([&](const QString& url, const QString& folder, MP4View::SheetCallback done) {
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
        // The reply, folder and callback are copied because the outer lambda has returned by the
        // time the download finishes. The rest is captured by reference and lives as long as the
        // test function.
        connect(reply, &QNetworkReply::finished, &view, [&, reply, folder, done] {
            reply->deleteLater();
            const QString file = dir.filePath(QStringLiteral("movie_") + name);
            QFile out(file);
            // write() returns 0 for an empty body, so a failed download is reported as no sheet,
            // just like a file that cannot be opened.
            if (!out.open(QIODevice::WriteOnly) || out.write(reply->readAll()) <= 0)
                return done(nullptr);
            // The converter opens the file by its path, so buffered bytes must be on disk first.
            out.close();
            VideoMovieUtils::convertMovieFileToPngs(&view, kind, file, dir.filePath(folder), true, done);
        });
    });
    QSignalSpy events(&view, &MP4View::onEvent);
    view.play(VFlashExtFolder::activityFlashUrl(name), QString(), 1.0f, 0, false);
    QVERIFY(events.wait(20000));
    QCOMPARE(events.at(0).at(0).value<MP4ViewEvent>(), MP4ViewEventStarted);
    QVERIFY(view.isPlaying());
    // A start event alone does not prove playback; the index also has to move away from the frame
    // seen here.
    const int first = view.frameIndex();
    QTRY_VERIFY(view.frameIndex() != first);
}

// The activity route serves a zip with or without the suffix and also movies, while the table
// route takes zips only. In "a_b-1.2" the ".2" must not be taken for an unknown file type.
void TstFlashServer::routesAnswer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("table zip") << "/res/app/flash/cybydx1.zip" << 200 << QByteArray("application/zip");
    QTest::newRow("activity animation") << "/res//app/logo/flash/rain01" << 200 << QByteArray("application/zip");
    QTest::newRow("activity zip") << "/res//app/logo/flash/rain01.zip" << 200 << QByteArray("application/zip");
    QTest::newRow("movie") << "/res//app/logo/flash/car.mp4" << 200 << QByteArray("video/mp4");
    QTest::newRow("webp movie") << "/res/app/logo/flash/car.webp" << 200 << QByteArray("image/webp");
    QTest::newRow("table route takes zips only") << "/res/app/flash/car.mp4" << 404 << QByteArray();
    QTest::newRow("name with dots") << "/res//app/logo/flash/a_b-1.2" << 200 << QByteArray("application/zip");
    QTest::newRow("dot dot") << "/res//app/logo/flash/.." << 404 << QByteArray();
    QTest::newRow("sub folder") << "/res/app/flash/a/b.zip" << 404 << QByteArray();
}

void TstFlashServer::routesAnswer()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, type);
    VDevHttpRequest request;
    request.method = QStringLiteral("GET");
    request.path = path;
    // The route function is called directly, so the path is judged exactly as written, with no
    // client or socket able to normalise ".." or the double slash beforehand.
    const VDevHttpReply reply = VDevFlashRoutes::answer(request);
    QCOMPARE(reply.status, status);
    // Rows expecting 404 check the status alone; their empty type is a filler.
    if (status == 200) {
        QCOMPARE(reply.contentType, type);
        QVERIFY(!reply.body.isEmpty());
    }
}

CV_TEST_MAIN(TstFlashServer)
#include "tst_flashserver.moc"
