#pragma once

#include <QString>
#include <QtPromise>

#include <functional>

class QObject;
class VInstanceOwner;
class VSearchUserInfoModel;

// What the add-friend search asks of the live manager, which sits above this
// area. The live area fills the hooks at start-up (registerAddFriLiveHooks);
// an empty hook does nothing and is logged. Tests set the hooks they watch.
struct VAddFriLiveHooks
{
    static VAddFriLiveHooks* getInstance();
    // True when the hook is set; logs a call of an empty one.
    static bool isSet(bool set, const char* name);

    // The live manager's search model (getSearchUserInfoModel).
    std::function<VSearchUserInfoModel*()> searchModel;
    // getRecommendUserInfoList: fills the search model page by page.
    std::function<QtPromise::QPromise<void>(const QString& overLookUserId, const QString& keyword, int start, int end,
                                            bool firstPage)>
        recommendUserInfoList;
    // checkSensitiveWord: true when the text is refused.
    std::function<QtPromise::QPromise<bool>(const QString& text, int sourceType)> checkSensitiveWord;
    // sigUpdateSearchNoStyle connected to slot of context.
    std::function<void(QObject* context, std::function<void()> slot)> connectUpdateSearchNoStyle;

private:
    friend class VInstanceOwner;
    VAddFriLiveHooks() = default;
};

// Filled by the live area (the definition lives there).
void registerAddFriLiveHooks();
