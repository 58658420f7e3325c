#pragma once

// Fills the gift area's live-manager hooks (VGiftLiveHooks), each forwarding
// to the live manager; called once at start-up.
void registerGiftLiveHooks();
