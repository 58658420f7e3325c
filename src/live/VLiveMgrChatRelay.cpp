// Incoming IM messages: friend and group messages to the friend chat, the
// current room's lines to the room window, the system account's notices and
// the prank markers of room lines.
#include "VLiveMgr.h"

#include "SharedTables.h"
#include "VCustomItem.h"
#include "VGlobalConfig.h"
#include "VImMsg.h"
#include "VMessageMgr.h"
#include "VPrankMarkers.h"
#include "VTextItem.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
constexpr int kRefreshUserTab = 17;

QString relayConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The user a prank menu line names: its content up to a prank message marker.
QString prankMenuUser(const QString& text)
{
    QString named = text.mid(text.indexOf(kPrankMenuMarker) + kPrankMenuMarker.size());
    const int message = named.indexOf(kPrankMessageMarker);
    if (message >= 0)
        named.truncate(message);
    return named.remove(kPrankMenuMarker);
}
} // namespace

void VLiveMgr::onC2CMessage(QSharedPointer<VImMsg> msg)
{
    if (!msg || relaySystemNotice(*msg))
        return;
    const QString convId = msg->getConvId();
    qInfo().noquote() << "IM kTIMConv_C2C" << convId;
    emit sigRecvFriendMsg(msg);
    getUserOptList(QStringList { convId }).fail([] {});
}

// A message-centre notice only when the system account itself sent it one to one.
bool VLiveMgr::relaySystemNotice(const VImMsg& msg)
{
    if (msg.getConvType() != 1 || msg.getConvId() != systemNoticeAccount || msg.getSenderId() != systemNoticeAccount)
        return false;
    static const QRegularExpression comma(QStringLiteral("[,]"));
    for (const VMsgItem* item : msg.getMsgList()) {
        auto* textItem = qobject_cast<const VTextItem*>(item);
        if (!textItem)
            continue;
        const QString text = textItem->getText();
        const QStringList parts = text.split(comma);
        if (parts.size() < 3 || !text.contains(QLatin1String("5#newMsg")))
            continue;
        const QString tabId = parts.at(1);
        emit sigSysMessageRedPoint(tabId, parts.mid(2));
        if (VMessageMgr::getInstance()->getMessageTabType(tabId) == kRefreshUserTab)
            vUserInfoManager::getInstance()->requestUserInfo(relayConfig("userId")).fail([] {});
        return true;
    }
    return false;
}

bool VLiveMgr::roomLineFromSender(const QJsonObject& line, const QString& senderId)
{
    const QJsonValue claimed = line.value(QStringLiteral("userId"));
    if (!claimed.isString() || claimed.toString() != senderId)
        return false;
    const QString text = line.value(QStringLiteral("text")).toString();
    if (!text.contains(kPrankMenuMarker))
        return true;
    const QString named = prankMenuUser(text);
    return named.isEmpty() || named == senderId;
}

void VLiveMgr::onGroupMessage(QSharedPointer<VImMsg> msg)
{
    if (!msg || msg->getConvId() != relayConfig("roomId"))
        return;
    // In element order; a custom element that is no JSON object, or that
    // claims another writer than the sender, ends the message.
    for (const VMsgItem* item : msg->getMsgList()) {
        auto* custom = qobject_cast<const VCustomItem*>(item);
        if (!custom)
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(custom->getData().toUtf8());
        if (!doc.isObject() || !roomLineFromSender(doc.object(), msg->getSenderId()))
            return;
        const QJsonObject line = doc.object();
        const QJsonValue textValue = line.value(QStringLiteral("text"));
        QString text = textValue.isString() ? textValue.toString() : QString();
        if (text.contains(kPrankMenuMarker)) {
            text.remove(kPrankMenuMarker);
            emit sigSendOrRecvPrankMenu(line);
        }
        if (text.contains(kPrankMessageMarker)) {
            text.remove(kPrankMessageMarker);
            emit sigSelectedPrankItem(line, text);
        }
    }
    qInfo().noquote() << "IM kTIMConv_Group" << msg->getConvId();
    emit sigRecvLiveRoomMsg(msg);
}
