#pragma once

#include "VPkPeer.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class VPKActionCenBar;
}

// The prank bar of a PK: its animated button asks the live manager for the
// peer's prank menu, or the peak-PK prank choice in a peak PK.
class VPKActionCenBar : public QWidget
{
    Q_OBJECT
public:
    explicit VPKActionCenBar(QWidget* parent = nullptr);
    ~VPKActionCenBar() override;
    // The two rooms' live room ids and the peer anchor of the PK.
    void setPeer(const QString& roomId, const QString& peerRoomId, const QString& peerId, const QString& peerName);
    // A peak PK shows the peak prank button.
    void setPrankIcon(bool isPeak);
    QString peerId() const { return m_peer.peerId; }
    bool isPeak() const { return m_peak; }

signals:
    void sigPrank();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void playPrankMovie(const QString& path);

    std::unique_ptr<Ui::VPKActionCenBar> ui;
    VPkPeer m_peer;
    bool m_peak = false;
};
