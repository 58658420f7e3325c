#pragma once

// Registers the gift panel and the gift sending as page-action bodies;
// called once at start-up.
void registerGiftPageActions();
