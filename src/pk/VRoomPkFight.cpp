// The room's PK invitation and fight pushes and the rebuild of the PK view
// from the live manager's fight record.
#include "VRoomPk.h"

#include "E_LoadImageType.h"
#include "FlashEffectItem.h"
#include "stFightData.h"
#include "VFightInvite.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VLiveSession.h"
#include "VPKActionBar.h"
#include "VPKActionCenBar.h"
#include "vPKBox.h"
#include "vPKGuardTips.h"
#include "VPKKillInfo.h"
#include "VPKKillRemind.h"
#include "VPKKillResult.h"
#include "VPkRepeatWin.h"
#include "VpkResultIconWidget.h"
#include "VpkScheduleWidget.h"
#include "VpkTopThreeTyrant.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "VPushRules.h"
#include "VRandomMatching.h"
#include "VRoomHost.h"
#include "VRoomPort.h"
#include "vUserImageInfoManager.h"
#include "VWaitpkResponse.h"

#include <QDateTime>
#include <QDebug>
#include <QTimer>
#include <QtPromise>

namespace {

// Milliseconds given to the check timer. resumeFight and each heartbeat push start it again, so
// beats that come closer together than ten seconds keep moving its timeout back.
constexpr int kPkFightCheckMs = 10000;
constexpr int kPkFightStartNoticeDefine = 413;
// Beats that count towards the inviting anchor's cross-room renewal.
int pkFightHeartbeats = 0;

QString pkFightSetting(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The anchor's live group.
QString pkLiveGroup(const QString& anchorId)
{
    return QStringLiteral("LP") + anchorId;
}

// Reads a push's fields by name, each present one appended to the log text.
class PkFightReader
{
public:
    // The message is held by reference, so it must outlive the reader. The log text begins with
    // the head and grows as fields are read, in the order of the calls.
    PkFightReader(VProtoBufMessage& msg, const QString& head)
        : m_msg(msg)
        , m_log(head)
    {
    }
    QString text(const char* field, const QString& fallback = QString())
    {
        // An absent field returns the fallback and leaves no trace in the log, so the log tells an
        // absent field from an empty one: a present empty title adds ",title:" and a missing one
        // adds nothing.
        if (!present(field))
            return fallback;
        const QString value = m_msg.stringValue(QLatin1String(field));
        note(field, value);
        return value;
    }
    int number(const char* field, int fallback = 0)
    {
        // The fallback is what lets a caller tell "not sent" from zero. handleFightRankInfo
        // depends on this with -1 for killMomentStatus, where 0 is a real state.
        if (!present(field))
            return fallback;
        const int value = int(m_msg.intValue(QLatin1String(field)));
        note(field, QString::number(value));
        return value;
    }
    bool flag(const char* field, bool fallback = false)
    {
        if (!present(field))
            return fallback;
        const bool value = m_msg.boolValue(QLatin1String(field));
        note(field, value ? QStringLiteral("true") : QStringLiteral("false"));
        return value;
    }
    // The contributors of a rank or result push; their avatars go to the image cache.
    QList<stFightUser> users(const char* field)
    {
        QList<stFightUser> list;
        for (const VProtoMsgPtr& entry : m_msg.getMutableRepeatedPtrField(QLatin1String(field))) {
            // Each entry gets a reader of its own, whose log starts with "|" and is joined to the
            // outer log below. Two users read as "|,userId:1,...|,userId:2,...".
            PkFightReader one(*entry, QStringLiteral("|"));
            stFightUser user;
            user.userId = one.text("userId");
            user.userName = conditionalDecoded(one.text("userName"));
            user.funLevel = one.number("funLevel");
            user.score = one.number("score");
            user.userUrl = serverPictureUrl("ImageResServer", one.text("userUrl"));
            // The avatar address is registered before the path is asked for, so the image manager
            // already knows it at that point. A user without an id, or whose address
            // serverPictureUrl turned into an empty string, is not registered but still joins the
            // list.
            if (!user.userUrl.isEmpty() && !user.userId.isEmpty())
                vUserImageInfoManager::getInstance()->setImageUrl(user.userId, user.userUrl, E_LoadImage_Avatar);
            user.imagePath = vUserImageInfoManager::getInstance()->getImagePath(user.userId, E_LoadImage_Avatar);
            m_log += one.log();
            list.append(user);
        }
        return list;
    }
    QString log() const { return m_log; }

private:
    bool present(const char* field) const { return m_msg.hasField(QLatin1String(field)); }
    void note(const char* field, const QString& value)
    {
        m_log += QLatin1Char(',') + QLatin1String(field) + QLatin1Char(':') + value;
    }

    VProtoBufMessage& m_msg;
    QString m_log;
};

// An avatar address of a push, kept only when it is one of the image server's.
void pkFightStoreHead(const QString& userId, const QString& url)
{
    const QString safe = serverPictureUrl("ImageResServer", url);
    if (!userId.isEmpty() && !safe.isEmpty())
        vUserImageInfoManager::getInstance()->setImageUrl(userId, safe, E_LoadImage_Avatar);
}

VFightInvite pkFightInvite(const QString& inviterName, const QString& inviteeName, const QString& title,
                           const QString& content)
{
    VFightInvite invite;
    invite.inviterName = inviterName;
    invite.inviteeName = inviteeName;
    invite.title = title;
    invite.content = content;
    return invite;
}

QDateTime pkFightBuffEnd(int seconds)
{
    // Turns remaining seconds into an end time on the local clock: 30 at 12:00:00 gives 12:00:30.
    // Zero or less gives an invalid QDateTime, which stands for no running buff.
    return seconds > 0 ? QDateTime::currentDateTime().addSecs(seconds) : QDateTime();
}

// The room of a fight record's two that is the watched one, and the other.
std::pair<stFightScore, stFightScore> pkFightRooms(const stFightData& record, const QString& roomId)
{
    // A record without exactly two rooms gives two default scores, so callers can unpack the pair
    // without a size check. When neither room is the watched one, the record's order is kept and
    // its first room takes the own place.
    if (record.list.size() != 2)
        return {};
    if (record.list.at(0).roomId == roomId)
        return { record.list.at(0), record.list.at(1) };
    if (record.list.at(1).roomId == roomId)
        return { record.list.at(1), record.list.at(0) };
    return { record.list.at(0), record.list.at(1) };
}

// The reminder hides again while the guard tips show.
void pkFightGuardTipsRule(VPKKillRemind* remind, const vPKGuardTips* tips)
{
    // Has to run after the call that shows the reminder, since it undoes that call. The
    // kill-moment code therefore pairs the two each time.
    if (tips && tips->isVisible())
        remind->sltPkkillRemindShow(false);
}

} // namespace

int VRoomPk::pkHeartbeatCount()
{
    return pkFightHeartbeats;
}

// A user id is own when it is the watched room's anchor (in a room) or the user.
bool VRoomPk::isOwnPkId(const QString& id) const
{
    const VLiveSession* session = VLiveSession::getInstance();
    return id == (session->inRoom ? session->liveRoomId : pkFightSetting("userId"));
}

// ---- Wrappers ----

#define CV_ROOM_PK_FIGHT_PUSH(wrapper, body)                                                                           \
    void VRoomPk::wrapper(VProtoMsgPtr pbMsg)                                                                          \
    {                                                                                                                  \
        if (!VLiveSession::getInstance()->playback)                                                                    \
            body(pbMsg);                                                                                               \
    }

// The generated wrapper drops the push during playback. The handle functions do not test for
// playback themselves, so pushes have to come in through the wrappers. A null message is passed on
// and rejected in the handler.
CV_ROOM_PK_FIGHT_PUSH(onInviteActionBroadcast, handleInviteActionBroadcast)
CV_ROOM_PK_FIGHT_PUSH(onFightRandomFailBroadcast, handleFightRandomFailBroadcast)
CV_ROOM_PK_FIGHT_PUSH(onFightHeartBeatBroadcast, handleFightHeartBeatBroadcast)
CV_ROOM_PK_FIGHT_PUSH(onFightRankInfo, handleFightRankInfo)
CV_ROOM_PK_FIGHT_PUSH(onFightSpecialBroadcast, handleFightSpecialBroadcast)
CV_ROOM_PK_FIGHT_PUSH(onFightWinInfoBroadcast, handleFightWinInfoBroadcast)
CV_ROOM_PK_FIGHT_PUSH(onFleeFightBroadcast, handleFleeFightBroadcast)

#undef CV_ROOM_PK_FIGHT_PUSH

// ---- Invitation ----

void VRoomPk::handleInviteActionBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    PkFightReader read(*pbMsg, QStringLiteral("LiveResult.InviteActionBroadcast"));
    const QString inviterId = read.text("inviterId");
    QString inviterName = read.text("inviterName");
    const QString inviteeId = read.text("inviteeId");
    QString inviteeName = read.text("inviteeName");
    const int type = read.number("type");
    // Read for the log text alone, as is isPeaked below. applyInviteAccepted takes both from the
    // message again when it needs them.
    read.number("duration");
    const bool isRandom = read.flag("isRandom");
    const QString title = read.text("title");
    const QString content = read.text("content");
    // The avatars are stored before the push is checked for our side, so an invitation between two
    // other anchors still registers its pictures.
    pkFightStoreHead(inviterId, read.text("inviterHeadUrl"));
    pkFightStoreHead(inviteeId, read.text("inviteeHeadUrl"));
    const int waitFightDuration = read.number("waitFightDuration", 15);
    read.flag("isPeaked");
    inviterName = conditionalDecoded(inviterName);
    inviteeName = conditionalDecoded(inviteeName);
    qInfo().noquote() << read.log();

