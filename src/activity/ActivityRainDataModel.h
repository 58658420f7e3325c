#pragma once

#include "ActivityRainRankEntry.h"
#include "VRecordListModel.h"

#include <functional>

class RedEnvelopeRainDataModel;
class VInstanceOwner;

// Activity-rain ranking: user ids in the reply's order, entries by id. An id
// that comes twice takes two rows, both showing the later entry.
class ActivityRainDataModel : public VIdRowsModel<ActivityRainRankEntry>
{
    Q_OBJECT
public:
    ActivityRainDataModel();
    ~ActivityRainDataModel() override;

    void appendData(const ActivityRainRankEntry& entry);
    // The entry stored under the id, an empty one when there is none.
    ActivityRainRankEntry entry(const QString& userId) const { return getRecord(userId); }
};

// The live manager's two activity-rain rankings and its two red-envelope-rain
// rankings (1 the first, 2 the second), which sit above this area; the live
// area fills the hooks at start-up (registerActivityRainHooks). Null when the
// hook is empty or n is neither. updateActivityRainInfo asks the live manager
// for the room's rain data.
struct VActivityRainHooks
{
    static VActivityRainHooks* getInstance();

    ActivityRainDataModel* model(int n) const;
    RedEnvelopeRainDataModel* redEnvelopeModel(int n) const;
    void updateActivityRainInfo() const;

    std::function<ActivityRainDataModel*(int n)> modelHook;
    std::function<RedEnvelopeRainDataModel*(int n)> redEnvelopeModelHook;
    std::function<void()> updateInfoHook;

private:
    friend class VInstanceOwner;
    VActivityRainHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerActivityRainHooks();
