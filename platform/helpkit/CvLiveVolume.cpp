/*
 * Forwards volume changes and reads to the shared VLiveVolume instance.
 */
#include "CvLiveVolume.h"

#include "VLiveVolume.h"

void ChangeCvLiveVolume(int volume)
{
    VLiveVolume::getInstance()->setVolume(volume);
}

int getCvLiveVolume()
{
    return VLiveVolume::getInstance()->volume();
}
