// Message-centre and account requests of the live manager.
#include "VLiveMgr.h"

#include "MessageInfo.h"
#include "stUploadInfo.h"
#include "UrlCodec.h"
#include "VGlobalConfig.h"
#include "VLiveReplyText.h"
#include "VLiveRequest.h"
#include "VMessageModel.h"
#include "vUserInfoManager.h"

#include <QDebug>

namespace {
using QtPromise::QPromise;

// Fields the message centre reads from one "list" element, each only when present.
void readMessageFields(const VProtoBufMessage& entry, MessageInfo& info)
{
    // Writes straight into the caller's info, so a field the entry lacks keeps the value info
    // already had; callers pass a fresh MessageInfo to get defaults.
    entry.getString(QStringLiteral("id"), &info.id);
    entry.getString(QStringLiteral("receiveId"), &info.receiveId);
    entry.getString(QStringLiteral("senderId"), &info.senderId);
    entry.getString(QStringLiteral("thirdpartyId"), &info.thirdpartyId);
    entry.getBool(QStringLiteral("read"), &info.read);
    entry.getInt32(QStringLiteral("status"), &info.status);
    entry.getString(QStringLiteral("msgId"), &info.msgId);
    entry.getString(QStringLiteral("msgTitle"), &info.msgTitle);
    // The repeated getter returns a whole list that replaces msgParams, so the size is tested
    // first and an entry without parameters leaves the old list alone.
    if (entry.getFieldSize(QStringLiteral("msgParams")) > 0)
        info.msgParams = entry.getRepeatedString(QStringLiteral("msgParams"));
    entry.getInt64(QStringLiteral("createTime"), &info.createTime);
    entry.getString(QStringLiteral("viewSenderId"), &info.viewSenderId);
}

// A tab type's position here is the index of its model in messageModels: type 6 uses model 2, type
// 21 uses model 7. Reordering or inserting values would send messages to another tab's model.
constexpr int kMessageTabs[] = { 2, 5, 6, 16, 17, 18, 20, 21 };

int messageTabIndex(int tabType)
{
    // The bound is the number of entries in kMessageTabs and has to change with it. Type 16 gives
    // 3; a type not listed, such as 3, falls through to -1, which getMsgList must test before
    // indexing.
    for (int i = 0; i < 8; ++i) {
        if (kMessageTabs[i] == tabType)
            return i;
    }
    return -1;
}
// Code 1 without a message settles as nothing new; the missing message is logged.
void logEmptyMessageReply(const QString& prefix, const KxServerResponse& reply)
{
    qInfo().noquote() << prefix + QStringLiteral("ProtoMessage is null, state = %1").arg(reply.code);
}
} // namespace

// Folds the reply into one MessageInfo: sender, read flag, id and parameters come from "list", the
// count from the separate "newNum" field. Nothing is stored in the manager; the result travels
// only through the promise.
QPromise<MessageInfo> VLiveMgr::getLastNewMsg(const QVector<int>& tabTypes, int origin)
{
    auto request = liveSend(QStringLiteral("MessageCmd.getLastNewMsg"), [tabTypes, origin](VProtoBufMessage& msg) {
        msg.addInt32(QStringLiteral("tabTypes"), tabTypes);
        msg.setInt32(QStringLiteral("origin"), origin);
    });
    return liveSettleByKind<MessageInfo>(
        request, this,
        [](const KxServerResponse& reply) {
            vCheckCode(reply);
            MessageInfo info;
            // A reply without a message still resolves, with a default MessageInfo, so callers
            // can't take a resolved promise as proof that a message exists.
            if (!reply.pbMsg) {
                logEmptyMessageReply(QString(), reply);
                return info;
            }
            const auto list = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
            // Every entry writes into the same info. With two entries, what the second one carries
            // replaces the values of the first, and a field it lacks keeps the first one's value.
            for (const VProtoMsgPtr& entry : list) {
                entry->getString(QStringLiteral("senderId"), &info.senderId);
                entry->getBool(QStringLiteral("read"), &info.read);
                entry->getString(QStringLiteral("msgId"), &info.msgId);
                if (entry->getFieldSize(QStringLiteral("msgParams")) > 0)
                    info.msgParams = entry->getRepeatedString(QStringLiteral("msgParams"));
            }
            QVector<int> newNum;
            reply.pbMsg->getRepeatedInt32(QStringLiteral("newNum"), newNum);
            // The count is taken only when the reply also lists a message, and only the first
            // number is used: a list with newNum [4, 9] gives 4, while an empty list with newNum
            // [4] leaves the default.
            if (!list.isEmpty() && !newNum.isEmpty())
                info.newNum = newNum.first();
            return info;
        },
        VLiveFailures { QStringLiteral("getLastNewMsg fail") });
}

