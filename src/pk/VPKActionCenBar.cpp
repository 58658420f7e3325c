#include "VPKActionCenBar.h"
#include "ui_VPKActionCenBar.h"

#include "VLiveSession.h"
#include "VPagePort.h"

#include <QMovie>

VPKActionCenBar::VPKActionCenBar(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VPKActionCenBar>())
{
    ui->setupUi(this);
    playPrankMovie(QStringLiteral(":/prank.gif"));
}

VPKActionCenBar::~VPKActionCenBar() = default;

void VPKActionCenBar::setPeer(const QString& roomId, const QString& peerRoomId, const QString& peerId,
                              const QString& peerName)
{
    m_peer = { roomId, peerRoomId, peerId, peerName };
}

void VPKActionCenBar::setPrankIcon(bool isPeak)
{
    m_peak = isPeak;
    playPrankMovie(isPeak ? QStringLiteral(":/pk/pk/peakPkBtnIcon.png") : QStringLiteral(":/prank.gif"));
}

void VPKActionCenBar::playPrankMovie(const QString& path)
{
    ui->label_prank->removeEventFilter(this);
    ui->label_prank->installEventFilter(this);
    ui->label_prank->setScaledContents(true);
    QMovie* old = ui->label_prank->movie();
    auto* movie = new QMovie(path, QByteArray(), ui->label_prank);
    ui->label_prank->setMovie(movie);
    movie->start();
    movie->setPaused(!isVisible());
    if (old)
        old->deleteLater();
}

// The button's frames are decoded only while the bar shows.
void VPKActionCenBar::showEvent(QShowEvent* event)
{
    if (QMovie* movie = ui->label_prank->movie())
        movie->setPaused(false);
    QWidget::showEvent(event);
}

void VPKActionCenBar::hideEvent(QHideEvent* event)
{
    if (QMovie* movie = ui->label_prank->movie())
        movie->setPaused(true);
    QWidget::hideEvent(event);
}

bool VPKActionCenBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->label_prank && event->type() == QEvent::MouseButtonPress)
        VLiveSession::pages().prankPeer(m_peer.peerId, m_peak);
    return QWidget::eventFilter(watched, event);
}
