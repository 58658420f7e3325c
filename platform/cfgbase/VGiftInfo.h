#pragma once

#include <QString>

// One gift (or goods item) of the gift table. Times are server seconds; a
// start or end of 0 leaves that side of the window open.
struct VGiftInfo
{
    QString giftId;
    QString giftName;
    QString description;
    QString descUrl; // full address or relative to "H5WebServer"
    int price = 0; // diamonds (蓝钻); yuan = price / 100
    int giftKind = 0; // 0 ordinary, 1 prank, 2 rescue, 3 special, 4 package goods
    int showTab = 0; // panel tab code: 3 friend-chat panel, 5 gift box ...
    int typeValue = 0; // effect kind: 1 and 5 have an animation
    qint64 startTime = 0; // sale window
    qint64 endTime = 0;
    int labelId = 0; // key of VGiftLabelMgr::getGiftLabelMap()
    int displayState = 0; // 0 / 2 shown, 1 hidden
    qint64 labelStartTime = 0;
    qint64 labelEndTime = 0;
    int maxGroup = -1; // largest group count; negative = unset
    int sendInterval = 0; // seconds; > 0 = has an interval
    bool isShow = false; // listed in the panels
    bool isPlace = false; // placement flag
    double animationScale = 0.0;
    bool isFullScale = false;
    QString bgAnimationName;
    QString bgAndAnimationName;
    QString bannerTextBefore;
    QString bannerTextAfter;
    int family = 0; // 7 = gift box with lucky-bag contents
    QString imageName; // picture file name
    QString animationName;
    int animationVersion = 0;
    QString bgImageName; // banner background picture
    QString showTabIcon; // tab background picture

    // The name to show: the name, or the id when the name is empty.
    QString shownName() const { return giftName.isEmpty() ? giftId : giftName; }
};
