// Use of package goods and cards, room props, horns and the cloak prompt.
#include "vGiftManager.h"
#include "VPagePort.h"

#include "BagCmd.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "LiveRoomCmd.h"
#include "MyMessageBox.h"
#include "NobleCmd.h"
#include "promiseErrorMessage.h"
#include "UserCmd.h"
#include "vCloakPopup.h"
#include "VCommandSend.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VoiceRoomPkCmd.h"
#include "VProtoBufMessage.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QDialogButtonBox>
#include <QPointer>
#include <QScopedPointer>

namespace {

// Reply code at which usePrankCard looks for a room id in the reply.
constexpr int kUsePrankRoomElsewhere = 3358;
constexpr int kUseHornSilent = 2000;

// The server's text; the channel's own failures come without one.
QString useNoticeText(const KxServerResponse& reply)
{
    return reply.text.isEmpty() ? promiseErrorMessage(reply) : reply.text;
}

void usePopup(const QString& text)
{
    emit VLiveSession::getInstance()->sigPopupNotify(text);
}

// The two horn commands are built here, not by a family builder.
QtPromise::QPromise<KxServerResponse> hornDefaultContentRequest(const QString& giftId)
{
    // The lambda holds giftId by reference, which is valid only during this call, so it must not
    // be kept for later.
    return buildAndSend(QStringLiteral("ActivityCmd.getHornDefaultContent"), SendAs::Command,
                        [&](VProtoBufMessage& msg) { msg.setString(QStringLiteral("giftId"), giftId); });
}

QtPromise::QPromise<KxServerResponse> hornUseRequest(const QString& content, const QString& roomId,
                                                     const QString& giftId)
{
    return buildAndSend(QStringLiteral("ActivityCmd.useHornGift"), SendAs::Command, [&](VProtoBufMessage& msg) {
        msg.setString(QStringLiteral("content"), content);
        msg.setString(QStringLiteral("roomId"), roomId);
        msg.setString(QStringLiteral("giftId"), giftId);
    });
}

void useToast(const QString& text)
{
    emit VLiveSession::getInstance()->sigShowToast(text);
}

QString useRoomId()
{
    // Read on each use, so a prop or card goes to the room that is current at the call. It can be
    // empty outside a room; useHornGift tests for that.
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
}

// A KxPromiseError passes on; any other failure is logged and becomes
// (lastResort, 0). Call only inside a catch-all rejection handler.
[[noreturn]] void useRethrowLastResort(const QString& name, const QString& lastResort)
{
    // The bare throw raises the current exception again so that its type can be examined. Outside
    // a handler there is none, and the program would terminate.
    try {
        throw;
    } catch (const KxPromiseError&) {
        // Raises the same object again, so code and text reach the caller unchanged.
        throw;
    } catch (...) {
        qInfo().noquote() << name << lastResort;
        throw KxPromiseError(lastResort, 0);
    }
}

// The reply handler (it throws a KxPromiseError for a refusal), then the
// typed failure handler, then the last-resort one; the promise resolves once
// the reply was handled and rejects on every failure.
template <class Reply, class Failure>
QtPromise::QPromise<void> useSettle(const QtPromise::QPromise<KxServerResponse>& request, const QObject* context,
                                    const QString& name, const QString& lastResort, Reply onReply, Failure onFailure)
{
    // The handlers run in this order for a refusal: onReply throws, onFailure gets the error, and
    // the catch-all sees it once more because it was thrown again. That is why
    // useRethrowLastResort has to let a KxPromiseError through. An error of another type skips
    // onFailure and goes straight to the catch-all. With the context destroyed, none of the
    // handlers runs.
    return request.then(context, onReply)
        .fail(context,
              [onFailure](const KxPromiseError& error) {
                  onFailure(error);
                  // Without this throw the failure would count as handled and the returned promise
                  // would resolve.
                  throw error;
              })
        .fail(context, [name, lastResort]() { useRethrowLastResort(name, lastResort); });
}

template <class Reply>
QtPromise::QPromise<void> useSettle(const QtPromise::QPromise<KxServerResponse>& request, const QObject* context,
                                    const QString& name, const QString& lastResort, Reply onReply)
{
    // For methods that show their notice in the reply handler. A request that fails without a
    // reply then rejects without any notice from here.
    return useSettle(request, context, name, lastResort, onReply, [](const KxPromiseError&) {});
}

// A refusal: the notice first, then the rejection with the display text.
[[noreturn]] void useRefuse(const KxServerResponse& reply, void (*notice)(const QString&))
{
    // A null notice is allowed, for callers that show the text in their failure handler. The
    // notice prefers the server's text, while the rejection always takes the one from
    // promiseErrorMessage, so the two may differ.
    if (notice)
        notice(useNoticeText(reply));
    throw KxPromiseError(promiseErrorMessage(reply), reply.code);
}

} // namespace

