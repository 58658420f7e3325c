// Own IM sends: the sensitive-word filter, friend and group sends, the room's
// public chat and the prank markers, and the chat-record report of each send.
#include "VLiveMgr.h"

#include "KxPromiseError.h"
#include "promiseErrorMessage.h"
#include "SensitiveWordCmd.h"
#include "SharedTables.h"
#include "vContactManager.h"
#include "VCustomItem.h"
#include "VFaceItem.h"
#include "VGlobalConfig.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VPrankMarkers.h"
#include "VReplySettle.h"
#include "vSignalsMgr.h"
#include "VTextItem.h"

#include <QDebug>
#include <QVariant>

#include <memory>

namespace {
using QtPromise::QPromise;

// Both send paths test for this code in their fail handler: a rejection that carries it has the
// filter's text as its message, and that text is used locally instead of going to sendImMsg.
constexpr int kFilterRefused = 4008;
constexpr int kFilterSafeMode = 4013;
// Ties a message object to its pending record. A message without the property reads as id 0 and is
// left out of reporting.
const char* const kChatSendIdProperty = "cvChatSendId";

// One kind of filtered IM send.
struct ImSendKind
{
    // Conversation type 2 passes for each kind; this flag admits type 1 as well.
    bool acceptsC2C;
    int sensitiveType;
    int sourceType;
    int chatType;
    bool roomIsConv; // the record's room id is the conversation, else its receiver
    const char* emptyText;
    const char* wrongTypeText;
    bool friendKind;
};

// Indexed directly by ImSendKindIndex with no range check, so rows and enumerators must keep the
// same order.
const ImSendKind kImSendKinds[] = {
    { true, 1, 1002, 5, false, "好友消息为空", "好友发送消息失败，类型必须为C2C/Groun", true },
    { false, 2, 1003, 6, true, "公会消息为空", "发送消息失败，类型必须为Group", false },
    { false, 2, 1004, 7, true, "兄弟团消息为空", "发送消息失败，类型必须为Group", false },
};
enum ImSendKindIndex
{
    kFriendSend = 0,
    kUnionSend = 1,
    kBroSend = 2,
};

QString chatConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// What the chat-log server gets of a message: texts, custom descriptions and
// the names of faces.
QString chatTextOf(const VImMsg& msg)
{
    // Parts are joined in element order without a separator. Items of other types add nothing, so
    // the result can be empty, and sendKindImMsg then queues no record.
    QString text;
    for (const VMsgItem* item : msg.getMsgList()) {
        if (auto* textItem = qobject_cast<const VTextItem*>(item)) {
            text += textItem->getText();
        } else if (auto* custom = qobject_cast<const VCustomItem*>(item)) {
            text += custom->getDesc();
        } else if (auto* face = qobject_cast<const VFaceItem*>(item)) {
            text += emotionNameMap.value(face->getIndex());
        }
    }
    return text;
}

// The filter's text of a code 1 or 4008 reply: "data", else a star per character.
QString filteredText(const KxServerResponse& reply, const QString& checkContent)
{
    // Counts UTF-16 units, not visible characters: "abc" gives three stars, an emoji outside the
    // basic plane gives two, empty input gives none.
    const QString stars(checkContent.size(), QLatin1Char('*'));
    return reply.pbMsg ? reply.pbMsg->stringValue(QStringLiteral("data"), stars) : stars;
}
} // namespace

// Resolves with the text to send. A refusal rejects with code 4008 and the replacement text as the
// error message; other codes reject with the server's failure text.
QPromise<QString> VLiveMgr::sensitiveWordFilter(const QString& checkContent, const QString& senderId,
                                                const QString& receiverId, int sensitiveType, int sourceType)
{
    return SensitiveWordCmd_sensitiveWordFilter(checkContent, senderId, receiverId, sensitiveType, sourceType)
        .then(this,
              [this, checkContent](const KxServerResponse& reply) {
                  // Announced by its own signal, so it has to leave before the general branch
                  // below, which would raise a toast.
                  if (reply.code == kFilterSafeMode) {
                      emit vSignalsMgr::getInstance()->sigSafeChatMode();
                      throw KxPromiseError(promiseErrorMessage(reply), reply.code);
                  }
                  if (reply.code == KxResultCode::Success || reply.code == kFilterRefused) {
                      const QString text = filteredText(reply, checkContent);
                      // Only a 4008 that came with a message rejects; without one the stars are
                      // returned like a passed text.
                      if (reply.code == kFilterRefused && reply.pbMsg)
                          throw KxPromiseError(text, kFilterRefused);
                      return text;
                  }
                  const QString failure = promiseErrorMessage(reply);
                  emit sigShowToast(failure);
                  throw KxPromiseError(failure, reply.code);
              })
        .fail([]() -> QString { vPassFailure(); });
}

