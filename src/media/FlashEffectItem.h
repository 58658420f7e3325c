#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One queued one-off effect.
struct FlashEffectItem
{
    QString url;
    QString path;
    QString name;
    QString version;
    int playCount = 1;
    int placement = 0;
    float scale = 0.5f;
    bool mirrored = false;
    QString className;
    QJsonObject params;
};

Q_DECLARE_METATYPE(FlashEffectItem)
