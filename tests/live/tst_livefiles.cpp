#include "Comlane.h"
#include "CvLogCapture.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "DevServerClient.h"
#include "LiveTestSupport.h"
#include "PromiseOutcome.h"
#include "UrlCodec.h"
#include "VDevReplyOf.h"
#include "VDevServer.h"
#include "VDevUploadRoutes.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"

#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace CvDevTest;

namespace {
// Code 1 without a message.
VDevReply bareReply()
{
    VDevReply bare;
    bare.withoutMessage = true;
    return bare;
}

using CvTestFiles::readAll;
using CvTestFiles::writeFile;
const QString kViewer = QStringLiteral("10001");
const QString kViewerPassword = QStringLiteral("demo1234");
const QString kUploadPath = QStringLiteral("/resource/upload");
} // namespace

// Downloads, the cover upload and the server's log requests
// of the live manager against the in-process server.
class TstLiveFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void downloads_data();
    void downloads();
    void coverUpload_data();
    void coverUpload();
    void pictureUploads_data();
    void pictureUploads();
    void reportTakesItsOwnPictures();
    void overlappingUploadChains();
    void uploadQueryUserId_data();
    void uploadQueryUserId();
    void uploadsOnlyToIssuedPaths_data();
    void uploadsOnlyToIssuedPaths();
    void logRequests_data();
    void logRequests();
    void zipOfLog();

private:
    VLiveMgr* liveMgr();
    void sendLogPush(int type, const QStringList& params);
    QList<VDevHttpRequest> uploads() const { return m_server->httpRequests(kUploadPath); }

    QString m_oldCurrent;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<VDevServer> m_server;
    QStringList m_boxes;
};

void TstLiveFiles::initTestCase()
{
    initComlane();
    m_oldCurrent = QDir::currentPath();
}

void TstLiveFiles::init()
{
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    QVERIFY(QDir::setCurrent(m_work->path()));
    QVERIFY(QDir().mkpath(QStringLiteral("log")));
    loadLivePushKeys();
    m_server = std::make_unique<VDevServer>();
    failOnUnroutedCommands(*m_server);
    QVERIFY(m_server->start());
    useServerChannel(*m_server);
    config()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("60000"));
    config()->setConfig(QStringLiteral("ResURLServer"), m_server->httpBase());
    const KxServerResponse login = loginWithSession(kViewer, kViewerPassword);
    QVERIFY(login.code == 1 && login.pbMsg);
    config()->setConfig(QStringLiteral("userId"), kViewer);
    liveMgr()->tickToken = login.pbMsg->stringValue(QStringLiteral("tickToken"));
    QVERIFY(!liveMgr()->tickToken.isEmpty());
    m_boxes.clear();
}

void TstLiveFiles::cleanup()
{
    KxServerComm::getInstance()->shutdown();
    m_server.reset();
    VInstanceOwner::resetAll();
    QDir::setCurrent(m_oldCurrent);
    m_work.reset();
}

VLiveMgr* TstLiveFiles::liveMgr()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->setNoticeHook([this](const QString&, const QString& text) { m_boxes << text; });
    return live;
}

void TstLiveFiles::sendLogPush(int type, const QStringList& params)
{
    const QString name = QStringLiteral("CommonResult.UploadLogBroadcast");
    const VProtoMsgPtr push = makeLivePush(name);
    QVERIFY(push && push->isValid());
    push->setInt32(QStringLiteral("type"), type);
    if (!params.isEmpty())
        push->addString(QStringLiteral("params"), params);
    QVERIFY(QMetaObject::invokeMethod(liveMgr(), "sltRecvBroadCast", Qt::DirectConnection,
                                      Q_ARG(int, livePushKey(name)), Q_ARG(VProtoMsgPtr, push)));
}

void TstLiveFiles::downloads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("stored");
    QTest::newRow("picture") << QStringLiteral("a.png") << 200 << QByteArray("PNGDATA") << true;
    QTest::newRow("error page") << QStringLiteral("a.png") << 404 << QByteArray("<html>not found</html>") << false;
    QTest::newRow("server error") << QStringLiteral("a.png") << 500 << QByteArray("oops") << false;
    QTest::newRow("empty body") << QStringLiteral("a.png") << 200 << QByteArray() << false;
}

