#include "VideoRender.h"

#include <QDebug>

// The seat overlays of a multi-anchor room: their widgets come with the mic
// area's seat pictures; until then these only log.

void VideoRender::hideSeatOverlays()
{
    qInfo().noquote() << "VideoRender::hideSeatOverlays: seat overlays not available";
}

void VideoRender::setSeatWaiting(int state)
{
    qInfo().noquote() << "VideoRender::setSeatWaiting: seat overlays not available" << state;
}

void VideoRender::setSeatInfo(const SeatPendantInfo& seat)
{
    Q_UNUSED(seat)
    qInfo().noquote() << "VideoRender::setSeatInfo: seat overlays not available";
}

void VideoRender::setSeatTexts(const QString& value, const QString& bombValue)
{
    Q_UNUSED(value)
    Q_UNUSED(bombValue)
    qInfo().noquote() << "VideoRender::setSeatTexts: seat overlays not available";
}

void VideoRender::setSeatPendantVisible(bool visible)
{
    qInfo().noquote() << "VideoRender::setSeatPendantVisible: seat overlays not available" << visible;
}

void VideoRender::setFlowerResult(int state)
{
    qInfo().noquote() << "VideoRender::setFlowerResult: seat overlays not available" << state;
}