    const VLiveSession* session = VLiveSession::getInstance();
    const QString ownId = session->inRoom ? session->liveRoomId : pkFightSetting("userId");
    const QString roomId = session->liveRoomId;
    // Goes on only for two different, non-empty ids of which one is ours. applyInviteAccepted
    // relies on this: there, an inviter that is not us means the invitee is.
    if (inviterId.isEmpty() || inviteeId.isEmpty() || inviterId == inviteeId
        || (inviterId != ownId && inviteeId != ownId))
        return;
    // Compares with the watched room, while the check above used the own id, which outside a room
    // is the user's. An anchor's own invitation can therefore be unrelated: the audience widgets
    // are skipped, but the mic list, the closing of panels and the start of the PK still happen.
    const bool related = roomId == inviterId || roomId == inviteeId;
    const bool bOther = roomId != inviterId;
    const VFightInvite invite = pkFightInvite(inviterName, inviteeName, title, content);
    // By the code below, 0 opens a waiting view, 1 cancels, 2 accepts, 3 refuses, 5 resumes a
    // running PK and 9 closes after a network break. Other values are ignored.
    switch (type) {
    case 0:
        // The matching view is stopped and hidden before either view opens, so an old search does
        // not stay up beside a directed invitation.
        if (related) {
            m_pkRandomMatching->stop();
            m_pkRandomMatching->hide();
            if (isRandom)
                VLiveSession::room().showRandomMatchingWidgetForAudience(waitFightDuration, false, bOther);
            else
                VLiveSession::room().showWaitResponseWidgetForAudience(waitFightDuration, 1, invite, bOther);
        }
        VLiveSession::room().updateLiveRoomMicList();
        break;
    case 1:
        if (isRandom) {
            m_pkRandomMatching->stop();
            m_pkRandomMatching->hide();
        } else {
            m_pkWaitResponse->stopTimer();
            m_pkWaitResponse->hide();
        }
        // Runs for random and directed invitations alike, after the matching view or the waiting
        // view has been stopped, so no countdown of the cancelled invitation runs on.
        VLiveSession::room().closePkAllWidget();
        m_host.closePkPanelNow();
        qInfo() << "InviteActionBroadcast cancel" << inviterId << inviteeId << isRandom;
        break;
    case 2:
        applyInviteAccepted(*pbMsg, invite, related, bOther);
        break;
    case 3:
        if (related) {
            if (isRandom) {
                VLiveSession::room().showRandomMatchingResponseForAudience(true, bOther);
            } else {
                VLiveSession::room().changeWaitResponseWidgetForAudience(2, invite, bOther);
                VLiveSession::room().showWaitResponseWidgetForAudience(waitFightDuration, 2, invite, bOther);
            }
        }
        VLiveSession::room().closePkAllWidget();
        m_host.closePkPanelNow();
        qInfo() << "InviteActionBroadcast refuse" << inviterId << inviteeId << isRandom;
        break;
    case 5:
        resumeFight(*pbMsg);
        break;
    case 9:
        VLiveSession::room().closePkAllWidget();
        m_host.closePkPanelNow();
        qInfo() << "type = 9:网络问题导致PK断开";
        break;
    default:
        break;
    }
}