// Only a 2xx answer with a body replaces the file; an old copy survives the rest.
void TstLiveFiles::downloads()
{
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, stored);
    m_server->setHttpRoute(QStringLiteral("GET"), QStringLiteral("/dl/") + name,
                           [status, body](const VDevHttpRequest&) { return plainHttpReply(status, body); });
    const QString dir = QStringLiteral("res/images");
    const QString path = QDir(dir).filePath(name);
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(writeFile(path, "OLD"));

    QPointer<QNetworkReply> reply
        = liveMgr()->downloadFile(name, m_server->httpBase() + QStringLiteral("/dl/") + name, dir);
    QVERIFY(reply);
    QSignalSpy finished(reply.data(), &QNetworkReply::finished);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(readAll(path), stored ? body : QByteArray("OLD"));
    QTRY_VERIFY(!reply);
    QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList { name });
}

void TstLiveFiles::coverUpload_data()
{
    QTest::addColumn<bool>("bareInfo"); // the upload information without message
    QTest::addColumn<int>("status"); // 0: the server's own upload route
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("badToken");
    QTest::addColumn<int>("reportCode"); // 0: the server's own report
    QTest::addColumn<bool>("resolved");
    QTest::addColumn<bool>("kxError"); // a rejection: coded, else a plain text
    QTest::addColumn<QString>("text");
    QTest::newRow("signed upload") << false << 0 << QByteArray() << false << 0 << true << false << QString();
    QTest::newRow("answer 0 with spaces")
        << false << 200 << QByteArray(" 0\n") << false << 0 << true << false << QString();
    QTest::newRow("answer 1") << false << 200 << QByteArray("1") << false << 0 << false << false
                              << QStringLiteral("上传封面数据失败:1");
    QTest::newRow("answer -3") << false << 200 << QByteArray("-3") << false << 0 << false << false
                               << QStringLiteral("上传封面数据失败:-3");
    QTest::newRow("html answer counts as 0")
        << false << 200 << QByteArray("<html>busy</html>") << false << 0 << true << false << QString();
    QTest::newRow("empty answer counts as 0")
        << false << 200 << QByteArray() << false << 0 << true << false << QString();
    QTest::newRow("information without message")
        << true << 0 << QByteArray() << false << 0 << false << false << QStringLiteral("上传封面数据空1");
    QTest::newRow("server error") << false << 500 << QByteArray("0") << false << 0 << false << true << QString();
    QTest::newRow("foreign signature") << false << 0 << QByteArray() << true << 0 << false << true << QString();
    QTest::newRow("cover in review") << false << 0 << QByteArray() << false << 4034 << true << false
                                     << QStringLiteral("封面审核中，审核过程不影响开播");
    QTest::newRow("report refused") << false << 0 << QByteArray() << false << 4999 << false << true
                                    << QStringLiteral("不行");
}

// The upload's own failures reject with their text, the server's with its
// code; an answer that is not a number counts as 0.
void TstLiveFiles::coverUpload()
{
    QFETCH(bool, bareInfo);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, badToken);
    QFETCH(int, reportCode);
    QFETCH(bool, resolved);
    QFETCH(bool, kxError);
    QFETCH(QString, text);
    if (bareInfo)
        m_server->setHandler(QStringLiteral("ResourceCmd.createLogoUploadInfo"),
                             [](const VDevRequest&) { return bareReply(); });
    if (status)
        m_server->setHttpRoute(QStringLiteral("POST"), kUploadPath,
                               [status, answer](const VDevHttpRequest&) { return plainHttpReply(status, answer); });
    if (reportCode) {
        m_server->setHandler(QStringLiteral("ResourceCmd.reportNewRoomLogoUrl"), [reportCode](const VDevRequest&) {
            return refusalOf(reportCode, reportCode == 4034 ? QString() : QStringLiteral("不行"));
        });
    }
    VLiveMgr* live = liveMgr();
    if (badToken)
        live->tickToken = QStringLiteral("not-the-session");
    m_server->clearRequests();
    const auto outcome = trackVoid(live->uploadRoomCover(8, kViewer, QByteArray("JPEG")));
    QTRY_VERIFY(outcome->settled);
    QCOMPARE(outcome->rejected, !resolved);
    if (!resolved) {
        QCOMPARE(outcome->kxError, kxError);
        if (!text.isEmpty())
            QCOMPARE(outcome->text, text);
    }
    if (resolved && !text.isEmpty())
        QCOMPARE(m_boxes, QStringList { text });

    const QList<VDevHttpRequest> posted = uploads();
    QCOMPARE(posted.size(), bareInfo ? 0 : 1);
    if (bareInfo)
        return;
    QCOMPARE(posted.first().body, QByteArray("JPEG"));
    QCOMPARE(posted.first().query.queryItemValue(QStringLiteral("filePath"), QUrl::FullyDecoded),
             QStringLiteral("upload/10001/cover_10001_8"));
    const bool uploaded = status == 0 ? !badToken : (status == 200 && answer.trimmed().toInt() == 0);
    const QList<VDevRequest> reports = m_server->requests(QStringLiteral("ResourceCmd.reportNewRoomLogoUrl"));
    QCOMPARE(reports.size(), uploaded ? 1 : 0);
    if (uploaded)
        QCOMPARE(reports.first().message->stringValue(QStringLiteral("newUrl")),
                 QStringLiteral("upload/10001/cover_10001_8"));
}

