#pragma once

#include "KxServerResponse.h"

#include <QString>
#include <QtPromise>

#include <functional>

class QObject;
class VInstanceOwner;
struct PKLevelInfo;

// What the PK action bars and the PK level page ask of the live manager,
// which sits above this area. The live area fills the hooks at start-up
// (registerPkActionHooks); an empty hook does nothing and is logged. Tests
// set the hooks they watch.
struct VPkActionHooks
{
    static VPkActionHooks* getInstance();
    // Logs a missing hook by name; returns set.
    static bool isSet(bool set, const char* name);

    // "BagCmd.sendInquire" and "LiveRoomCmd.checkFightRoom" of a live room id.
    std::function<QtPromise::QPromise<KxServerResponse>(const QString& roomId)> sendInquire;
    std::function<QtPromise::QPromise<KxServerResponse>(const QString& roomId)> checkFightRoom;
    // The live manager's temporary settings ("CvsettingTemp.ini").
    std::function<QString(const QString& group, const QString& key)> tempValue;
    std::function<void(const QString& group, const QString& key, const QString& value)> setTempValue;
    // The recharge window on a low balance.
    std::function<void()> openRecharge;
    // The live manager's sigEnterRoomByPanelExt and sigPrankPeer.
    std::function<void(const QString& anchorId, bool checkFightRoom, int intoRoomType)> enterRoomByPanelExt;
    std::function<void(const QString& peerId, bool isPeak)> prankPeer;

    // The PK level page: the current room's anchor, its statistics (they
    // arrive through the live manager's sigChangePkLevelInfo, followed with
    // followPkLevelInfo for as long as the context lives), the running PKs
    // and the live manager's browser.
    std::function<QString()> currentAnchorId;
    std::function<QtPromise::QPromise<void>(const QString& anchorId)> getAnchorFightInfo;
    std::function<void(QObject* context, std::function<void(const PKLevelInfo& info)> slot)> followPkLevelInfo;
    std::function<QtPromise::QPromise<KxServerResponse>()> getAllFightRoomList;
    std::function<void(const QString& url)> openBrowser;

private:
    friend class VInstanceOwner;
    VPkActionHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerPkActionHooks();