// The PK starts: the peer is remembered, the bars show both anchors.
void VRoomPk::applyInviteAccepted(const VProtoBufMessage& msg, const VFightInvite& invite, bool related, bool bOther)
{
    // The ids and flags are read from the message again because the invite carries just the names,
    // title and content.
    const QString inviterId = msg.stringValue(QStringLiteral("inviterId"));
    const QString inviteeId = msg.stringValue(QStringLiteral("inviteeId"));
    const bool isRandom = msg.boolValue(QStringLiteral("isRandom"));
    const int waitFightDuration = int(msg.intValue(QStringLiteral("waitFightDuration"), 15));
    acceptPkInvite(inviterId, inviteeId);
    m_host.startPkPanel();
    const VLiveSession* session = VLiveSession::getInstance();
    // Everything below is ordered own side first. If we are user 7 and the push has inviter 5 and
    // invitee 7, ownInviter is false, so ownId becomes 7 and peerId 5, and the names swap with
    // them.
    const bool ownInviter = inviterId == (session->inRoom ? session->liveRoomId : pkFightSetting("userId"));
    const QString ownId = ownInviter ? inviterId : inviteeId;
    const QString ownName = ownInviter ? invite.inviterName : invite.inviteeName;
    const QString peerId = ownInviter ? inviteeId : inviterId;
    const QString peerName = ownInviter ? invite.inviteeName : invite.inviterName;
    // The last argument is the punishment stage, as in updatePkState. An accepted invitation
    // starts in the fight stage, hence false.
    m_pkSchedule->setPkInfo(int(msg.intValue(QStringLiteral("duration"))), ownId, ownName, peerId, peerName, false);
    m_pkSchedule->show();
    showPkBars(ownId, peerId, peerName, msg.boolValue(QStringLiteral("isPeaked")));
    const QString noticeText = VPublicConfigMgr::getInstance()->getInfoByDefine(kPkFightStartNoticeDefine).value;
    // Our own configuration's text, markup included.
    const QString notice = QStringLiteral("<font color=#FF9C00>%1</font>").arg(noticeText);
    // Inserted ahead of the related test, so the notice also appears when the watched room is
    // neither side. The audience widgets after the test are the part that needs a related room.
    m_host.insertWebPublicText(notice, QString());
    if (!related)
        return;
    if (isRandom) {
        VLiveSession::room().showRandomMatchingResponseForAudience(false, bOther);
    } else {
        // The same names and title as the invitation, with the start notice in place of its
        // content, since the waiting view now shows an answered invitation.
        const VFightInvite answered = pkFightInvite(invite.inviterName, invite.inviteeName, invite.title, notice);
        VLiveSession::room().changeWaitResponseWidgetForAudience(3, answered, bOther);
        VLiveSession::room().showWaitResponseWidgetForAudience(waitFightDuration, 2, answered, bOther);
    }
}

