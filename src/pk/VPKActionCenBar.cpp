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
    m_peer = {roomId, peerRoomId, peerId, peerName};
}

void VPKActionCenBar::setPrankIcon(bool isPeak)
{
    m_peak = isPeak;
}
