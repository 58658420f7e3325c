// Effect movies fetched from the local server and made into sprite sheets.
#include "CvTestMain.h"
#include "SpriteSheetVo.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevServer.h"
#include "VideoMovieUtils.h"
#include "VInstanceOwner.h"
#include "VSpriteSheetLoader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPair>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {
QByteArray pngBytes()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}
} // namespace

class TstSpriteSheetLoader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void movies_data();
    void movies();
    void answerWithoutWaitersStillMakesTheSheet();
    void hungDownloadKeepsNoCallerWaiting();
    void emptyAnswerServesAllWaiters();
    void spriteSheetCallbacksInOrder();
    void spriteSheetWithoutWaiters();

private:
    QString m_oldCurrent;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<VDevServer> m_server;
};

void TstSpriteSheetLoader::init()
{
    m_oldCurrent = QDir::currentPath();
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    QVERIFY(QDir::setCurrent(m_work->path()));
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
}

void TstSpriteSheetLoader::cleanup()
{
    m_server.reset();
    VInstanceOwner::resetAll();
    QDir::setCurrent(m_oldCurrent);
    m_work.reset();
}

void TstSpriteSheetLoader::movies_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body"); // "png": a picture the converter takes
    QTest::addColumn<bool>("sheet");
    QTest::newRow("webp in capitals") << QStringLiteral("fx.WEBP") << 200 << QByteArray("png") << true;
    QTest::newRow("error status with a movie body") << QStringLiteral("fx.webp") << 404 << QByteArray("png") << true;
    QTest::newRow("error page") << QStringLiteral("fx.webp") << 404 << QByteArray("<html>gone</html>") << false;
    QTest::newRow("empty body") << QStringLiteral("fx.webp") << 200 << QByteArray() << false;
}

// Two callers of one movie each fetch it and share one outcome, delivered on
// the GUI thread. Whatever the status, a body is stored and converted; an
// empty one stores nothing and gives none.
void TstSpriteSheetLoader::movies()
{
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, sheet);
    const QByteArray served = body == "png" ? pngBytes() : body;
    auto requests = std::make_shared<int>(0);
    m_server->setHttpRoute(QStringLiteral("GET"), QStringLiteral("/fx/") + file,
                           [status, served, requests](const VDevHttpRequest&) {
                               ++*requests;
                               return plainHttpReply(status, served);
                           });
    const QString folder = QStringLiteral("res/webp/");
    QList<bool> delivered;
    bool onGuiThread = true;
    const auto record = [&delivered, &onGuiThread](SpriteSheetVo* made) {
        delivered << (made != nullptr);
        onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        delete made;
    };
    const QString url = m_server->httpBase() + QStringLiteral("/fx/") + file;
    VSpriteSheetLoader* loader = VSpriteSheetLoader::getInstance();
    loader->downloadMovie(url, folder, true, record);
    loader->downloadMovie(url, folder, true, record);
    QTRY_COMPARE(delivered.size(), 2);
    QCOMPARE(delivered, (QList<bool> { sheet, sheet }));
    QVERIFY(onGuiThread);
    QTRY_COMPARE(*requests, 2);
    const QStringList stored = QDir(folder).entryList({ QStringLiteral("*.webp") }, QDir::Files);
    QCOMPARE(stored.size(), body.isEmpty() ? 0 : 1);
    if (sheet) {
        // Made before: the next call is answered at once from disk.
        delivered.clear();
        loader->downloadMovie(url, folder, true, record);
        QCOMPARE(delivered, QList<bool> { true });
    }
}

// An answer with nobody waiting any more is still stored and made into a
// sheet, which a later call finds on disk.
void TstSpriteSheetLoader::answerWithoutWaitersStillMakesTheSheet()
{
    const QByteArray image = pngBytes();
    m_server->setHttpRoute(QStringLiteral("GET"), QStringLiteral("/fx/late.webp"),
                           [image](const VDevHttpRequest&) { return plainHttpReply(200, image); });
    const QString url = m_server->httpBase() + QStringLiteral("/fx/late.webp");
    const QString folder = QStringLiteral("res/webp/");
    const QString filePath = QDir(folder).filePath(
        QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex().toUpper())
        + QStringLiteral(".webp"));
    VSpriteSheetLoader* loader = VSpriteSheetLoader::getInstance();
    int nulls = 0;
    loader->downloadMovie(url, folder, true, [&nulls](SpriteSheetVo* made) {
        nulls += made ? 0 : 1;
        delete made;
    });
    // The waiter is served before the answer comes.
    loader->deliverSpriteSheet(filePath, nullptr);
    QCOMPARE(nulls, 1);
    const QString sheetFolder = VideoMovieUtils::getSaveFolderFromFilePath(filePath);
    QTRY_VERIFY(QFile::exists(filePath));
    SpriteSheetVo* sheet = nullptr;
    QTRY_VERIFY(VideoMovieUtils::getSpriteSheet(sheetFolder, sheet, true));
    delete sheet;
    QCOMPARE(nulls, 1);
}

