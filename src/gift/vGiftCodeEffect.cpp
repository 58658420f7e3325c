/*
 * Joins flash addresses from the configured server and relays animation events.
 */
#include "vGiftCodeEffect.h"

#include "AnimationWidget.h"
#include "VGlobalConfig.h"

vGiftCodeEffect::vGiftCodeEffect(QWidget* parent)
    : vCustomAnimationBase(parent)
{
}

QString vGiftCodeEffect::flashAddress(const QString& name)
{
    return QStringLiteral("%1/app/logo/flash/%2")
        .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), name);
}

void vGiftCodeEffect::reportEvent(int event)
{
    // Cleared before the emit, so a directly connected slot already sees isPlaying() return false.
    if (event == AnimationEventFinished)
        m_playing = false;
    emit sigAnimationEvent(event);
}
