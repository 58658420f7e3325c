#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// One queued effect of vFlashManager.
struct FlashEffectItem
{
    QString url; // where the animation or movie is fetched from when missing
    QString path; // local folder; filled by addFlash when empty
    QString name; // animation name, or a movie file name ending ".mp4"
    QString version; // part of the folder name
    int playCount = 1;
    int placement = 0; // 0 the owner's normal area, 1 the large one
    float scale = 0.5f;
    bool mirrored = false;
    QString className; // set: a code-drawn animation of this class
    QJsonObject params; // what a code-drawn animation reads
};

Q_DECLARE_METATYPE(FlashEffectItem)
