// The page actions of the bridge views: what a page text asks of the client.
#include "vWebLobby.h"

#include "MyMessageBox.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VLiveMgr.h"
#include "VPublicConfigMgr.h"
#include "stEnterRoom.h"
#include "vActivityWebResultManager.h"
#include "vGiftManager.h"
#include "vPayment.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vUserInfoPanelManager.h"
#include "vWebLobbyPage.h"
#include "voteMenu.h"

#include <QDebug>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>

namespace {
constexpr int kForceExecuteDefine = 533;
constexpr int kMaxGiftNum = 9999;
const char kTitle[] = "提示";

QString textField(const QJsonObject& json, const char* key)
{
    return json.value(QLatin1String(key)).toString();
}

int numberField(const QJsonObject& json, const char* key, int fallback)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isDouble() ? value.toInt() : fallback;
}

// "width": a decimal in a string; anything else is 0.
int widthField(const QJsonObject& json)
{
    return json.value(QStringLiteral("width")).toString().toInt();
}

// "num": a number or a decimal in a string; anything else is 0.
int numField(const QJsonObject& json)
{
    const QJsonValue value = json.value(QStringLiteral("num"));
    return value.isDouble() ? value.toInt() : value.toString().toInt();
}

QString currentRoomId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

bool isGiftId(const QString& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return pattern.match(id).hasMatch();
}

void refuseAction(int action, const char* why)
{
    qInfo() << "vWebLobby: page action" << action << "refused:" << why;
}

// "a/b/c.html" of the page's own origin only; "" otherwise.
QString ownPageUrl(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && vWebLobbyPage::isH5Origin(parsed) ? url : QString();
}
} // namespace

QSet<int> vWebLobby::allActions()
{
    QSet<int> actions;
    for (int action = 1; action <= 27; ++action)
        actions.insert(action);
    return actions;
}

QSet<int> vWebLobby::chatActions()
{
    QSet<int> actions = allActions();
    for (int action : {4, 6, 7, 9, 16, 23})
        actions.remove(action);
    return actions;
}

void vWebLobby::onReceiveFromJs(const QString& text)
{
    qInfo().noquote() << "Web消息:" + text;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return;
    const QJsonObject json = document.object();
    const int action = numberField(json, "action", -1);
    if (action < 1 || action > 27)
        return;
    if (!m_actions.contains(action)) {
        refuseAction(action, "not an action of this view");
        return;
    }
    runAction(action, json);
}

bool vWebLobby::gateOpen(const QJsonObject& json) const
{
    if (json.value(QStringLiteral("forceExecute")).toBool(false))
        return true;
    return VPublicConfigMgr::getInstance()->getInfoByDefine(kForceExecuteDefine).value.toInt() != 1;
}

void vWebLobby::runAction(int action, const QJsonObject& json)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    vGiftManager* gifts = vGiftManager::getInstance();
    const bool gated = action == 8 || action == 13 || action == 14 || action == 19;
    if (gated && !gateOpen(json))
        return;
    switch (action) {
    case 1: gifts->showGiftPanel(1001); break;
    case 2: gifts->showGiftPanel(numberField(json, "type", 2)); break;
    case 4: openBrowser(json, action); break;
    case 5: vPayment::getInstance()->showPayment(numberField(json, "type", 2)); break;
    case 6: openExternal(textField(json, "url")); break;
    case 7: playVideo(textField(json, "url")); break;
    case 8: enterRoom(textField(json, "roomId"), true, 0); break;
    case 9: enterFirstRoomOrBrowse(json); break;
    case 10:
        if (currentRoomId().isEmpty())
            live->enterFirstLiveRoom();
        else
            gifts->showGiftPanel(2);
        break;
    case 11: voteMenu::getInstance()->openVoteMenu(E_VoteTab_Voting, false); break;
    case 12: gifts->showGiftPanel(1); break;
    case 13:
        if (!textField(json, "userId").isEmpty())
            vUserInfoPanelManager::getInstance()->showUserInfoPanel(textField(json, "userId"), false);
        break;
    case 14:
        if (!textField(json, "roomId").isEmpty())
            enterRoom(textField(json, "roomId"), false, 98);
        break;
    case 15:
    case 17: emit live->sigShowGuardsPay(numberField(json, "index", 0)); break;
    case 16: sendGiftAsked(json); break;
    case 19: showGiftOrEnter(json); break;
    // Only the fans icon: no browser follows.
    case 20: emit live->sigUpdateFansIcon(); break;
    case 23: openBrowserSetWidth(json); break;
    case 24:
        if (textField(json, "broGroupId").isEmpty())
            emit live->sigBroGroupMain(QString(), QString());
        break;
    case 25: emit live->sigOpenNobleIntroduce(200, false); break;
    case 27: emit live->sigShowToast(textField(json, "msg")); break;
    default: break;
    }
}

