// The page actions of the bridge views: what a page text asks of the client.
// The checks are made here; the bodies come from the table the owning areas
// fill at start-up.
#include "vWebLobby.h"

#include "VGlobalConfig.h"
#include "VPublicConfigMgr.h"
#include "VWebActionTable.h"
#include "vWebLobbyPage.h"

#include <QDebug>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QVector>

namespace {
// Define whose value 1 closes the gate in gateOpen.
constexpr int kForceExecuteDefine = 533;

// A missing key and a value that is not a string both come back as "", so callers test for
// emptiness only.
QString textField(const QJsonObject& json, const char* key)
{
    return json.value(QLatin1String(key)).toString();
}

// The fallback stands in for a missing or non-numeric value, so the string "5" gives the fallback
// too. A number with a fraction gives 0 instead, since toInt converts whole numbers only.
int numberField(const QJsonObject& json, const char* key, int fallback)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isDouble() ? value.toInt() : fallback;
}

// "width": a decimal in a string; anything else is 0.
int widthField(const QJsonObject& json)
{
    // A JSON number has no string form here: "300" gives 300, a bare 300 gives 0.
    return json.value(QStringLiteral("width")).toString().toInt();
}

// "num": a number or a decimal in a string; anything else is 0.
int numField(const QJsonObject& json)
{
    const QJsonValue value = json.value(QStringLiteral("num"));
    return value.isDouble() ? value.toInt() : value.toString().toInt();
}

// Read afresh on each call; the actions below take "" to mean that the user is in no room.
QString currentRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

// "a/b/c.html" of the page's own origin only; "" otherwise.
QString ownPageUrl(const QString& url)
{
    // StrictMode rejects a malformed address instead of repairing it. A relative address has no
    // scheme, fails the origin test and yields "". The text is returned unchanged, so callers use
    // the result only as a yes or no.
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && vWebLobbyPage::isH5Origin(parsed) ? url : QString();
}

// The registered bodies an action runs; media's own work (checks, the
// desktop browser) is not among them.
QVector<VWebActionTable::Body> bodiesOf(int action)
{
    using T = VWebActionTable;
    // Keep this in step with the switch in runAction: a body run there but not listed here is not
    // checked beforehand. Numbers without a case, such as 3, and action 6, which needs no body,
    // get an empty list and so pass the check.
    switch (action) {
    case 1:
    case 2:
    case 12:
        return { T::GiftPanel };
    case 13:
        return { T::UserCard };
    case 4:
        return { T::OpenBrowser };
    case 5:
        return { T::Payment };
    case 7:
        return { T::PlayVideo };
    case 8:
    case 14:
        return { T::EnterRoom };
    case 9:
        // Both bodies are demanded even though the user's state decides what runs: without
        // EnterFirstRoom, action 9 is refused even for a user already in a room.
        return { T::EnterFirstRoom, T::OpenBrowser };
    case 10:
        return { T::EnterFirstRoom, T::GiftPanel };
    case 11:
        return { T::VoteMenu };
    case 15:
    case 17:
        return { T::GuardsPay };
    case 16:
        return { T::SendGift };
    case 19:
        return { T::EnterRoom, T::GiftPanel };
    case 20:
        return { T::FansIcon, T::OpenBrowserSetWidth };
    case 23:
        return { T::OpenBrowserSetWidth };
    case 24:
        return { T::BroGroupMain };
    case 25:
        return { T::NobleIntroduce };
    case 27:
        return { T::Toast };
    default:
        return {};
    }
}

// An omitted giftId still reaches the body, as an empty string.
void showGiftPanel(int type, const QString& giftId = QString())
{
    VWebActionTable::runAction(VWebActionTable::GiftPanel,
                               { { QStringLiteral("type"), type }, { QStringLiteral("giftId"), giftId } });
}
} // namespace

// Covers the same 1 to 27 that onReceiveFromJs accepts, including numbers that no case handles; a
// change of the range has to be made in both places.
QSet<int> vWebLobby::allActions()
{
    QSet<int> actions;
    for (int action = 1; action <= 27; ++action)
        actions.insert(action);
    return actions;
}