void TstLiveFiles::pictureUploads_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("badToken");
    QTest::addColumn<bool>("resolved");
    QTest::addColumn<QString>("joined");
    QTest::newRow("more files than channels") << 2 << 3 << false << true << QStringLiteral("0-0-");
    QTest::newRow("more channels than files") << 3 << 1 << false << true << QStringLiteral("0-");
    QTest::newRow("no channel") << 0 << 2 << false << true << QString();
    QTest::newRow("foreign signature") << 2 << 2 << true << false << QString();
}

// Files and channel entries are paired in order; the rest of either is left.
void TstLiveFiles::pictureUploads()
{
    QFETCH(int, channels);
    QFETCH(int, files);
    QFETCH(bool, badToken);
    QFETCH(bool, resolved);
    QFETCH(QString, joined);
    VLiveMgr* live = liveMgr();
    QList<stUploadInfo> issued;
    if (channels > 0) {
        QStringList names;
        for (int i = 0; i < channels; ++i)
            names << QStringLiteral("shot%1.png").arg(i);
        const auto channel = trackPromise(live->createUploadChannel(4, names));
        QTRY_VERIFY(channel->settled);
        QVERIFY(!channel->rejected);
        issued = channel->value;
    }
    QCOMPARE(issued.size(), channels);
    QCOMPARE(live->uploadInfos.size(), channels);
    if (badToken)
        live->tickToken = QStringLiteral("not-the-session");
    QList<QByteArray> bodies;
    for (int i = 0; i < files; ++i)
        bodies << QByteArray("PNG") + QByteArray::number(i);
    m_server->clearRequests();
    const auto outcome = trackPromise(live->uploadImage(issued, bodies));
    QTRY_VERIFY(outcome->settled);
    QCOMPARE(outcome->rejected, !resolved);
    QCOMPARE(outcome->value, joined);

    const QList<VDevHttpRequest> posted = uploads();
    QCOMPARE(posted.size(), qMin(channels, files));
    QSet<QString> paths;
    for (const VDevHttpRequest& request : posted)
        paths << request.query.queryItemValue(QStringLiteral("filePath"), QUrl::FullyDecoded);
    QSet<QString> expected;
    for (int i = 0; i < posted.size(); ++i)
        expected << issued.at(i).filePath;
    QCOMPARE(paths, expected);
    for (const QString& path : paths)
        QVERIFY2(path.startsWith(QStringLiteral("upload/10001/4_")), qPrintable(path));
}

void TstLiveFiles::uploadQueryUserId_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("sent"); // the query's encoded text
    QTest::newRow("numeric") << QStringLiteral("10001") << QStringLiteral("10001");
    QTest::newRow("sub-delimiters") << QStringLiteral("u+1,x;y") << QStringLiteral("u+1,x;y");
    // The query's own delimiters stay encoded: the id cannot add an item.
    QTest::newRow("query delimiters") << QStringLiteral("a&sign=b#") << QStringLiteral("a%26sign%3Db%23");
}

// The upload query carries the configured user id as it is; only kind and
// storage path are percent-encoded.
void TstLiveFiles::uploadQueryUserId()
{
    QFETCH(QString, userId);
    QFETCH(QString, sent);
    VLiveMgr* live = liveMgr();
    const auto channel = trackPromise(live->createUploadChannel(4, { QStringLiteral("shot") }));
    QTRY_VERIFY(channel->settled);
    QVERIFY(!channel->rejected);
    config()->setConfig(QStringLiteral("userId"), userId);
    m_server->clearRequests();
    const auto outcome = trackPromise(live->uploadImage(channel->value, { QByteArray("PNG") }));
    QTRY_VERIFY(outcome->settled);
    const QList<VDevHttpRequest> posted = uploads();
    QCOMPARE(posted.size(), 1);
    const QUrlQuery& query = posted.first().query;
    QCOMPARE(query.queryItemValue(QStringLiteral("userId"), QUrl::FullyEncoded), sent);
    QCOMPARE(query.allQueryItemValues(QStringLiteral("sign")).size(), 1);
}

