// The chat page's outgoing side: the send gate and the messages it builds.
#include "vFriendChatWidget.h"

#include "BroGroupInfo.h"
#include "GroupInfo.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyCmd.h"
#include "vContactManager.h"
#include "VGlobalConfig.h"
#include "VGroupMgr.h"
#include "VImMsg.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "vSignalsMgr.h"
#include "VSystemConfigMgr.h"
#include "VToast.h"
#include "vUserInfoManager.h"
#include "vUserListModel.h"

#include <QDebug>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>

#include <memory>

namespace {
const QString kSendTextExt = QStringLiteral("type:text");
const QString kSendMarkerExt = QStringLiteral("containUserData");
constexpr int kSendToastMs = 2000;
constexpr int kCanSendOk = 1;
constexpr int kCanSendSafeChat = 4013;
constexpr int kStrangerCheckMs = 1000;
constexpr int kPhoneRuleDefine = 36;

void sendToast(const QString& text)
{
    VToast::getInstance()->showToast(text, kSendToastMs);
}

QString emptyContentText()
{
    return QStringLiteral("发送内容不能为空");
}

// The emoji index of an inline picture named "…emoji/<index>@3x…": the text
// between read as a decimal number (0 when it is none); -1 when the name has
// no such text.
int emojiIndexOf(const QString& name)
{
    const int start = name.indexOf(QLatin1String("emoji/"));
    const int end = start < 0 ? -1 : name.indexOf(QLatin1String("@3x"), start);
    if (end < 0 || end == start + 6)
        return -1;
    return name.mid(start + 6, end - start - 6).toInt(nullptr, 10);
}
} // namespace

// ---- the gate ------------------------------------------------------------------

void vFriendChatWidget::sltSendMsgText()
{
    // An emoji counts as a character in the plain text, so an input holding only faces passes this
    // test.
    if (inputEdit->toPlainText().trimmed().isEmpty()) {
        sendToast(emptyContentText());
        return;
    }
    if (!checkSendAllowed())
        return;
    const bool group = convType == 2;
    // The checks run from cheap to costly: local rules first, then the server's permission, then
    // the friend or mute check. sendTextMsg reads the input field only at the end, so the message
    // contains what stands there after the replies. A group is passed as the room with an empty
    // target, a partner as the target with an empty room.
    askCanSend(1, group ? QString() : convId, group ? convId : QString(), [this] {
        if (convType != 2) {
            checkFriendOrStranger()
                .then(this,
                      [this](bool can) {
                          if (can)
                              sendTextMsg();
                      })
                .fail([] {});
        } else if (canSpeakInGroup()) {
            sendTextMsg();
        }
    });
}

void vFriendChatWidget::sltSendMsgImage(QString path, bool check)
{
    if (!checkSendAllowed())
        return;
    askCanSend(check ? 3 : 2, convId, QString(), [this, path, check] {
        checkFriendOrStranger()
            .then(this,
                  [this, path, check](bool can) {
                      if (can)
                          sendImageMsg(path, check);
                  })
            .fail([] {});
    });
}

void vFriendChatWidget::sltSendMsgQuickText(QString text)
{
    if (text.isEmpty()) {
        sendToast(emptyContentText());
        return;
    }
    if (!checkSendAllowed())
        return;
    askCanSend(1, convId, QString(), [this, text] {
        checkFriendOrStranger()
            .then(this,
                  [this, text](bool can) {
                      if (can)
                          sendQuickText(text);
                  })
            .fail([] {});
    });
}

// "MyCmd.canSendMsg": 1 goes on, 4013 starts the safe-chat flow, another
// code of the server shows its text; no reply (the channel's codes below 0)
// shows nothing.
void vFriendChatWidget::askCanSend(int type, const QString& targetId, const QString& roomId,
                                   const std::function<void()>& next)
{
    // The continuation is copied into the handler, because the caller's temporary is gone by the
    // time the reply arrives.
    MyCmd_canSendMsg(type, targetId, roomId)
        .then(this,
              [next](const KxServerResponse& reply) {
                  if (reply.code == kCanSendOk)
                      next();
                  else if (reply.code == kCanSendSafeChat)
                      emit vSignalsMgr::getInstance()->sigSafeChatMode();
                  else if (reply.code > 0)
                      sendToast(reply.text);
              })
        .fail([] {});
}

