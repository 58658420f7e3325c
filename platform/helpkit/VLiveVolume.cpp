#include "VLiveVolume.h"

#include <algorithm>

VLiveVolume* VLiveVolume::getInstance()
{
    static VLiveVolume instance;
    return &instance;
}

int VLiveVolume::volume() const
{
    return m_volume.load();
}

double VLiveVolume::factor() const
{
    return m_volume.load() / 100.0;
}

void VLiveVolume::setVolume(int volume)
{
    const int clamped = std::clamp(volume, 0, 100);
    if (m_volume.exchange(clamped) != clamped)
        emit sigVolumeChanged(clamped);
}
