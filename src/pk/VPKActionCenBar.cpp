#include "VPKActionCenBar.h"

#include <QDebug>

VPKActionCenBar::VPKActionCenBar(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(40);
    hide();
}

void VPKActionCenBar::setPeer(const QString& roomId, const QString& peerRoomId, const QString& peerId,
                              const QString& peerName)
{
    qInfo() << "VPKActionCenBar::setPeer" << roomId << peerRoomId << peerId;
    m_roomId = roomId;
    m_peerRoomId = peerRoomId;
    m_peerId = peerId;
    m_peerName = peerName;
}

void VPKActionCenBar::setPrankIcon(bool isPeak)
{
    m_peak = isPeak;
}
