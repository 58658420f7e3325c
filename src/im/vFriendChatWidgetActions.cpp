// The chat page's buttons and effects; what is not built yet only logs.
#include "vFriendChatWidget.h"

#include <QDebug>

namespace {
void logNotBuilt(const char* name, const QString& convId)
{
    qInfo() << "vFriendChatWidget:" << name << "not built yet" << convId;
}
} // namespace

void vFriendChatWidget::sltGiftClicked()
{
    logNotBuilt("sltGiftClicked", convId);
}

void vFriendChatWidget::sltTimerBiu()
{
    logNotBuilt("sltTimerBiu", convId);
}

void vFriendChatWidget::sltTriggerTextEffects(bool is_friend)
{
    Q_UNUSED(is_friend)
    logNotBuilt("sltTriggerTextEffects", convId);
}

void vFriendChatWidget::sltHandleEmojiTipShow()
{
    logNotBuilt("sltHandleEmojiTipShow", convId);
}

void vFriendChatWidget::sltBroRedEnvelopeClicked()
{
    logNotBuilt("sltBroRedEnvelopeClicked", convId);
}

void vFriendChatWidget::sendIntimacy()
{
    logNotBuilt("sendIntimacy", convId);
}

void vFriendChatWidget::requestIntimacy()
{
    logNotBuilt("requestIntimacy", convId);
}

void vFriendChatWidget::onIntimateBroadcast(QString userId, int num)
{
    Q_UNUSED(num)
    logNotBuilt("onIntimateBroadcast", userId);
}

void vFriendChatWidget::openBroGroupHome()
{
    logNotBuilt("openBroGroupHome", convId);
}

void vFriendChatWidget::sltLiveListClicked(bool checked)
{
    Q_UNUSED(checked)
    logNotBuilt("sltLiveListClicked", convId);
}

void vFriendChatWidget::sltLiveMemberClicked(const QString& roomId)
{
    logNotBuilt("sltLiveMemberClicked", roomId);
}

void vFriendChatWidget::sltHelloClicked()
{
    logNotBuilt("sltHelloClicked", convId);
}

void vFriendChatWidget::sltRecreationClicked()
{
    logNotBuilt("sltRecreationClicked", convId);
}
