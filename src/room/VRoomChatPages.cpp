// The chat part's pages: loading them, the lines sent to them and the
// actions they and the large banner page send back.
#include "VRoomChat.h"

#include "KxPromiseError.h"
#include "kxUtility.h"
#include "vActivityWebResultManager.h"
#include "vBannerResuilt.h"
#include "VChatList.h"
#include "VChatPage.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VHttpComm.h"
#include "VLiveMgr.h"
#include "vNobleManager.h"
#include "voteMenu.h"
#include "VPublicConfigMgr.h"
#include "VRoomHost.h"
#include "vSignalsMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserInfoPanelManager.h"
#include "vWebLobby.h"

#include <QDebug>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr int kChatActionDefine = 16;
constexpr int kRoomVoteConfig = 304;
// openNobleFromPage answers this level with a toast and opens no window for it.
constexpr int kSuperNovaLevel = 100;
constexpr int kBannerClickAction = 26;

// A missing page is skipped here, so the insert methods can hand over the chat list's pointers
// unchecked.
void sendLine(vWebLobby* view, const QJsonObject& line)
{
    if (view)
        view->sendToWeb(VChatPage::lineText(line));
}

// The text goes to the page as it is; a caller that builds markup from a user's name has to escape
// the name first, as the invitation notice does.
QJsonObject textLine(const QString& text, const QString& bubbleUrl)
{
    return QJsonObject { { QStringLiteral("type"), 1 },
                         { QStringLiteral("text"), text },
                         { QStringLiteral("bubbleUrl"), bubbleUrl } };
}

// A page text that is a JSON object; an empty object otherwise.
QJsonObject pageObject(const QString& text)
{
    // Broken JSON gives a null document and a JSON array is no object, so both end as the empty
    // object that callers test for.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

// The "publicAction" of a page text and its object; -1 for anything else.
int publicActionOf(const QString& text, QJsonObject* json)
{
    *json = pageObject(text);
    // No table entry or switch case of the callers uses -1, so refused text falls through them
    // without effect. json is filled even then, and the caller may still read it.
    int action = -1;
    if (json->isEmpty() || !VChatPage::readInt(*json, "publicAction", -1, -1, 1000, &action))
        return -1;
    return action;
}

// Logs the number of a refused action with the handler's name and a reason; the page text itself
// is not written to the log.
void ignoreAction(const char* member, int action, const char* reason)
{
    qInfo().noquote() << QStringLiteral("VLivePanel::%1 ignore by %2").arg(QLatin1String(member), QLatin1String(reason))
                      << action;
}

// Holds what the three page entries share; enterRoomFromPage adds the web page or the source on
// top.
stEnterRoom roomEntry(const QString& roomId)
{
    stEnterRoom entry;
    entry.roomId = roomId;
    entry.bConfirmLeave = true;
    return entry;
}
} // namespace

void VRoomChat::initChatPages()
{
    // Must run once: a second call would connect the signal again, and one action of the page
    // would then run twice. The private chat page is not connected here.
    if (vWebLobby* web = m_form.chat->publicChatWeb())
        connect(web, &vWebLobby::sigReceiveFromWebPage, this, &VRoomChat::onPublicChatWebAction);
}

void VRoomChat::loadChatWeb()
{
    // Both chat pages load the same address; the lines sent to them later make the difference. The
    // log gets logText's form of the address.
    const QUrl url = VChatPage::pageUrl(true);
    qInfo() << "VLivePanel::loadChatWeb" << VChatPage::logText(url);
    VChatList* chat = m_form.chat;
    for (vWebLobby* web : { chat->publicChatWeb(), chat->privateChatWeb() }) {
        if (web)
            web->load(url);
    }
}

void VRoomChat::loadWebPublic()
{
    // The same page source as loadChatWeb, asked for with false for the page that sits outside the
    // chat list.
    const QUrl url = VChatPage::pageUrl(false);
    qInfo() << "VLivePanel::loadWebPublic" << VChatPage::logText(url);
    m_form.webPublic->load(url);
}

void VRoomChat::insertPublicChat(const QJsonObject& json)
{
    sendLine(m_form.chat->publicChatWeb(), json);
}

void VRoomChat::insertPrivateChat(const QJsonObject& json)
{
    sendLine(m_form.chat->privateChatWeb(), json);
}

void VRoomChat::insertWebPublic(const QJsonObject& json)
{
    sendLine(m_form.webPublic, json);
}

void VRoomChat::insertPublicChatText(const QString& text, const QString& bubbleUrl)
{
    insertPublicChat(textLine(text, bubbleUrl));
}

void VRoomChat::insertPrivateChatText(const QString& text, const QString& bubbleUrl)
{
    insertPrivateChat(textLine(text, bubbleUrl));
}

void VRoomChat::insertWebPublicText(const QString& text, const QString& bubbleUrl)
{
    insertWebPublic(textLine(text, bubbleUrl));
}

