#pragma once

#include <QObject>

#include <atomic>

// Holder of the application playback volume (0..100, default 100).
class VLiveVolume : public QObject
{
    Q_OBJECT
public:
    static VLiveVolume* getInstance();

    int volume() const;
    // The volume as a factor 0.0..1.0 for QAudioOutput::setVolume and the like.
    double factor() const;
    void setVolume(int volume);

signals:
    void sigVolumeChanged(int volume);

private:
    friend class VInstanceOwner;
    VLiveVolume() = default;
    std::atomic<int> m_volume { 100 };
};
