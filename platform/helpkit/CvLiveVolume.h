#pragma once

// Application-wide playback volume 0..100 (values outside are clamped), applied
// by our own audio outputs; VLiveVolume signals changes.
void ChangeCvLiveVolume(int volume);
int getCvLiveVolume();
