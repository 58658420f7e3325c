#pragma once

#include "VPkPeer.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class VPKActionBar;
}
class VPKActionPrompt;

// The action bar of a PK over the video: the peer anchor's muted voice, the
// paid inquiry ("盘TA") and the visit of the peer's room ("查房"), each
// confirmed in its own prompt window.
class VPKActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit VPKActionBar(QWidget* parent = nullptr);
    ~VPKActionBar() override;

    // The x of the first visible action button, 0 when none is visible.
    int buttonsLeft() const;
    void reset();
    // The two rooms' live room ids and the peer anchor of the PK.
    void setPeer(const QString& roomId, const QString& peerRoomId, const QString& peerId, const QString& peerName);
    QString peerId() const { return m_peer.peerId; }
    QString peerName() const { return m_peer.peerName; }

    // The prompts of modes 0, 1 and 2.
    VPKActionPrompt* prompt(int mode) const;
    // An inquiry of some bar is on its way.
    static bool inquireBusy() { return s_inquireBusy; }

public slots:
    void sltShowFight(bool bPunish);
    void sltVoiceClicked();
    void sltPushButtonPanta();
    void sltPromptPanta();
    void sltPromptChongzhi();
    void sltPushButtonChafang();
    void sltPromptChafang();
    void sltUpdatePeerVoice(const QString& peerRoomId, int voiceStatus);

private:
    void sendInquire(const QString& roomId);
    void showPrompt(VPKActionPrompt* prompt);

    static bool s_inquireBusy;
    std::unique_ptr<Ui::VPKActionBar> ui;
    VPkPeer m_peer;
    std::unique_ptr<VPKActionPrompt> m_pantaPrompt;
    std::unique_ptr<VPKActionPrompt> m_chongzhiPrompt;
    std::unique_ptr<VPKActionPrompt> m_chafangPrompt;
};
