#include "VChatList.h"

#include "VAtChatList.h"
#include "vQuickInputMessageWidget.h"
#include "vWebLobby.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kRedDotPeriodMs = 500;
} // namespace

VChatList::VChatList(QWidget* parent)
    : QWidget(parent),
      m_tabPublic(new QRadioButton(this)),
      m_tabPrivate(new QRadioButton(this)),
      m_stack(new QStackedWidget(this)),
      m_sendTextEdit(new QTextEdit(this)),
      m_atChatList(new VAtChatList(this, false)),
      m_redDotTimer(new QTimer(this))
{
    m_tabPublic->setObjectName(QStringLiteral("radioButton_public"));
    m_tabPrivate->setObjectName(QStringLiteral("radioButton_private"));
    m_stack->setObjectName(QStringLiteral("stackedWidget_chatListArea"));
    m_sendTextEdit->setObjectName(QStringLiteral("SendTextEdit"));
    m_redDotTimer->setObjectName(QStringLiteral("redDotTimer"));
    m_redDotTimer->setInterval(kRedDotPeriodMs);
    m_atChatList->setTextEdit(m_sendTextEdit);
    m_atChatList->hide();

    QWidget* pagePublic = addPage(QStringLiteral("public"), &m_sendPublic);
    QWidget* pagePrivate = addPage(QStringLiteral("private"), &m_sendPrivate);
    addPage(QStringLiteral("friend"), &m_sendFriend);
    m_publicChatWeb = addChatWeb(pagePublic, QStringLiteral("chat_web_public"));
    m_privateChatWeb = addChatWeb(pagePrivate, QStringLiteral("chat_web_private"));
    m_quickInputPublic = new vQuickInputMessageWidget(pagePublic);
    m_quickInputPublic->setObjectName(QStringLiteral("widget_quickInput"));
    m_quickInputPrivate = new vQuickInputMessageWidget(pagePrivate);
    m_quickInputPrivate->setObjectName(QStringLiteral("widget_quickInput_private"));
    m_talkToPrivate = new QComboBox(pagePrivate);
    m_talkToPrivate->setObjectName(QStringLiteral("comboBox_talkto_private"));

    auto* tabs = new QHBoxLayout;
    tabs->addWidget(m_tabPublic);
    tabs->addWidget(m_tabPrivate);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tabs);
    layout->addWidget(m_stack);
    m_tabPublic->setChecked(true);

    connect(m_tabPublic, &QRadioButton::toggled, this, &VChatList::sltToggledPublic);
    connect(m_tabPrivate, &QRadioButton::toggled, this, &VChatList::sltToggledPrivate);
    connect(m_redDotTimer, &QTimer::timeout, this, &VChatList::sltTimeoutReddot);
}

QWidget* VChatList::addPage(const QString& name, QPushButton** send)
{
    auto* page = new QWidget(m_stack);
    page->setObjectName(QStringLiteral("page_") + name);
    *send = new QPushButton(page);
    (*send)->setObjectName(QStringLiteral("pushButton_sendMsg_") + name);
    (*send)->setEnabled(false);
    m_stack->addWidget(page);
    return page;
}

vWebLobby* VChatList::addChatWeb(QWidget* page, const QString& name)
{
    auto* web = new vWebLobby(page);
    web->setObjectName(name);
    web->setMinimumSize(260, 275);
    web->setUrl(QUrl(QStringLiteral("about:blank")));
    return web;
}

QWidget* VChatList::chatStack() const
{
    return m_stack;
}

void VChatList::placeSendTextEdit()
{
    QWidget* page = m_stack->currentWidget();
    m_sendTextEdit->setGeometry(QRect(page->mapTo(this, QPoint(0, 0)), page->size()));
    m_sendTextEdit->raise();
}

void VChatList::clickSendButton()
{
    QPushButton* const buttons[] = {m_sendPublic, m_sendPrivate, m_sendFriend};
    if (m_curTab >= 0 && m_curTab < 3)
        buttons[m_curTab]->click();
}

void VChatList::sltToggledPublic(bool checked)
{
    if (checked) {
        m_curTab = 0;
        m_stack->setCurrentIndex(0);
    }
    m_publicRedDot = false;
    emit sigRaiseHornChat();
}

void VChatList::sltToggledPrivate(bool checked)
{
    if (checked) {
        m_curTab = 1;
        m_stack->setCurrentIndex(1);
    }
    m_privateRedDot = false;
    emit sigRaiseHornChat();
}

void VChatList::sltHasPublicChat()
{
    if (m_tabPublic->isChecked())
        return;
    m_publicRedDot = true;
    m_redDotTimer->start();
}

void VChatList::sltHasPrivateChat()
{
    if (m_tabPrivate->isChecked())
        return;
    m_privateRedDot = true;
    m_redDotTimer->start();
}

void VChatList::sltRemoveRedPoint()
{
    m_publicRedDot = false;
    m_privateRedDot = false;
    m_redDotTimer->stop();
}

void VChatList::sltTimeoutReddot()
{
    m_blinkOn = !m_blinkOn;
}