// A line of type 0 holds nothing else and tells the page to empty itself. Public and private chat
// are cleared together; the third page has its own method.
void VRoomChat::clearPublicChat()
{
    const QJsonObject clear { { QStringLiteral("type"), 0 } };
    insertPublicChat(clear);
    insertPrivateChat(clear);
}

void VRoomChat::clearWebPublic()
{
    insertWebPublic(QJsonObject { { QStringLiteral("type"), 0 } });
}

// Type 10 is the line VRoomChatLines::publicLine builds and belongs in the public chat; the three
// types above it go to the other page. A missing or non-numeric type counts as 0 and is dropped,
// so a clear line cannot come in this way.
void VRoomChat::sltAddHundredMsg(const QJsonObject& json)
{
    switch (json.value(QStringLiteral("type")).toInt()) {
    case 2:
    case 23:
    case 24:
        insertWebPublic(json);
        break;
    case 10:
        insertPublicChat(json);
        break;
    default:
        break;
    }
}

void VRoomChat::sltShowInvitationFriendToRoom(const QString& userId)
{
    vUserInfoManager* users = vUserInfoManager::getInstance();
    // The record's existence is checked first because its pointer is used below without a null
    // check.
    if (userId.isEmpty() || !users->hasUserInfo(userId))
        return;
    const QSharedPointer<vUserInfo> user = users->getUserInfo(userId);
    // The remark the current user gave a friend goes before the nickname. Either one is escaped,
    // as the notice is HTML.
    QString name = user->getFriendRemark();
    if (name.isEmpty())
        name = user->getNickName();
    const QString notice = QStringLiteral("<html><head/><body><p>你邀请了<span style=\" color:#FFFFFF;\">%1</span>"
                                          "进入直播间</p></body></html>")
                               .arg(name.toHtmlEscaped());
    insertWebPublicText(QStringLiteral("<font color=#FF9C00>%1</font>").arg(notice), QString());
}

// Level from "nobleLevel" when present, else the number in "nobleId"; what
// is not a number counts as 0.
void VRoomChat::openNobleFromPage(const QJsonObject& json)
{
    // "nobleId" is expected as text and "nobleLevel" as a number. With "nobleId" "5" and
    // "nobleLevel" 3 the level is 3; a "nobleLevel" that is present but no number gives 0 and does
    // not fall back to "nobleId".
    int level = json.value(QStringLiteral("nobleId")).toString().toInt();
    if (json.contains(QStringLiteral("nobleLevel")))
        level = json.value(QStringLiteral("nobleLevel")).toInt(0);
    if (level == kSuperNovaLevel)
        emit vSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("超新星为特殊贵族，无法开通"));
    else
        vNobleManager::getInstance()->openNobleWindow(level, false);
}

// Actions that carry one id and act on it.
bool VRoomChat::runIdAction(int action, const QJsonObject& json, bool* known)
{
    struct IdAction
    {
        int action;
        const char* key;
        // A plain function pointer, so the entries' lambdas can capture nothing; the host is
        // passed in for those that need it.
        void (*run)(VRoomHost&, const QString&);
    };
    // An action listed here is finished by the table, whether its id passes or not, and a case for
    // it in the switch of onPublicChatWebAction would never be reached.
    static const IdAction table[] = {
        { 1, "userId",
          [](VRoomHost&, const QString& id) { vUserInfoPanelManager::getInstance()->showUserInfoPanel(id, true); } },
        { 10, "hongbaoId",
          [](VRoomHost&, const QString& id) {
              vActivityWebResultManager::getInstance()->requestHongBaoRainResult(id, 1);
          } },
        { 11, "activityId", [](VRoomHost& host, const QString& id) { host.showAnnualBoxResult(id); } },
        { 18, "rainId",
          [](VRoomHost&, const QString& id) {
              // A refused detail shows nothing; the manager logs it.
              vActivityWebResultManager::getInstance()->requestRainAwardDetail(id, 1).fail([] {});
          } },
        { 22, "targetId", [](VRoomHost& host, const QString& id) { host.showHeadlineResult(id); } },
    };
    for (const IdAction& entry : table) {
        if (entry.action != action)
            continue;
        *known = true;
        // The id is read and checked before run is called, so the entries need no check of their
        // own.
        QString id;
        if (!VChatPage::readId(json, entry.key, true, &id))
            return false;
        entry.run(m_host, id);
        return true;
    }
    *known = false;
    return true;
}

// What the page got wrong is dropped without a line.
void VRoomChat::onPublicChatWebAction(const QString& text)
{
    QJsonObject json;
    // For text that holds no valid action this is -1, which neither the table nor the switch below
    // knows.
    const int action = publicActionOf(text, &json);
    bool known = false;
    runIdAction(action, json, &known);
    if (known)
        return;
    switch (action) {
    case 2:
        openNobleFromPage(json);
        break;
    case 3:
        openChatActionPage();
        break;
    // Both ids are required; if one is refused nothing opens. openBannerResult takes the award id
    // first, the reverse of the order in which they are read.
    case 14: {
        QString activityId;
        QString awardId;
        if (VChatPage::readId(json, "activityId", true, &activityId)
            && VChatPage::readId(json, "awardId", true, &awardId))
            m_host.openBannerResult(awardId, activityId);
        break;
    }
    case 17:
        openVoteFromPage(json);
        break;
    // One method serves these three and needs the number to know which extra field to read.
    case 8:
    case 21:
    case 28:
        enterRoomFromPage(json, action);
        break;
    default:
        break;
    }
}

