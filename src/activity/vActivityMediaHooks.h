#pragma once

// Registers what media asks of the activity area: the activity animations'
// folders and addresses; called once at start-up.
void registerActivityMediaHooks();
