#pragma once

#include "BroFriendInfo.h"

#include <QWidget>

class QLabel;
class QPushButton;

// One friend of the invitation window: avatar, noble badge, nickname and the
// button that invites the friend into the vacant position.
class vBrothersFriendNum : public QWidget
{
    Q_OBJECT
public:
    explicit vBrothersFriendNum(QWidget* parent = nullptr);

    // Fills the row; index is the asking member slot's.
    void setFriendData(const BroFriendInfo& info, int index);
    // The button's look by inviteStatus.
    void updateInviteButton();
    // "BroGroupCmd.inviteFriendJoinGroup" for this friend.
    void inviteFriend();

    BroFriendInfo friendInfo() const { return m_info; }
    int slotIndex() const { return m_index; }

private:
    QLabel* label_img = nullptr;
    QLabel* label_nol = nullptr;
    QLabel* label_name = nullptr;
    QPushButton* pushButton = nullptr;
    BroFriendInfo m_info;
    int m_index = -1;
};
