#include "AccountItem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

AccountItem::AccountItem(QWidget* parent)
    : QWidget(parent)
{
    m_name = new QLabel(this);
    m_remove = new QToolButton(this);
    m_remove->setObjectName(QStringLiteral("toolButton_remove"));
    m_remove->setFixedWidth(20);
    m_remove->setIcon(QIcon(QStringLiteral(":/ic_close.png")));
    m_remove->setStyleSheet(QStringLiteral("background-color:transparent;"));
    m_remove->setToolTip(QStringLiteral("删除账号信息"));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_name);
    layout->addStretch();
    layout->addWidget(m_remove);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(5);
    setCursor(Qt::PointingHandCursor);
    connect(m_remove, &QToolButton::clicked, this, &AccountItem::onRemoveAccount);
}

void AccountItem::setAccountInfo(int index, const QString& accountName)
{
    m_index = index;
    m_accountName = accountName;
    m_name->setText(accountName);
}

void AccountItem::onRemoveAccount()
{
    emit signalRemoveAccount(m_index, m_accountName);
}

void AccountItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void AccountItem::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    emit signalShowAccountInfo(m_index, m_name->text());
}