QtPromise::QPromise<void> vGiftManager::openBox()
{
    return useSettle(BagCmd_openBox(), this, QStringLiteral("vGiftManager::openBox"), QStringLiteral("未知错误"),
                     [](const KxServerResponse& reply) {
                         if (reply.code != KxResultCode::Success)
                             useRefuse(reply, &usePopup);
                         // Success only writes the log; the package is not reloaded.
                         qInfo() << "open charge box success";
                     });
}

QtPromise::QPromise<void> vGiftManager::useExpCard(QString cardId)
{
    // Guards the callback against a manager that was destroyed before the reply came.
    QPointer<vGiftManager> self(this);
    return useSettle(BagCmd_useExpCard(cardId), this, QStringLiteral("vGiftManager::useExpCard"),
                     QStringLiteral("使用经验卡未知错误"), [self, cardId](const KxServerResponse& reply) {
                         if (reply.code != KxResultCode::Success) {
                             usePopup(useNoticeText(reply));
                             // Rejects with the same text as the popup, unlike useRefuse, which
                             // takes the rejection text from promiseErrorMessage.
                             throw KxPromiseError(useNoticeText(reply), reply.code);
                         }
                         qInfo() << "useExpCard succeed" << cardId;
                         // The reload runs on its own: the promise resolves without waiting for
                         // it, so the list may still be the old one then. sigBagGoodsInfoUpdate
                         // tells when the new one is there.
                         if (self)
                             self->updateBagGoodsInfo(QString());
                     });
}

QtPromise::QPromise<void> vGiftManager::useNobleVipCard(QString cardId)
{
    QPointer<vGiftManager> self(this);
    return useSettle(BagCmd_useNobleVipCard(cardId), this, QStringLiteral("vGiftManager::useNobleVipCard"),
                     QStringLiteral("使用超新星体验卡未知错误"), [self, cardId](const KxServerResponse& reply) {
                         // useRefuse does not return, so the lines below run for a success only.
                         if (reply.code != KxResultCode::Success)
                             useRefuse(reply, &useToast);
                         qInfo() << "useNobleVipCard succeed" << cardId;
                         useToast(QStringLiteral("使用成功"));
                         // The empty gift id is handed on by sigBagGoodsInfoUpdate and names no
                         // particular gift to its listeners.
                         if (self)
                             self->updateBagGoodsInfo(QString());
                     });
}

// Success shows nothing and reloads nothing; the manager handles no failure.
QtPromise::QPromise<void> vGiftManager::useCuteNumberCard()
{
    return UserCmd_useCuteNumberCard().then(this, [](const KxServerResponse& reply) {
        if (reply.code != KxResultCode::Success)
            useRefuse(reply, &useToast);
    });
}

void vGiftManager::checkNobleTrialCard(const QString& cardId)
{
    qInfo() << "获取贵族体验卡信息" << cardId;
    if (cardId.isEmpty())
        return;
    // The manager is used after the reply and perhaps after a dialog, so it is held by a guarded
    // pointer.
    QPointer<vGiftManager> self(this);
    const QString userId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    NobleCmd_getCurrExpNobleInfo(userId, cardId)
        .then(this,
              [self, cardId](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success) {
                      usePopup(useNoticeText(reply));
                      // The popup was shown above; the throw only leads to the log line of the
                      // last handler, which shows nothing further.
                      throw KxPromiseError(useNoticeText(reply), reply.code);
                  }
                  // A success without a message ends the flow: the card is neither asked about nor
                  // used.
                  if (!reply.pbMsg) {
                      qInfo() << "贵族体验卡信息空";
                      return;
                  }
                  const QString running = reply.pbMsg->stringValue(QStringLiteral("currExpNobleName"));
                  const QString cardName = reply.pbMsg->stringValue(QStringLiteral("expNobleCardName"));
                  bool useNow = reply.pbMsg->boolValue(QStringLiteral("callNextApi"), true);
                  // The question comes only when callNextApi is false, as the running trial would
                  // then end early. Otherwise the card is used at once.
                  if (!useNow) {
                      const QString text
                          = QStringLiteral("您当前已是%1用户，使用此卡，原体验时长将结束，确定使用吗？").arg(running);
                      // Any answer but Yes leaves the card unused. The handler waits here for the
                      // answer, and other events may be handled in the meantime.
                      useNow = MyMessageBox::question(nullptr, QStringLiteral("提示"), text) == QDialogButtonBox::Yes;
                  }
                  // The manager is tested after the dialog, because it may have been destroyed
                  // while the question was open.
                  if (useNow && self)
                      self->useNobleTrialCard(cardId, cardName);
                  // Also written when the user declined, since it refers to the card information
                  // and not to the use of the card.
                  qInfo() << "获取贵族体验卡信息成功";
              })
        .fail(this, [] { qInfo() << "获取贵族体验卡信息未知错误"; });
}