// The local part of the gate, without waiting for a server. On refusal it has already told the
// user why, by toast or by opening the certification page, so callers just return.
bool vFriendChatWidget::checkSendAllowed()
{
    if (convType == 2)
        return true;
    vUserInfoManager* users = vUserInfoManager::getInstance();
    if (users->hasUserAttr4()) {
        sendToast(users->getUserAttr4());
        return false;
    }
    if (VSystemConfigMgr::getInstance()->getInfoByDefine(kPhoneRuleDefine).value == QLatin1String("0")
        && !users->hasMobile()) {
        VLiveSession::pages().showCertification();
        return false;
    }
    return true;
}

QtPromise::QPromise<bool> vFriendChatWidget::checkFriendOrStranger()
{
    VImPort& live = VLiveSession::im();
    // A partner found in either contact list is accepted at once, without a request.
    for (int friends : { 2, 3 }) {
        vUserListModel* model = live.contactListModel(friends);
        if (model && model->contains(convId))
            return QtPromise::resolve(true);
    }
    // A server error shows its own text, anything else (the time-out too) "未知错误".
    auto serverError = std::make_shared<KxPromiseError>(QStringLiteral("未知错误"), 0);
    // The two fail handlers work as a pair. The first catches a KxPromiseError alone, keeps it and
    // throws it on. The second catches whatever arrives, including the time-out, which the first
    // lets pass, and shows the stored text once. It throws again so that the caller's next step
    // does not run; the caller's own fail handler stays silent.
    return live.addStrangerMsg(convId)
        .timeout(kStrangerCheckMs)
        .fail([serverError](const KxPromiseError& error) -> bool {
            *serverError = error;
            throw error;
        })
        .fail([serverError]() -> bool {
            sendToast(serverError->message());
            throw *serverError;
        });
}

// Not a pure query: a muted member also gets the toast. When the group manager has no information
// on the group, speaking is allowed.
bool vFriendChatWidget::canSpeakInGroup()
{
    bool muted = false;
    if (VGroupMgr::isGroupId(convId)) {
        GroupInfo info;
        info.roomId = convId;
        // A mute of the whole group spares jobId 6 and 7, but a personal mute holds for them too.
        // The other kind of group below follows the same pattern with memberType 1 and 2.
        if (VGroupMgr::getInstance()->getGroupInfo(info))
            muted = (info.fullForbid && info.jobId != 6 && info.jobId != 7) || info.myForbid;
    } else {
        BroGroupInfo info;
        info.roomId = convId;
        if (VGroupMgr::getInstance()->getBroGroupInfo(info))
            muted = (info.isAllForbid && info.memberType != 1 && info.memberType != 2) || info.myForbid;
    }
    if (muted)
        sendToast(QStringLiteral("禁言中,需管理员解封后才开发言"));
    return !muted;
}

// ---- the messages ------------------------------------------------------------------

