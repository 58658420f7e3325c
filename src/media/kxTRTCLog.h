#pragma once

#include <QDebug>
#include <QString>

// One line of the audio/video wrapper in the daily log.
inline void kxTrtcLog(const QString& text)
{
    qInfo().noquote() << "[TRTC]" << text;
}
