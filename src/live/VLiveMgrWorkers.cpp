// Small workers of the push handlers.
#include "VLiveMgr.h"

#include "BroSummonInfo.h"
#include "UrlCodec.h"
#include "vActivityWebResultManager.h"
#include "vBroRoomSummonWidget.h"
#include "VDefaultPlacement.h"
#include "vH5WebConfigMgr.h"
#include "vPassWordToast.h"
#include "VProtoBufMessage.h"
#include "vRoomInfoManager.h"
#include "VRoomWindowApi.h"
#include "vUserInfoManager.h"
#include "VWindowPlacement.h"

#include <QDebug>
#include <QUrl>
#include <QUrlQuery>

namespace {
constexpr int kFirstRechargePage = 45;

} // namespace

void VLiveMgr::showFirstRechargeResult(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const int level = int(pbMsg->intValue(QStringLiteral("level")));
    const bool isFirst = pbMsg->boolValue(QStringLiteral("isFirst"));
    vActivityWebResultManager::getInstance()->updateEverCharge(level);
    qInfo() << "charge success" << level << isFirst;
    QUrl url(vH5WebConfigMgr::getInstance()->getURLByDefine(kFirstRechargePage));
    if (level == 1) {
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("isOneYuan"), QStringLiteral("true"));
        url.setQuery(query);
    }
    emit sigOpenBrowser(url.toString(), true, false);
}

void VLiveMgr::showPopupBoxPage(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString path = pbMsg->stringValue(QStringLiteral("url"));
    if (path.isEmpty())
        return;
    openActivityPage(path, false);
}

namespace {
// A text of the push that carries "%" is sent percent-encoded.
QString confirmText(VProtoMsgPtr pbMsg, const char* field)
{
    const QString text = pbMsg->stringValue(QLatin1String(field));
    return text.contains(QLatin1Char('%')) ? urlDecode(text) : text;
}
} // namespace

// One pop-up at a time: the next push replaces (and releases) the previous one.
void VLiveMgr::showConfirmWindow(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    stConfirmWindowsInfo info;
    info.type = int(pbMsg->intValue(QStringLiteral("type")));
    info.title = confirmText(pbMsg, "title");
    info.content = confirmText(pbMsg, "content");
    info.confirmBtn = confirmText(pbMsg, "confirmBtn");
    info.cancelBtn = confirmText(pbMsg, "cancelBtn");
    info.serverParams = pbMsg->stringValue(QStringLiteral("serverParams"));
    auto popup = QSharedPointer<vPassWordToast>::create();
    popup->initButtons(info);
    confirmWindowPopup = popup;
    // Pushed during the login no window of the program shows yet: the lobby
    // that shows next would cover it.
    const bool alone = !VDefaultPlacement::workingWindow(popup.data());
    popup->show();
    if (alone)
        raiseOverTheNextWindow(popup.data());
}

void VLiveMgr::updatePlatHonorVip(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const bool isVip = pbMsg->boolValue(QStringLiteral("isVip"), true);
    vUserInfoManager::getInstance()->setIsVipService(isVip);
    qInfo() << "专属客服广播" << isVip;
}

void VLiveMgr::handleBroGroupArrivalBroadcast(int protoId, VProtoMsgPtr pbMsg)
{
    if (auto* panel = qobject_cast<VRoomWindowApi*>(roomPanel.data()))
        panel->onBroGroupArrival(protoId, pbMsg);
}

QtPromise::QPromise<void> VLiveMgr::addRoomOnlineUser(const QString& roomId, const QString& userId)
{
    if (userId.isEmpty())
        return QtPromise::QPromise<void>::resolve();
    vRoomInfoManager::getInstance()->addOnlineUser(roomId, userId);
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (users->hasUserInfo(userId))
        return QtPromise::QPromise<void>::resolve();
    // Settled either way: the caller only waits for the load to end.
    return users->requestUserInfo(userId, true, false)
        .then([roomId, userId] { qDebug() << "重新获取缺失信息" << roomId << userId; })
        .fail([] {});
}

void VLiveMgr::forceStopRoom(const QString& text)
{
    emit sigForceStopRoom(text);
}

// The summon notice with fixed sample values and no push, for any room.
void VLiveMgr::showBroSummonTest()
{
    BroSummonInfo info;
    info.userId = QStringLiteral("110031693");
    info.userHead = QStringLiteral("/app/logo/user/randomMale/M209");
    info.groupName = QStringLiteral("ravor");
    info.nickName = QStringLiteral("冷风丶冷情");
    info.anchorId = QStringLiteral("110032458");
    info.roomId = QStringLiteral("110032458");
    info.anchorName = QStringLiteral("善良的小七");
    showSummonNotice(info);
}

stPendingMessage VLiveMgr::takePendingMessage()
{
    return pendingMessages.isEmpty() ? stPendingMessage() : pendingMessages.takeFirst();
}
