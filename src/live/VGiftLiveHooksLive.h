#pragma once

// Points the gift widgets' live hooks at the live manager; called once at start-up.
void registerGiftLiveHooks();
