/*
 * Turns stored IM messages into what the conversation lists show: which message counts as the last
 * one, its one-line preview, its sender's name and its time. getLastMsg() walks a conversation
 * backwards through isDisplayableMsg(), and getBriefText() then joins the texts of the elements,
 * reading custom notices through getCustomBriefText(). Previewing is not free of side effects,
 * since some group notices also request fresh group data. Group system messages take a separate
 * path, where handleGroupSystemMsg() updates the lists and requests new data.
 */
#include "vFriendChatManager.h"

#include "SharedTables.h"
#include "VCustomItem.h"
#include "VGlobalConfig.h"
#include "VGroupMgr.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VImMsgModel.h"
#include "VImPort.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VMessageMgr.h"
#include "VMsgItem.h"
#include "VTextItem.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

void vFriendChatManager::notifyUpdate()
{
    emit sigUpdate();
}

namespace {
const QString kLargeRechargeText = QStringLiteral("用户通过大额充值通道打开了客服页");
const QString kGroupReportSender = QStringLiteral("@VEZ#SYSTEM");
const QString kRoomShareText = QStringLiteral("shareLive");

QString managerUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

bool isServiceUser()
{
    return vUserInfoManager::getInstance()->isServiceAccount(managerUserId());
}

// Notice data splits at every '#' and '|', keeping empty fields.
QStringList noticeFields(const QString& data)
{
    // Both separators are equal and empty fields keep their place: "8##x" gives "8", "" and "x",
    // so field numbers stay stable.
    static const QRegularExpression separators(QStringLiteral("[#|]"));
    return data.split(separators);
}

QString fieldAt(const QStringList& fields, int index)
{
    // QStringList::value() returns an empty string for an index past the end, so short notices
    // need no size check at each use.
    return fields.value(index);
}

QJsonObject managerJsonObjectOf(const QString& text)
{
    // Text that is not valid JSON, or not an object, yields an empty object; callers then find
    // their keys missing.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QJsonArray messageElements(const VImMsg& msg)
{
    const std::string json = msg.getJsonText();
    return QJsonDocument::fromJson(QByteArray::fromStdString(json))
        .object()
        .value(QStringLiteral("message_elem_array"))
        .toArray();
}

// A group-admin notice of type 6 that stands for a whole-group mute change.
bool isForbidNotice(const QStringList& fields)
{
    // Field 1 has to match in full, whereas in field 2 the word may stand anywhere among other
    // text.
    return fieldAt(fields, 1) == QLatin1String("fullForbid")
        || fieldAt(fields, 2).contains(QLatin1String("fullForbid"));
}

QString inviteJoinText(const QString& json)
{
    const QJsonObject names = managerJsonObjectOf(json);
    const QJsonValue name = names.value(QStringLiteral("nickName"));
    const QJsonValue inviter = names.value(QStringLiteral("inviteNickName"));
    if (!name.isString() || !inviter.isString())
        return QString();
    return QStringLiteral("%1 通过 %2 邀请加入了兄弟团").arg(inviter.toString(), name.toString());
}

QString joinText(const QString& json)
{
    const QJsonValue name = managerJsonObjectOf(json).value(QStringLiteral("nickName"));
    return name.isString() ? QStringLiteral("%1 加入了兄弟团").arg(name.toString()) : QString();
}

QString fixedNoticeText(int type)
{
    static const QHash<int, QString> texts {
        { 11, QStringLiteral("[房间分享]") },
        { 20, QStringLiteral("[石头剪刀布]") },
        { 21, QStringLiteral("[心动的选择送给您的礼物，请查收]") },
        { 22, QStringLiteral("[发现新红包]") },
        { 23, QStringLiteral("[红包领取]") },
        { 24, QStringLiteral("[群升级信息]") },
        { 25, QStringLiteral("[群祝福语]") },
        { 27, QStringLiteral("[兄弟团邀请函]") },
        { 28, QStringLiteral("[通知消息]") },
        { 30, QStringLiteral("[查收礼物]") },
        { 32, QStringLiteral("[贵族开通、升级]") },
        { 99, QStringLiteral("[心动匹配]") },
    };
    // Also the answer for a first field that is not a number, since toInt() makes it 0.
    return texts.value(type, QStringLiteral("[此版本不支持该类型消息, 请更新到最新版本]"));
}

// Type 6 from a member: the second comma part of field 2.
QString memberNoticeText(const QStringList& fields)
{
    if (fields.size() < 3)
        return QString();
    // "6#a#b,c" has "b,c" as field 2 and gives "c"; without a comma there is no second part and
    // the preview stays empty.
    const QStringList parts = fieldAt(fields, 2).split(QLatin1Char(','));
    return parts.size() >= 2 ? parts.at(1) : QString();
}

bool elementDisplayable(const VMsgItem* item, const VImMsg& msg, bool forBubble, bool serviceUser)
{
    if (const auto* text = qobject_cast<const VTextItem*>(item)) {
        // In the system notice conversation, text that splits into three or more fields, such as
        // "a#b|c", is notice data and not prose. It is hidden from service users too.
        if (msg.getConvId() == systemNoticeAccount && noticeFields(text->getText()).size() >= 3)
            return false;
        return serviceUser || !text->getText().contains(kLargeRechargeText);
    }
    if (const auto* custom = qobject_cast<const VCustomItem*>(item)) {
        if (!serviceUser && custom->getDesc().contains(kLargeRechargeText))
            return false;
        // A custom element without ext has no bubble but still counts for the lists, where
        // getCustomBriefText() builds its preview from the data.
        return !(forBubble && custom->getExt().isEmpty());
    }
    return item->getType() != VMsgItem::ElemGroupTips && item->getType() != VMsgItem::ElemGroupReport;
}

QString elementBrief(const VMsgItem* item, const QSharedPointer<VImMsg>& msg)
{
    switch (item->getType()) {
    case VMsgItem::ElemText: {
        const auto* text = qobject_cast<const VTextItem*>(item);
        if (!text)
            return QString();
        return text->getText().contains(kRoomShareText) ? QStringLiteral("分享了一个房间") : text->getText();
    }
    case VMsgItem::ElemImage:
        return QStringLiteral("[图片]");
    case VMsgItem::ElemSound:
        return QStringLiteral("[语音]");
    case VMsgItem::ElemCustom: {
        const auto* custom = qobject_cast<const VCustomItem*>(item);
        if (!custom)
            return QString();
        // An element with ext carries a ready description; otherwise the text has to be worked out
        // from the notice data.
        return custom->getExt().isEmpty() ? vFriendChatManager::getCustomBriefText(custom->getData(), msg)
                                          : custom->getDesc();
    }
    case VMsgItem::ElemFace:
        return QStringLiteral("[表情]");
    default:
        return QString();
    }
}
} // namespace

// One hidden element hides the whole message. Null elements are passed over, so a message without
// elements counts as displayable.
bool vFriendChatManager::isDisplayableMsg(QSharedPointer<VImMsg> msg, bool forBubble)
{
    if (!msg)
        return false;
    const bool serviceUser = isServiceUser();
    for (const VMsgItem* item : msg->getMsgList()) {
        if (item && !elementDisplayable(item, *msg, forBubble, serviceUser))
            return false;
    }
    return true;
}

QSharedPointer<VImMsg> vFriendChatManager::getLastMsg(const QString& convId) const
{
    if (convId.isEmpty())
        return {};
    const auto model = VImMgr::getInstance().getImMsgModelById(convId);
    if (!model || (model->getConvType() != TIMConvC2C && model->getConvType() != TIMConvGroup))
        return {};
    const auto messages = model->getMsgList();
    // Walks from the highest key down. The iterator starts one past the end, so it is decremented
    // before use, and an empty list never enters the loop.
    for (auto it = messages.constEnd(); it != messages.constBegin();) {
        --it;
        if (it.value() && isDisplayableMsg(it.value(), false))
            return it.value();
    }
    return {};
}

QString vFriendChatManager::getBriefText(QSharedPointer<VImMsg> msg, const bool& withSender)
{
    if (!msg)
        return QString();
    QString brief;
    for (const VMsgItem* item : msg->getMsgList()) {
        if (item)
            brief += elementBrief(item, msg);
    }
    // An empty brief gets no prefix; otherwise a message with nothing to preview would show a bare
    // name and colon.
    if (withSender && !brief.isEmpty()) {
        if (msg->isOwn()) {
            brief = QStringLiteral("我:%1").arg(brief);
        } else {
            const QString sender = getCustomElemName(msg);
            if (!sender.isEmpty())
                brief = QStringLiteral("%1:%2").arg(sender, brief);
        }
    }
    // Collapses line breaks and runs of blanks into single spaces, so a message of several lines
    // fits the one-line preview.
    return brief.simplified();
}

// The first field selects the type and the others are its arguments. At least one separator is
// required: "24" alone gives an empty text, while "24#" gives the fixed text of type 24.
QString vFriendChatManager::getCustomBriefText(const QString& data, QSharedPointer<VImMsg> msg)
{
    if (!msg)
        return QString();
    const QStringList fields = noticeFields(data);
    if (fields.size() < 2)
        return QString();
    switch (fields.first().toInt()) {
    case 1:
        // Has no text of its own; the notice just triggers a reload of the group's data, again
        // each time it is previewed.
        VGroupMgr::getInstance()->requestGroupData(msg->getConvId());
        return QString();
    case 6:
        if (msg->getSenderId() != systemAdminAccount)
            return memberNoticeText(fields);
        // The admin's whole-group mute notice reads as type 1.
        if (isForbidNotice(fields))
            VGroupMgr::getInstance()->requestGroupData(msg->getConvId());
        return QString();
    case 8:
        // Field 1 picks the message template and field 2 fills it: "Hi {1}" with "Tom" becomes "Hi
        // Tom".
        return VMessageMgr::getInstance()
            ->getMessageInfoById(fieldAt(fields, 1))
            .content.replace(QStringLiteral("{1}"), fieldAt(fields, 2));
    case 12:
        return fieldAt(fields, 2);
    case 16:
        return msg->isOwn() ? QStringLiteral("刚刚你给TA送了礼物") : QStringLiteral("刚刚TA给你送了礼物，等待查收哦");
    case 17:
        return fieldAt(fields, 1);
    case 26:
        return inviteJoinText(fieldAt(fields, 1));
    case 29:
        return msg->isOwn() ? QStringLiteral("刚刚你给TA送了礼物") : QStringLiteral("刚刚TA在群里送了礼物");
    case 31:
        return joinText(fieldAt(fields, 1));
    default:
        return fixedNoticeText(fields.first().toInt());
    }
}

// The record's "name" is what the sending client wrote: a loaded user's own
// nickname comes first, so that nobody previews under another's name.
QString vFriendChatManager::getCustomElemName(QSharedPointer<VImMsg> msg)
{
    if (!msg)
        return QString();
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (users->hasUserInfo(msg->getSenderId())) {
        const QSharedPointer<vUserInfo> user = users->getUserInfo(msg->getSenderId());
        if (user && !user->getNickName().isEmpty())
            return user->getNickName();
    }
    // Fallback for users that are not loaded or have no nickname: the first custom element whose
    // data has a "name" decides, even if that name is empty.
    for (const QJsonValue& element : messageElements(*msg)) {
        const QJsonObject object = element.toObject();
        if (!object.contains(QStringLiteral("custom_elem_data")))
            continue;
        const QJsonObject record = managerJsonObjectOf(object.value(QStringLiteral("custom_elem_data")).toString());
        if (record.contains(QStringLiteral("name")))
            return record.value(QStringLiteral("name")).toString();
    }
    return QString();
}

// Accepts messages from the group report sender only, so that an ordinary member's message cannot
// remove a conversation.
void vFriendChatManager::handleGroupSystemMsg(QSharedPointer<VImMsg> msg)
{
    if (!msg || msg->getSenderId() != kGroupReportSender)
        return;
    VImPort& live = VLiveSession::im();
    for (const QJsonValue& element : messageElements(*msg)) {
        const int type = element.toObject().value(QStringLiteral("group_report_elem_report_type")).toInt();
        // An element without a report type reads as 0 and is skipped here like the other types
        // outside 4 to 7.
        if (type < 4 || type > 7)
            continue;
        VGroupMgr::getInstance()->requestMyGroups();
        // Types 4 and 5 also take the group out of the user list and the chat list; 6 and 7 leave
        // both alone and go straight to the refreshes below.
        if (type <= 5) {
            live.removeGroupListUser(msg->getConvId());
            if (hasChatItem(msg->getConvId()))
                removeChatItem(msg->getConvId());
            VGroupMgr::getInstance()->requestGroupData(msg->getConvId());
        }
        live.requestBroGroupBaseData();
        vUserInfoManager::getInstance()->requestUserInfo(managerUserId());
    }
}

// Time 0 (not set) reads as now.
QString vFriendChatManager::formatMsgTime(qint64 time)
{
    if (time < 0)
        return QString();
    const qint64 now = VLiveSession::getInstance()->getServerTime();
    const QDateTime at = QDateTime::fromSecsSinceEpoch(time == 0 ? now : time);
    const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
    // Counts calendar days in local time, not spans of 24 hours: a message sent at 23:50 and shown
    // at 00:30 is one day old and reads "1天前".
    const qint64 days = at.date().daysTo(today);
    if (days == 0)
        return at.toString(QStringLiteral("hh:mm"));
    if (days > 0 && days <= 7)
        return QStringLiteral("%1天前").arg(days);
    // Used from the eighth day on, and also for a message dated after today, whose day count is
    // negative. The year appears only when it differs from the current one.
    return at.toString(at.date().year() == today.year() ? QStringLiteral("MM-dd") : QStringLiteral("yyyy-MM-dd"));
}
