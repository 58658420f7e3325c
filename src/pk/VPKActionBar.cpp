#include "VPKActionBar.h"

#include <QDebug>
#include <QPushButton>

VPKActionBar::VPKActionBar(QWidget* parent)
    : QWidget(parent)
{
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("pushButton_fight"));
    m_button->hide();
    hide();
}

int VPKActionBar::buttonX() const
{
    return m_button->isVisibleTo(this) ? m_button->x() : 0;
}

void VPKActionBar::reset()
{
    m_button->hide();
}

void VPKActionBar::setPeer(const QString& roomId, const QString& peerRoomId, const QString& peerId,
                           const QString& peerName)
{
    qInfo() << "VPKActionBar::setPeer" << roomId << peerRoomId << peerId;
    m_peer = {roomId, peerRoomId, peerId, peerName};
}

void VPKActionBar::sltUpdatePeerVoice(const QString& userId, int volume)
{
    qInfo() << "VPKActionBar::sltUpdatePeerVoice" << userId << volume;
}

void VPKActionBar::sltShowFight(bool show)
{
    m_button->setVisible(show);
}
