// The chat page's buttons and effects: greeting, recreation, intimacy and its
// biu burst, gift panel, brothers red envelope, trigger-text effect, the
// live members of a group and the brothers-group home.
#include "vFriendChatWidget.h"

#include "ActivityCmd.h"
#include "FlashEffectItem.h"
#include "InteractiveCmd.h"
#include "KxServerResponse.h"
#include "MessageCmd.h"
#include "MyCmd.h"
#include "PopAnimation.h"
#include "stEnterRoom.h"
#include "VBrotherInviteWidget.h"
#include "vBrothersPrinciPal.h"
#include "VBrotherUpWidget.h"
#include "VFlashConfigMgr.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VPublicConfigMgr.h"
#include "vQuickInputMessageWidget.h"
#include "vRedEnvelopeCoverSelectedWidget.h"
#include "vRedEnvelopeEditorWidget.h"
#include "VRoomPort.h"
#include "vSignalsMgr.h"
#include "VToast.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>

namespace {
constexpr int kActionToastMs = 2000;
constexpr int kSafeChatModeCode = 4013;
constexpr int kMaxIntimacy = 9999;
constexpr int kBiuPopCount = 15;
const char kTriggerEffect[] = "chhd_bp_lt2";

void actionToast(const KxServerResponse& reply)
{
    VToast::getInstance()->showToast(reply.text, kActionToastMs);
}

// A fire-and-forget request whose refusal shows the server's text while its
// page still exists.
void toastUnlessSuccess(QObject* page, QtPromise::QPromise<KxServerResponse> request)
{
    request
        .then(page,
              [](const KxServerResponse& reply) {
                  if (reply.code != KxResultCode::Success)
                      actionToast(reply);
              })
        .fail([] {});
}

const QSet<int>& intimacyMilestones()
{
    static const QSet<int> milestones { 52, 520, 666, 1314, 3344, 6666, 9999 };
    return milestones;
}
} // namespace

// Private pages act at once, group pages while the user may speak there.
bool vFriendChatWidget::mayActOnPage()
{
    return convType == 1 || (convType == 2 && canSpeakInGroup());
}

void vFriendChatWidget::sltGiftClicked()
{
    if (!mayActOnPage())
        return;
    VLiveSession::pages().showChatGiftPanel(convId, convType, ui.pushButton_gift->mapToGlobal(QPoint(0, 0)));
}

void vFriendChatWidget::sltBroRedEnvelopeClicked()
{
    if (!mayActOnPage())
        return;
    static QPointer<vRedEnvelopeEditorWidget> editor;
    if (!editor)
        editor = new vRedEnvelopeEditorWidget(nullptr);
    editor->requestTypeList(convId);
}

void vFriendChatWidget::sltHelloClicked()
{
    const QString target = convId;
    MyCmd_checkIsCanDisturb(target)
        .then(this,
              [this, target](const KxServerResponse& reply) {
                  if (reply.code == kSafeChatModeCode) {
                      emit vSignalsMgr::getInstance()->sigSafeChatMode();
                      return;
                  }
                  if (reply.code != KxResultCode::Success) {
                      actionToast(reply);
                      return;
                  }
                  toastUnlessSuccess(this, MessageCmd_sendRandomPrivateMsg(target));
              })
        .fail([] {});
}

void vFriendChatWidget::sltRecreationClicked()
{
    toastUnlessSuccess(this, ActivityCmd_getRecreations(QStringLiteral("R002"), QString(), convId, true));
}

void vFriendChatWidget::sendIntimacy()
{
    showIntimacyReply(InteractiveCmd_sendIntimate(convId), true);
    biuTimer.start();
}

// The reply's "data" (0 when absent) once the page still exists.
void vFriendChatWidget::showIntimacyReply(QtPromise::QPromise<KxServerResponse> request, bool animate)
{
    QPointer<vFriendChatWidget> page(this);
    request
        .then([page, animate](const KxServerResponse& reply) {
            if (!page)
                return;
            if (reply.code != KxResultCode::Success)
                actionToast(reply);
            else if (reply.pbMsg)
                page->updateIntimacy(int(reply.pbMsg->intValue(QStringLiteral("data"))), animate);
        })
        .fail([] {});
}

void vFriendChatWidget::sltTimerBiu()
{
    InteractiveCmd_sendIntimateNoticBroadcast(convId).fail([] {});
}

void vFriendChatWidget::requestIntimacy()
{
    showIntimacyReply(InteractiveCmd_getIntimateNumber(convId), false);
}

void vFriendChatWidget::onIntimateBroadcast(QString userId, int num)
{
    if (userId == convId)
        updateIntimacy(num, false);
}

void vFriendChatWidget::updateIntimacy(int value, bool animate)
{
    const int shown = qMin(value, kMaxIntimacy);
    if (intimacyMilestones().contains(shown))
        ui.label_biu->setPixmap(QPixmap(QStringLiteral(":/Chat/FriendChat/sz_%1.png").arg(shown)));
    else
        ui.label_biu->setText(QString::number(shown));
    if (!animate)
        return;
    auto* pop = new PopAnimation(this);
    pop->addImages({ QStringLiteral(":/Chat/FriendChat/dx_%1.png").arg(shown) });
    pop->move(0, 0);
    pop->setTargetSize(QSize(width(), ui.textEditSend->y()));
    pop->setPopCount(kBiuPopCount);
    pop->start();
    pop->show();
}

void vFriendChatWidget::sltTriggerTextEffects(bool is_friend)
{
    if (VPublicConfigMgr::getInstance()->getInfoByDefine(PUBLIC_TRIGGER_TEXT_CHAT).intValue() != 1)
        return;
    const QString name = QLatin1String(kTriggerEffect);
    VFlashConfigMgr* flashes = VFlashConfigMgr::getInstance();
    FlashEffectItem item;
    item.url = flashes->getFlashUrl(name);
    item.path = flashes->getFlashPath(name);
    item.name = name;
    item.playCount = 1;
    item.placement = 0;
    item.scale = 0.5f;
    item.mirrored = is_friend;
    effectQueue.move(is_friend ? 0 : width() - effectQueue.width(), 50);
    effectQueue.addFlash(item);
}

void vFriendChatWidget::sltHandleEmojiTipShow()
{
    ui.widget_quickInput->setMaxWidth(width());
    update();
}

void vFriendChatWidget::openBroGroupLevelUp(QString brogroupId, int beforeLevel, int level)
{
    levelUpWindow->raise();
    levelUpWindow->requestContributingList(brogroupId, beforeLevel, level);
    if (levelUpWindow->isHidden())
        levelUpWindow->show();
}

void vFriendChatWidget::openBroInvitation(QVariant info)
{
    inviteWindow->requestInvitation(info);
}

void vFriendChatWidget::openBroGroupHome()
{
    vBrothersPrinciPal::getInstance()->initDate(convId, QString());
}

void vFriendChatWidget::sltLiveListClicked(bool checked)
{
    refreshLiveMembers(false);
    liveMemberWindow.setVisible(checked);
}

void vFriendChatWidget::sltLiveMemberClicked(const QString& roomId)
{
    stEnterRoom entry;
    entry.roomId = roomId;
    VLiveSession::room().enterRoomByPanel(entry);
}
