#pragma once

#include "BroMemberInfo.h"

#include <QWidget>

class QLabel;
class QPushButton;

// One position of a brothers group in the info panel: a member with avatar,
// live badge, role picture, nickname, prestige and noble badge, or a vacant
// position ("空缺") with the button that asks for the invitation window.
class vBrothersNumWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vBrothersNumWidget(QWidget* parent = nullptr);

    // member: the position; self: the viewer's own entry of the list (empty
    // when the viewer is no member); index: the position from 0.
    void setMemberData(const BroMemberInfo& member, const BroMemberInfo& self, int index);

    BroMemberInfo member() const { return m_member; }
    int index() const { return m_index; }
    bool isInviting() const { return m_inviting; }

private:
    void askFriend();
    void markInvited(int index);

    QLabel* label_icon = nullptr;
    QLabel* label_name = nullptr;
    QLabel* label_weiVal = nullptr;
    QLabel* label_right = nullptr;
    QLabel* label_img = nullptr;
    QLabel* label_onlive = nullptr;
    QPushButton* pushButton = nullptr;

    bool m_inviting = false;
    BroMemberInfo m_member;
    BroMemberInfo m_self;
    int m_index = -1;
};