// Takes one page text through four steps: parse, range check, the view's own set of actions,
// registered bodies. Only then does runAction see it.
void vWebLobby::onReceiveFromJs(const QString& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    // Text that is not JSON, or whose top level is an array, gives an empty object; the action
    // then becomes -1 and the range check drops it.
    const QJsonObject json = document.object();
    const int action = numberField(json, "action", -1);
    // Page texts carry what people wrote: the action and the size only.
    qInfo() << "Web消息: action" << action << "of" << text.size() << "chars";
    if (action < 1 || action > 27)
        return;
    // m_actions narrows the range to what this view accepts.
    if (!m_actions.contains(action))
        return;
    // All bodies are checked before the first one runs, so a two-step action such as 20 does not
    // show the fans icon and then fail to open its browser.
    for (VWebActionTable::Body body : bodiesOf(action)) {
        if (!VWebActionTable::hasAction(body)) {
            // A program built without the area that runs it.
            qInfo() << "vWebLobby: page action" << action << "refused: no body registered";
            return;
        }
    }
    runAction(action, json);
}

// Decides whether the gated actions may run. With the define at 1 they are held back unless the
// text has forceExecute; any other value, including one that is not a number and reads as 0,
// leaves them open.
bool vWebLobby::gateOpen(const QJsonObject& json) const
{
    // Only a JSON true counts; 1 or "true" falls back to false.
    if (json.value(QStringLiteral("forceExecute")).toBool(false))
        return true;
    return VPublicConfigMgr::getInstance()->getInfoByDefine(kForceExecuteDefine).value.toInt() != 1;
}

void vWebLobby::runAction(int action, const QJsonObject& json)
{
    using T = VWebActionTable;
    // These four enter a room or show a user card. A closed gate drops them silently, while the
    // other actions never ask it.
    const bool gated = action == 8 || action == 13 || action == 14 || action == 19;
    if (gated && !gateOpen(json))
        return;
    switch (action) {
    case 1:
        showGiftPanel(1001);
        break;
    case 2:
        showGiftPanel(numberField(json, "type", 2));
        break;
    case 4:
        openBrowser(json, action);
        break;
    case 5:
        T::runAction(T::Payment, { { QStringLiteral("type"), numberField(json, "type", 2) } });
        break;
    case 6:
        openExternal(textField(json, "url"));
        break;
    case 7:
        playVideo(textField(json, "url"));
        break;
    case 8:
        // The user's own live is to be checked here and the source is 0; action 14 enters with the
        // check off and source 98.
        enterRoom(textField(json, "roomId"), true, 0);
        break;
    case 9:
        enterFirstRoomOrBrowse(json);
        break;
    case 10:
        // One or the other, unlike action 9: the gift panel is not opened after entering the first
        // room.
        if (currentRoomId().isEmpty())
            T::runAction(T::EnterFirstRoom, {});
        else
            showGiftPanel(2);
        break;
    case 11:
        T::runAction(T::VoteMenu, {});
        break;
    case 12:
        showGiftPanel(1);
        break;
    case 13:
        if (!textField(json, "userId").isEmpty())
            VWebActionTable::runAction(VWebActionTable::UserCard,
                                       { { QStringLiteral("userId"), textField(json, "userId") } });
        break;
    // Without a room id nothing is entered; action 8 has no such test.
    case 14:
        if (!textField(json, "roomId").isEmpty())
            enterRoom(textField(json, "roomId"), false, 98);
        break;
    case 15:
    case 17:
        T::runAction(T::GuardsPay, { { QStringLiteral("index"), numberField(json, "index", 0) } });
        break;
    case 16:
        sendGift(json);
        break;
    case 19:
        showGiftOrEnter(json);
        break;
    // The fans icon, then action 23 with the same text.
    case 20:
        T::runAction(T::FansIcon, {});
        openBrowserSetWidth(json);
        break;
    case 23:
        openBrowserSetWidth(json);
        break;
    case 24:
        if (textField(json, "broGroupId").isEmpty())
            T::runAction(T::BroGroupMain, {});
        break;
    case 25:
        T::runAction(T::NobleIntroduce, {});
        break;
    case 27:
        T::runAction(T::Toast, { { QStringLiteral("msg"), textField(json, "msg") } });
        break;
    default:
        break;
    }
}

