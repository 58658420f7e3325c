#pragma once

// Registers the payment window as a page-action body; called once at start-up.
void registerShopPageActions();