void vWebLobby::openBrowser(const QJsonObject& json, int action)
{
    const QString url = textField(json, "url");
    if (url.isEmpty())
        return;
    if (ownPageUrl(url).isEmpty()) {
        refuseAction(action, "page of another origin");
        return;
    }
    emit VLiveMgr::getInstance()->sigOpenBrowser(url, json.value(QStringLiteral("half")).toBool(false), false);
    if (action == 4 && !vActivityWebResultManager::getInstance()->isInBrowser(this))
        emit sigCloseWidget();
}

void vWebLobby::openBrowserSetWidth(const QJsonObject& json)
{
    const QString url = textField(json, "url");
    if (ownPageUrl(url).isEmpty()) {
        refuseAction(23, "page of another origin");
        return;
    }
    emit VLiveMgr::getInstance()->sigOpenBrowserSetWidth(url, widthField(json), true, false);
}

// Web addresses only: other schemes would reach the desktop's handlers.
void vWebLobby::openExternal(const QString& url)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    if (parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https")) {
        refuseAction(6, "not a web address");
        return;
    }
    QDesktopServices::openUrl(parsed);
}

void vWebLobby::playVideo(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (parsed.host().isEmpty()
        || (parsed.scheme() != QLatin1String("http") && parsed.scheme() != QLatin1String("https"))) {
        refuseAction(7, "not a web address");
        return;
    }
    emit VLiveMgr::getInstance()->sigFFPlayVideo(url);
}

void vWebLobby::enterRoom(const QString& roomId, bool checkSelfLive, int source)
{
    stEnterRoom entry;
    entry.roomId = roomId;
    entry.bConfirmLeave = true;
    entry.bCheckSelfLive = checkSelfLive;
    entry.source = source;
    emit VLiveMgr::getInstance()->sigEnterRoomByPanel(entry);
}

void vWebLobby::enterFirstRoomOrBrowse(const QJsonObject& json)
{
    if (currentRoomId().isEmpty()) {
        VLiveMgr::getInstance()->enterFirstLiveRoom();
        emit sigCloseWidget();
    }
    openBrowser(json, 9);
}

void vWebLobby::showGiftOrEnter(const QJsonObject& json)
{
    const QString roomId = textField(json, "roomId");
    if (!roomId.isEmpty() && roomId != currentRoomId())
        enterRoom(roomId, true, 0);
    vGiftManager::getInstance()->showGiftPanel(numberField(json, "type", 2), QString(), textField(json, "giftId"));
}

// A gift costs money: checked ids, a count in range, the current room, and
// the user's yes on a box naming gift, count and receiver.
void vWebLobby::sendGiftAsked(const QJsonObject& json)
{
    const QString anchorId = textField(json, "anchorId");
    const QString giftId = textField(json, "giftId");
    const QString roomId = currentRoomId();
    const int num = numField(json);
    if (!isGiftId(anchorId) || !isGiftId(giftId))
        return refuseAction(16, "malformed id");
    if (num < 1 || num > kMaxGiftNum)
        return refuseAction(16, "count out of range");
    if (roomId.isEmpty() || textField(json, "roomId") != roomId)
        return refuseAction(16, "not the current room");
    const QSharedPointer<vUserInfo> anchor = vUserInfoManager::getInstance()->getUserInfo(anchorId);
    const QString receiver = anchor && !anchor->getNickName().isEmpty() ? anchor->getNickName() : anchorId;
    const QString text = QStringLiteral("确定送出 %1 x%2 给 %3 吗？")
                             .arg(VGiftListMgr::getInstance()->getGiftNameById(giftId).toHtmlEscaped())
                             .arg(num)
                             .arg(receiver.toHtmlEscaped());
    auto* box = new MyMessageBox(this, QString::fromUtf8(kTitle), text, QString(), QString(),
                                 QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
    box->setObjectName(QStringLiteral("giftSendConfirm"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QDialog::finished, this, [anchorId, giftId, num, roomId](int result) {
        if (result != QDialogButtonBox::Yes)
            return;
        vGiftManager* gifts = vGiftManager::getInstance();
        if (gifts->updateAnonymous(false))
            gifts->sendGift(anchorId, giftId, num, roomId, 1, QString()).fail([] {});
    });
    box->open();
}