// Loads one page of a tab into that tab's model; the promise only tells when this is done. An
// empty lastId asks for the first page and replaces the rows, any other lastId appends to them.
QPromise<void> VLiveMgr::getMsgList(const QString& lastId, int msgNum, int tabType, int origin)
{
    auto request = liveSend(QStringLiteral("MessageCmd.getMsgList"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("lastId"), lastId);
        msg.setInt32(QStringLiteral("msgNum"), msgNum);
        msg.setInt32(QStringLiteral("tabType"), tabType);
        msg.setInt32(QStringLiteral("origin"), origin);
    });
    return liveSettleByKind<void>(
        request, this,
        [this, lastId, tabType](const KxServerResponse& reply) {
            vCheckCode(reply);
            if (!reply.pbMsg) {
                logEmptyMessageReply(QStringLiteral("获取消息列表失败: "), reply);
                return;
            }
            const int index = messageTabIndex(tabType);
            const auto list = reply.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"));
            // Must come before messageModels is indexed, since index is -1 for an unlisted tab. An
            // empty list also returns here, ahead of the clear below, so the rows already shown
            // stay.
            if (list.isEmpty() || index < 0)
                return;
            VMessageModel* model = messageModels[index].get();
            // Clearing waits for a reply with entries, so a failed first-page request does not
            // empty the model. With lastId "" and 20 entries the model ends up with those 20; a
            // following page of 20 makes it 40.
            if (lastId.isEmpty())
                model->clear();
            for (const VProtoMsgPtr& entry : list) {
                // A new object for each entry keeps one message's fields from leaking into the
                // next when a field is absent.
                MessageInfo info;
                readMessageFields(*entry, info);
                model->appendData(info);
            }
        },
        VLiveFailures { QStringLiteral("getMsgList fail"), QStringLiteral("获取消息列表失败: ") });
}

// Builds its own failure chain instead of using liveSettleByKind, because a KxPromiseError is
// shown in a box here. The handlers run in order, and each one passes the failure on, so the order
// decides which failures are shown.
QPromise<void> VLiveMgr::opMsg(const QString& id, const QString& msgId, const QString& receiveId,
                               const QString& senderId, const QString& thirdpartyId, int status)
{
    auto request = liveSend(QStringLiteral("MessageCmd.opMsg"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("id"), id);
        msg.setString(QStringLiteral("msgId"), msgId);
        msg.setString(QStringLiteral("receiveId"), receiveId);
        msg.setString(QStringLiteral("senderId"), senderId);
        msg.setString(QStringLiteral("thirdpartyId"), thirdpartyId);
        msg.setInt32(QStringLiteral("status"), status);
    });
    return request.then(this, [](const KxServerResponse& reply) { vCheckCode(reply); })
        .fail(this,
              [this](const KxPromiseError& error) {
                  // Shown first, then rethrown, so the caller still gets the rejection with its
                  // code; a caller that shows the message as well would show it twice.
                  showBox(error.message());
                  throw error;
              })
        .fail([](const QString& text) {
            // Plain text failures are only logged, then become a KxPromiseError with code 0 so
            // that callers handle one error type. Standing after the box handler, the converted
            // error does not open a box.
            qInfo().noquote() << text;
            throw KxPromiseError(text, 0);
        })
        .fail([]() { vPassFailure(); });
}

QPromise<void> VLiveMgr::bindMobile(const QString& mobile, const QString& msgCode)
{
    auto request = liveSend(QStringLiteral("MyCmd.bindMobile"), [mobile, msgCode](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("mobile"), mobile);
        msg.setString(QStringLiteral("msgCode"), msgCode);
    });
    return liveSettleByKind<void>(
        request, this,
        [mobile](const KxServerResponse& reply) {
            vCheckCode(reply);
            // The number stored is the one that was sent, held by the capture, as the reply is not
            // read for it. It is set after the code check, so a refused binding keeps the old
            // number.
            vUserInfoManager::getInstance()->setMobile(mobile);
        },
        VLiveFailures { QStringLiteral("bindMobile fail"), QString(), VLiveFailures::Text::Passed });
}

QPromise<void> VLiveMgr::sendGetMsgCode(const QString& phoneNumber, int msgType)
{
    auto request = liveSend(QStringLiteral("ServiceCmd.sendGetMsgCode"), [phoneNumber, msgType](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("phoneNumber"), phoneNumber);
        msg.setInt32(QStringLiteral("msgType"), msgType);
    });
    // Only the reply's code matters; its body is not read, and the promise resolves without a
    // value.
    return liveSettleByKind<void>(
        request, this, [](const KxServerResponse& reply) { vCheckCode(reply); },
        VLiveFailures { QStringLiteral("sendGetMsgCode fail"), QString(), VLiveFailures::Text::Passed });
}

