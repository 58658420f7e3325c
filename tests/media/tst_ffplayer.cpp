/*
 * Plays small movies through FFPlayer and its window KxPlayer and checks the pictures, times,
 * sound writes, seeks, loops and ends of runs that come out. initTestCase writes the movie files
 * once; init then gives every test its own VDevServer, whose routes answer the network addresses.
 * The server and the signal collectors live on the test's thread while decoding runs on another,
 * so every wait has to keep the event loop turning. The whitelist and byte-range tests need
 * neither and call static functions with tables of input.
 */
#include "CvLogCapture.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "FFPlayer.h"
#include "KxPlayer.h"
#include "MyAudio.h"
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevMovieWriter.h"
#include "VDevServer.h"
#include "VDevVideoRoutes.h"
#include "VInstanceOwner.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
using CvTestFiles::readAll;

// Upper limit in milliseconds for one wait. The waits return as soon as their condition holds, so
// a large value costs time only when a test fails.
constexpr int kPlayWaitMs = 20000;
const QString kSurroundPath = QStringLiteral("/res/video/surround.mp4");
constexpr int kAacFrameSamples = 1024;

// Waits until the server has taken a request for path.
bool waitForRequest(VDevServer& server, const QString& path)
{
    // qWaitFor handles events between its checks, which the server needs to accept the request on
    // this same thread; a plain sleep would hold it up until the time ran out.
    return QTest::qWaitFor([&] { return !server.httpRequests(path).isEmpty(); }, kPlayWaitMs);
}

// The decode thread's signals, taken on this thread: a QSignalSpy on the
// player would append from the decode thread while the test reads its list.
class PlayerSignals : public QObject
{
public:
    // Passing this as the context object makes Qt queue each call made from the decode thread, so
    // the lists are touched only on the test's thread and only while its event loop runs. Create
    // it before play starts, or early signals are missed.
    explicit PlayerSignals(FFPlayer& player)
    {
        connect(&player, &FFPlayer::sig_GetOneFrame, this, [this](const QImage& image) { frames << image; });
        connect(&player, &FFPlayer::sigSetTotalTime, this, [this](qlonglong ms) { totals << ms; });
        connect(&player, &FFPlayer::sigSetCurrentTime, this, [this](qlonglong ms) { times << ms; });
        connect(&player, &QThread::finished, this, [this] { ++finished; });
    }

    QList<QImage> frames;
    QList<qlonglong> totals;
    QList<qlonglong> times;
    int finished = 0;
};

} // namespace

class TstFFPlayer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: initTestCase once before the tests, init and cleanup
    // around each test and, for tests with a table, around each row.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data is no test; it fills the table for the slot named without the ending.
    void playsMp4WithAac_data();
    void playsMp4WithAac();
    void localFilePlaysAndStopEndsWithNullImage();
    void networkSourceLoopsAtItsEnd();
    void silentSourceLoopsAtItsEnd();
    void seeksToTheFraction_data();
    void seeksToTheFraction();
    void emptyUrlEndsTheRun();
    void blockedOpenDoesNotStallTheNextPlay();
    void destroyedMidRun_data();
    void destroyedMidRun();
    void refusesOtherSchemes_data();
    void refusesOtherSchemes();
    void whitelistByScheme_data();
    void whitelistByScheme();
    void emptyUrlLeavesTheWindow();
    void movieAnswersByteRanges_data();
    void movieAnswersByteRanges();

private:
    // Needs m_server, which exists only between init and cleanup. Qt fills the tables before init,
    // so the rows hold paths and the tests call url() themselves.
    QString url(const QString& path) const { return m_server->httpBase() + path; }

    QTemporaryDir m_folder;
    QString m_stereoFile;
    QString m_silentFile;
    QByteArray m_surround;
    std::unique_ptr<VDevServer> m_server;
};

void TstFFPlayer::initTestCase()
{
    QVERIFY(m_folder.isValid());
    m_stereoFile = m_folder.filePath(QStringLiteral("stereo.mp4"));
    VDevMovieWriter::Options stereo;
    stereo.seconds = 2;
    QVERIFY(VDevMovieWriter::write(m_stereoFile, stereo));
    VDevMovieWriter::Options surround;
    surround.seconds = 2;
    surround.audioChannels = 6;
    const QString surroundFile = m_folder.filePath(QStringLiteral("surround.mp4"));
    QVERIFY(VDevMovieWriter::write(surroundFile, surround));
    m_surround = readAll(surroundFile);
    QVERIFY(!m_surround.isEmpty());
    m_silentFile = m_folder.filePath(QStringLiteral("silent.mp4"));
    VDevMovieWriter::Options silent;
    silent.seconds = 1;
    silent.audioChannels = 0;
    QVERIFY(VDevMovieWriter::write(m_silentFile, silent));
}

