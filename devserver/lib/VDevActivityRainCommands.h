#pragma once

#include <QString>
#include <QVariantList>

class VDevServer;
struct VDevModuleRows;

// The activity rain's award detail ("ActivityRainCmd.getRainAwardDetail"):
// the demo rains AR1001 (a ranking of five receivers, one with a long
// nickname) and AR1002 (nobody received an award, an empty ranking); any
// other rain is refused with kUnknownRain. The detail names skin files of
// "/res/pc/activityRainSkin/", which this class draws: the award popup's
// background, button and close pictures, the award icon and the miss
// popup's background ("*_fail*").
class VDevActivityRainCommands
{
public:
    static constexpr int kUnknownRain = 3260;
    static constexpr const char* kSkinPrefix = "/res/pc/activityRainSkin/";

    static VDevModuleRows rows(VDevServer& server);
    static bool isKnownRain(const QString& rainId);
    // The detail's "rankList" as askerId is shown it (cloaked receivers by
    // the cloak, without a picture); empty for a rain nobody won or another.
    static QVariantList awardRanking(VDevServer& server, const QString& rainId, const QString& askerId);
};
