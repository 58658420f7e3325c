/*
 * Keeps the playback volume in one atomic integer, clamped to 0..100, and signals a change only
 * when the stored value really differs.
 */
#include "VLiveVolume.h"

#include "VInstanceOwner.h"

#include <algorithm>

VLiveVolume* VLiveVolume::getInstance()
{
    return VInstanceOwner::instance<VLiveVolume>();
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