// The package is not reloaded here.
void vGiftManager::useNobleTrialCard(const QString& cardId, const QString& cardName)
{
    qInfo() << "使用贵族体验卡" << cardId;
    // An empty id ends here without a request or a notice.
    if (cardId.isEmpty())
        return;
    BagCmd_useNobleTrialCard(cardId)
        .then(this,
              [cardName](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success) {
                      usePopup(useNoticeText(reply));
                      // Ends in the log handler below. As no promise is returned, the popup above
                      // is the only notice of the refusal.
                      throw KxPromiseError(useNoticeText(reply), reply.code);
                  }
                  // The name comes from the information reply that checkNobleTrialCard read; it
                  // serves this text and is not sent to the server.
                  usePopup(QStringLiteral("已成功使用%1").arg(cardName));
                  qInfo() << "使用贵族体验卡成功";
              })
        .fail(this, [] { qInfo() << "使用贵族体验卡未知错误"; });
}

void vGiftManager::useLuckyBagHelper()
{
    QPointer<vGiftManager> self(this);
    BagCmd_useLuckBagHelpBox()
        .then(this,
              [self](const KxServerResponse& reply) {
                  qInfo() << "vGiftManager::useLuckyBagHelper" << reply.code;
                  if (reply.code != KxResultCode::Success) {
                      usePopup(useNoticeText(reply));
                      // Returns and does not throw, because the failure handler below would show a
                      // second popup.
                      return;
                  }
                  // A success without a message still emits the signal, with tab 0 and an empty
                  // gift id, so listeners must cope with both.
                  const QString giftId = reply.pbMsg ? reply.pbMsg->stringValue(QStringLiteral("giftId")) : QString();
                  const int tab = reply.pbMsg ? int(reply.pbMsg->intValue(QStringLiteral("tabVideoIndex"))) : 0;
                  if (self)
                      emit self->sigUseLuckyBagHelper(tab, giftId);
              })
        .fail(this, [](const KxPromiseError& error) { usePopup(error.message()); })
        .fail(this, [] {
            usePopup(QStringLiteral("未知错误"));
            qInfo() << "vGiftManager::useLuckyBagHelper 未知错误";
        });
}

QtPromise::QPromise<void> vGiftManager::usePkProp(QString userId, QString propId)
{
    // Both PK props go to the current room; this one also names a user.
    QPointer<vGiftManager> self(this);
    return useSettle(
        VoiceRoomPkCmd_usePkProp(useRoomId(), propId, userId), this, QStringLiteral("vGiftManager::usePkProp"),
        QStringLiteral("未知错误"),
        [self](const KxServerResponse& reply) {
            // With the manager gone the reply is ignored and nothing is thrown, so a refusal is
            // not reported either.
            if (!self)
                return;
            // No notice here, because the failure handler passed below shows the popup. Giving one
            // here would show a refusal twice. The handler also covers a request that fails with a
            // KxPromiseError and no reply.
            if (reply.code != KxResultCode::Success)
                useRefuse(reply, nullptr);
            usePopup(QStringLiteral("使用成功"));
            self->updateBagGoodsInfo(QString());
        },
        [](const KxPromiseError& error) { usePopup(error.message()); });
}

QtPromise::QPromise<void> vGiftManager::useVideoPkProp(QString propId)
{
    QPointer<vGiftManager> self(this);
    return useSettle(LiveRoomCmd_UseVideoPkProp(useRoomId(), propId), this,
                     QStringLiteral("vGiftManager::useVideoPkProp"), QStringLiteral("未知错误"),
                     [self](const KxServerResponse& reply) {
                         if (!self)
                             return;
                         // The popup is shown by the reply handler, so no failure handler is
                         // passed. Success reloads the package without a notice, unlike usePkProp.
                         if (reply.code != KxResultCode::Success)
                             useRefuse(reply, &usePopup);
                         self->updateBagGoodsInfo(QString());
                     });
}

