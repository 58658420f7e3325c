#pragma once

#include "BroMemberEntry.h"

#include <QList>
#include <QWidget>

struct OnlineBroGroupInfo;
struct RoomBorUserInfo;

// The list of a brothers group's members in the room.
class vBroRoomUserListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vBroRoomUserListWidget(QWidget* parent = nullptr);

    // Fill the list, then raise and show it.
    void setGroupInfo(const RoomBorUserInfo& info);
    void setGroupInfo(const OnlineBroGroupInfo& info);

    QString groupName() const { return m_groupName; }
    QList<BroMemberEntry> members() const { return m_members; }

private:
    void showMembers(const QString& groupName, const QList<BroMemberEntry>& members);

    QString m_groupName;
    QList<BroMemberEntry> m_members;
};
