/*
 * Creates the cover, pendant and flower icon as children of the render widget and passes seat data
 * to the factory for display. Cover and pendant come from getters that return null without a
 * factory, and their callers then do nothing. The flower icon is made only when a result is to be
 * shown.
 */
#include "VideoRender.h"

#include "VSeatOverlayFactory.h"

#include <QTimer>

// The seat overlays of a multi-anchor room, made by the registered factory
// on first use and then only shown and hidden. The pendant stays stacked
// above the waiting cover.

namespace {
constexpr int kFlowerHidden = 2;
constexpr int kFlowerAvoided = 1;
constexpr int kSeatEmpty = 1;
} // namespace

QWidget* VideoRender::waitingOverlay()
{
    if (!m_waitingOverlay) {
        VSeatOverlayFactory* factory = VSeatOverlayFactory::factory();
        if (!factory)
            return nullptr;
        // The shared pointer owns the child beside its Qt parent. Members are destroyed before the
        // QWidget base, and the deleted child leaves the parent's list, so it is deleted once.
        m_waitingOverlay.reset(factory->createWaiting(this));
        m_waitingOverlay->setGeometry(QRect(QPoint(0, 0), size()));
        // A newly made child lies on top, so a pendant made earlier would be covered.
        if (m_cornerPendant)
            m_waitingOverlay->stackUnder(m_cornerPendant.data());
    }
    return m_waitingOverlay.data();
}

QWidget* VideoRender::cornerPendant()
{
    if (!m_cornerPendant) {
        VSeatOverlayFactory* factory = VSeatOverlayFactory::factory();
        if (!factory)
            return nullptr;
        m_cornerPendant.reset(factory->createPendant(this));
        m_cornerPendant->hide(); // shown by the seat calls only
        m_cornerPendant->raise();
    }
    return m_cornerPendant.data();
}

void VideoRender::hideSeatOverlays()
{
    // The getters create a missing cover or pendant even to hide it; the flower icon is only
    // hidden if it exists.
    if (QWidget* waiting = waitingOverlay())
        waiting->hide();
    if (QWidget* pendant = cornerPendant())
        pendant->hide();
    if (m_flowerIcon)
        m_flowerIcon->hide();
}

void VideoRender::setSeatWaiting(int state)
{
    QWidget* waiting = waitingOverlay();
    QWidget* pendant = cornerPendant();
    if (!waiting || !pendant)
        return;
    VSeatOverlayFactory::factory()->setWaitingState(waiting, state);
    // An empty sofa seat has no pendant.
    pendant->setVisible(state != kSeatEmpty);
}

void VideoRender::setSeatInfo(const SeatPendantInfo& seat)
{
    if (QWidget* pendant = cornerPendant())
        VSeatOverlayFactory::factory()->setPendantInfo(pendant, seat);
}

void VideoRender::setSeatTexts(const QString& value, const QString& bombValue)
{
    if (QWidget* pendant = cornerPendant())
        VSeatOverlayFactory::factory()->setPendantTexts(pendant, value, bombValue);
}

void VideoRender::setSeatPendantVisible(bool visible)
{
    if (QWidget* pendant = cornerPendant())
        pendant->setVisible(visible);
}

void VideoRender::setFlowerResult(int state)
{
    if (state == kFlowerHidden) {
        if (m_flowerIcon)
            m_flowerIcon->hide();
        return;
    }
    VSeatOverlayFactory* factory = VSeatOverlayFactory::factory();
    if (!factory)
        return;
    if (!m_flowerIcon)
        m_flowerIcon.reset(factory->createFlowerIcon(this));
    // State 1 passes true; every other state that gets here, such as 0, passes false.
    factory->setFlowerResult(m_flowerIcon.data(), state == kFlowerAvoided);
}

void VideoRender::resizeSeatOverlays()
{
    if (!m_waitingOverlay)
        return;
    // Runs from the event loop and reads size() then, so several resizes in a row end at the last
    // size.
    QTimer::singleShot(0, this, [this] {
        if (m_waitingOverlay)
            m_waitingOverlay->resize(size());
    });
}