void VRoomPk::showPkBars(const QString& ownId, const QString& peerId, const QString& peerName, bool isPeaked)
{
    // Used both for an accepted invitation and for a view rebuilt from the record. Both bars
    // receive the same groups and peer before they are shown, so they do not appear with the
    // previous opponent.
    const QString ownGroup = pkLiveGroup(ownId);
    const QString peerGroup = pkLiveGroup(peerId);
    m_pkActionBar->setPeer(ownGroup, peerGroup, peerId, peerName);
    m_pkActionCenBar->setPeer(ownGroup, peerGroup, peerId, peerName);
    m_pkActionBar->show();
    m_pkActionCenBar->show();
    m_pkActionCenBar->setPrankIcon(isPeaked);
    // The floating entry goes left of the action buttons.
    m_host.locateWidgets();
}

// A PK that goes on (the room was entered again): the view and its poll come back.
void VRoomPk::resumeFight(const VProtoBufMessage& msg)
{
    // No names or scores are set here. The schedule goes on with what it already holds, and the
    // request below supplies the streak counts.
    m_pkSchedule->restartCountdown();
    m_pkSchedule->show();
    m_pkActionBar->show();
    m_pkActionCenBar->show();
    m_pkTopThree->show();
    m_pkActionCenBar->setPrankIcon(msg.boolValue(QStringLiteral("isPeaked")));
    if (getPkLevelSwitch())
        m_pkRepeatWin->show();
    const VLiveSession* session = VLiveSession::getInstance();
    // The generation, the in-room flag and the room id are copied now because the reply comes
    // later, when the session may describe another room. A changed generation means that the room
    // was left, and the reply is dropped.
    const int generation = m_host.roomGeneration();
    const bool inRoom = session->inRoom;
    const QString roomId = session->liveRoomId;
    VLiveSession::room()
        .getLiveRoomFightData(session->currentRoomId, false)
        .then(this,
              [this, generation, inRoom, roomId] {
                  if (generation != m_host.roomGeneration()) {
                      qInfo() << "InviteActionBroadcast fight data of a left room" << roomId;
                      return;
                  }
                  const stFightData& record = VLiveSession::room().fightRecord();
                  if (record.state <= 0 || (record.type != 5 && record.type != 6) || m_pkRepeatWin->isShowing())
                      return;
                  setRepeatWinFromRecord(record, record.inviterId == (inRoom ? roomId : pkFightSetting("userId")));
              })
        .fail(this, [] {});
    // Done without waiting for the record, so the check timer and both time marks run even when
    // the request fails.
    if (m_pkCheckTimer)
        m_pkCheckTimer->start(kPkFightCheckMs);
    m_pkRefreshTime.start();
    m_pkHeartbeatTime.start();
}

void VRoomPk::setRepeatWinFromRecord(const stFightData& record, bool ownInviter)
{
    // setScore takes our streak first. With 3 for the inviter and 1 for the invitee, it gets (3,
    // 1) when we invited and (1, 3) when we were invited.
    if (ownInviter)
        m_pkRepeatWin->setScore(record.inviterStreakCount, record.inviteeStreakCount);
    else
        m_pkRepeatWin->setScore(record.inviteeStreakCount, record.inviterStreakCount);
}

void VRoomPk::handleFightRandomFailBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const int inviteOverTime = int(pbMsg->intValue(QStringLiteral("inviteOverTime")));
    qInfo().noquote() << QStringLiteral("LiveResult.FightRandomFailBroadcast")
                      << QStringLiteral("inviteOverTime:%1").arg(inviteOverTime);
    VLiveSession::room().showRandomMatchingWidgetForAudience(inviteOverTime, true, false);
}

// ---- Fight ----

void VRoomPk::handleFightHeartBeatBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const int type = int(pbMsg->intValue(QStringLiteral("type")));
    const int duration = int(pbMsg->intValue(QStringLiteral("duration")));
    // True when the last digit of the remaining time is 0 or 1, so 60 and 61 pass and 59 does not.
    // Taking two values gives a second chance when one beat is lost, and it also keeps the log
    // short.
    const bool resync = duration % 10 <= 1;
    if (resync)
        qInfo() << "LiveResult.FightHeartBeatBroadcast" << type << duration;
    const VLiveSession* session = VLiveSession::getInstance();
    const bool liveRoom = session->roomType == 1;
    // Corrects the running countdown about every ten seconds, during the fight stage alone. The
    // lower bound keeps the end undisturbed: a duration of 11 still corrects it, 1 does not. The
    // true argument marks a fight already on screen, as wasVisible does in updatePkState.
    if (liveRoom && type == 5 && m_pkVideoShown && m_pkSchedule && !m_pkSchedule->isPunishment() && resync
        && duration >= 10)
        m_pkSchedule->startFight(duration, true);
    if (session->inRoom)
        m_host.adjustVideoRender(session->liveRoomId);
    // Ahead of the room type test, so a beat keeps the check timer and the time marks fresh in
    // rooms of other types too.
    if (m_pkCheckTimer)
        m_pkCheckTimer->start(kPkFightCheckMs);
    m_pkRefreshTime.start();
    m_pkHeartbeatTime.start();
    if (!liveRoom)
        return;
    if (m_pkSchedule) {
        // Acts only when the beat and the schedule disagree about the stage, so a missed stage
        // push is made up by the next beat. A beat that agrees does not restart the stage.
        if (type == 5 && m_pkSchedule->isPunishment())
            m_pkSchedule->startFight(duration, false);
        else if (type == 6 && !m_pkSchedule->isPunishment())
            m_pkSchedule->startPunishment(duration, 5);
    }
    const int generation = m_host.roomGeneration();
    VLiveSession::room()
        .getLiveRoomFightData(pkFightSetting("roomId"), false)
        .then(this,
              [this, generation] {
                  // The reply may arrive after a room change. Without this test the record would
                  // be drawn into the view of the room entered since.
                  if (generation != m_host.roomGeneration())
                      return;
                  updatePkState(false);
                  m_host.locateWidgets();
              })
        .fail(this, [] {});
    // Beats count only while the PK video is shown and both ids are known, so the renewal below
    // has a peer to connect to.
    if (!m_pkVideoShown || m_pkPeerRoomId.isEmpty() || m_pkPeerUserId.isEmpty())
        return;
    ++pkFightHeartbeats;
    // Renews on counts 1, 4, 7 and so on, for a user outside a room whose id is the inviter's. A
    // beat with two seconds or less left is skipped but still counted, so the next try comes three
    // counts later.
    if (!session->inRoom && m_pkPeerRoomId == pkFightSetting("userId") && pkFightHeartbeats % 3 == 1 && duration > 2)
        VLiveSession::room().connectPkPeerRoom(m_pkPeerUserId);
}