void TstFFPlayer::init()
{
    // A new server starts with no requests on record, so waitForRequest can't be met by what an
    // earlier test or row asked for.
    m_server = std::make_unique<VDevServer>();
    QVERIFY(m_server->start());
    const QByteArray surround = m_surround;
    m_server->setHttpRoute(QStringLiteral("GET"), kSurroundPath, [surround](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = QByteArrayLiteral("video/mp4");
        reply.body = surround;
        return reply;
    });
}

void TstFFPlayer::cleanup()
{
    m_server.reset();
    VInstanceOwner::resetAll();
}

void TstFFPlayer::playsMp4WithAac_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("channels");
    QTest::addColumn<qlonglong>("totalMs");
    QTest::newRow("demo movie, stereo") << QString::fromLatin1(VDevVideoRoutes::kDemoPath) << 2 << qlonglong(3000);
    QTest::newRow("5.1 sound") << kSurroundPath << 6 << qlonglong(2000);
}

void TstFFPlayer::playsMp4WithAac()
{
    QFETCH(QString, path);
    QFETCH(int, channels);
    QFETCH(qlonglong, totalMs);

    KxPlayer window;
    PlayerSignals events(window.player());
    window.play(url(path));
    QVERIFY(window.isVisible());
    QVERIFY(window.player().isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(window.shownFrames() >= 5, kPlayWaitMs);
    const QPixmap shown = window.findChild<QLabel*>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.height(), window.height());
    QCOMPARE(events.totals, QList<qlonglong> { totalMs });

    // The sound goes out where there is a device and is only lost where
    // there is none; every write carries whole samples of every channel.
    const MyAudio& audio = window.player().audio();
    QTRY_VERIFY_WITH_TIMEOUT(audio.writeCalls() >= 10, kPlayWaitMs);
    QCOMPARE(audio.channelCount(), channels);
    // For stereo this is 1024 * 2 * 2 = 4096 and for 5.1 it is 1024 * 6 * 2 = 12288.
    QCOMPARE(audio.longestWrite(), kAacFrameSamples * channels * 2);
    if (audio.isOpen())
        QVERIFY(audio.acceptedWrites() > 0);
    else
        QCOMPARE(audio.acceptedWrites(), 0);

    // The thread is already stopped when close() returns, but its finished signal is queued and
    // arrives only in the wait below. The count is taken first so that just a later signal
    // satisfies that wait.
    const int finishedBefore = events.finished;
    window.close();
    QVERIFY(!window.player().isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(events.finished > finishedBefore, kPlayWaitMs);
}

void TstFFPlayer::localFilePlaysAndStopEndsWithNullImage()
{
    FFPlayer player;
    PlayerSignals events(player);
    player.startPlay(m_stereoFile);
    QTRY_VERIFY_WITH_TIMEOUT(events.frames.count() >= 3, kPlayWaitMs);
    const QImage first = events.frames.first();
    QCOMPARE(first.size(), QSize(320, 180));
    QCOMPARE(first.format(), QImage::Format_RGB32);
    player.stopPlay();
    // Queued signals keep their order, so once finished has been counted every frame of the run is
    // in the list and the last one is final.
    QTRY_VERIFY_WITH_TIMEOUT(events.finished > 0, kPlayWaitMs);
    QVERIFY(events.frames.last().isNull());
}

void TstFFPlayer::networkSourceLoopsAtItsEnd()
{
    // The demo movie has 75 pictures: more frames than that means it started over.
    KxPlayer window;
    window.play(url(QString::fromLatin1(VDevVideoRoutes::kDemoPath)));
    // With every picture shown, frame 151 opens the third pass. At 75 pictures in 3 s two passes
    // take about 6 s, well inside the 60 s allowed.
    QTRY_VERIFY_WITH_TIMEOUT(window.shownFrames() > 2 * 75, 3 * kPlayWaitMs);
    QVERIFY(window.player().isRunning());
}

void TstFFPlayer::silentSourceLoopsAtItsEnd()
{
    // 25 pictures and no sound track: the run goes on without audio and
    // starts over at the end, its picture times going back to the start.
    FFPlayer player;
    PlayerSignals events(player);
    player.startPlay(m_silentFile);
    QTRY_VERIFY_WITH_TIMEOUT(events.frames.count() > 2 * 25, 3 * kPlayWaitMs);
    QVERIFY(player.isRunning());
    QCOMPARE(player.audio().writeCalls(), 0);
    bool wentBack = false;
    // Starts at 1 so that each time has one before it. Pictures are 1000 / 25 = 40 ms apart, so at
    // a restart a time near 960 is followed by one near 0, and that single drop sets the flag.
    for (int i = 1; i < events.times.count(); ++i)
        wentBack = wentBack || events.times.at(i) < events.times.at(i - 1);
    QVERIFY(wentBack);
    player.stopPlay();
    QTRY_VERIFY_WITH_TIMEOUT(events.finished > 0, kPlayWaitMs);
}

void TstFFPlayer::seeksToTheFraction_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("base");
    // The first time reported after the seek must fall in this range. Half way, 5000 / 10000 of
    // 3000 ms is 1500, and the last key picture before it is at 3 * 480 = 1440.
    QTest::addColumn<qlonglong>("fromMs");
    QTest::addColumn<qlonglong>("toMs");
    // The demo movie: 3 s with a key picture every 480 ms; seeks go back to one.
    QTest::newRow("half way") << 5000 << 10000 << qlonglong(1400) << qlonglong(1600);
    QTest::newRow("the end") << 10000 << 10000 << qlonglong(2400) << qlonglong(3000);
    // 20 / 10 would be twice the length, so the fraction is held at 1 and lands like the row
    // above; -3 / 10 below is held at 0 in the same way.
    QTest::newRow("past the end") << 20 << 10 << qlonglong(2400) << qlonglong(3000);
    QTest::newRow("the start") << 0 << 10000 << qlonglong(0) << qlonglong(100);
    QTest::newRow("before the start") << -3 << 10 << qlonglong(0) << qlonglong(100);
}

