#include "CvTestMain.h"
#include "FFPlayer.h"
#include "KxPlayer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {
constexpr int kRunWaitMs = 20000;

// True when a library whose file name starts with name is mapped here.
bool mapped(const QByteArray& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/" + name);
}
} // namespace

// Links what the client links: FFmpeg's libraries must come only with the
// first run of a player, not with the program.
class TstFFPlayerLoad : public QObject
{
    Q_OBJECT

private slots:
    void ffmpegComesWithTheFirstRun();
};

void TstFFPlayerLoad::ffmpegComesWithTheFirstRun()
{
    QVERIFY(mapped("libQt5Widgets.so"));
    KxPlayer window;
    FFPlayer player;
    QCOMPARE(mapped("libavcodec.so"), false);
    QCOMPARE(mapped("libavformat.so"), false);

    QSignalSpy finished(&player, &QThread::finished);
    player.startPlay(QStringLiteral("/nonexistent/movie.mp4"));
    QVERIFY(finished.wait(kRunWaitMs));
    QVERIFY(mapped("libavcodec.so"));
    QVERIFY(mapped("libavformat.so"));
}

CV_TEST_MAIN(TstFFPlayerLoad)
#include "tst_ffplayerload.moc"