void VRoomPk::updatePkState(bool force)
{
    if (!m_pkSchedule)
        return;
    const stFightData& record = VLiveSession::room().fightRecord();
    // A record counts only with a positive state and type 5, the fight, or type 6, the punishment.
    // Otherwise the view is left alone, not closed.
    if (record.state <= 0 || (record.type != 5 && record.type != 6))
        return;
    // The two fields hold the inviter and the invitee, whichever side is ours. The heartbeat
    // handler relies on that order when it compares the first with the user's id.
    if (m_pkPeerRoomId != record.inviterId || m_pkPeerUserId != record.inviteeId) {
        m_pkPeerRoomId = record.inviterId;
        m_pkPeerUserId = record.inviteeId;
    }
    const VLiveSession* session = VLiveSession::getInstance();
    // Scores are matched by room id, while names and ids below are matched through isOwnPkId. Both
    // have to pick the same side, or a total would stand under the other anchor's name.
    const auto [own, peer] = pkFightRooms(record, session->currentRoomId);
    m_pkBox->requestBoxInfo(session->currentRoomId);
    const bool ownInviter = isOwnPkId(record.inviterId);
    const QString ownId = ownInviter ? record.inviterId : record.inviteeId;
    const QString ownName = ownInviter ? record.inviterName : record.inviteeName;
    const QString peerId = ownInviter ? record.inviteeId : record.inviterId;
    const QString peerName = ownInviter ? record.inviteeName : record.inviterName;
    const bool punish = record.type == 6;
    // An older record may arrive after a newer score push. It is dropped before the view is
    // touched, so totals do not jump back; the peer ids and the box request above have been
    // handled by then.
    if (m_pkSchedule->isStaleScore(ownId, peerId, own.total, peer.total)) {
        qInfo() << "PK恢复界面忽略旧数据" << ownId << peerId << own.total << peer.total;
        return;
    }
    // An ordinary refresh of a visible view fills in the streak if it is not showing and leaves
    // the countdown alone. The full rebuild is for a hidden view or a forced call.
    if (m_pkSchedule->isVisible() && !force) {
        if (!m_pkRepeatWin->isShowing())
            setRepeatWinFromRecord(record, ownInviter);
    } else {
        // Has to be read before show() below. Read later it would be true each time, and
        // startFight would be told that a newly opened fight had been running on screen.
        const bool wasVisible = m_pkSchedule->isVisible();
        m_host.startPkPanel();
        m_pkSchedule->setPkInfo(record.duration, ownId, ownName, peerId, peerName, punish);
        m_pkSchedule->show();
        showPkBars(ownId, peerId, peerName, record.isPeaked);
        m_pkTopThree->show();
        if (getPkLevelSwitch())
            m_pkRepeatWin->show();
        setRepeatWinFromRecord(record, ownInviter);
        if (record.type == 5) {
            m_pkSchedule->startFight(record.duration, wasVisible);
            m_pkSchedule->setPropBuff(true, pkFightBuffEnd(own.propCountDown), own.bufferText);
            m_pkSchedule->setPropBuff(false, pkFightBuffEnd(peer.propCountDown), peer.bufferText);
        } else {
            // Own and peer icon by the comparison, kill-decided icons in brackets.
            const bool killEnd = record.pkKillMomentEnd != 0;
            // Starts as a draw, which keeps 1 for all three even after a kill. With own 300 and
            // peer 500, kind is 0 and the icons are 2 and 0, or 4 and 3 when a kill decided it.
            // With 500 against 300, kind is 2 and the icons swap.
            int kind = 1;
            int ownIcon = 1;
            int peerIcon = 1;
            if (own.total < peer.total) {
                kind = 0;
                ownIcon = killEnd ? 4 : 2;
                peerIcon = killEnd ? 3 : 0;
            } else if (own.total > peer.total) {
                kind = 2;
                ownIcon = killEnd ? 3 : 0;
                peerIcon = killEnd ? 4 : 2;
            }
            m_pkSchedule->startPunishment(record.duration, kind);
            // Two icons already on screen are kept, so a forced rebuild does not set them again.
            // If either is hidden, both are set and shown as a pair.
            if (!(m_pkResultIcon->isVisible() && m_pkResultIconPeer->isVisible())) {
                m_pkResultIcon->setResult(ownIcon);
                m_pkResultIconPeer->setResult(peerIcon);
                m_pkResultIcon->show();
                m_pkResultIconPeer->show();
            }
        }
    }
    m_pkSchedule->loadLogos(ownId, peerId);
    // Totals are written when they have grown or on a forced call, so an unchanged refresh causes
    // no redraw. The top three is replaced only for a room marked as changed, while its side is
    // updated in both cases.
    if (m_pkSchedule->scoreIncreased(own.total, peer.total) || force) {
        for (const stFightScore* room : { &own, &peer }) {
            if (room->isChange)
                m_pkTopThree->setTopThree(room->roomId, room->userInfos);
            m_pkTopThree->updateSide(room->roomId, room->userInfos);
            m_pkSchedule->setScore(room->roomId, room->total);
        }
    }
    // Outside a forced call the rank pushes drive the kill moment. Here the record brings open
    // kill widgets up to date, or closes them once the punishment has begun.
    if (force && (m_pkKillRemind->isVisible() || m_pkKillInfo->isVisible() || record.type == 6))
        applyRecordKillMoment(own, record.type);
}