void TstFFPlayer::seeksToTheFraction()
{
    QFETCH(int, pos);
    QFETCH(int, base);
    QFETCH(qlonglong, fromMs);
    QFETCH(qlonglong, toMs);

    FFPlayer player;
    PlayerSignals events(player);
    player.startPlay(url(QString::fromLatin1(VDevVideoRoutes::kDemoPath)));
    // The open needs this thread's server to answer, so the seek is asked
    // for before the first packet is read.
    player.sltSeek(pos, base);
    QTRY_VERIFY_WITH_TIMEOUT(!events.times.isEmpty(), kPlayWaitMs);
    const qlonglong first = events.times.first();
    QVERIFY2(first >= fromMs && first <= toMs, QByteArray::number(first).constData());
}

void TstFFPlayer::emptyUrlEndsTheRun()
{
    FFPlayer player;
    PlayerSignals events(player);
    QTest::ignoreMessage(QtInfoMsg, "ffplayer url is empty");
    player.startPlay(QString());
    QTRY_VERIFY_WITH_TIMEOUT(events.finished > 0, kPlayWaitMs);
    QVERIFY(events.frames.isEmpty());
}

void TstFFPlayer::blockedOpenDoesNotStallTheNextPlay()
{
    KxPlayer window;
    window.play(url(QString::fromLatin1(VDevVideoRoutes::kStallPath)));
    // Without this wait the second play could replace the first before its open had begun, and
    // nothing would be blocked.
    QVERIFY(waitForRequest(*m_server, QString::fromLatin1(VDevVideoRoutes::kStallPath)));
    // The first run sits in its open; the second url must still play.
    window.play(url(QString::fromLatin1(VDevVideoRoutes::kDemoPath)));
    QTRY_VERIFY_WITH_TIMEOUT(window.shownFrames() >= 3, kPlayWaitMs);
    QVERIFY(!m_server->httpRequests(QString::fromLatin1(VDevVideoRoutes::kDemoPath)).isEmpty());
}

void TstFFPlayer::destroyedMidRun_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("frames");
    QTest::newRow("playing") << QString::fromLatin1(VDevVideoRoutes::kDemoPath) << true;
    QTest::newRow("blocked in its open") << QString::fromLatin1(VDevVideoRoutes::kStallPath) << false;
}

void TstFFPlayer::destroyedMidRun()
{
    QFETCH(QString, path);
    QFETCH(bool, frames);

    auto window = std::make_unique<KxPlayer>();
    window->play(url(path));
    QVERIFY(waitForRequest(*m_server, path));
    if (frames)
        QTRY_VERIFY_WITH_TIMEOUT(window->shownFrames() >= 1, kPlayWaitMs);
    // A QPointer turns null when its object is destroyed. Checked with no event loop in between,
    // it shows that the thread object went inside reset() and not by a later deleteLater.
    QPointer<QThread> thread(&window->player());
    window.reset(); // stops and waits for the decode thread
    QVERIFY(thread.isNull());
}

