#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The current user's chat bubble ("0" for none) and the bubbles owned.
struct stBubbleId
{
    QString bubbleId;
    QStringList bubbleList;
};

Q_DECLARE_METATYPE(stBubbleId)
