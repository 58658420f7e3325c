// The guard widgets' hooks into the live manager.
#include "VGuardLiveHooks.h"
#include "VLiveMgr.h"
#include "vCertificationWidget.h"

// Gives the guard widgets their hooks into the live manager: requests return its promises, notices
// become its signals, and the group data is read and renamed in place. A rename takes two steps,
// since storeGroupName changes the data silently and fansGroupDataChanged announces it.
void registerGuardLiveHooks()
{
    VGuardLiveHooks* hooks = VGuardLiveHooks::getInstance();
    hooks->currentAnchorId = [](bool* isSelf) { return VLiveMgr::getInstance()->getCurrentAnchorId(isSelf); };
    // Returns a copy, so a widget that edits it changes nothing in the manager; names go back
    // through storeGroupName.
    hooks->guardData = [] { return VLiveMgr::getInstance()->fansGroupData; };
    // The name is held in up to three places. The user's own group record follows only when both
    // records have the same liveUserId; in another anchor's group it keeps its old name.
    hooks->storeGroupName = [](const QString& name) {
        VLiveMgr* live = VLiveMgr::getInstance();
        live->fansGroupData.fansGroupName = name;
        live->fansGroupName = name;
        if (live->ownFansGroupData.liveUserId == live->fansGroupData.liveUserId)
            live->ownFansGroupData.fansGroupName = name;
    };
    hooks->buyFansGroup = [](const QString& id, const QString& anchorId) {
        return VLiveMgr::getInstance()->buyFansGroup(id, anchorId);
    };
    hooks->getFansGroupList = [](const QString& liveUserId, int start, int end) {
        return VLiveMgr::getInstance()->getFansGroupList(liveUserId, start, end);
    };
    hooks->checkSensitiveWord = [](const QString& text, int sourceType) {
        return VLiveMgr::getInstance()->checkSensitiveWord(text, sourceType);
    };
    hooks->setFansGroupName = [](const QString& name) { return VLiveMgr::getInstance()->setFansGroupName(name); };
    hooks->fansGroupDataChanged = [] { emit VLiveMgr::getInstance()->sigUpdateFansGroupData(); };
    hooks->showGuardsPay = [](int index) { emit VLiveMgr::getInstance()->sigShowGuardsPay(index); };
    hooks->connectGuardsNum = [](QObject* context, std::function<void(int)> slot) {
        QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigUpdateGuardsNum, context, slot);
    };
    hooks->openRechargeOnLowBalance = [] { VLiveMgr::getInstance()->openRechargeOnLowBalance(); };
    hooks->showCertification = [] { vCertificationWidget::getInstance()->showWindow(); };
    hooks->formatDate = [](qint64 ms) { return VLiveMgr::formatDate(ms); };
}
