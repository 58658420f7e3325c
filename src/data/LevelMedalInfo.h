#pragma once

#include <QMetaType>
#include <QString>

// The current user's level medal.
struct LevelMedalInfo
{
    int level = 0;
    int size = 0;
    QString icon;
};

Q_DECLARE_METATYPE(LevelMedalInfo)
