#pragma once

// Registers the mic area's seat overlays (cover, corner pendant, flower-bomb
// icon) as the videos' overlay factory; called once at start-up.
void registerMicSeatOverlays();
