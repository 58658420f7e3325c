#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// One queued banner of VMoveAnimation.
struct MoveBannerItem
{
    QString roomId; // room entered on click; empty: no click action
    int count = 0; // shown when above 1
    int multiple = 0; // shown as "x<n>" when above 1
    int kind = 0; // -2 and -1 have looks of their own
    QString imagePath; // local gift icon; empty: none
    QString text; // rich text, used when texts is empty
    QStringList texts; // rich text, one label per entry
    int value = 0; // colour tier
};

Q_DECLARE_METATYPE(MoveBannerItem)