// Serves actions 4 and 9. The address must belong to one of the H5 origins, otherwise nothing
// opens and no close signal is sent.
void vWebLobby::openBrowser(const QJsonObject& json, int action)
{
    const QString url = textField(json, "url");
    if (url.isEmpty())
        return;
    if (ownPageUrl(url).isEmpty())
        return;
    VWebActionTable::runAction(VWebActionTable::OpenBrowser,
                               { { QStringLiteral("url"), url },
                                 { QStringLiteral("half"), json.value(QStringLiteral("half")).toBool(false) } });
    // Action 9 is left out because enterFirstRoomOrBrowse decides on its own whether the widget
    // closes. For action 4 the view stays open when isInBrowser reports it as being in a browser.
    if (action == 4 && !VWebActionTable::isInBrowser(this))
        emit sigCloseWidget();
}

// Shared by actions 20 and 23. A missing or non-string width is passed on as 0, and the widget is
// not asked to close.
void vWebLobby::openBrowserSetWidth(const QJsonObject& json)
{
    const QString url = textField(json, "url");
    if (ownPageUrl(url).isEmpty())
        return;
    VWebActionTable::runAction(VWebActionTable::OpenBrowserSetWidth,
                               { { QStringLiteral("url"), url }, { QStringLiteral("width"), widthField(json) } });
}

// Web addresses only: other schemes would reach the desktop's handlers.
void vWebLobby::openExternal(const QString& url)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    if (parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https"))
        return;
    QDesktopServices::openUrl(parsed);
}

// The player takes what the page names (web addresses and streams alike).
void vWebLobby::playVideo(const QString& url)
{
    VWebActionTable::runAction(VWebActionTable::PlayVideo, { { QStringLiteral("url"), url } });
}

void vWebLobby::enterRoom(const QString& roomId, bool checkSelfLive, int source)
{
    VWebActionTable::runAction(VWebActionTable::EnterRoom,
                               { { QStringLiteral("roomId"), roomId },
                                 { QStringLiteral("checkSelfLive"), checkSelfLive },
                                 { QStringLiteral("source"), source } });
}

// The browser step runs in both cases. Without a room the user is first put into one and the
// widget is asked to close; with a room only the browser opens, and an empty or foreign url makes
// that step do nothing.
void vWebLobby::enterFirstRoomOrBrowse(const QJsonObject& json)
{
    if (currentRoomId().isEmpty()) {
        VWebActionTable::runAction(VWebActionTable::EnterFirstRoom, {});
        emit sigCloseWidget();
    }
    openBrowser(json, 9);
}

// Enters first if needed, then shows the panel in either case. For a user in room "12", a text
// naming "34" enters "34" and opens the panel; "12" or no roomId opens the panel only.
void vWebLobby::showGiftOrEnter(const QJsonObject& json)
{
    const QString roomId = textField(json, "roomId");
    if (!roomId.isEmpty() && roomId != currentRoomId())
        enterRoom(roomId, true, 0);
    showGiftPanel(numberField(json, "type", 2), textField(json, "giftId"));
}

// The page's gift for the page's room; the gift manager reports its own
// failures.
void vWebLobby::sendGift(const QJsonObject& json)
{
    // Missing fields travel as "" and a missing num as 0; nothing is filtered before the body gets
    // them.
    VWebActionTable::runAction(VWebActionTable::SendGift,
                               { { QStringLiteral("anchorId"), textField(json, "anchorId") },
                                 { QStringLiteral("giftId"), textField(json, "giftId") },
                                 { QStringLiteral("num"), numField(json) },
                                 { QStringLiteral("roomId"), textField(json, "roomId") } });
}