void vFriendChatWidget::sendTextMsg()
{
    if (convId.isEmpty()) {
        qInfo() << "发送消息失败，用户ID为空";
        return;
    }
    const QString sender = vContactManager::getInstance()->buildSenderJson(false);
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(convId);
    msg->setConvType(convType);
    msg->setSenderId(VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")));
    // Stays true while the message holds nothing but face items, which carry no sender data; the
    // end of the method makes up for that.
    bool onlyFaces = true;
    int blockNumber = 0;
    for (QTextBlock block = inputEdit->document()->begin(); block.isValid(); block = block.next(), ++blockNumber) {
        // Line breaks lie between blocks and belong to no fragment. They are added before each
        // block but the first, so three lines give two breaks.
        if (blockNumber > 0) {
            msg->addCustomItem(sender, QStringLiteral("\n"), kSendTextExt);
            onlyFaces = false;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.length() == 0)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const int index = emojiIndexOf(format.toImageFormat().name());
                // Equal emojis in a row form one fragment with one character per picture, so a
                // length of 3 means three faces. A picture whose name holds no emoji index gives
                // -1 and adds none.
                for (int i = 0; index >= 0 && i < fragment.length(); ++i)
                    msg->addFaceItem(index);
            }
            QString text = fragment.text();
            // Picture fragments consist of these placeholder characters. Removing them leaves an
            // empty text, so a face is not sent a second time as text.
            text.remove(QChar::ObjectReplacementCharacter);
            if (!text.isEmpty()) {
                msg->addCustomItem(sender, text, kSendTextExt);
                onlyFaces = false;
            }
        }
    }
    // Checked on the finished message, since the input may have changed during the server's checks
    // and may now hold blank lines alone. Returning here leaves the input untouched.
    if (msg->imMsgToBriefMsg().trimmed().isEmpty()) {
        sendToast(emptyContentText());
        return;
    }
    // Gives a message of faces alone one element with the sender's data; with text, each piece of
    // it already carries them.
    if (onlyFaces)
        msg->addCustomItem(sender, QString(), kSendMarkerExt);
    inputEdit->clear();
    inputEdit->document()->clear();
    routeMessage(msg).fail(this, [](const KxPromiseError& error) { sendToast(error.message()); });
}

void vFriendChatWidget::sendImageMsg(QString path, bool check)
{
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(convId);
    msg->setConvType(convType);
    msg->addImageItem(path);
    // The picture item has no place for the sender's data, so an element with empty text carries
    // them.
    msg->addCustomItem(vContactManager::getInstance()->buildSenderJson(!check), QString(), kSendMarkerExt);
    routeMessage(msg).fail(this, [] { sendToast(QStringLiteral("消息发送失败")); });
}

void vFriendChatWidget::sendQuickText(QString text)
{
    if (text.isEmpty()) {
        sendToast(emptyContentText());
        return;
    }
    const QString sender = vContactManager::getInstance()->buildSenderJson(false);
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(convId);
    // Quick texts go to a single partner, which matches the friend send used below.
    msg->setConvType(1);
    msg->addCustomItem(sender, text, kSendTextExt);
    msg->addCustomItem(sender, QString(), kSendMarkerExt);
    VLiveSession::im().sendFriendImMsg(msg).then(
        this, [this] { ui.pushButtonSend->setEnabled(true); },
        [this] {
            ui.pushButtonSend->setEnabled(true);
            sendToast(QStringLiteral("消息发送失败"));
        });
}

// Disables the send button until the live manager settles the send.
QtPromise::QPromise<void> vFriendChatWidget::routeMessage(QSharedPointer<VImMsg> msg)
{
    VImPort& live = VLiveSession::im();
    ui.pushButtonSend->setEnabled(false);
    // The send can outlast the page, so the handler holds the button through a QPointer and not
    // through the page.
    const QPointer<QPushButton> button = ui.pushButtonSend;
    // The caller must have set the message's conversation id and type already; the way is chosen
    // here from the page's own values.
    QtPromise::QPromise<void> sent = convType == 1 ? live.sendFriendImMsg(msg)
        : VGroupMgr::isGroupId(convId)             ? live.sendUnionGroupImMsg(msg)
                                                   : live.sendBroGroupImMsg(msg);
    // Runs after success and failure alike and passes the outcome on, so each caller can add its
    // own failure text.
    return sent.finally([button] {
        if (button)
            button->setEnabled(true);
    });
}

void vFriendChatWidget::insertEmoji(int index)
{
    inputEdit->insertHtml(QStringLiteral("<img src=':/emoji/%1@3x.png' width='28' height='28'>").arg(index));
    // Focus brings keyboard input only in the active window, so the window is activated first and
    // typing can go on after the emoji.
    activateWindow();
    inputEdit->setFocus(Qt::OtherFocusReason);
}
