#pragma once

#include <QMetaType>
#include <QRect>
#include <QString>

// One queued banner of VScrollAnimation; a filler sets only what it needs.
struct ScrollBannerItem
{
    QString roomId; // room entered on click
    QString text; // the scrolling text
    int avatarKind = 0; // 1 local files, 2 addresses to download, other: no avatar
    QString avatarPath; // first avatar
    QString imageUrl; // background picture, downloaded
    QString animationName; // handed to the animation player and played
    QString animationPath; // the animation's local folder
    QString animationUrl; // the animation's download address
    QRect imageRect; // geometry of the background picture
    QRect animationRect; // geometry of the animation
    QRect textRect; // geometry of the text line
    QRect avatarRect; // geometry and size of the first avatar
    bool styleText = false; // text-only look (blue frame with the horn icon)
    double animationScale = 0.5;
    QString avatarPathCP; // second avatar
    QRect avatarRectCP; // geometry and size of the second avatar
    bool persistent = false; // stays after its display time
    bool exclusive = false; // queuing it first empties the queue
};

Q_DECLARE_METATYPE(ScrollBannerItem)
