#include "vBroRoomUserListWidget.h"

#include "OnlineBroGroupInfo.h"
#include "RoomBorUserInfo.h"

vBroRoomUserListWidget::vBroRoomUserListWidget(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

void vBroRoomUserListWidget::setGroupInfo(const RoomBorUserInfo& info)
{
    showMembers(info.groupName, info.brotherList);
}

void vBroRoomUserListWidget::setGroupInfo(const OnlineBroGroupInfo& info)
{
    showMembers(info.broGroupName, info.info);
}

void vBroRoomUserListWidget::showMembers(const QString& groupName, const QList<BroMemberEntry>& members)
{
    m_groupName = groupName;
    m_members = members;
    raise();
    show();
}