void VRoomPk::closeKillWidgets()
{
    m_pkKillRemind->close();
    m_pkKillInfo->close();
}

void VRoomPk::applyRecordKillMoment(const stFightScore& own, int type)
{
    // Punishment overrides the kill status: a record of type 6 closes both widgets even if its
    // status still says 1.
    if (own.killMomentStatus == 3 || type == 6) {
        closeKillWidgets();
        return;
    }
    switch (own.killMomentStatus) {
    case 0:
        // Status 0 without remaining seconds means that no kill moment is announced, and the
        // widgets stay as they are. With seconds left, the reminder replaces the info panel and
        // the schedule's kill countdown is ended.
        if (own.remainSecondToEnterKillMoment > 0) {
            m_pkKillRemind->showRemind(own.remainSecondToEnterKillMoment);
            pkFightGuardTipsRule(m_pkKillRemind.get(), m_pkGuardTips);
            m_pkKillInfo->close();
            m_pkSchedule->startKillMoment(false, 0);
        }
        break;
    case 1:
        m_pkKillRemind->showKillMomentStarted();
        pkFightGuardTipsRule(m_pkKillRemind.get(), m_pkGuardTips);
        // Always our own room's score, so the total goes before the target without the swap in
        // applyRankKillMoment. The last argument is true for calls made from the record and false
        // for those from a push.
        m_pkKillInfo->showKillMoment(own.pkLeadValue, own.total, own.targetPkValue, own.remainSecondToSuccessKill,
                                     true);
        m_pkSchedule->startKillMoment(true, own.remainSecondToSuccessKill);
        break;
    case 2:
        m_pkKillRemind->showKillMomentStarted();
        pkFightGuardTipsRule(m_pkKillRemind.get(), m_pkGuardTips);
        m_pkKillInfo->updateKillMoment(own.pkLeadValue, own.total, own.targetPkValue, true);
        // The kill countdown is ended before the success effect plays, so the two do not run
        // together.
        m_pkSchedule->startKillMoment(false, 0);
        m_pkSchedule->playKillSuccess();
        break;
    default:
        break;
    }
}

void VRoomPk::handleFightRankInfo(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || !m_pkSchedule)
        return;
    PkFightReader read(*pbMsg, QString());
    stFightScore room;
    room.roomId = read.text("roomId");
    room.total = read.number("total");
    room.isChange = read.flag("isChange");
    // Absent becomes -1, not 0: applyRankKillMoment closes the kill widgets on -1, whereas 0 can
    // announce a coming kill moment.
    room.killMomentStatus = read.number("killMomentStatus", -1);
    room.remainSecondToEnterKillMoment = read.number("remainSecondToEnterKillMoment");
    room.pkLeadValue = read.number("pkLeadValue");
    room.remainSecondToSuccessKill = read.number("remainSecondToSuccessKill");
    room.targetPkValue = read.number("targetPkValue");
    room.propName = read.text("propName");
    room.propCountDown = read.number("propCountDown");
    room.bufferText = read.text("bufferText");
    qInfo().noquote() << "LiveResult.FightRankInfo base" << read.log();
    if (room.isChange) {
        // A second reader over the same message keeps the contributors out of the base log line,
        // which has been written already. The list is read only when the push marks it as changed.
        PkFightReader users(*pbMsg, QString());
        for (const stFightUser& user : users.users("userInfos")) {
            room.userInfos.append(user);
            m_pkTopThree->setTopThree(room.roomId, room.userInfos);
        }
        qInfo().noquote() << "LiveResult.FightRankInfo userInfos" << users.log() << room.roomId << room.total
                          << room.isChange;
    }
    m_pkTopThree->updateSide(room.roomId, room.userInfos);
    m_pkSchedule->setScore(room.roomId, room.total);
    // Ranks and totals above are kept current even while the schedule is hidden. The kill moment
    // and the prop buff belong to the visible fight stage and stop here otherwise.
    if (!m_pkSchedule->isVisible() || m_pkSchedule->isPunishment())
        return;
    const bool own = room.roomId == pkFightSetting("roomId");
    applyRankKillMoment(room, own);
    m_pkSchedule->setPropBuff(own, pkFightBuffEnd(room.propCountDown), room.bufferText);
}

