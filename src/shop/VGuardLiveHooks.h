#pragma once

#include "FansGroupData.h"
#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

#include <functional>

class QObject;
class VInstanceOwner;

// What the guard widgets (purchase card and prompts, guard panel, list rows)
// ask of the live manager, which sits above this area. The live area fills
// the hooks at start-up (registerGuardLiveHooks); a hook left empty does
// nothing and is logged. Tests set the hooks they watch.
struct VGuardLiveHooks
{
    static VGuardLiveHooks* getInstance();
    // True when the hook is set; logs a call of an empty one.
    static bool isSet(bool set, const char* name);

    // The current room's anchor; *isSelf tells whether it is the user.
    std::function<QString(bool* isSelf)> currentAnchorId;
    // The guard data of the current room (fansGroupData); an empty record
    // without the hook.
    std::function<FansGroupData()> guardData;
    // A renamed group: the name into the guard data and the room's copy.
    std::function<void(const QString& name)> storeGroupName;
    // The live manager's requests.
    std::function<QtPromise::QPromise<KxServerResponse>(const QString& id, const QString& anchorId)> buyFansGroup;
    std::function<QtPromise::QPromise<void>(const QString& liveUserId, int start, int end)> getFansGroupList;
    std::function<QtPromise::QPromise<bool>(const QString& text, int sourceType)> checkSensitiveWord;
    std::function<QtPromise::QPromise<void>(const QString& name)> setFansGroupName;
    // The live manager's signals: sigUpdateFansGroupData, sigShowGuardsPay(index),
    // and sigUpdateGuardsNum(flag) connected to a slot of context.
    std::function<void()> fansGroupDataChanged;
    std::function<void(int index)> showGuardsPay;
    std::function<void(QObject* context, std::function<void(int flag)> slot)> connectGuardsNum;
    // The recharge window of a too-little-balance reply, the phone-binding
    // dialog and VLiveMgr::formatDate.
    std::function<void()> openRechargeOnLowBalance;
    std::function<void()> showCertification;
    std::function<QString(qint64 ms)> formatDate;

    // The two reads, quietly empty (no anchor, no data) without their hooks.
    static FansGroupData currentGuardData();
    static QString currentAnchor(bool* isSelf);

private:
    friend class VInstanceOwner;
    VGuardLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerGuardLiveHooks();
