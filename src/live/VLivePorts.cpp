// The ports' members the areas share: each forwards to its owner.
#include "VLiveMgr.h"
#include "stEnterRoom.h"
#include "vCertificationWidget.h"
#include "vFriendChatManager.h"
#include "vGiftManager.h"
#include "vUserInfoPanelManager.h"

#include <QWidget>

void VLiveMgr::openBrowser(const QString& url, bool half, bool toastVisible)
{
    emit sigOpenBrowser(url, half, toastVisible);
}

void VLiveMgr::showToast(const QString& text)
{
    emit sigShowToast(text);
}

QWidget* VLiveMgr::roomWindow()
{
    return qobject_cast<QWidget*>(roomPanel.data());
}

void VLiveMgr::showCertification()
{
    vCertificationWidget::getInstance()->showWindow();
}

void VLiveMgr::showUserInfoPanel(const QString& userId, bool checkCloak)
{
    vUserInfoPanelManager::getInstance()->showUserInfoPanel(userId, checkCloak);
}

QString VLiveMgr::currentAnchorId(bool* isSelf)
{
    return getCurrentAnchorId(isSelf);
}

void VLiveMgr::enterRoomByPanel(const stEnterRoom& entry)
{
    emit sigEnterRoomByPanel(entry);
}

void VLiveMgr::enterRoomByPanelExt(const QString& anchorId, bool checkFightRoom, int intoRoomType)
{
    emit sigEnterRoomByPanelExt(anchorId, checkFightRoom, E_IntoRoomType(intoRoomType));
}

QtPromise::QPromise<void> VLiveMgr::sendGift(const QString& receiverId, const QString& giftId, int giftNum,
                                             const QString& roomId, int groupNum, const QString& prankId)
{
    return vGiftManager::getInstance()->sendGift(receiverId, giftId, giftNum, roomId, groupNum, prankId);
}

QtPromise::QPromise<void> VLiveMgr::sendBagGift(const QString& receiverId, const QString& giftId, int groupNum,
                                                const QString& roomId)
{
    return vGiftManager::getInstance()->sendBagGift(receiverId, giftId, groupNum, roomId);
}

void VLiveMgr::delCloseFriend(const QString& userId)
{
    DelCloseFriend(userId);
}

void VLiveMgr::openChat(const QString& id, int type)
{
    vFriendChatManager::getInstance()->openChat(id, type);
}
