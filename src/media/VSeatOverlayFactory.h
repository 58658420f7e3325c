#pragma once

#include <memory>

class QString;
class QWidget;
struct SeatPendantInfo;

// Makes and fills the seat overlays of a multi-anchor room over a video
// (the cover of an empty seat, the corner pendant, the flower-bomb icon).
// The mic area registers its factory at start-up; without one no overlay is
// made.
class VSeatOverlayFactory
{
public:
    virtual ~VSeatOverlayFactory() = default;

    // Cover of an empty seat: 0 waiting, 1 empty sofa; other states close it.
    virtual QWidget* createWaiting(QWidget* parent) = 0;
    virtual void setWaitingState(QWidget* waiting, int state) = 0;
    virtual QWidget* createPendant(QWidget* parent) = 0;
    virtual void setPendantInfo(QWidget* pendant, const SeatPendantInfo& seat) = 0;
    // An empty text keeps what the pendant shows.
    virtual void setPendantTexts(QWidget* pendant, const QString& value, const QString& bombValue) = 0;
    virtual QWidget* createFlowerIcon(QWidget* parent) = 0;
    virtual void setFlowerResult(QWidget* icon, bool avoided) = 0;

    static void setFactory(std::unique_ptr<VSeatOverlayFactory> factory);
    // The registered factory; null (logged once) when there is none.
    static VSeatOverlayFactory* factory();
};
