#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QPushButton;

// The thin bar over the video while two anchors' rooms are joined: a viewer
// may visit the peer's room ("查房", after a question), the anchor may end
// the connection ("取消连麦").
class vEvenWheatActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatActionBar(QWidget* parent = nullptr);
    ~vEvenWheatActionBar() override;

    // The live groups ("LP" + anchor id) of the own and the peer's room, the
    // peer anchor and its nickname; the caller shows the bar.
    void setPeer(const QString& ownLiveGroupId, const QString& peerLiveGroupId, const QString& peerAnchorId,
                 const QString& peerAnchorName);
    // Cancel button only, no peer, the question closed.
    void reset();
    // The x in the bar of the first button not hidden, 0 when both are.
    int leftmostButtonX() const;

    QString ownLiveGroupId() const { return m_ownLiveGroupId; }
    QString peerLiveGroupId() const { return m_peerLiveGroupId; }
    QString peerAnchorId() const { return m_peerAnchorId; }
    QString peerAnchorName() const { return m_peerAnchorName; }
    // The check-room question; null without its maker.
    QWidget* prompt() const { return m_prompt.get(); }

public slots:
    // The button of the user's role: a viewer visits, the anchor cancels.
    void sltShowFight(bool bPunish);
    void sltPushButtonChafang();
    void sltPromptChafang();
    void sltPushButtonTaopao();

signals:
    // Declared for the room window; nothing raises it.
    void sigActionBarTaopao(const QString& strTaopaoText);

private:
    QPushButton* pushButton_chafang = nullptr;
    QPushButton* pushButton_taopao = nullptr;
    QString m_ownLiveGroupId;
    QString m_peerLiveGroupId;
    QString m_peerAnchorId;
    QString m_peerAnchorName;
    std::unique_ptr<QWidget> m_prompt;
};
