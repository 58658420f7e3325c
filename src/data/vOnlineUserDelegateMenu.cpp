// The user menu of the online lists: built once, shaped by the server's
// answer on the target's standing in the room, carried out by its text.
#include "vOnlineUserDelegate.h"

#include "KxServerResponse.h"
#include "LiveRoomCmd.h"
#include "MyMessageBox.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VPagePort.h"
#include "VRoomPort.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QPointer>

// carryOut() recognises a chosen entry by its text, so the menu and the comparison must both use
// these constants. The bytes are UTF-8 and have to go through QString::fromUtf8().
const char* const vOnlineUserDelegate::kViewInfo = "查看资料";
const char* const vOnlineUserDelegate::kReport = "举报";

namespace vOnlineMenuStyle {
const char* const kMenuSheet
    = "QMenu { background-color: rgb(255, 255, 255); border-radius: 4px;padding-top: 8px;}\n"
      "QMenu::item { font-family: PingFangSC-Regular; font-size: 12px; color: #222324; padding:1px 20px;  margin:2px "
      "1px;}\n"
      "QMenu::item::selected { background-color: rgb(241, 241, 241); color: rgb(0, 0, 0); }\n"
      "QMenu::right-arrow { border: none; }";
const char* const kKickSheet
    = "QMenu { background-color: rgb(255, 255, 255); border-radius: 4px; padding-top: 5px;}\n"
      "QMenu::item { font-family: PingFangSC-Regular; font-size: 12px; color: #222324; padding:1px 15px;  margin:2px "
      "1px;}\n"
      "QMenu::item::selected { background-color: rgb(241, 241, 241); color: rgb(0, 0, 0); }";
const char* const kMicSheet
    = "QMenu { background-color: rgb(255, 255, 255); border-radius: 4px; padding-top: 4px;}\n"
      "QMenu::item { font-family: PingFangSC-Regular; font-size: 12px; color: #222324; padding:1px 20px;  margin:2px "
      "1px;}\n"
      "QMenu::item::selected { background-color: rgb(241, 241, 241); color: rgb(0, 0, 0); }";

void apply(QMenu* menu, const char* sheet)
{
    // The rounded corners in the sheets show only on a frameless window with a translucent
    // background. Changing window flags hides a visible widget, so call this before the menu is
    // shown.
    menu->setWindowFlags(menu->windowFlags() | Qt::Popup | Qt::FramelessWindowHint);
    menu->setAttribute(Qt::WA_TranslucentBackground);
    menu->setStyleSheet(QString::fromUtf8(sheet));
}
} // namespace vOnlineMenuStyle

namespace {
// The shown text doubles as the entry's state: shapeUserMenu() picks one text of a pair and
// carryOut() reads it back. Texts must therefore stay distinct across the menu and both submenus.
const QString kMuteText = QStringLiteral("禁言");
const QString kUnmuteText = QStringLiteral("解除禁言");
const QString kSetControllerText = QStringLiteral("设置为场控");
const QString kCancelControllerText = QStringLiteral("取消场控");
const QString kAddMarkText = QStringLiteral("添加标记");
const QString kDelMarkText = QStringLiteral("删除标记");
const QString kVideoMicText = QStringLiteral("视频连麦");
const QString kVoiceMicText = QStringLiteral("语音连麦");

struct OnlineKickChoice
{
    const char* text;
    // Handed unchanged to kickOutOfRoom(): 24 hours is 24 * 60 = 1440, while -1 marks the
    // permanent entry and is no duration.
    int minutes;
};
const OnlineKickChoice kOnlineKickChoices[]
    = { { "5分钟内不许进入", 5 }, { "30分钟内不许进入", 30 }, { "24小时内不许进入", 1440 }, { "永久不许进入", -1 } };
} // namespace

// Run this once, before the first shapeUserMenu(), which uses the action pointers unchecked; a
// second run would append every entry again. View-info and report keep no pointer because their
// text and visibility don't change.
void vOnlineUserDelegate::buildUserMenu()
{
    vOnlineMenuStyle::apply(&m_userMenu, vOnlineMenuStyle::kMenuSheet);
    m_userMenu.addAction(QString::fromUtf8(kViewInfo));
    m_addFriendAction = m_userMenu.addAction(QStringLiteral("添加好友"));
    m_controllerAction = m_userMenu.addAction(kSetControllerText);
    m_privateChatAction = m_userMenu.addAction(QStringLiteral("私聊"));
    m_markAction = m_userMenu.addAction(kAddMarkText);
    m_micMenu = m_userMenu.addMenu(QStringLiteral("邀请连麦"));
    vOnlineMenuStyle::apply(m_micMenu, vOnlineMenuStyle::kMicSheet);
    m_micMenu->addAction(kVideoMicText);
    m_micMenu->addAction(kVoiceMicText);
    m_muteAction = m_userMenu.addAction(kMuteText);
    m_kickMenu = m_userMenu.addMenu(QStringLiteral("踢出直播间"));
    vOnlineMenuStyle::apply(m_kickMenu, vOnlineMenuStyle::kKickSheet);
    // carryOut() walks the same table, so a new row gets both its entry and its action.
    for (const OnlineKickChoice& choice : kOnlineKickChoices)
        m_kickMenu->addAction(QString::fromUtf8(choice.text));
    m_userMenu.addAction(QString::fromUtf8(kReport));
}

