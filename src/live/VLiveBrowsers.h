#pragma once

class VLiveMgr;
class vBrowser;

// A new parentless embedded browser window whose page gets the live
// manager's toast codes.
vBrowser* makeLiveBrowser();
// The activity result manager's browser: its maker, and the live manager's
// sigOpenBrowser opening pages in it.
void connectActivityBrowser(VLiveMgr* live);
