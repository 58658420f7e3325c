// The voice messages of the IM endpoint: WAV tones hosted as its files.
#include "VDevHttpReply.h"
#include "VDevHttpRequest.h"
#include "VDevImServer.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VDevVoiceRoutes.h"

#include <QDataStream>
#include <QtMath>

namespace {
constexpr int kVoiceRate = 8000;
constexpr int kVoiceMaxSeconds = 60;

// 16-bit mono PCM: a soft tone that rises and falls like a spoken phrase.
QByteArray voiceWav(int seconds)
{
    // The clamp makes 0 or a negative length one second and bounds the buffer: 60 seconds are
    // 480000 samples, or 960000 bytes.
    const int samples = kVoiceRate * qBound(1, seconds, kVoiceMaxSeconds);
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    // WAV numbers are little endian while QDataStream writes big endian by default, so this must
    // come before the first number.
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = quint32(samples) * 2;
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first eight bytes. One second has 16000 data bytes, so
    // 16036 stands here and the whole file is 16044 bytes.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(kVoiceRate) << quint32(kVoiceRate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / kVoiceRate;
        const double pitch = 220.0 + 60.0 * qSin(2 * M_PI * 0.7 * t);
        const double envelope = 0.5 + 0.5 * qSin(2 * M_PI * 2.5 * t);
        out << qint16(6000 * envelope * qSin(2 * M_PI * pitch * t));
    }
    return wav;
}
} // namespace

QJsonObject VDevImServer::hostedVoiceElem(int seconds, const QString& fileName, bool slashLink,
                                          const QString& transcript)
{
    // The file counter and the kept files are used on the server thread; the repeated call finds
    // itself there and goes on below.
    if (!m_server->serverThread().isCurrent())
        return m_server->serverThread().run([&] { return hostedVoiceElem(seconds, fileName, slashLink, transcript); });
    const QByteArray wav = voiceWav(seconds);
    QString url;
    if (slashLink) {
        const QString path = QStringLiteral("/im/file/voice/%1/").arg(++m_fileCount);
        keepFile(path, QByteArrayLiteral("audio/wav"), wav);
        url = m_server->httpBase() + path;
    } else {
        url = hostFile(wav, QStringLiteral("voice.wav"));
    }
    // The transcript is filed under the finished address, so this has to follow both branches.
    if (!transcript.isEmpty())
        VDevVoiceRoutes::setTranscript(*m_server, url, transcript);
    // Clamped as in voiceWav, so the stated duration matches the tone: 90 asked for gives 60 in
    // both.
    return { { QStringLiteral("elem_type"), 2 },
             { QStringLiteral("sound_elem_file_url"), url },
             { QStringLiteral("sound_elem_file_name"), fileName },
             { QStringLiteral("sound_elem_duration"), qBound(1, seconds, kVoiceMaxSeconds) } };
}
