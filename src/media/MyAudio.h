#pragma once

#include "VPlaybackHost.h"

#include <QObject>

#include <atomic>
#include <memory>

class QAudioOutput;
class QIODevice;

// Push-mode PCM output of the local player. Used only from the decode thread,
// which has no event loop. Without a usable audio device the output stays
// closed: bytesFree gives 0 and write false, and the sound is lost.
class MyAudio
    : public QObject
    , public VPlaybackOutput
{
    Q_OBJECT

public:
    explicit MyAudio(QObject* parent = nullptr);
    ~MyAudio() override;

    void init(int sampleRate, int channelCount) override;
    void start() override;
    // Free bytes of the output's buffer; an output that failed is closed here.
    int bytesFree(bool& idle) override;
    bool write(const char* data, int length) override;
    void stop() override;

    // Readable from any thread.
    bool isOpen() const override { return m_open; }
    int sampleRate() const { return m_sampleRate; }
    int channelCount() const { return m_channelCount; }
    // Counts of write calls and the longest length passed, for checks.
    int writeCalls() const { return m_writeCalls; }
    int longestWrite() const { return m_longestWrite; }
    int acceptedWrites() const { return m_acceptedWrites; }

private:
    int m_sampleRate = 48000;
    int m_channelCount = 2;
    int m_sampleSize = 16;
    std::unique_ptr<QAudioOutput> m_output;
    QIODevice* m_device = nullptr; // owned by m_output
    std::atomic<bool> m_open { false };
    std::atomic<int> m_writeCalls { 0 };
    std::atomic<int> m_longestWrite { 0 };
    std::atomic<int> m_acceptedWrites { 0 };
};
