#pragma once

// Registers the page-action bodies the live manager carries out (rooms,
// browsers, videos, guards, fans icon, brothers group, nobility, toasts);
// called once at start-up.
void registerLivePageActions();
