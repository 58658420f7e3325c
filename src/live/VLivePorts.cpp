// The ports' members the areas share: each forwards to its owner.
#include "LargeRecharge.h"
#include "stEnterRoom.h"
#include "vActivityWebResultManager.h"
#include "vCertificationWidget.h"
#include "vChatGiftPanel.h"
#include "vFriendChatManager.h"
#include "vGiftManager.h"
#include "VLiveMgr.h"
#include "vMedalList.h"
#include "vNobleManager.h"
#include "voteMenu.h"
#include "vPayment.h"
#include "VRoomReportUserWidget.h"
#include "vUserInfoPanelManager.h"
#include "vWishPoolManager.h"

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

void VLiveMgr::showCloakPopup()
{
    vUserInfoPanelManager::getInstance()->getCloakPopup()->show();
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

void VLiveMgr::showPayment(int page)
{
    vPayment::getInstance()->showPayment(page);
}

void VLiveMgr::showLargeRecharge()
{
    LargeRecharge::getInstance()->show();
}

void VLiveMgr::openNobleWindow(int level, bool pay)
{
    vNobleManager::getInstance()->openNobleWindow(level, pay);
}

void VLiveMgr::openVoteMenu()
{
    voteMenu::getInstance()->openVoteMenu(E_VoteTab_Default, false);
}

void VLiveMgr::closeWishPoolPanel()
{
    vWishPoolManager::getInstance()->closeWishPoolPanel();
}

QtPromise::QPromise<void> VLiveMgr::sendHeldGift(const sendGiftData& held)
{
    return vGiftManager::getInstance()->sendGift_(held.userId, held.giftId, held.giftNum, held.roomId, held.groupNum,
                                                  held.prankId);
}

QtPromise::QPromise<void> VLiveMgr::sendHeldGifts(const sendGiftData& held)
{
    return vGiftManager::getInstance()->sendGifts_(held.userIds, held.giftId, held.giftNum, held.roomId, held.groupNum);
}

void VLiveMgr::sendHeldStamp(const sendGiftData& held)
{
    vGiftManager::getInstance()->sendStamp_(held.userId, held.stampId, held.stampActionType, held.roomId);
}

void VLiveMgr::showChatGiftPanel(const QString& receiverId, int chatType, const QPoint& bottomLeft)
{
    vGiftManager* gifts = vGiftManager::getInstance();
    if (QSharedPointer<vChatGiftPanel> panel = gifts->getChatGiftPanel())
        panel->move(bottomLeft - QPoint(0, panel->height()));
    gifts->showChatGiftPanel(receiverId, chatType);
}

void VLiveMgr::setPendingActivityMessage(const QString& text)
{
    vActivityWebResultManager::getInstance()->setPendingMessage(text);
}

QWidget* VLiveMgr::makeMedalList(QWidget* parent)
{
    return new vMedalList(parent);
}

void VLiveMgr::setMedalListUser(QWidget* list, const QString& userId)
{
    if (auto* medals = dynamic_cast<vMedalList*>(list))
        medals->setUserMedals(userId);
}

void VLiveMgr::openReport(const QString& userId, const QString& nickName, int entrance)
{
    VRoomReportUserWidget::getInstance()->openReport(userId, nickName, entrance);
}
