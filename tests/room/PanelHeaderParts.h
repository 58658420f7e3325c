#pragma once

// The room window's header as a test reaches it: its labels, the follow
// button and a user record as a user list entry would make it.

#include "PanelTestScope.h"
#include "VProtoBufMessage.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QLabel>
#include <QPushButton>
#include <QSharedPointer>
#include <QTest>

inline QLabel* panelLabel(QWidget& panel, const char* name)
{
    return qobject_cast<QLabel*>(panelFormWidget(panel, QString::fromLatin1(name)));
}

// The follow button is the only push button with the follow tool tip.
inline QPushButton* panelFollowButton(QWidget& panel)
{
    for (QPushButton* button : panel.findChildren<QPushButton*>()) {
        if (button->toolTip() == QStringLiteral("关注主播不迷路"))
            return button;
    }
    return nullptr;
}

inline void addHeaderUser(const QString& userId, const QString& nickName, bool followed, int charmLevel = 0)
{
    auto user = QSharedPointer<vUserInfo>::create(userId);
    const VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("UserBase.UserEntry"));
    QVERIFY(entry);
    entry->setString(QStringLiteral("nickName"), nickName);
    entry->setInt32(QStringLiteral("charmLevel"), charmLevel);
    user->updateUserInfo(entry);
    user->setLiveFocus(followed);
    vUserInfoManager::getInstance()->addUserInfo(user);
}
