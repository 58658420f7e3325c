#pragma once

#include <functional>

class QJsonObject;
class QWidget;

// The bodies of the page actions, registered at start-up by the areas that
// own them. vWebLobby reads a page's action code, makes its checks and then
// runs the bodies the action needs with the fields it has read; an action
// whose bodies are not all registered is refused with a log line.
class VWebActionTable
{
public:
    // The fields each body gets.
    enum Body
    {
        GiftPanel, // "type" (number), "giftId"
        SendGift, // "anchorId", "giftId", "num" (number), "roomId"
        Payment, // "type" (number)
        VoteMenu, // none
        EnterRoom, // "roomId", "checkSelfLive", "source" (number)
        EnterFirstRoom, // none
        OpenBrowser, // "url", "half"
        OpenBrowserSetWidth, // "url", "width" (number)
        PlayVideo, // "url"
        GuardsPay, // "index" (number)
        FansIcon, // none
        BroGroupMain, // none
        NobleIntroduce, // none
        Toast, // "msg"
        UserCard, // "userId"
        BodyCount
    };
    using Handler = std::function<void(const QJsonObject& fields)>;

    static void registerAction(Body body, Handler handler);
    static bool hasAction(Body body);
    // Runs the body; false (and nothing done) when none is registered.
    static bool runAction(Body body, const QJsonObject& fields);

    // Whether a view lies inside the activity browser; false while unset.
    using InBrowserCheck = std::function<bool(const QWidget* view)>;
    static void setInBrowserCheck(InBrowserCheck check);
    static bool isInBrowser(const QWidget* view);

    // Drops every body and the check (tests).
    static void reset();
};