QPromise<void> VLiveMgr::reportUser(const QString& illegalId, int entrance, int reason, qint64 reportTime,
                                    const QString& reportContent, bool isBlock, const QString& chatContent,
                                    const QStringList& imgsUrl)
{
    // The capture copies every argument, so filling the message does not depend on the caller's
    // strings still being alive.
    auto request = liveSend(QStringLiteral("MyCmd.reportUserWarn"), [=](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("illegalId"), illegalId);
        msg.setInt32(QStringLiteral("entrance"), entrance);
        msg.setInt32(QStringLiteral("reason"), reason);
        msg.setInt64(QStringLiteral("reportTime"), reportTime);
        msg.setString(QStringLiteral("reportContent"), reportContent);
        msg.setBool(QStringLiteral("isBlock"), isBlock);
        msg.setString(QStringLiteral("chatContent"), chatContent);
        // A report without pictures carries one empty entry.
        for (const QString& url : imgsUrl.isEmpty() ? QStringList { QString() } : imgsUrl)
            msg.addString(QStringLiteral("imgsUrl"), urlEncode(url));
    });
    return request.then(this, [](const KxServerResponse& reply) { vCheckCode(reply); })
        .fail(this,
              [this](const KxPromiseError& error) {
                  // Only a KxPromiseError is announced and logged here; the rethrow keeps the
                  // promise rejected. Any other failure type skips this handler and reaches the
                  // last one.
                  emit sigPopupNotify(error.message());
                  qInfo().noquote() << "reportUserWarn fail" << error.message() << error.code();
                  throw error;
              })
        .fail([]() { vPassFailure(); });
}

// Resolves with the channels of this reply; uploadInfos keeps the last list.
QPromise<QList<stUploadInfo>> VLiveMgr::createUploadChannel(int type, const QStringList& files)
{
    // Emptied before the request goes out, so channels of an earlier call are not mistaken for
    // this one's while it runs or after it fails.
    uploadInfos.clear();
    const QString target = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    // Only the number of files is sent, not their names. Callers have to match the returned
    // channels to their files themselves.
    const int count = files.size();
    auto request = liveSend(QStringLiteral("ResourceCmd.createUploadChannel"), [=](VProtoBufMessage& msg) {
        msg.setInt32(QStringLiteral("type"), type);
        msg.setString(QStringLiteral("target"), target);
        msg.setInt32(QStringLiteral("targetNum"), count);
    });
    return liveSettleByKind<QList<stUploadInfo>>(
        request, this,
        [this](const KxServerResponse& reply) {
            QList<stUploadInfo> channels;
            for (const VProtoMsgPtr& entry :
                 liveVettedOrText(reply).getMutableRepeatedPtrField(QStringLiteral("infos"))) {
                // Brace initialisation is positional, so these two values must stay in the order
                // of the members of stUploadInfo.
                channels.append(stUploadInfo { entry->stringValue(QStringLiteral("logoType")),
                                               entry->stringValue(QStringLiteral("filePath")) });
            }
            // Set once the whole list is read, so an exception on the way leaves uploadInfos
            // without a partial list. With overlapping calls, the reply read last decides its
            // content, while each caller still gets its own channels.
            uploadInfos = channels;
            return channels;
        },
        VLiveFailures { QStringLiteral("createUploadChannel fail"), QStringLiteral("打通资源上传通道失败: ") });
}

QPromise<void> VLiveMgr::getPlatVIPInfo()
{
    auto request = liveSend(QStringLiteral("RechargeCmd.getPlatVIPInfo"));
    return liveSettleByKind<void>(
        request, this,
        [this](const KxServerResponse& reply) {
            // The answer is kept in members and the promise carries no value, so callers read
            // isPlatVip and the times only after it resolves.
            const VProtoBufMessage& body = liveVettedOrText(reply);
            body.getBool(QStringLiteral("isVip"), &isPlatVip);
            body.getInt64(QStringLiteral("remainTime"), &platVipRemainTime);
            body.getInt64(QStringLiteral("firstChargeExpireTime"), &firstChargeExpireTime);
            body.getBool(QStringLiteral("isFirstGive"), &isFirstGive);
        },
        VLiveFailures { QStringLiteral("getPlatVIPInfo fail"), QStringLiteral("获取vip基础信息失败: ") });
}
