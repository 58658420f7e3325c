/*
 * Keeps the one registered factory in a function-local static, built on first use. Registering
 * destroys the factory held before, so pointers from earlier lookups end there.
 */
#include "VSeatOverlayFactory.h"

#include <QDebug>

namespace {
struct SeatOverlayRegistry
{
    std::unique_ptr<VSeatOverlayFactory> factory;
    bool missLogged = false;
};

SeatOverlayRegistry& seatOverlayRegistry()
{
    static SeatOverlayRegistry registry;
    return registry;
}
} // namespace

void VSeatOverlayFactory::setFactory(std::unique_ptr<VSeatOverlayFactory> factory)
{
    seatOverlayRegistry().factory = std::move(factory);
    // Lets the log line appear once more if the factory was taken away with null.
    seatOverlayRegistry().missLogged = false;
}

VSeatOverlayFactory* VSeatOverlayFactory::factory()
{
    SeatOverlayRegistry& registry = seatOverlayRegistry();
    if (!registry.factory && !registry.missLogged) {
        registry.missLogged = true;
        qInfo() << "VSeatOverlayFactory: no seat overlay factory, seats show no overlays";
    }
    return registry.factory.get();
}
