#pragma once

// Opens the nobility centre window of the global window holder at a level.
void openNobleWindow(int level, bool pay);
