#pragma once

class VDevServer;
struct VDevModuleRows;

// The red-envelope rain's results ("HongBaoRainCmd.getHongBaoRainResultInfo"):
// HB1001 a won rain (the winner's name sent percent-encoded, the anchor's
// plain, a ranking of four, one without a picture), HB1002 answered with code
// 1 and no message; any other rain is refused with kUnknownRain. Its result
// picture is a rain skin of VDevActivityRainCommands.
class VDevHongBaoRainResultCommands
{
public:
    static constexpr int kUnknownRain = 3270;
    // The result picture the won rain names (a skin file of the rain skins' folder).
    static constexpr const char* kAwardImage = "hb_award.png";

    static VDevModuleRows rows(VDevServer& server);
};