void VRoomChat::openChatActionPage()
{
    // Without an address configured for this define, the click has no effect.
    const QString url = vH5WebConfigMgr::getInstance()->getURLByDefine(kChatActionDefine);
    if (!url.isEmpty())
        emit VLiveMgr::getInstance()->sigOpenBrowser(url, true, false);
}

// False means only that "voteType" was refused. When voting is switched off in the configuration
// the user sees a toast and the result is still true. Type 1 opens the voting tab; the other
// accepted values, such as 0 or 2, open the record tab.
bool VRoomChat::openVoteFromPage(const QJsonObject& json)
{
    int voteType = 0;
    if (!VChatPage::readInt(json, "voteType", 0, 0, 1000, &voteType))
        return false;
    if (VPublicConfigMgr::getInstance()->getInfoByDefine(kRoomVoteConfig).intValue() != 0)
        voteMenu::getInstance()->openVoteMenu(voteType == 1 ? E_VoteTab_Voting : E_VoteTab_Record, false);
    else
        emit VLiveMgr::getInstance()->sigShowToast(QStringLiteral("未开启房间投票"));
    return true;
}

// 8: the room; 21: with the entry source from "templateId" (0 when it is no
// number); 28: with the page "webUrl" opened after the entry, only when it is
// a page of our H5 server. An empty room id goes on: the entry refuses it.
bool VRoomChat::enterRoomFromPage(const QJsonObject& json, int action)
{
    QString roomId;
    if (!VChatPage::readId(json, "roomId", false, &roomId))
        return false;
    // Just one of the two extra fields is filled at most, and for action 8 neither. A web address
    // that openablePageUrl refuses does not stop the entry.
    stEnterRoom entry = roomEntry(roomId);
    if (action == 28)
        entry.webUrl = VChatPage::openablePageUrl(json.value(QStringLiteral("webUrl")).toString());
    else if (action == 21)
        entry.source = json.value(QStringLiteral("templateId")).toString().toInt();
    // The entry itself is left to the receivers of the signal; the true returned below says that
    // it was asked for, not that it succeeded.
    emit VLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
    return true;
}

// These action numbers belong to this page alone. 1 and 2 do the same as in onPublicChatWebAction,
// but 4 and 24 have no meaning there.
void VRoomChat::handleWebPublicMessage(const QString& text)
{
    QJsonObject json;
    const int action = publicActionOf(text, &json);
    QString userId;
    // Turns false only when action 1 carries a refused user id, which is then logged; an unknown
    // action passes silently.
    bool ok = true;
    switch (action) {
    case 1:
        // An id becomes a file name of the image cache: only ids pass.
        if ((ok = VChatPage::readId(json, "userId", false, &userId)))
            vUserInfoPanelManager::getInstance()->showUserInfoPanel(userId, true);
        break;
    case 2:
        openNobleFromPage(json);
        break;
    case 4:
        m_host.requestPrankMenu(VLiveMgr::getInstance()->getCurrentRoomId(), false);
        break;
    case 24:
        m_host.openPeakPkMenu(QString());
        break;
    default:
        break;
    }
    if (!ok)
        ignoreAction("handleWebPublicMessage", action, "field");
}

// The banner page names its action "action" instead of "publicAction" and has a single one handled
// here, a click. The click is reported to the server, and nothing changes in the room.
void VRoomChat::sltReceiveFromWebPage(const QString& text)
{
    const QJsonObject json = pageObject(text);
    int action = -1;
    if (json.isEmpty() || !VChatPage::readInt(json, "action", -1, -1, 1000, &action) || action != kBannerClickAction)
        return;
    // An id that is missing or no number is reported as 0.
    const int id = json.value(QStringLiteral("id")).toInt();
    // This handler and the next capture nothing, so they do not depend on this object when the
    // reply comes late.
    const auto onTracked = [](const QByteArray& reply) {
        qInfo().noquote() << QStringLiteral("视频房大banner上报成功。") + QString::fromUtf8(reply);
    };
    const auto onTrackFail = [](const KxPromiseError& error) {
        qInfo().noquote()
            << QStringLiteral("视频房大banner上报失败。 code: %1 text: %2").arg(error.code()).arg(error.message());
    };
    // The first fail handler takes errors of type KxPromiseError. The empty one at the end takes a
    // failure of any other type, which would otherwise stay unhandled.
    VHttpComm::getInstance()
        ->addPasBannerTrack(QStringLiteral("144"), QString::number(id),
                            QStringLiteral("win %1").arg(kxUtility::getWindowsVersion()))
        .then(onTracked)
        .fail(onTrackFail)
        .fail([] {});
}