// 3358 names the room where the card can be used: its popup, then the toast.
QtPromise::QPromise<void> vGiftManager::usePrankCard()
{
    return useSettle(LiveRoomCmd_usePrankCard(useRoomId()), this, QStringLiteral("vGiftManager::usePrankCard"),
                     QStringLiteral("未知错误"), [](const KxServerResponse& reply) {
                         // Has to come before the general refusal, which would reject without
                         // reading the room from the reply.
                         if (reply.code == kUsePrankRoomElsewhere) {
                             const QString roomId
                                 = reply.pbMsg ? reply.pbMsg->stringValue(QStringLiteral("errorValues")) : QString();
                             // A missing message and an empty field are treated alike: no room can
                             // be offered, so the toast says so and the rejection carries the same
                             // text with code 3358.
                             if (roomId.isEmpty()) {
                                 const QString text = QStringLiteral("当前无房间可使用整蛊卡");
                                 useToast(text);
                                 throw KxPromiseError(text, reply.code);
                             }
                             // No return follows, so 3358 goes on to the refusal below: the popup
                             // offers the room, and the promise still rejects.
                             VLiveSession::pages().showUsePrankCardPopup(roomId);
                         }
                         if (reply.code != KxResultCode::Success)
                             useRefuse(reply, &useToast);
                     });
}

QtPromise::QPromise<void> vGiftManager::useHeatCard(QString roomId)
{
    Q_UNUSED(roomId) // always the current room
    return useSettle(LiveRoomCmd_useHeatCard(useRoomId()), this, QStringLiteral("vGiftManager::useHeatCard"),
                     QStringLiteral("未知错误"), [](const KxServerResponse& reply) {
                         // Refusals are shown as a toast. Success neither shows anything nor
                         // reloads the package.
                         if (reply.code != KxResultCode::Success)
                             useRefuse(reply, &useToast);
                     });
}

QtPromise::QPromise<void> vGiftManager::getHornDefaultContent(QString giftId)
{
    QPointer<vGiftManager> self(this);
    return useSettle(hornDefaultContentRequest(giftId), this, QStringLiteral("vGiftManager::getHornDefaultContent"),
                     QStringLiteral("未知错误"), [self, giftId](const KxServerResponse& reply) {
                         // Leaves before the code is examined, so without a manager no popup
                         // appears and no signal is sent.
                         if (!self)
                             return;
                         if (reply.code != KxResultCode::Success) {
                             usePopup(useNoticeText(reply));
                             throw KxPromiseError(useNoticeText(reply), reply.code);
                         }
                         // A success without a message gives an empty list, and the signal is
                         // still sent. The gift id goes along so that listeners can match the
                         // answer to their request.
                         const QStringList texts
                             = reply.pbMsg ? reply.pbMsg->getRepeatedString(QStringLiteral("datas")) : QStringList();
                         qInfo() << "商城默认内容更新" << giftId << texts;
                         emit self->sigHornContentUpdate(giftId, texts);
                     });
}

// Refusals are told by a toast, except code 2000.
QtPromise::QPromise<void> vGiftManager::useHornGift(const QString& giftId, const QString& content)
{
    // Read once, so the test for an empty id and the request use the same room.
    const QString roomId = useRoomId();
    qInfo() << "发送商城礼物:" << giftId << content << roomId;
    // This rejection bypasses useSettle and so its toast; the caller alone learns of it.
    if (roomId.isEmpty())
        return QtPromise::QPromise<void>::reject(KxPromiseError(QStringLiteral("不在房间内"), 0));
    qInfo() << "发送商城礼物:" << giftId << content;
    return useSettle(
        hornUseRequest(content, roomId, giftId), this, QStringLiteral("vGiftManager::useHornGift"),
        QStringLiteral("未知错误"),
        [](const KxServerResponse& reply) {
            // Throws without a notice, so that the failure handler is the one place that decides
            // about the toast.
            if (reply.code != KxResultCode::Success)
                throw KxPromiseError(useNoticeText(reply), reply.code);
        },
        [](const KxPromiseError& error) {
            // Code 2000 only suppresses the toast. useSettle throws the error again afterwards, so
            // the caller still gets the rejection.
            if (error.code() != kUseHornSilent)
                useToast(error.message());
        });
}

bool vGiftManager::confirmWarriorCloakOff(QWidget* parent)
{
    // True means that the caller may go on. Without the cloak there is nothing to ask, and it
    // returns at once.
    if (!vUserInfoManager::getInstance()->isMyWarriorCloak())
        return true;
    // The scoped pointer deletes the popup on each return path, so it does not pile up under a
    // long-lived parent.
    QScopedPointer<vCloakPopup> popup(new vCloakPopup(parent));
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    const int answer = popup->showTip(
        QStringLiteral("您当前为身披勇士斗篷的“隐身状态”，使用召唤卡将自动关闭勇士斗篷，是否使用召唤卡？"),
        QStringLiteral("使用"), QString());
    // Only Cancel stops the caller, and the cloak then stays on. Every other answer falls through
    // to switching it off.
    if (answer == QDialogButtonBox::Cancel)
        return false;
    // Requested before true is returned, so the caller does not have to take off the cloak itself.
    vUserInfoManager::getInstance()->updateWarriorCloak(false);
    return true;
}