// The peer room's kill panel gets the target before the total.
void VRoomPk::applyRankKillMoment(const stFightScore& room, bool own)
{
    // The panel expects our side first. With total 800 and target 1000, our own room passes (800,
    // 1000); the same numbers from the peer's room pass (1000, 800), because there the target
    // stands on our side.
    const int a = own ? room.total : room.targetPkValue;
    const int b = own ? room.targetPkValue : room.total;
    switch (room.killMomentStatus) {
    case 0:
        if (room.remainSecondToEnterKillMoment > 0) {
            m_pkKillRemind->showRemind(room.remainSecondToEnterKillMoment);
            pkFightGuardTipsRule(m_pkKillRemind.get(), m_pkGuardTips);
            m_pkKillInfo->close();
            m_pkSchedule->startKillMoment(false, 0);
        }
        break;
    case 1:
        // The same player shows the kill result effect, so what is left of an earlier one is
        // cleared before a new kill moment opens.
        m_pkFlash4->clearFlash();
        m_pkKillRemind->showKillMomentStarted();
        pkFightGuardTipsRule(m_pkKillRemind.get(), m_pkGuardTips);
        m_pkKillInfo->showKillMoment(room.pkLeadValue, a, b, room.remainSecondToSuccessKill, false);
        m_pkSchedule->startKillMoment(true, room.remainSecondToSuccessKill);
        break;
    case 2:
        m_pkKillRemind->showKillMomentStarted();
        pkFightGuardTipsRule(m_pkKillRemind.get(), m_pkGuardTips);
        m_pkKillInfo->updateKillMoment(room.pkLeadValue, a, b, false);
        m_pkSchedule->startKillMoment(false, 0);
        m_pkSchedule->playKillSuccess();
        break;
    // No status sent and status 3 are treated alike: both widgets close and the schedule leaves
    // its kill countdown. applyRecordKillMoment closes the widgets without touching the schedule.
    case -1:
    case 3:
        closeKillWidgets();
        m_pkSchedule->startKillMoment(false, 0);
        break;
    default:
        break;
    }
}

void VRoomPk::handleFightSpecialBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    PkFightReader read(*pbMsg, QStringLiteral("LiveResult.FightSpecialBroadcast"));
    read.text("userId");
    QString userName = conditionalDecoded(read.text("userName"));
    // Replaces the name before it is used in a chat line. The plain name has already gone into the
    // reader's log by then.
    if (read.flag("isWarriorCloak"))
        userName = QStringLiteral("身披勇士斗篷的用户");
    const QString secondId = read.text("secondId");
    const QString secondName = conditionalDecoded(read.text("secondName"));
    read.text("thirdId");
    conditionalDecoded(read.text("thirdName"));
    const int type = read.number("type");
    read.text("inquireGift");
    read.flag("userIsVip");
    read.flag("secondIsVip");
    qInfo().noquote() << read.log();
    // The texts are written from our point of view. When the second anchor is ours, the first text
    // credits the other side with the 10000 points and the effect plays on m_pkFlash1; otherwise
    // our side is credited and m_pkFlash2 is used.
    const bool ownSecond = isOwnPkId(secondId);
    const QString user = userName.toHtmlEscaped();
    if (type == 1) {
        const QString text = ownSecond
            ? QStringLiteral("<font color = #FFFFFF >%1 盘了 %2 一下，助力对方10000战斗力</font>")
            : QStringLiteral("<font color = #FFFFFF >%1 盘了 %2 一下，助力我方10000战斗力</font>");
        // The template is markup and goes in as it stands, while both names are escaped so that
        // they show as plain characters.
        m_host.insertPublicChatText(text.arg(user, secondName.toHtmlEscaped()), QString());
        m_pkResult = 0;
        FlashEffectItem item;
        // The seconds value changes the address from one second to the next, so a copy cached
        // under an earlier address is not matched.
        item.url = QStringLiteral("%1app/logo/giftanimation/ptjz11.zip?%2")
                       .arg(pkFightSetting("ImageResServer"))
                       .arg(QDateTime::currentSecsSinceEpoch());
        item.name = QStringLiteral("ptjz11");
        item.scale = 1.0f;
        (ownSecond ? m_pkFlash1 : m_pkFlash2)->addFlash(item);
    } else if (type == 2) {
        const QString text = ownSecond ? QStringLiteral("<font color = #FFFFFF >%1 通过查房来了直播间</font>")
                                       : QStringLiteral("<font color = #FFFFFF >%1 通过查房去了对方直播间</font>");
        m_host.insertPublicChatText(text.arg(user), QString());
    }
}