// Two chains that overlap: each posts its bytes through the channels its own
// reply produced, and the server keeps them apart.
void TstLiveFiles::overlappingUploadChains()
{
    VLiveMgr* live = liveMgr();
    const auto first = trackPromise(live->createUploadChannel(4, { QStringLiteral("front"), QStringLiteral("back") }));
    const auto second = trackPromise(live->createUploadChannel(1, { QStringLiteral("shot") }));
    QTRY_VERIFY(first->settled && second->settled);
    QVERIFY(!first->rejected && !second->rejected);
    QCOMPARE(first->value.size(), 2);
    QCOMPARE(second->value.size(), 1);
    QCOMPARE(live->uploadInfos.size(), 1); // the last reply
    QSet<QString> all { first->value.at(0).filePath, first->value.at(1).filePath, second->value.at(0).filePath };
    QCOMPARE(all.size(), 3);

    const auto report = trackPromise(live->uploadImage(second->value, { QByteArray("REPORT") }));
    const auto identity = trackPromise(live->uploadImage(first->value, { QByteArray("FRONT"), QByteArray("BACK") }));
    QTRY_VERIFY(report->settled && identity->settled);
    QVERIFY(!report->rejected && !identity->rejected);
    QCOMPARE(VDevUploadRoutes::uploadedBytes(*m_server, first->value.at(0).filePath), QByteArray("FRONT"));
    QCOMPARE(VDevUploadRoutes::uploadedBytes(*m_server, first->value.at(1).filePath), QByteArray("BACK"));
    QCOMPARE(VDevUploadRoutes::uploadedBytes(*m_server, second->value.at(0).filePath), QByteArray("REPORT"));
}

// The resource server takes only paths it issued to the signing session, and
// no body above its cap.
void TstLiveFiles::uploadsOnlyToIssuedPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("stored");
    QTest::newRow("issued") << QString() << 16 << true;
    QTest::newRow("never issued, own folder") << QStringLiteral("upload/10001/4_999999") << 16 << false;
    QTest::newRow("issued, above the cap") << QString() << int(VDevUploadRoutes::kMaxUploadBytes) + 1 << false;
}

void TstLiveFiles::uploadsOnlyToIssuedPaths()
{
    QFETCH(QString, path);
    QFETCH(int, bytes);
    QFETCH(bool, stored);
    VLiveMgr* live = liveMgr();
    const auto channel = trackPromise(live->createUploadChannel(4, { QStringLiteral("a") }));
    QTRY_VERIFY(channel->settled);
    QCOMPARE(channel->value.size(), 1);
    QList<stUploadInfo> target = channel->value;
    if (!path.isEmpty())
        target.first().filePath = path;
    const auto outcome = trackPromise(live->uploadImage(target, { QByteArray(bytes, 'x') }));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, 30000);
    QCOMPARE(outcome->rejected, !stored);
    QCOMPARE(VDevUploadRoutes::uploadedBytes(*m_server, target.first().filePath).size(), stored ? bytes : 0);
}

// A report carries the pictures given with it, one empty entry without any,
// and leaves no channel behind for the next report.
void TstLiveFiles::reportTakesItsOwnPictures()
{
    VLiveMgr* live = liveMgr();
    const auto channel = trackPromise(live->createUploadChannel(4, { QStringLiteral("a.png") }));
    QTRY_VERIFY(channel->settled);
    QCOMPARE(live->uploadInfos.size(), 1);
    const QString path = live->uploadInfos.first().filePath;
    // The server files only pictures that were uploaded.
    const auto upload = trackPromise(live->uploadImage(channel->value, { QByteArray("PICTURE") }));
    QTRY_VERIFY_WITH_TIMEOUT(upload->settled, 30000);
    QVERIFY(!upload->rejected);
    m_server->clearRequests();
    for (const QStringList& pictures : { QStringList { path }, QStringList {} }) {
        const auto report = trackVoid(live->reportUser(QStringLiteral("10002"), 1, 2, 1700000000,
                                                       QStringLiteral("内容"), false, QString(), pictures));
        QTRY_VERIFY(report->settled);
        QVERIFY(!report->rejected);
        // The channel's list is the upload channel's to empty.
        QCOMPARE(live->uploadInfos.size(), 1);
    }
    const QList<VDevRequest> sent = m_server->requests(QStringLiteral("MyCmd.reportUserWarn"));
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).message->getRepeatedString(QStringLiteral("imgsUrl")), QStringList { urlEncode(path) });
    // No picture: one empty entry.
    QCOMPARE(sent.at(1).message->getRepeatedString(QStringLiteral("imgsUrl")), QStringList { QString() });
}

