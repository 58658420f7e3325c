#include "VideoRender.h"

#include "SeatPendantInfo.h"
#include "vMultiAnchorConnectMicCornerPendantWidget.h"
#include "vMultiMicBeatFlowersResultIconWidget.h"
#include "vMultiMicWaitingWidget.h"

#include <QTimer>

// The seat overlays of a multi-anchor room, created on first use and then
// only shown and hidden. The pendant stays stacked above the waiting cover.

namespace {
constexpr int kFlowerHidden = 2;
constexpr int kFlowerAvoided = 1;
constexpr int kSeatEmpty = 1;
} // namespace

vMultiMicWaitingWidget* VideoRender::waitingOverlay()
{
    if (!m_waitingOverlay) {
        m_waitingOverlay = QSharedPointer<vMultiMicWaitingWidget>::create(this);
        m_waitingOverlay->setGeometry(QRect(QPoint(0, 0), size()));
        if (m_cornerPendant)
            m_waitingOverlay->stackUnder(m_cornerPendant.data());
    }
    return m_waitingOverlay.data();
}

vMultiAnchorConnectMicCornerPendantWidget* VideoRender::cornerPendant()
{
    if (!m_cornerPendant) {
        m_cornerPendant = QSharedPointer<vMultiAnchorConnectMicCornerPendantWidget>::create(this);
        m_cornerPendant->hide();   // shown by the seat calls only
        m_cornerPendant->raise();
    }
    return m_cornerPendant.data();
}

void VideoRender::hideSeatOverlays()
{
    waitingOverlay()->hide();
    cornerPendant()->hide();
    if (m_flowerIcon)
        m_flowerIcon->hide();
}

void VideoRender::setSeatWaiting(int state)
{
    waitingOverlay()->setState(state);
    auto* pendant = cornerPendant();
    if (state != kSeatEmpty)
        pendant->show();
}

void VideoRender::setSeatInfo(const SeatPendantInfo& seat)
{
    auto* pendant = cornerPendant();
    pendant->setTitle(1, seat.userId, seat.title);
    pendant->setValue(seat.value);
    pendant->setBombValue(seat.bombValue);
    pendant->setBombVisible(seat.isDrumFlower);
    pendant->setExitVisible(seat.isSelf);
    pendant->setTitleStyle(seat.seatNo);
}

void VideoRender::setSeatTexts(const QString& value, const QString& bombValue)
{
    auto* pendant = cornerPendant();
    if (!value.isEmpty())
        pendant->setValue(value);
    if (!bombValue.isEmpty())
        pendant->setBombValue(bombValue);
}

void VideoRender::setSeatPendantVisible(bool visible)
{
    cornerPendant()->setVisible(visible);
}

void VideoRender::setFlowerResult(int state)
{
    if (state == kFlowerHidden) {
        if (m_flowerIcon)
            m_flowerIcon->hide();
        return;
    }
    if (!m_flowerIcon)
        m_flowerIcon = QSharedPointer<vMultiMicBeatFlowersResultIconWidget>::create(this);
    m_flowerIcon->setResult(state == kFlowerAvoided);
}

void VideoRender::resizeSeatOverlays()
{
    if (!m_waitingOverlay)
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_waitingOverlay)
            m_waitingOverlay->resize(size());
    });
}
