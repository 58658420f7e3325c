#pragma once

// Registers what media asks of the activity area: the activity animations'
// folders and addresses, the vote menu as a page-action body and whether a
// page view lies inside the activity browser; called once at start-up.
void registerActivityPageActions();