QPromise<void> VLiveMgr::sendFriendImMsg(QSharedPointer<VImMsg> msg)
{
    return sendKindImMsg(msg, kFriendSend);
}

QPromise<void> VLiveMgr::sendUnionGroupImMsg(QSharedPointer<VImMsg> msg)
{
    return sendKindImMsg(msg, kUnionSend);
}

QPromise<void> VLiveMgr::sendBroGroupImMsg(QSharedPointer<VImMsg> msg)
{
    return sendKindImMsg(msg, kBroSend);
}

// Null messages and wrong conversation types are rejected before the filter is asked. The promise
// resolves once the message has been handed to VImMgr, not when its outcome is known; a refused
// text resolves it too, after sendFakeMsg.
QPromise<void> VLiveMgr::sendKindImMsg(const QSharedPointer<VImMsg>& msg, int kindIndex)
{
    const ImSendKind& kind = kImSendKinds[kindIndex];
    if (!msg)
        return vRefusedText(QString::fromUtf8(kind.emptyText));
    const int convType = msg->getConvType();
    // With type 1, kFriendSend passes because acceptsC2C is true, while kUnionSend and kBroSend
    // are refused. Type 2 never reaches the second test.
    if (convType != 2 && !(kind.acceptsC2C && convType == 1)) {
        const QString wrongType = QString::fromUtf8(kind.wrongTypeText);
        qInfo().noquote() << wrongType << convType;
        return vRefusedText(wrongType);
    }
    // Kept from before setPureText overwrites it, because the record's filter flag is the
    // comparison of the two texts.
    const QString typed = msg->getPureText();
    const QString convId = msg->getConvId();
    return sensitiveWordFilter(typed, chatConfig("userId"), convId, kind.sensitiveType, kind.sourceType)
        .then(this,
              [this, msg, typed, convId, kindIndex](const QString& filtered) {
                  const ImSendKind& kind = kImSendKinds[kindIndex];
                  // Has to precede chatTextOf, so that the record holds the filtered text and not
                  // the typed one.
                  msg->setPureText(filtered);
                  const QString chatText = chatTextOf(*msg);
                  if (!chatText.isEmpty()) {
                      // The conversation id goes in exactly one field: the receiver for a friend
                      // send, the room for the two group kinds. Queued before sendImMsg so that an
                      // outcome raised during that call already finds its record.
                      queueChatReport(*msg,
                                      ChatReportRecord { chatText, kind.chatType, kind.roomIsConv ? convId : QString(),
                                                         0, kind.roomIsConv ? QString() : convId, filtered != typed });
                  }
                  VImMgr::getInstance().sendImMsg(msg);
                  // Makes the peer known if it is in none of the lists. The lookup has its own
                  // fail handler, so its failure doesn't touch the send's promise.
                  if (kind.friendKind)
                      getUserOptList(QStringList { convId }).fail([] {});
              })
        .fail(this,
              [msg](const KxPromiseError& error) {
                  if (error.code() != kFilterRefused)
                      throw error;
                  // Returning normally from here turns the refusal into a resolved promise.
                  msg->setPureText(error.message());
                  VImMgr::getInstance().sendFakeMsg(msg);
              })
        .fail([]() { vPassFailure(); });
}

// Goes straight to sendImMsg, without filter or record: the message gets no send id, so
// onChatSendFinished passes over it.
void VLiveMgr::sendImCustomText(const QString& receiverId, const QString& text)
{
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(receiverId);
    msg->setConvType(1);
    msg->setTime(getServerTime());
    msg->addCustomItem(vContactManager::getInstance()->buildSenderJson(false), text, QStringLiteral("type:text"));
    VImMgr::getInstance().sendImMsg(msg);
}

