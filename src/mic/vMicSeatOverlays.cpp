/*
 * Lets seat code create and update the mic area's overlay widgets through a factory interface and
 * plain QWidget pointers. Registration installs one factory object; its create methods return new
 * widgets under the given parent, and its setters cast the pointer back to the real type before
 * use.
 */
#include "vMicSeatOverlays.h"

#include "SeatPendantInfo.h"
#include "vMultiAnchorConnectMicCornerPendantWidget.h"
#include "vMultiMicBeatFlowersResultIconWidget.h"
#include "vMultiMicWaitingWidget.h"
#include "VSeatOverlayFactory.h"

namespace {
class MicSeatOverlayFactory : public VSeatOverlayFactory
{
public:
    QWidget* createWaiting(QWidget* parent) override { return new vMultiMicWaitingWidget(parent); }

    void setWaitingState(QWidget* waiting, int state) override
    {
        // qobject_cast gives null for a null pointer or another kind of widget, and the call then
        // does nothing; the other setters keep the same rule.
        if (auto* cover = qobject_cast<vMultiMicWaitingWidget*>(waiting))
            cover->setState(state);
    }

    QWidget* createPendant(QWidget* parent) override { return new vMultiAnchorConnectMicCornerPendantWidget(parent); }

    void setPendantInfo(QWidget* widget, const SeatPendantInfo& seat) override
    {
        auto* pendant = qobject_cast<vMultiAnchorConnectMicCornerPendantWidget*>(widget);
        if (!pendant)
            return;
        pendant->setTitle(1, seat.userId, seat.title);
        pendant->setValue(seat.value);
        pendant->setBombValue(seat.bombValue);
        pendant->setBombVisible(seat.isDrumFlower);
        pendant->setExitVisible(seat.isSelf);
        pendant->setTitleStyle(seat.seatNo);
    }

    void setPendantTexts(QWidget* widget, const QString& value, const QString& bombValue) override
    {
        auto* pendant = qobject_cast<vMultiAnchorConnectMicCornerPendantWidget*>(widget);
        if (!pendant)
            return;
        // An empty text means no change, so one of the two can be updated alone.
        if (!value.isEmpty())
            pendant->setValue(value);
        if (!bombValue.isEmpty())
            pendant->setBombValue(bombValue);
    }

    QWidget* createFlowerIcon(QWidget* parent) override { return new vMultiMicBeatFlowersResultIconWidget(parent); }

    void setFlowerResult(QWidget* widget, bool avoided) override
    {
        if (auto* icon = qobject_cast<vMultiMicBeatFlowersResultIconWidget*>(widget))
            icon->setResult(avoided);
    }
};
} // namespace

void registerMicSeatOverlays()
{
    // Ownership passes to VSeatOverlayFactory with the unique_ptr, and no pointer to the object
    // stays here.
    VSeatOverlayFactory::setFactory(std::make_unique<MicSeatOverlayFactory>());
}