void vOnlineUserDelegate::openUserMenuAt(const QString& userId, const QPoint& globalPos)
{
    if (!vUserInfoManager::getInstance()->getUserInfo(userId) || userId == configured("userId"))
        return;
    // showUserMenu() reads the position back from the menu, so the move has to come first.
    m_userMenu.move(globalPos);
    showUserMenu(userId);
}

void vOnlineUserDelegate::showUserMenu(const QString& userId)
{
    // The answer opens the menu for this user at this click's place, even
    // when another row was clicked meanwhile.
    const QPoint pos = m_userMenu.pos();
    LiveRoomCmd_getLiveUserInfo(userId, VLiveSession::getInstance()->currentRoomId)
        .then(this,
              [this, userId, pos](const KxServerResponse& reply) {
                  // After a failed answer no menu opens at all. On success the shaping must
                  // precede the run, since exec() shows the entries as they stand.
                  if (reply.code != KxResultCode::Success)
                      return;
                  shapeUserMenu(userId, reply.pbMsg.data());
                  runUserMenu(userId, pos);
              })
        .fail([] {});
}

// Combines the reply with the session's state. A null reply counts as friend 0, not muted, no
// controller and no close friend. Each entry that varies is set on every call, so nothing remains
// from the user shaped before.
void vOnlineUserDelegate::shapeUserMenu(const QString& userId, const VProtoBufMessage* reply)
{
    const VLiveSession* live = VLiveSession::getInstance();
    const QString me = configured("userId");
    const QString hostOnMic = live->micAdminId;
    const QString channelRoom = live->liveUserId;
    const QStringList& channelAnchors = live->liveList;
    const bool watching = live->inRoom;
    const int friendValue = reply ? int(reply->intValue(QStringLiteral("friend"))) : 0;
    const bool muted = reply && reply->intValue(QStringLiteral("forbidTime")) != 0;
    const bool controller = reply && reply->intValue(QStringLiteral("jobId")) == 401;
    const bool closeFriend = reply && reply->hasField(QStringLiteral("isCloseFriend"))
        && reply->boolValue(QStringLiteral("isCloseFriend"));

    // Restricted only while inRoom is set. In room type 2 the target must then be the mic host, a
    // listed anchor or the channel's own user; in type 1 it must be the current anchor.
    bool privateChat = true;
    if (watching && live->roomType == 2)
        privateChat = userId == hostOnMic || channelAnchors.contains(userId) || userId == channelRoom;
    else if (watching && live->roomType == 1)
        privateChat = userId == VLiveSession::room().currentAnchorId();
    m_privateChatAction->setVisible(privateChat);
    m_addFriendAction->setVisible(friendValue >= 2 && friendValue <= 4);

    m_muteAction->setText(muted ? kUnmuteText : kMuteText);
    m_controllerAction->setText(controller ? kCancelControllerText : kSetControllerText);
    bool mute = false;
    bool mic = false;
    bool controls = false;
    // Type 1 grants mute, mic and controller together to whoever is not watching. Elsewhere
    // controller stays hidden and mute needs the current user to be the mic host. For example,
    // type 2 with roleType 1, not watching and me equal to micAdminId gives mute and mic, but no
    // controller entry.
    if (live->roomType == 1) {
        mute = mic = controls = !watching;
    } else {
        // Without the empty check, an unset user id would equal an unset mic host and grant the
        // entry.
        mute = !hostOnMic.isEmpty() && me == hostOnMic;
        if (!watching)
            mic = live->roleType == 1 ? (!hostOnMic.isEmpty() && me == hostOnMic) : me == channelRoom;
    }
    // From here on the checks only withdraw the invitation: the target is already the host,
    // already on a mic, or one of the channel's anchors.
    if (mic && userId == hostOnMic)
        mic = false;
    if (mic && VLiveSession::room().usersOnMic().contains(userId))
        mic = false;
    // The channel's anchors and the live list are one list here.
    if (mic && (userId == channelRoom || channelAnchors.contains(userId)))
        mic = false;
    m_muteAction->setVisible(mute);
    m_controllerAction->setVisible(controls);
    // A submenu's entry is shown or hidden through its menuAction(); setVisible() on the submenu
    // itself would act on its popup window.
    m_micMenu->menuAction()->setVisible(mic);
    // Among those not watching, only roleType 2 in a type 2 room loses the kick entry; roleType 2
    // in a type 1 room keeps it.
    m_kickMenu->menuAction()->setVisible(!watching && !(live->roomType == 2 && live->roleType == 2));
    m_markAction->setVisible(!watching && live->roleType == 2);
    m_markAction->setText(closeFriend ? kDelMarkText : kAddMarkText);
}

