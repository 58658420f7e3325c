#pragma once

#include "VImClient.h"

class QSoundEffect;

// The program's IM manager (the one VImClient of the process).
class VImMgr : public VImClient
{
    Q_OBJECT

public:
    static VImMgr& getInstance();

public slots:
    // Plays a voice file; invoked by name and queued. WAV files play through
    // Qt Multimedia; anything else is only logged.
    void sltPlaySound(const QString& path);

private:
    friend class VInstanceOwner;
    explicit VImMgr(QObject* parent = nullptr);

    QSoundEffect* m_effect = nullptr;
};
