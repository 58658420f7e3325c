#include "vChatWebContextMenu.h"

#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VRoomReportUserWidget.h"
#include "vUserInfoPanelManager.h"
#include "vUserListModel.h"

#include <QCursor>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr int kReportEntrance = 25;
} // namespace

vChatWebContextMenu* vChatWebContextMenu::getInstance()
{
    return VInstanceOwner::instance<vChatWebContextMenu>();
}

vChatWebContextMenu::vChatWebContextMenu()
{
    m_menu.setWindowFlags(m_menu.windowFlags() | Qt::Popup | Qt::FramelessWindowHint);
    m_menu.setAttribute(Qt::WA_TranslucentBackground);
    m_menu.setStyleSheet(QStringLiteral(
        "QMenu { background-color: rgb(255, 255, 255); border-radius: 4px; padding-top: 8px; }"
        "QMenu::item { font-family: \"PingFangSC-Regular\"; font-size: 12px; color: #222324; padding: 1px 20px;"
        " margin: 2px 1px; }"
        "QMenu::item:selected { background-color: rgb(241, 241, 241); color: black; }"
        "QMenu::right-arrow { border: none; }"));
    m_card = m_menu.addAction(QStringLiteral("查看资料"));
    m_addFriend = m_menu.addAction(QStringLiteral("添加好友"));
    m_privateChat = m_menu.addAction(QStringLiteral("私聊"));
    m_mention = m_menu.addAction(QStringLiteral("@TA"));
    m_report = m_menu.addAction(QStringLiteral("举报"));
    connect(&m_menu, &QMenu::triggered, this, &vChatWebContextMenu::sltMenuTrigger);
}

vChatWebContextMenu::~vChatWebContextMenu() = default;

void vChatWebContextMenu::onPageMessage(const QString& json)
{
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    const int variant = object.value(QStringLiteral("contextMenu")).toInt(-1);
    if (variant != 1 && variant != 2)
        return;
    const QString userId = object.value(QStringLiteral("userId")).toString();
    if (userId.isEmpty())
        return;
    m_userId = userId;
    m_userName = object.value(QStringLiteral("userName")).toString();
    updateActions();
    (variant == 1 ? m_privateChat : m_mention)->setVisible(false);
    m_menu.move(QCursor::pos());
    m_menu.show();
}

void vChatWebContextMenu::updateActions()
{
    const bool self = m_userId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    m_card->setVisible(true);
    for (QAction* action : { m_privateChat, m_mention, m_report })
        action->setVisible(!self);
    m_addFriend->setVisible(!self && !VLiveMgr::getInstance()->getFriendListModel()->contains(m_userId));
}

void vChatWebContextMenu::sltMenuTrigger(QAction* action)
{
    if (m_userId.isEmpty() || !action)
        return;
    VLiveMgr* live = VLiveMgr::getInstance();
    if (action == m_card)
        vUserInfoPanelManager::getInstance()->showUserInfoPanel(m_userId, true);
    else if (action == m_mention)
        emit live->sigInsertAtChat(m_userId, m_userName, QString());
    else if (action == m_report)
        VRoomReportUserWidget::getInstance()->openReport(m_userId, m_userName, kReportEntrance);
    else if (action == m_addFriend)
        live->addFriend(m_userId).fail([] {});
    else if (action == m_privateChat)
        emit live->sigBeginPrivateChat(m_userId, false);
}
