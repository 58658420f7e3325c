// What the gift widgets ask of the live manager.
#include "VLiveMgr.h"

// Carries out the gift widgets' requests by emitting manager signals or using its persistent
// settings.
void VLiveMgr::showGiftToast(const QString& text, const QPoint& pos)
{
    emit sigShowGiftToast(text, pos);
}

void VLiveMgr::openPrankPanel()
{
    emit sigPrankPanelPushButton();
}

void VLiveMgr::showTitlePopup(const QString& text)
{
    emit sigTitlePopupNotify(text);
}

// Only announces the gift inside the program through the signal; nothing is sent to the server
// here.
void VLiveMgr::echoSentGift(const SendGiftBroadCast& gift)
{
    emit sigSendGiftBroadCast(gift);
}

QString VLiveMgr::getSetting(const QString& group, const QString& key, const QString& defaultValue)
{
    return settings.getValue(group, key, defaultValue);
}

void VLiveMgr::setSetting(const QString& group, const QString& key, const QString& value)
{
    settings.setValue(group, key, value);
}