void VRoomPk::handleFightWinInfoBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || !m_pkSchedule)
        return;
    PkFightReader read(*pbMsg, QStringLiteral("LiveResult.FightWinInfoBroadcast"));
    read.text("userId");
    const int total = read.number("total");
    read.text("fightId");
    const int fightTotal = read.number("fightTotal");
    const int type = read.number("type");
    const int countDown = read.number("countDown");
    const QList<stFightUser> users = read.users("userInfos");
    const int killEnd = read.number("pkKillMomentEnd");
    qInfo().noquote() << read.log();
    // Cleared before the branches below, since fillPkResult may put a new kill effect on this
    // player. Clearing afterwards would remove it.
    m_pkFlash4->clearFlash();
    m_pkHeartbeatTime.start();
    if (type == 6) {
        // The second argument follows the same order as kind in updatePkState: 0 behind, 1 level,
        // 2 ahead. With total 300 against 500 it is 0, and only then does the chat mention the
        // guard prop.
        if (total < fightTotal) {
            m_pkSchedule->startPunishment(countDown, 0);
            m_host.insertPublicChatText(QStringLiteral("使用守护符时间已开启，使用道具可守护主播连胜不中断哦"),
                                        QString());
        } else {
            m_pkSchedule->startPunishment(countDown, total == fightTotal ? 1 : 2);
        }
        emit m_pkSchedule->sigShowFight(true);
        if (m_pkVideoShown) {
            m_pkSchedule->show();
            m_pkActionBar->show();
            m_pkActionCenBar->show();
        } else {
            qInfo() << "胜负广播进入惩罚阶段但对战界面未显示";
        }
        closeKillWidgets();
        VPKKillResult* panel = newKillResult();
        // Connected before the panel is told to stop for the punishment and is filled, so a signal
        // sent during those calls is not missed.
        connect(panel, &VPKKillResult::sigPKResultStopForPunishment, this, &VRoomPk::sltPKResultStopForPunishment);
        panel->setStopForPunishment();
        fillPkResult(panel, total > fightTotal, total == fightTotal, killEnd, users, total);
    } else if (type == 7) {
        qInfo() << "total = " << total << "fightTotal = " << fightTotal;
        // Countdown, check timer and refresh mark are stopped before the view closes, so no poll
        // acts on a finished PK. The PK is marked as ended last.
        m_pkSchedule->stopCountdown();
        m_pkCheckTimer->stop();
        m_pkRefreshTime.invalidate();
        closePkView();
        VLiveSession::room().markPkEnd();
    } else if (type == 8) {
        m_pkSchedule->stopTimer();
        m_pkCheckTimer->stop();
        m_pkRefreshTime.invalidate();
        // Type 8 ends the PK early. In the punishment stage the result panel was already made by
        // the type 6 push, so the view just closes; in the fight stage the panel is filled as a
        // win for our side without comparing totals.
        if (m_pkSchedule->isPunishment()) {
            closePkView();
        } else {
            fillPkResult(newKillResult(), true, false, killEnd, users, total);
        }
        VLiveSession::room().markPkEnd();
    }
}

// A result panel filled by the result: a kill result waits for its effect.
void VRoomPk::fillPkResult(VPKKillResult* panel, bool won, bool draw, int killEnd, const QList<stFightUser>& users,
                           int total)
{
    // A draw ignores the kill flag. Otherwise the result is 3 for a win or 4 for a loss, the panel
    // is filled but not shown here, and the effect is started in its place.
    if (!draw && killEnd != 0) {
        m_pkResult = won ? 3 : 4;
        panel->setResult(m_pkResult, users, total);
        playPkResultFlash();
        return;
    }
    // Two different codes are in use. m_pkResult has 0 for a draw, 1 for a win and 2 for a loss,
    // while toSetType takes 0 for a win, 1 for a draw and 2 for a loss. Passing one for the other
    // would swap win and draw.
    m_pkResult = draw ? 0 : (won ? 1 : 2);
    panel->toSetType(draw ? 1 : (won ? 0 : 2), users, total);
    showKillResult(*panel);
}

void VRoomPk::playPkResultFlash()
{
    const QString name = QStringLiteral("pczsskzscg01");
    // The item has a local path and no address, unlike the effect in handleFightSpecialBroadcast.
    // It runs on m_pkFlash4, so the next win push or the start of a kill moment clears it.
    FlashEffectItem item;
    item.name = name;
    item.path = QStringLiteral("%1/flash/%2").arg(QStringLiteral("ui/"), name);
    item.scale = 1.0f;
    m_pkFlash4->addFlash(item);
}

void VRoomPk::handleFleeFightBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    PkFightReader read(*pbMsg, QStringLiteral("LiveResult.FleeFightBroadcast"));
    const QString userId = read.text("userId");
    read.text("fightId");
    qInfo().noquote() << read.log();
    // When our anchor flees, the view closes at once and the PK is marked as ended. When the peer
    // flees, only the chat line is added, and the view and its timers are left as they are.
    if (isOwnPkId(userId)) {
        m_host.insertPublicChatText(QStringLiteral("尴尬了，我方主播认怂逃跑了"), QString());
        closePkView();
        VLiveSession::room().markPkEnd();
    } else {
        m_host.insertPublicChatText(QStringLiteral("我方胜利了，然而对方主播居然逃跑了"), QString());
    }
}
