// Gift sends, the combo and stamps.
#include "VCheckPort.h"
#include "vGiftManager.h"
#include "VMoneyPort.h"
#include "VPagePort.h"

#include "BagCmd.h"
#include "HeadStampCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyCmd.h"
#include "promiseErrorMessage.h"
#include "SendGiftBroadCast.h"
#include "sendGiftData.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VToast.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QPointer>

#include <functional>

namespace {

const char* const kSendTitlePopup = "仅限视频区直播间赠送\n使用app体验更多功能";

QString sendOwnId()
{
    // Read from the config on each call and not kept, so a changed login is seen by the next send.
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

bool sendIsSelf(const QString& receiverId)
{
    return receiverId == sendOwnId();
}

// The receivers without the own id and without empty ids.
QStringList sendOtherReceivers(QStringList receiverIds)
{
    // The list is a copy, so the caller's list keeps its entries. Duplicates of other ids stay and
    // count as separate receivers in the totals.
    receiverIds.removeAll(sendOwnId());
    receiverIds.removeAll(QString());
    return receiverIds;
}

// True when the live manager held the send for the real-name check.
bool sendHeldForRealName(const sendGiftData& data, int flag)
{
    // The flag tells the kind of send: 1 for a gift to one receiver, 2 for a gift to several, 3
    // for a stamp. The data must hold all that is needed to repeat the send later.
    return VLiveSession::checks().interceptForRealNameCheck(data, flag);
}

void sendOpenRecharge()
{
    VLiveSession::money().openRechargeOnLowBalance();
}

void sendPopup(const QString& text)
{
    emit VLiveSession::getInstance()->sigPopupNotify(text);
}

// The fixed title popup for 2904, else the error's text.
void sendShowRefusal(const KxPromiseError& error)
{
    if (error.code() != 2904)
        sendPopup(error.message());
    else
        VLiveSession::pages().showTitlePopup(QString::fromUtf8(kSendTitlePopup));
}

// The server's refusal; the channel's own failures (negative codes) by their fixed text.
KxPromiseError sendRefusalOf(const KxServerResponse& reply)
{
    return KxPromiseError(reply.code < 0 ? promiseErrorMessage(reply) : reply.text, reply.code);
}

// A refusal the reply handler settles without a popup.
struct SendQuietRefusal
{
    // Wrapped in a type of its own so that the KxPromiseError handler in sendSettled, which shows
    // a popup, does not match it. The caller still receives the inner error.
    KxPromiseError error;
};

// What a send's reply handler does with code 1 and 2006.
struct SendOutcome
{
    // Runs only for a success reply and gets the manager passed in, so the callbacks need not
    // capture a pointer that may be stale by then.
    std::function<void(vGiftManager&)> onSuccess;
    // Opens the recharge window on 2006 before the refusal.
    bool rechargeOnLow = true;
    // 2006 rejects quietly instead of showing the server's text.
    bool quietOnLow = false;
};

void sendApplyReply(vGiftManager& manager, const KxServerResponse& reply, const SendOutcome& outcome)
{
    if (reply.code == KxResultCode::Success) {
        outcome.onSuccess(manager);
        return;
    }
    // The two flags are independent. With the defaults, 2006 opens the recharge window and also
    // shows the server's text; with quietOnLow only the window appears; with rechargeOnLow off
    // only the text does.
    if (reply.code == 2006 && outcome.rechargeOnLow)
        sendOpenRecharge();
    if (reply.code == 2006 && outcome.quietOnLow)
        throw SendQuietRefusal { sendRefusalOf(reply) };
    // Reached by every code but success, apart from the quiet 2006 above. The throw rejects the
    // chain in sendSettled, which picks the popup.
    throw sendRefusalOf(reply);
}

// The send's promise: reply handler, refusal handler, last-resort handler.
QtPromise::QPromise<void> sendSettled(vGiftManager* manager, const QtPromise::QPromise<KxServerResponse>& request,
                                      const QString& name, const QString& unknownText, const SendOutcome& outcome)
{
    // The reply may arrive after the manager is gone; the guarded pointer turns null then, and the
    // success callback is not run on a dead object.
    const QPointer<vGiftManager> self(manager);
    return QtPromise::QPromise<void>(
        [=](const QtPromise::QPromiseResolve<void>& resolve, const QtPromise::QPromiseReject<void>& reject) {
            // The order of the handlers matters. The first failure handler that matches settles
            // the outer promise, and the ones after it are skipped. A destroyed manager counts as
            // a quiet end and resolves, a quiet refusal rejects without a popup, a KxPromiseError
            // shows its text first, and whatever is left becomes the unknown error. The handler
            // without a parameter takes everything, so it has to stay last.
            request
                .then(manager,
                      [self, outcome](const KxServerResponse& reply) {
                          if (self)
                              sendApplyReply(*self, reply, outcome);
                      })
                .then([resolve] { resolve(); })
                .fail([resolve](const QtPromise::QPromiseContextException&) { resolve(); })
                .fail([reject](const SendQuietRefusal& quiet) { reject(quiet.error); })
                .fail([reject](const KxPromiseError& error) {
                    // The popup comes before the rejection, so a caller's own failure handler need
                    // not show the text again.
                    sendShowRefusal(error);
                    reject(error);
                })
                .fail([reject, name, unknownText] {
                    sendPopup(QStringLiteral("未知错误"));
                    qInfo().noquote() << name << QStringLiteral("未知错误");
                    // The popup has the general text, while the caller gets the text for this kind
                    // of send, with code 0.
                    reject(KxPromiseError(unknownText, 0));
                });
        });
}

QtPromise::QPromise<void> sendGiftSettled(vGiftManager* manager, const QtPromise::QPromise<KxServerResponse>& request,
                                          const QString& name, const SendOutcome& outcome)
{
    return sendSettled(manager, request, name, QStringLiteral("送礼未知错误"), outcome);
}

QtPromise::QPromise<void> sendBagSettled(vGiftManager* manager, const QtPromise::QPromise<KxServerResponse>& request,
                                         const QString& name, const SendOutcome& outcome)
{
    return sendSettled(manager, request, name, QStringLiteral("送包裹未知错误"), outcome);
}

QtPromise::QPromise<void> sendRefused(const QString& text)
{
    // Rejects at once, without a request and without the handlers of sendSettled. No popup
    // appears, so the caller has to show the text if it wants one.
    return QtPromise::QPromise<void>::reject(KxPromiseError(text, 0));
}

GiftComboInfo sendComboOf(const QString& roomId, const QString& userId, const QString& giftId, int giftNum,
                          int groupNum)
{
    return GiftComboInfo { roomId, userId, giftId, giftNum, groupNum };
}

void sendRefreshWallet()
{
    vUserInfoManager::getInstance()->requestWallet();
}

// A gift send as the real-name check holds it.
sendGiftData sendHeldGiftOf(const QString& userId, const QStringList& userIds, const QString& giftId, int giftNum,
                            const QString& roomId, int groupNum, const QString& prankId)
{
    sendGiftData held;
    // Fills only the gift fields. sendGift sets userId and leaves userIds empty, sendGifts does
    // the reverse.
    held.userId = userId;
    held.userIds = userIds;
    held.giftId = giftId;
    held.giftNum = giftNum;
    held.roomId = roomId;
    held.groupNum = groupNum;
    held.prankId = prankId;
    return held;
}

// "BagCmd.sendGiftNew" to one receiver; the resumed send also echoes the gift.
QtPromise::QPromise<void> sendOneGift(vGiftManager* manager, const QString& receiverId, const QString& giftId,
                                      int giftNum, const QString& roomId, int groupNum, const QString& prankId,
                                      bool echo)
{
    // Checked before the request is built, so sending to oneself never reaches the server.
    if (sendIsSelf(receiverId))
        return sendRefused(QStringLiteral("不可以送给自己"));
    SendOutcome outcome;
    // Captures by value, because the callback runs when the reply arrives, long after the
    // reference parameters have ended.
    outcome.onSuccess = [=](vGiftManager& self) {
        // The balance is fetched anew from the server and not reckoned here. The combo counts only
        // gifts the server accepted, since this runs on success alone.
        sendRefreshWallet();
        self.sendGiftCombo(sendComboOf(roomId, receiverId, giftId, giftNum, groupNum));
        if (echo)
            self.showSendGiftBroadCast(receiverId, roomId, giftId, giftNum, groupNum);
    };
    return sendGiftSettled(manager, BagCmd_sendGiftNew(receiverId, giftId, giftNum, roomId, groupNum, prankId),
                           echo ? QStringLiteral("vGiftManager::sendGift_") : QStringLiteral("vGiftManager::sendGift"),
                           outcome);
}

// Stamps: code 1 runs onSuccess, 2006 opens the recharge window only, others raise.
void stampSettle(vGiftManager* manager, const QtPromise::QPromise<KxServerResponse>& request, const QString& name,
                 bool refreshWallet, bool userVisibleText)
{
    // Works like sendSettled but gives the caller no promise, so each failure has to end in this
    // chain.
    const QPointer<vGiftManager> self(manager);
    request
        .then(manager,
              [self, refreshWallet, userVisibleText](const KxServerResponse& reply) {
                  if (!self)
                      return;
                  if (reply.code == KxResultCode::Success) {
                      if (refreshWallet)
                          sendRefreshWallet();
                  } else if (reply.code == 2006) {
                      // Counts as handled: nothing is thrown, so no popup follows the recharge
                      // window.
                      sendOpenRecharge();
                  } else {
                      // With userVisibleText the text comes from promiseErrorMessage for every
                      // code. Without it that happens only for negative codes, and other refusals
                      // show the server's own text.
                      throw KxPromiseError(
                          userVisibleText ? promiseErrorMessage(reply) : sendRefusalOf(reply).message(), reply.code);
                  }
              })
        .fail([](const QtPromise::QPromiseContextException&) {})
        .fail([](const KxPromiseError& error) { sendPopup(error.message()); })
        .fail([name] {
            sendPopup(QStringLiteral("未知错误"));
            qInfo().noquote() << name << QStringLiteral("未知错误");
        });
}

} // namespace

QtPromise::QPromise<void> vGiftManager::sendGift(const QString& receiverId, const QString& giftId, int giftNum,
                                                 const QString& roomId, int groupNum, QString prankId)
{
    // A held send rejects with an empty text, which tells the caller that nothing was sent though
    // there is no error to show. Nothing has gone to the server at this point.
    if (sendHeldForRealName(sendHeldGiftOf(receiverId, {}, giftId, giftNum, roomId, groupNum, prankId), 1))
        return sendRefused(QString());
    return sendOneGift(this, receiverId, giftId, giftNum, roomId, groupNum, prankId, false);
}

QtPromise::QPromise<void> vGiftManager::sendGift_(const QString& receiverId, const QString& giftId, int giftNum,
                                                  const QString& roomId, int groupNum, QString prankId)
{
    // Skips the real-name check, since asking again for a send that was already held could hold it
    // a second time.
    return sendOneGift(this, receiverId, giftId, giftNum, roomId, groupNum, prankId, true);
}

QtPromise::QPromise<void> vGiftManager::sendGifts(QStringList receiverIds, const QString& giftId, int giftNum,
                                                  const QString& roomId, int groupNum)
{
    // The held data keeps the unfiltered list; own and empty ids are removed only in sendGifts_,
    // so a repeated send is filtered then as well.
    if (sendHeldForRealName(sendHeldGiftOf(QString(), receiverIds, giftId, giftNum, roomId, groupNum, QString()), 2))
        return sendRefused(QString());
    return sendGifts_(receiverIds, giftId, giftNum, roomId, groupNum);
}

QtPromise::QPromise<void> vGiftManager::sendGifts_(QStringList receiverIds, const QString& giftId, int giftNum,
                                                   const QString& roomId, int groupNum)
{
    // The emptiness test must use the filtered list: a list with just the own id has nobody left
    // to send to and is refused before any request.
    const QStringList receivers = sendOtherReceivers(receiverIds);
    if (receivers.isEmpty())
        return sendRefused(QStringLiteral("当前没有人在麦位上"));
    SendOutcome outcome;
    // A short wallet opens the recharge window and rejects without a popup.
    outcome.quietOnLow = true;
    outcome.onSuccess = [=](vGiftManager& manager) {
        sendRefreshWallet();
        // One combo stands for all receivers, so its user id is empty and the gift number is the
        // total. With 3 receivers and giftNum 2 it adds 6; groupNum stays as it is.
        manager.sendGiftCombo(sendComboOf(roomId, QString(), giftId, receivers.size() * giftNum, groupNum));
    };
    return sendGiftSettled(this, BagCmd_sendGifts(receivers, giftId, giftNum, roomId, groupNum),
                           QStringLiteral("vGiftManager::sendGifts"), outcome);
}

QtPromise::QPromise<void> vGiftManager::sendBagGift(const QString& receiverId, const QString& giftId, int groupNum,
                                                    const QString& roomId)
{
    if (sendIsSelf(receiverId))
        return sendRefused(QStringLiteral("不可以送给自己"));
    SendOutcome outcome;
    // Package goods are not paid from the wallet, so 2006 opens no recharge window here and just
    // shows its text. For the same reason success does not refresh the wallet.
    outcome.rechargeOnLow = false;
    outcome.onSuccess = [=](vGiftManager& manager) {
        // One gift for each group leaves the package, so the local count drops by groupNum without
        // a reload. It runs only on success; a refusal leaves the count alone.
        manager.minusPackage(giftId, groupNum);
        manager.sendGiftCombo(sendComboOf(roomId, receiverId, giftId, 1, groupNum));
        manager.showSendGiftBroadCast(receiverId, roomId, giftId, 1, groupNum);
    };
    return sendBagSettled(this, BagCmd_sendPackageGift(receiverId, giftId, groupNum, roomId),
                          QStringLiteral("vGiftManager::sendBagGift"), outcome);
}

QtPromise::QPromise<void> vGiftManager::sendBagGifts(QStringList receiverIds, const QString& giftId, int groupNum,
                                                     const QString& roomId)
{
    const QStringList receivers = sendOtherReceivers(receiverIds);
    if (receivers.isEmpty())
        return sendRefused(QStringLiteral("当前没有人在麦位上"));
    SendOutcome outcome;
    outcome.rechargeOnLow = false;
    outcome.onSuccess = [=](vGiftManager& manager) {
        // Each receiver costs groupNum pieces. With 3 receivers and groupNum 2 the package loses
        // 6, while the combo gets giftNum 3 and groupNum 2. Unlike sendBagGift, no gift is echoed.
        manager.minusPackage(giftId, receivers.size() * groupNum);
        manager.sendGiftCombo(sendComboOf(roomId, QString(), giftId, receivers.size(), groupNum));
    };
    return sendBagSettled(this, BagCmd_sendPackageGifts(receivers, giftId, groupNum, roomId),
                          QStringLiteral("vGiftManager::sendBagGifts"), outcome);
}

QtPromise::QPromise<void> vGiftManager::sendGiftChat(const QString& receiverId, const QString& giftId,
                                                     const int& giftNum, const int& sendType)
{
    if (sendIsSelf(receiverId)) {
        // The toast is shown here because sendRefused does not show its text; the room chat send
        // below leaves that to its caller.
        VToast::getInstance()->showToast(QStringLiteral("不可以送给自己"), 2000);
        return sendRefused(QStringLiteral("不可以送给自己"));
    }
    SendOutcome outcome;
    // Chat gifts refresh the wallet only; they neither join the combo nor get echoed.
    outcome.onSuccess = [](vGiftManager&) { sendRefreshWallet(); };
    return sendGiftSettled(this, BagCmd_sendGiftByChat(receiverId, giftId, giftNum, sendType),
                           QStringLiteral("vGiftManager::sendGiftChat"), outcome);
}

QtPromise::QPromise<void> vGiftManager::sendGiftRoomChat(const QString& roomId, const QString& receiverId,
                                                         const QString& giftId, const int& giftNum, const int& sendType)
{
    if (sendIsSelf(receiverId))
        return sendRefused(QStringLiteral("不可以送给自己"));
    SendOutcome outcome;
    outcome.onSuccess = [](vGiftManager&) { sendRefreshWallet(); };
    return sendGiftSettled(this, BagCmd_sendGiftByRoomChat(roomId, receiverId, giftId, giftNum, sendType),
                           QStringLiteral("vGiftManager::sendGiftRoomChat"), outcome);
}

void vGiftManager::showSendGiftBroadCast(QString toUserId, QString roomId, QString giftId, int giftNum, int groupNum)
{
    // Without a running playback there is no echo, and the send itself is not affected.
    if (!VLiveSession::getInstance()->playback)
        return;
    SendGiftBroadCast gift;
    gift.type = 1;
    gift.roomId = roomId;
    gift.giftId = giftId;
    gift.giftNum = giftNum;
    gift.groupNum = groupNum;
    // The echo is built here from the values of the send, with the own id as sender.
    gift.fromUserId = sendOwnId();
    gift.toUserId = toUserId;
    VLiveSession::money().echoSentGift(gift);
}

void vGiftManager::sendGiftCombo(GiftComboInfo info)
{
    // Returns before the timer is touched, so a useless entry neither delays nor ends the combo
    // that is being collected.
    if (info.giftNum <= 0 || info.groupNum <= 0) {
        qInfo() << "vGiftManager::sendGiftCombo"
                << "ignore by number";
        return;
    }
    // Stopped while the combo changes and started again at the end, so each accepted send begins
    // the waiting time anew.
    m_comboTimer.stop();
    if (isSameCombo(info)) {
        // Only giftNum adds up. A combo with giftNum 5 followed by the same send with 3 becomes 8,
        // and groupNum is equal by definition of the match.
        m_combo.giftNum += info.giftNum;
    } else {
        // The collected combo has to be reported before it is overwritten, or its count would be
        // lost.
        sltDoSendCombo();
        m_combo = info;
    }
    m_comboTimer.start();
}

bool vGiftManager::isSameCombo(GiftComboInfo info) const
{
    // giftNum is left out on purpose of the match, since it is the value that adds up. A different
    // groupNum starts a new combo, as a single total could not express both.
    return info.roomId == m_combo.roomId && info.userId == m_combo.userId && info.giftId == m_combo.giftId
        && info.groupNum == m_combo.groupNum;
}

void vGiftManager::sltDoSendCombo()
{
    // Skips the report when nothing has been collected, for example before the first send.
    if (m_combo.giftNum > 0 && m_combo.groupNum > 0) {
        BagCmd_handleGiftComboEnd(m_combo.roomId, m_combo.userId, m_combo.giftId, m_combo.giftNum, m_combo.groupNum)
            .fail([] {});
    }
    // Reset without waiting for the reply, so the same combo is not reported twice. A failed
    // report is dropped and not repeated.
    m_combo = GiftComboInfo();
}

void vGiftManager::sendStamp(const QString& userId, const QString& stampId, int stampActionType, const QString& roomId)
{
    sendGiftData held;
    held.userId = userId;
    held.roomId = roomId;
    held.stampId = stampId;
    held.stampActionType = stampActionType;
    // A held stamp ends here without any word to the caller, as the method returns nothing.
    if (sendHeldForRealName(held, 3))
        return;
    sendStamp_(userId, stampId, stampActionType, roomId);
}

void vGiftManager::sendStamp_(const QString& userId, const QString& stampId, int stampActionType, const QString& roomId)
{
    // Sending to oneself is dropped silently here, while sendFunStamp shows a popup for it.
    if (sendIsSelf(userId))
        return;
    stampSettle(this, MyCmd_sendStamp(userId, stampId, stampActionType, roomId),
                QStringLiteral("vGiftManager::sendStamp"), true, false);
}

void vGiftManager::sendFunStamp(const QString& stampId, const QString& userId)
{
    if (sendIsSelf(userId)) {
        sendPopup(QStringLiteral("不能送给自己"));
        return;
    }
    // Neither the real-name check nor a wallet refresh belongs to this stamp, and its refusals
    // take their text from promiseErrorMessage.
    stampSettle(this, HeadStampCmd_sendHeadStamp(stampId, userId), QStringLiteral("vGiftManager::sendFunStamp"), false,
                true);
}
