#pragma once

#include "vCustomAnimationBase.h"

#include <QString>
#include <QStringList>

// Base of the code-drawn gift effects: passes their players' start and end
// events on to the effect queue and knows whether the main animation plays.
class vGiftCodeEffect : public vCustomAnimationBase
{
    Q_OBJECT
public:
    explicit vGiftCodeEffect(QWidget* parent = nullptr);

    // What the effect took from its entry, as plain text.
    virtual QStringList shownLines() const = 0;
    // Between the start of the main animation and its end (or a stop).
    bool isPlaying() const { return m_playing; }

    // "<ImageResServer>/app/logo/flash/<name>"
    static QString flashAddress(const QString& name);

protected:
    void setPlaying(bool playing) { m_playing = playing; }
    // Emits the event; a finished one ends the playing state first.
    void reportEvent(int event);

private:
    bool m_playing = false;
};
