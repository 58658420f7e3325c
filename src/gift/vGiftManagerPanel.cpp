// The two gift panels and the anonymous-send flag.
#include "vGiftManager.h"

#include "UserCmd.h"
#include "vChatGiftPanel.h"
#include "vGiftPanel.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>

void vGiftManager::showGiftPanel(int openMode, const QString& userId, const QString& giftId)
{
    // Mode 0 returns before the panel is created or touched, so such a call leaves an open panel
    // as it is.
    if (openMode == 0)
        return;
    if (!m_giftPanel)
        m_giftPanel = QSharedPointer<vGiftPanel>(new vGiftPanel());
    m_giftPanel->showPanel(openMode, userId, giftId);
}

void vGiftManager::showGiftPanelFor(const QString& userId)
{
    // Only a missing panel goes through showGiftPanel; for an existing one showPanel is not called
    // again, it just gets the receiver selected.
    if (!m_giftPanel)
        showGiftPanel(1001, QString(), QString());
    if (m_giftPanel)
        m_giftPanel->selectReceiver(userId);
}

void vGiftManager::hideGiftPanel()
{
    if (m_giftPanel)
        m_giftPanel->hide();
}

void vGiftManager::showChatGiftPanel(const QString& receiverId, const int& chatType)
{
    if (!m_chatGiftPanel)
        m_chatGiftPanel = QSharedPointer<vChatGiftPanel>(new vChatGiftPanel());
    m_chatGiftPanel->showForReceiver(receiverId, chatType);
}

void vGiftManager::setAnonymousSend(bool anonymous)
{
    m_anonymousSend = anonymous;
    emit sigAnonymousSend(anonymous);
}

bool vGiftManager::updateAnonymous(int)
{
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
    // Without own user info the id counts as 0, outside the range 4 to 6, so no request goes out.
    const int nobleId = me ? me->getNobleId() : 0;
    const bool cloakedNoble = nobleId >= 4 && nobleId <= 6;
    if (!vUserInfoManager::getInstance()->isMyWarriorCloak() || m_anonymousSend || !cloakedNoble)
        return true;
    UserCmd_updateAnonymous(true)
        .then(this,
              [this](const KxServerResponse& reply) {
                  // The flag changes only once the server has agreed, and through setAnonymousSend
                  // so that listeners get the signal too. Other codes leave it as it was.
                  if (reply.code == 1)
                      setAnonymousSend(true);
              })
        .fail([] {});
    return true;
}