void vOnlineUserDelegate::runUserMenu(const QString& userId, const QPoint& pos)
{
    // An answer that comes while the menu is open would run it inside itself.
    if (m_menuRunning)
        return;
    m_menuRunning = true;
    // exec() runs a nested event loop, in which further answers can arrive and this object can be
    // deleted. After it returns, no member may be touched before the check of self, not even the
    // running flag.
    const QPointer<vOnlineUserDelegate> self(this);
    const QPointer<QAction> chosen = m_userMenu.exec(pos);
    // The list and its delegate may have gone while the menu ran.
    if (!self)
        return;
    m_menuRunning = false;
    // exec() yields null when the menu is dismissed without a choice, and then nothing is carried
    // out.
    if (chosen)
        carryOut(userId, chosen->text());
}

// Works from the text alone, so entries of the submenus need no separate handling. A text that
// matches nothing does nothing.
void vOnlineUserDelegate::carryOut(const QString& userId, const QString& text)
{
    VRoomPort& room = VLiveSession::room();
    const QString roomId = VLiveSession::getInstance()->currentRoomId;
    const auto log = [&userId](const QString& line) { qInfo() << line << userId; };
    // Kick entries are settled first and return: "30分钟内不许进入" ends in kickOutOfRoom(userId, 30).
    for (const OnlineKickChoice& choice : kOnlineKickChoices) {
        if (text == QString::fromUtf8(choice.text)) {
            log(text);
            room.kickOutOfRoom(userId, choice.minutes);
            return;
        }
    }
    if (text == QString::fromUtf8(kViewInfo)) {
        log(text);
        VLiveSession::pages().showUserInfoPanel(userId, true);
    } else if (text == kMuteText || text == kUnmuteText) {
        log(text == kMuteText ? QStringLiteral("禁言用户") : QStringLiteral("解禁用户"));
        // The last argument is true to mute and false to lift the mute, taken from the text that
        // was shown.
        room.muteRoomUser(userId, roomId, text == kMuteText);
    } else if (text == kSetControllerText || text == kCancelControllerText) {
        log(text);
        const bool set = text == kSetControllerText;
        room.setRoomMember(userId, roomId, set);
        // The text flips at once, without waiting for an answer; the next shapeUserMenu() sets it
        // again from the server's jobId.
        m_controllerAction->setText(set ? kCancelControllerText : kSetControllerText);
    } else if (text == QStringLiteral("私聊")) {
        log(text);
        VLiveSession::im().beginPrivateChat(userId, false);
    } else if (text == QStringLiteral("添加好友")) {
        log(QStringLiteral("(在线列表)添加好友"));
        VLiveSession::im().addFriend(userId);
    } else if (text == kAddMarkText || text == kDelMarkText) {
        log(text);
        if (text == kAddMarkText)
            VLiveSession::im().addCloseFriend(userId);
        else
            VLiveSession::im().delCloseFriend(userId);
    } else if (text == kVideoMicText || text == kVoiceMicText) {
        // The mic type is 2 for video and 1 for voice.
        inviteMic(userId, text, text == kVideoMicText ? 2 : 1);
    } else if (text == QString::fromUtf8(kReport)) {
        log(QStringLiteral("举报用户: "));
        VLiveSession::pages().openReport(userId, QString(), m_look.reportEntrance);
    }
}

void vOnlineUserDelegate::inviteMic(const QString& userId, const QString& text, int micType)
{
    const VLiveSession* live = VLiveSession::getInstance();
    // While isInPkVideo is set the user only gets a notice and no invitation is sent.
    if (live->isInPkVideo) {
        MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("当前状态无法邀请连麦"), false,
                                  QString());
        return;
    }
    // An occupied micUserId is only logged; the invitation goes out either way.
    qInfo() << text << userId << "是否已有连麦" << !live->micUserId.isEmpty();
    VLiveSession::room().inviteToMic(userId, micType);
}
