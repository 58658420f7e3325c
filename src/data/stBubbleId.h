#pragma once

#include <QMetaType>
#include <QString>

// The current user's chat bubble.
struct stBubbleId
{
    QString bubbleId;
};

Q_DECLARE_METATYPE(stBubbleId)
