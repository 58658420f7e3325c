#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;

// The action bar of an anchor-to-anchor mic connection.
class vEvenWheatActionBar : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatActionBar(QWidget* parent = nullptr);

    // The x of the visible button, 0 when none is visible.
    int buttonX() const;
    void reset();
    // The own anchor and the peer, with their live groups.
    void setPeer(const QString& ownId, const QString& peerId, const QString& ownGroupId, const QString& peerGroupId);
    QString peerId() const { return m_peer.value(1); }

public slots:
    void sltShowFight(bool show);

signals:
    void sigActionBarTaopao(const QString& userId);

private:
    QPushButton* m_button = nullptr;
    // Own id, peer id, own group, peer group.
    QStringList m_peer;
};
