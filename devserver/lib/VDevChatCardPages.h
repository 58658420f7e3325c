#pragma once

class VDevServer;
struct VDevModuleRows;

// The pages the friend chat's notice cards open: the conduct rules of H5
// define 47 below the image server ("GET /res/rules/civility.html") and the
// anti-fraud guide of define 57 ("GET /h5/safety/antiFraud.html").
class VDevChatCardPages
{
public:
    static VDevModuleRows rows(VDevServer& server);
};
