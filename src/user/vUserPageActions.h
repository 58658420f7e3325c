#pragma once

// Lends the page bridge the user card of a page action; called once at start-up.
void registerUserPageActions();