QPromise<void> VLiveMgr::sendRoomChatText(const QString& text, const QStringList& atIds, const QStringList& atNames)
{
    requestBroGroupBaseData();
    const QString userId = chatConfig("userId");
    // Read before the filter runs and captured, so the record names the room the text was checked
    // for even if the setting changes meanwhile.
    const QString roomId = chatConfig("roomId");
    return sensitiveWordFilter(text, userId, roomId, 2, 1001)
        .then(this,
              [this, text, roomId, atIds, atNames](const QString& filtered) {
                  const QSharedPointer<VImMsg> msg = sendPublicChatMsg(filtered, atIds, atNames);
                  if (!filtered.isEmpty()) {
                      queueChatReport(*msg,
                                      ChatReportRecord { filtered, 2, roomId, channelSpeakSwitch ? 1 : 0, QString(),
                                                         filtered != text });
                  }
                  // Returning this promise makes the caller wait for the IM outcome, and a failed
                  // send also passes through the fail handler below.
                  return sendImMsgSettled(msg);
              })
        .fail(this,
              [this, atIds, atNames](const KxPromiseError& error) {
                  if (error.code() != kFilterRefused)
                      throw error;
                  // Shown in the sender's own room chat only.
                  const QSharedPointer<VImMsg> msg = sendPublicChatMsg(error.message(), atIds, atNames);
                  // Set by hand, since this message never goes through sendImMsg.
                  msg->setOwn(true);
                  msg->setStatus(VImMsg::StatusSent);
                  emit sigRecvLiveRoomMsg(msg);
              })
        .fail([]() { vPassFailure(); });
}

// Settles with the IM outcome of the send: a refusal (muted, not logged in …)
// rejects with the IM code and text.
QPromise<void> VLiveMgr::sendImMsgSettled(const QSharedPointer<VImMsg>& msg)
{
    return QPromise<void>(
        [this, msg](const QtPromise::QPromiseResolve<void>& resolve, const QtPromise::QPromiseReject<void>& reject) {
            // Owns the connection for this one send. As a child of the manager it dies with it,
            // and its destroyed signal then rejects a promise that would otherwise stay open.
            auto* context = new QObject(this);
            auto settled = std::make_shared<bool>(false);
            connect(&VImMgr::getInstance(), &VImMgr::sigSendMsgFinished, context,
                    [msg, context, settled, resolve, reject](QSharedPointer<VImMsg> done) {
                        // The signal reports the outcome of other sends as well, so the message is
                        // matched by pointer.
                        if (done != msg || *settled)
                            return;
                        *settled = true;
                        // The flag is already set here, so the destroyed handler below does not
                        // reject a promise that was just settled.
                        context->deleteLater();
                        if (done->getErrorCode() == 0)
                            resolve();
                        else
                            reject(KxPromiseError(done->getErrorText(), done->getErrorCode()));
                    });
            connect(context, &QObject::destroyed, [settled, reject] {
                if (!*settled)
                    reject(KxPromiseError(QStringLiteral("发送失败"), 0));
            });
            // Comes after both connections, so an outcome raised during the call is not missed.
            VImMgr::getInstance().sendImMsg(msg);
        });
}

void VLiveMgr::sendPrankMenuMsg()
{
    // Names the sender's own id after the marker, because roomLineFromSender turns down a menu
    // line that names anybody else.
    sendRoomChatText(kPrankMenuMarker + chatConfig("userId"), QStringList(), QStringList()).fail([] {});
}

void VLiveMgr::sendPrankMsg(const QString& content)
{
    sendRoomChatText(kPrankMessageMarker + content, QStringList(), QStringList()).fail([] {});
}

// The record waits for the send's outcome: only a send that went out is reported.
void VLiveMgr::queueChatReport(VImMsg& msg, ChatReportRecord record)
{
    // Runs for each record; the unique flag keeps the slot from being called once per earlier
    // send.
    connect(&VImMgr::getInstance(), &VImMgr::sigSendMsgFinished, this, &VLiveMgr::onChatSendFinished,
            Qt::UniqueConnection);
    // Raised before use, because 0 means "no record" to onChatSendFinished.
    record.sendId = ++lastChatSendId;
    msg.setProperty(kChatSendIdProperty, record.sendId);
    pendingChatReports.append(record);
}

void VLiveMgr::onChatSendFinished(QSharedPointer<VImMsg> msg)
{
    const quint64 sendId = msg ? msg->property(kChatSendIdProperty).toULongLong() : 0;
    if (sendId == 0)
        return;
    // Taken out whatever the outcome, so records of failed sends do not pile up and a repeated
    // outcome finds nothing to report.
    const ChatReportRecord record = takePendingChatReport(sendId);
    if (msg->getErrorCode() == 0 && !record.chatInfo.isEmpty()) {
        reportChatRecord(record.chatInfo, record.chatType, record.roomId, record.roomStatus, record.receiverId,
                         record.filterStatus);
    }
}

// Searched by id, since outcomes need not arrive in the order of the sends. An unknown id gives a
// default record, whose empty chatInfo stops the report.
ChatReportRecord VLiveMgr::takePendingChatReport(quint64 sendId)
{
    for (int i = 0; i < pendingChatReports.size(); ++i) {
        if (pendingChatReports.at(i).sendId == sendId)
            return pendingChatReports.takeAt(i);
    }
    return ChatReportRecord();
}
