#include "vEvenWheatActionBar.h"

#include <QDebug>
#include <QPushButton>

vEvenWheatActionBar::vEvenWheatActionBar(QWidget* parent)
    : QWidget(parent)
{
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("pushButton_action"));
    m_button->hide();
    hide();
}

int vEvenWheatActionBar::buttonX() const
{
    return m_button->isVisibleTo(this) ? m_button->x() : 0;
}

void vEvenWheatActionBar::reset()
{
    m_button->hide();
}

void vEvenWheatActionBar::setPeer(const QString& ownId, const QString& peerId, const QString& ownGroupId,
                                  const QString& peerGroupId)
{
    // Set again at every second of the connection: logged when it changes.
    const QStringList peer {ownId, peerId, ownGroupId, peerGroupId};
    if (peer == m_peer)
        return;
    m_peer = peer;
    qInfo() << "vEvenWheatActionBar::setPeer" << ownId << peerId << ownGroupId << peerGroupId;
}

void vEvenWheatActionBar::sltShowFight(bool show)
{
    m_button->setVisible(show);
}