// A first download that is never answered keeps no caller waiting: the
// second call fetches the movie again and both get its sheet.
void TstSpriteSheetLoader::hungDownloadKeepsNoCallerWaiting()
{
    const QByteArray image = pngBytes();
    auto served = std::make_shared<int>(0);
    m_server->setHttpRoute(QStringLiteral("GET"), QStringLiteral("/fx/hung.webp"),
                           [image, served](const VDevHttpRequest&) {
                               VDevHttpReply reply = plainHttpReply(200, image);
                               if (++*served == 1)
                                   reply.delayMs = 600000; // answered long after the test
                               return reply;
                           });
    QList<bool> delivered;
    const auto record = [&delivered](SpriteSheetVo* made) {
        delivered << (made != nullptr);
        delete made;
    };
    const QString url = m_server->httpBase() + QStringLiteral("/fx/hung.webp");
    VSpriteSheetLoader* loader = VSpriteSheetLoader::getInstance();
    loader->downloadMovie(url, QStringLiteral("res/webp/"), true, record);
    QTRY_COMPARE(*served, 1);
    loader->downloadMovie(url, QStringLiteral("res/webp/"), true, record);
    QTRY_COMPARE(delivered, (QList<bool> { true, true }));
    QCOMPARE(*served, 2);
}

// An empty answer gives none to every caller waiting by then, also while
// another request of the file is still out.
void TstSpriteSheetLoader::emptyAnswerServesAllWaiters()
{
    auto served = std::make_shared<int>(0);
    m_server->setHttpRoute(QStringLiteral("GET"), QStringLiteral("/fx/empty.webp"), [served](const VDevHttpRequest&) {
        VDevHttpReply reply = plainHttpReply(200, QByteArray());
        if (++*served == 2)
            reply.delayMs = 600000; // answered long after the test
        return reply;
    });
    QList<bool> delivered;
    const auto record = [&delivered](SpriteSheetVo* made) {
        delivered << (made != nullptr);
        delete made;
    };
    const QString url = m_server->httpBase() + QStringLiteral("/fx/empty.webp");
    VSpriteSheetLoader* loader = VSpriteSheetLoader::getInstance();
    loader->downloadMovie(url, QStringLiteral("res/webp/"), true, record);
    loader->downloadMovie(url, QStringLiteral("res/webp/"), true, record);
    QTRY_COMPARE(delivered, (QList<bool> { false, false }));
    QCOMPARE(*served, 2);
}

// The first waiter gets the sheet itself, the others copies of their own.
void TstSpriteSheetLoader::spriteSheetCallbacksInOrder()
{
    VSpriteSheetLoader* loader = VSpriteSheetLoader::getInstance();
    QList<QPair<int, SpriteSheetVo*>> calls;
    // An empty waiter first: the sheet itself still goes to the first real one.
    loader->addPendingSheet(QStringLiteral("/tmp/a.mp4"), VSpriteSheetLoader::SheetCallback());
    for (int i = 0; i < 3; ++i)
        loader->addPendingSheet(QStringLiteral("/tmp/a.mp4"), [&calls, i](SpriteSheetVo* sheet) {
            calls.append({ i, sheet });
        });
    loader->addPendingSheet(QStringLiteral("/tmp/other.mp4"), [&calls](SpriteSheetVo* sheet) {
        calls.append({ 9, sheet });
    });
    SpriteSheetVo sheet;
    sheet.interval = 40;
    sheet.width = 8;
    loader->deliverSpriteSheet(QStringLiteral("/tmp/a.mp4"), &sheet);
    QCOMPARE(calls.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(calls.at(i).first, i);
    QCOMPARE(calls.at(0).second, &sheet);
    for (int i = 1; i < 3; ++i) {
        QVERIFY(calls.at(i).second != &sheet);
        QCOMPARE(calls.at(i).second->interval, 40);
        QCOMPARE(calls.at(i).second->width, 8);
    }
    QVERIFY(calls.at(1).second != calls.at(2).second);
    delete calls.at(1).second;
    delete calls.at(2).second;
    // The waiters are gone once served.
    loader->deliverSpriteSheet(QStringLiteral("/tmp/a.mp4"), &sheet);
    QCOMPARE(calls.size(), 3);
}

void TstSpriteSheetLoader::spriteSheetWithoutWaiters()
{
    VSpriteSheetLoader* loader = VSpriteSheetLoader::getInstance();
    int called = 0;
    loader->addPendingSheet(QStringLiteral("/tmp/b.mp4"),
                            [&called](SpriteSheetVo* sheet) { called += sheet ? 10 : 1; });
    loader->deliverSpriteSheet(QStringLiteral("/tmp/none.mp4"), nullptr);
    QCOMPARE(called, 0);
    loader->deliverSpriteSheet(QStringLiteral("/tmp/b.mp4"), nullptr);
    QCOMPARE(called, 1);
}

CV_TEST_MAIN(TstSpriteSheetLoader)
#include "tst_spritesheetloader.moc"
