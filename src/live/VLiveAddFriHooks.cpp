// The add-friend search's hooks into the live manager.
#include "VAddFriLiveHooks.h"
#include "VLiveMgr.h"

// Fills the hooks with lambdas that fetch the live manager at call time, so registering does not
// itself touch the manager.
void registerAddFriLiveHooks()
{
    VAddFriLiveHooks* hooks = VAddFriLiveHooks::getInstance();
    hooks->searchModel = [] { return VLiveMgr::getInstance()->getSearchUserInfoModel(); };
    hooks->recommendUserInfoList = [](const QString& overLookUserId, const QString& keyword, int start, int end,
                                      bool firstPage) {
        return VLiveMgr::getInstance()->getRecommendUserInfoList(overLookUserId, keyword, start, end, firstPage);
    };
    hooks->checkSensitiveWord = [](const QString& text, int sourceType) {
        return VLiveMgr::getInstance()->checkSensitiveWord(text, sourceType);
    };
    // The connection ends when context is destroyed, so the slot may use it safely until then.
    // Each call adds another connection, so a repeated call makes the slot run repeatedly.
    hooks->connectUpdateSearchNoStyle = [](QObject* context, std::function<void()> slot) {
        QObject::connect(VLiveMgr::getInstance(), &VLiveMgr::sigUpdateSearchNoStyle, context, std::move(slot));
    };
}
