// The chat page's header: the partner or the group.
#include "vFriendChatWidget.h"

#include <QDebug>

void vFriendChatWidget::refreshUserHeader(QString userId, int updateType)
{
    Q_UNUSED(userId)
    Q_UNUSED(updateType)
}

void vFriendChatWidget::refreshGroupHeader(QString groupId, int updateType)
{
    Q_UNUSED(groupId)
    Q_UNUSED(updateType)
}

void vFriendChatWidget::refreshLiveMembers(bool onlyIfVisible)
{
    Q_UNUSED(onlyIfVisible)
}

void vFriendChatWidget::activateChat(bool showLiveMembers)
{
    Q_UNUSED(showLiveMembers)
}
