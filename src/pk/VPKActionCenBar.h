#pragma once

#include "VPkPeer.h"

#include <QString>
#include <QWidget>

// The prank bar between the two PK videos.
class VPKActionCenBar : public QWidget
{
    Q_OBJECT
public:
    explicit VPKActionCenBar(QWidget* parent = nullptr);
    // The two rooms' live groups and the peer anchor of the PK.
    void setPeer(const QString& roomId, const QString& peerRoomId, const QString& peerId, const QString& peerName);
    // A peak PK shows the peak prank button.
    void setPrankIcon(bool isPeak);
    QString peerId() const { return m_peer.peerId; }
    bool isPeak() const { return m_peak; }

private:
    VPkPeer m_peer;
    bool m_peak = false;
};
