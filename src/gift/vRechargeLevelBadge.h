#pragma once

class QPushButton;

// The recharge-level badge of the gift pages' bottom bars.
namespace vRechargeLevelBadge {
// Hidden at level 0; otherwise the level picture, or the special pack's while
// public configuration 433 is 1.
void apply(QPushButton* badge);
// Opens the recharge-level page (H5 define 54 or 26) when it lies on the H5 server.
void openPage(const char* owner);
} // namespace vRechargeLevelBadge
