#pragma once

#include "VPkPeer.h"

#include <QString>
#include <QWidget>

class QPushButton;

// The action bar of a PK.
class VPKActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit VPKActionBar(QWidget* parent = nullptr);

    // The x of the visible button, 0 when none is visible.
    int buttonX() const;
    void reset();
    // The two rooms' live groups and the peer anchor of the PK.
    void setPeer(const QString& roomId, const QString& peerRoomId, const QString& peerId, const QString& peerName);
    QString peerId() const { return m_peer.peerId; }
    QString peerName() const { return m_peer.peerName; }

public slots:
    void sltUpdatePeerVoice(const QString& userId, int volume);
    void sltShowFight(bool show);

private:
    QPushButton* m_button = nullptr;
    VPkPeer m_peer;
};
