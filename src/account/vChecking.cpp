/*
 * Asks the user to verify their identity while a gift or stamp send is on hold. VLiveSession's
 * sigChecking delivers the send, which holdSend stores before showing the window. Closing the
 * prompt lets the held send go ahead, while the other button asks the server whether reward
 * settings exist and opens either the rewards or vCheckingPayGoing. Failures carrying a
 * KxPromiseError in the reward requests reach the user as a toast through VLiveSession.
 */
#include "vChecking.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "promiseErrorMessage.h"
#include "UserItemsCmd.h"
#include "VAccountFormParts.h"
#include "vCheckingPayGo.h"
#include "vCheckingPayGoing.h"
#include "VLiveSession.h"
#include "VMoneyPort.h"
#include "VPagePort.h"
#include "VProtoBufMessage.h"

#include <QLabel>
#include <QPushButton>

namespace {
const QPoint kCheckingOffset(484, 294);

void checkingToast(const KxPromiseError& error)
{
    emit VLiveSession::getInstance()->sigShowToast(error.message());
}

// The reward list's reply to the popups; a failure is the toast.
void checkingShowRewards()
{
    // The callbacks capture nothing, so they do not rely on the prompt that started them, which
    // hides right after this call.
    UserItemsCmd_getRewardSettings(1)
        .then([](const KxServerResponse& reply) { showRealNameRewards(reply); })
        .fail([](const KxPromiseError& error) { checkingToast(error); })
        .fail([] {});
}
} // namespace

vChecking::vChecking(QWidget* parent)
    : QWidget(parent)
{
    // Runs first because the connections below need the two buttons it creates.
    setupForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(pushButton_close, &QPushButton::released, this, &vChecking::resumeHeldSend);
    connect(pushButton_go, &QPushButton::released, this, &vChecking::sltCheckingGo);
    connect(VLiveSession::getInstance(), &VLiveSession::sigChecking, this,
            [this](const sendGiftData& val, int flag) { holdSend(val, flag); });
    // Placed relative to the room window once, at construction, so it does not follow the room
    // when that moves later. With no room window, the position is left to the system.
    if (QWidget* room = VLiveSession::pages().roomWindow())
        move(room->x() + kCheckingOffset.x(), room->y() + kCheckingOffset.y());
}

vChecking::~vChecking() = default;

void vChecking::setupForm()
{
    setObjectName(QStringLiteral("vChecking"));
    setWindowTitle(tr("提示实名认证"));
    setFixedSize(320, 246);
    setStyleSheet(QStringLiteral("QWidget#vChecking{background:#FFFFFF;border-radius:8px;border:1px solid #CCCCCC;}"));
    // Covers the whole 320 by 246 form as its background and is created first, so that the widgets
    // made after it stack above it.
    label_4 = accountLabel(this, "label_4", QRect(0, 0, 320, 246),
                           QStringLiteral("background:#FFFFFF;border-radius:8px;border:1px solid #CCCCCC;"));
    label = accountLabel(this, "label", QRect(112, 16, 109, 24),
                         QStringLiteral("font-size:16px;font-weight:500;color:#333333;border:none;"));
    label->setText(tr("安全实名认证"));
    pushButton_close
        = accountButton(this, "pushButton_close", QRect(288, 12, 20, 20),
                        QStringLiteral("border-image:url(:/checkingPay/checkingPay/ico_close.png);border:none;"));
    label_2 = accountLabel(this, "label_2", QRect(40, 60, 264, 96),
                           QStringLiteral("font-size:14px;font-weight:400;color:#666666;border:none;"));
    label_2->setWordWrap(true);
    label_2->setText(
        tr("亲爱的用户，系统检测您消费频繁，为响应保护未成年，同时也保障你的用户权益安全，需要您完成安全实名认证，"
           "以避免别人盗号盗刷引起财产损失，感谢您的谅解！")
        + QLatin1Char('\n'));
    pushButton_go = accountButton(this, "pushButton_go", QRect(24, 184, 272, 44),
                                  QStringLiteral("background:#486DFF;border-radius:8px;font-size:16px;font-weight:500;"
                                                 "color:#FFFFFF;border:none;"));
    pushButton_go->setText(tr("实名认证"));
    label_3 = accountLabel(this, "label_3", QRect(40, 145, 245, 20),
                           QStringLiteral("font-size:14px;font-weight:500;color:rgba(51,51,51,1);border:none;"));
    label_3->setText(tr("说明：认证成功后您将获得丰富奖励"));
}

// There is room for one send: a further signal replaces both the data and the kind held before it.
// The two are stored together because holdKind decides how heldSend is sent.
void vChecking::holdSend(const sendGiftData& val, int flag)
{
    heldSend = val;
    holdKind = flag;
    show();
}

// Closing means "carry on", not "cancel". Kind 1 goes out through sendHeldGift, 2 through
// sendHeldGifts and 3 through sendHeldStamp; any other value just hides the window. Failures of
// the gift calls are dropped here without a message.
void vChecking::resumeHeldSend()
{
    VMoneyPort& money = VLiveSession::money();
    switch (holdKind) {
    case 1:
        money.sendHeldGift(heldSend).fail([] {});
        break;
    case 2:
        money.sendHeldGifts(heldSend).fail([] {});
        break;
    case 3:
        money.sendHeldStamp(heldSend);
        break;
    default:
        break;
    }
    hide();
}

// This path does not send heldSend; it only leads on to the next window.
void vChecking::sltCheckingGo()
{
    UserItemsCmd_getIsExistRewardSettings(1)
        .then(this,
              [this](const KxServerResponse& reply) {
                  // Throwing turns a refused request into a promise failure, so it ends in the
                  // same toast as the others.
                  if (reply.code != 1)
                      throw KxPromiseError(promiseErrorMessage(reply), reply.code);
                  if (!reply.pbMsg)
                      return;
                  // A missing isExist field counts as true. Only a reply that carries the field
                  // with the value false opens vCheckingPayGoing.
                  const bool exists = !reply.pbMsg->hasField(QStringLiteral("isExist"))
                      || reply.pbMsg->boolValue(QStringLiteral("isExist"));
                  if (exists)
                      checkingShowRewards();
                  else
                      vCheckingPayGoing::open();
                  hide();
              })
        .fail([](const KxPromiseError& error) { checkingToast(error); })
        .fail([] {});
}
