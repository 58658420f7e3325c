#pragma once

#include <QString>
#include <QStringList>

class QImage;

// The room's corner countdown boxes on the local server: the clock
// animations their pushes name in "pcShowClock" and the demo pages of their
// "h5url" (served with the activity pages).
//  "app_love_clock"       the love box's 110 x 36 ribbon: a beating heart and
//                         three digit cells;
//  "app_countdown_clock"  the countdown tips box's 138 x 36 ribbon: a clock
//                         whose hand turns, four digit cells and an hourglass.
class VDevCornerBoxes
{
public:
    static constexpr int kClockFrames = 8;
    static constexpr const char* kLoveClock = "app_love_clock";
    static constexpr const char* kCountDownClock = "app_countdown_clock";
    static constexpr const char* kLovePage = "activity/luckyBag/double.html";
    static constexpr const char* kCountDownPage = "activity/countdown/index.html";

    static QStringList animationNames();
    static bool isClockAnimation(const QString& name);
    // Frame i (0 … kClockFrames - 1) of a clock animation.
    static QImage clockFrame(const QString& name, int i);
};