void TstLiveFiles::logRequests_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("storage"); // empty: nothing is uploaded
    QTest::newRow("custom log") << 3 << QStringList { "day.txt" }
                                << QStringLiteral("app/kx/logPC/10001/Custom/day.txt.zip");
    QTest::newRow("im log") << 2 << QStringList { "day.txt" } << QStringLiteral("app/kx/logPC/10001/IM/day.txt.zip");
    QTest::newRow("folder list") << 5 << QStringList { "." } << QStringLiteral("app/kx/logPC/10001/filename.txt");
    QTest::newRow("parent file") << 3 << QStringList { "../login.ini" } << QString();
    QTest::newRow("absolute file") << 2 << QStringList { "/etc/passwd" } << QString();
    QTest::newRow("sub path") << 3 << QStringList { "sub/day.txt" } << QString();
    // A log that cannot be read still goes out, as an archive of one empty entry.
    QTest::newRow("missing file") << 3 << QStringList { "gone.txt" }
                                  << QStringLiteral("app/kx/logPC/10001/Custom/gone.txt.zip");
    QTest::newRow("parent folder") << 5 << QStringList { ".." } << QString();
    QTest::newRow("no params") << 2 << QStringList() << QString();
    QTest::newRow("other type") << 4 << QStringList { "day.txt" } << QString();
}

// The server names logs; only files of the log folder go out, and each
// upload is signed for the user's own log folder.
void TstLiveFiles::logRequests()
{
    QFETCH(int, type);
    QFETCH(QStringList, params);
    QFETCH(QString, storage);
    QVERIFY(writeFile(QStringLiteral("log/day.txt"), "line one\n"));
    QVERIFY(writeFile(QStringLiteral("login.ini"), "password=secret\n"));
    QVERIFY(QDir().mkpath(QStringLiteral("log/sub")));
    QVERIFY(writeFile(QStringLiteral("log/sub/day.txt"), "nested\n"));
    CvLogCapture log;
    sendLogPush(type, params);
    if (storage.isEmpty()) {
        // Refusals decide before anything is sent; a good request after it is the only upload.
        sendLogPush(3, { QStringLiteral("day.txt") });
        storage = QStringLiteral("app/kx/logPC/10001/Custom/day.txt.zip");
    }
    QTRY_COMPARE(uploads().size(), 1);
    const VDevHttpRequest posted = uploads().first();
    QCOMPARE(posted.query.queryItemValue(QStringLiteral("filePath"), QUrl::FullyDecoded), storage);
    QCOMPARE(posted.query.queryItemValue(QStringLiteral("logoType")), QStringLiteral("kx_img"));
    QVERIFY2(!posted.body.contains("secret"), posted.body.constData());
    QVERIFY(log.joined().contains(QStringLiteral("上传日志类型")));
    if (type == 5 && params == QStringList { "." })
        QVERIFY2(posted.body.contains("day.txt\t9\n"), posted.body.constData());
    // The archive is made outside the log folder.
    QCOMPARE(QDir(QStringLiteral("log")).entryList({ QStringLiteral("*.zip") }, QDir::Files), QStringList());
}

// A zipped log is one archive entry holding the file.
void TstLiveFiles::zipOfLog()
{
    QVERIFY(writeFile(QStringLiteral("log/day.txt"), "line one\n"));
    QVERIFY(VLiveMgr::zipFile(QStringLiteral("log/day.txt")));
    const QByteArray zip = readAll(QStringLiteral("log/day.txt.zip"));
    QVERIFY(zip.startsWith("PK\x03\x04"));
    QVERIFY(zip.contains("day.txt"));

    sendLogPush(3, { QStringLiteral("day.txt") });
    QTRY_COMPARE(uploads().size(), 1);
    const QByteArray body = uploads().first().body;
    QVERIFY(body.startsWith("PK\x03\x04"));
    QVERIFY(body.contains("day.txt"));
}

CV_TEST_MAIN(TstLiveFiles)
#include "tst_livefiles.moc"
