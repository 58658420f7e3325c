#pragma once

#include <QMetaType>
#include <QString>

// What a FlashView reports through onEvent.
enum FlashViewEvent
{
    FlashViewEventStarted = 0, // the first frame is on screen
    FlashViewEventLoopFinished = 1, // one run through the frames is done
    FlashViewEventEnded = 2, // the play count is done or the stop frame was reached
    FlashViewEventStopped = 3, // playing was cut short by a reload
};

// Details of an event. It belongs to the view and holds the last event's
// values until the next one; receivers must not keep the pointer.
struct FlashViewEventData
{
    QString name;
    int frameIndex = -1;
    int frameCount = 0;
    int loopsDone = 0;
};

Q_DECLARE_METATYPE(FlashViewEvent)
Q_DECLARE_METATYPE(FlashViewEventData*)