void TstFFPlayer::refusesOtherSchemes_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("file") << QStringLiteral("file:///etc/hostname");
    QTest::newRow("concat") << QStringLiteral("concat:/etc/hostname|/etc/hosts");
    QTest::newRow("pipe") << QStringLiteral("pipe:0");
    QTest::newRow("local path") << QStringLiteral("/etc/hostname");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/a.mp4");
    QTest::newRow("data") << QStringLiteral("data:video/mp4;base64,AAAA");
}

void TstFFPlayer::refusesOtherSchemes()
{
    QFETCH(QString, address);
    KxPlayer window;
    {
        // Captures only this one call: a refused address is dropped without a log line, unlike the
        // empty one in emptyUrlLeavesTheWindow.
        CvLogCapture log;
        window.play(address);
        QCOMPARE(log.takeLines(), QStringList());
    }
    QVERIFY(!window.isVisible());
    QVERIFY(!window.player().isRunning());

    // The decoder refuses them on its own too (a bare path aside).
    if (address.startsWith(QLatin1Char('/')))
        return;
    FFPlayer player;
    PlayerSignals events(player);
    player.startPlay(address);
    QTRY_VERIFY_WITH_TIMEOUT(events.finished > 0, kPlayWaitMs);
    QVERIFY(events.frames.isEmpty());
}

void TstFFPlayer::whitelistByScheme_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("whitelist");
    // http and https open tcp and tls beneath them, and FFmpeg holds those inner protocols to the
    // same list, so they have to be named too.
    const QString web = QStringLiteral("http,https,tcp,tls");
    QTest::newRow("http") << QStringLiteral("http://127.0.0.1/a.mp4") << web;
    QTest::newRow("https") << QStringLiteral("HTTPS://example.invalid/a.m3u8") << web;
    QTest::newRow("rtsp") << QStringLiteral("rtsp://127.0.0.1/live") << web + QStringLiteral(",rtsp,rtp,udp");
    QTest::newRow("absolute path") << QStringLiteral("/tmp/a.mp4") << QStringLiteral("file");
    // An empty list stands for a refused address. A file is accepted only as an absolute path, not
    // as a relative one or with the file: prefix.
    QTest::newRow("relative path") << QStringLiteral("a.mp4") << QString();
    QTest::newRow("file") << QStringLiteral("file:/tmp/a.mp4") << QString();
    QTest::newRow("concat") << QStringLiteral("concat:a|b") << QString();
    QTest::newRow("pipe") << QStringLiteral("pipe:1") << QString();
}

void TstFFPlayer::whitelistByScheme()
{
    QFETCH(QString, address);
    QFETCH(QString, whitelist);
    QCOMPARE(FFPlayer::protocolWhitelist(address), whitelist);
}

void TstFFPlayer::emptyUrlLeavesTheWindow()
{
    KxPlayer window;
    QTest::ignoreMessage(QtInfoMsg, "视频地址空");
    window.play(QString());
    QVERIFY(!window.isVisible());
    QVERIFY(!window.player().isRunning());
}

void TstFFPlayer::movieAnswersByteRanges_data()
{
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentRange");
    QTest::newRow("no range") << QByteArray() << 200 << QByteArray("0123456789") << QByteArray();
    // Both ends of a range count, and the digits equal their offsets: 4 to the last byte 9 gives
    // six bytes out of 10.
    QTest::newRow("from an offset") << QByteArray("bytes=4-") << 206 << QByteArray("456789")
                                    << QByteArray("bytes 4-9/10");
    QTest::newRow("closed range") << QByteArray("bytes=2-3") << 206 << QByteArray("23") << QByteArray("bytes 2-3/10");
    QTest::newRow("end past the movie") << QByteArray("bytes=8-99") << 206 << QByteArray("89")
                                        << QByteArray("bytes 8-9/10");
    // Offset 10 is the first one outside a body of 10 bytes, so nothing can be sent and only the
    // size is reported.
    QTest::newRow("start past the movie") << QByteArray("bytes=10-") << 416 << QByteArray() << QByteArray("bytes */10");
    QTest::newRow("not understood") << QByteArray("lines=1-2") << 200 << QByteArray("0123456789") << QByteArray();
}

void TstFFPlayer::movieAnswersByteRanges()
{
    QFETCH(QByteArray, range);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentRange);
    const VDevHttpReply reply = VDevVideoRoutes::movieReply(QByteArrayLiteral("0123456789"), range);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.body, body);
    QByteArray sentRange;
    for (const auto& header : reply.headers) {
        if (header.first == "Content-Range")
            sentRange = header.second;
    }
    QCOMPARE(sentRange, contentRange);
}

CV_TEST_MAIN(TstFFPlayer)
#include "tst_ffplayer.moc"
