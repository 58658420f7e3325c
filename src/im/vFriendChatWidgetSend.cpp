// The chat page's sending.
#include "vFriendChatWidget.h"

#include <QDebug>

void vFriendChatWidget::sltSendMsgText()
{
    qInfo() << "vFriendChatWidget::sltSendMsgText: no sending yet" << convId;
}

void vFriendChatWidget::sltSendMsgImage(QString path, bool check)
{
    qInfo() << "vFriendChatWidget::sltSendMsgImage: no sending yet" << path << check;
}

void vFriendChatWidget::sltSendMsgQuickText(QString text)
{
    qInfo() << "vFriendChatWidget::sltSendMsgQuickText: no sending yet" << text;
}

void vFriendChatWidget::insertEmoji(int index)
{
    qInfo() << "vFriendChatWidget::insertEmoji: no sending yet" << index;
}

bool vFriendChatWidget::canSpeakInGroup()
{
    return true;
}
