/*
 * Pushes PCM sound to the default output device. init only stores the format and start opens an
 * output with it; from then on bytesFree tells how much room there is and write hands the bytes
 * over, until stop. An output that cannot be opened or is lost leaves m_output and m_device null,
 * which the other methods test.
 */
#include "MyAudio.h"

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QDebug>

MyAudio::MyAudio(QObject* parent)
    : QObject(parent)
{
}

MyAudio::~MyAudio()
{
    stop();
}

void MyAudio::init(int sampleRate, int channelCount)
{
    m_sampleRate = sampleRate;
    m_channelCount = channelCount;
}

void MyAudio::start()
{
    stop();
    QAudioFormat format;
    format.setSampleRate(m_sampleRate);
    format.setChannelCount(m_channelCount);
    format.setSampleSize(m_sampleSize);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    if (device.isNull() || !device.isFormatSupported(format)) {
        qInfo().noquote() << "no audio output for" << m_sampleRate << "Hz" << m_channelCount << "channels";
        return;
    }
    m_output = std::make_unique<QAudioOutput>(device, format);
    m_device = m_output->start();
    if (!m_device || m_output->error() != QAudio::NoError) {
        qInfo().noquote() << "audio output failed to start" << int(m_output->error());
        stop();
        return;
    }
    m_open = true;
}

int MyAudio::bytesFree(bool& idle)
{
    idle = false;
    // An underrun only means the buffer ran empty, so the output is kept. Other errors close it,
    // and the call then gives 0 with idle false.
    if (m_output && m_output->error() != QAudio::NoError && m_output->error() != QAudio::UnderrunError) {
        qInfo().noquote() << "audio output lost" << int(m_output->error());
        stop();
    }
    if (!m_output)
        return 0;
    const int free = m_output->bytesFree();
    // The whole buffer is free, so no sound is waiting in it.
    idle = free >= m_output->bufferSize();
    return free;
}

bool MyAudio::write(const char* data, int length)
{
    ++m_writeCalls;
    if (length > m_longestWrite)
        m_longestWrite = length;
    if (!data || length <= 0 || !m_device)
        return false;
    // A partial write also returns true, so the caller should keep length within bytesFree.
    if (m_device->write(data, length) < 0)
        return false;
    ++m_acceptedWrites;
    return true;
}

void MyAudio::stop()
{
    if (m_output)
        m_output->stop();
    // This deletes the device as well, so m_device must be cleared with it.
    m_output.reset();
    m_device = nullptr;
    m_open = false;
}
