#pragma once

class VDevServer;
struct VDevModuleRows;

// The pages of the room drawn from the server's state, every user text
// escaped: the fans-club page ("/h5/h5/fansTeam/index.html": the anchor, its
// group, the viewer's membership, the guard durations with their prices and
// the members; joining posts to kFansJoinPath, which runs
// "ShopCmd.buyFansGroup" for the page's session), the anchor's star page
// ("/h5/h5/starLiver/index.html": its star value and level and the ranking of
// the signed anchors), the activity rain's award and rank pages
// ("/h5/activity/rain/award.html", "rank.html": the receivers of "rainId")
// and the other activity pages (their title and the room's anchor). Names
// and pictures: a cloaked user as the viewer is shown him, avatars under
// "/res/".
class VDevActivityPages
{
public:
    static constexpr const char* kFansPage = "/h5/h5/fansTeam/index.html";
    static constexpr const char* kFansJoinPath = "/h5/h5/fansTeam/join";
    static constexpr const char* kStarPage = "/h5/h5/starLiver/index.html";
    static constexpr const char* kRainAwardPage = "/h5/activity/rain/award.html";
    static constexpr const char* kRainRankPage = "/h5/activity/rain/rank.html";
    // Anchors listed on the star page.
    static constexpr int kStarRankRows = 20;
    // Members listed on the fans-club page.
    static constexpr int kFansRows = 20;

    static VDevModuleRows rows(VDevServer& server);
};
