// The pushes of two anchors' joined rooms and of multi-anchor rooms: the
// joined-connection invitation, the room data, the multi-anchor invitation,
// seat scores, the flower bomb and the game's result.
#include "VRoomMultiMic.h"

#include "DrumFlowerResult.h"
#include "FlashEffectItem.h"
#include "MultiMicGameInfo.h"
#include "MyMessageBox.h"
#include "readMultiConnectMicData.h"
#include "vEvenWheatActionBar.h"
#include "vEvenWheatRandomMatching.h"
#include "vEvenWheatWaitResponseWidget.h"
#include "VFightInvite.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VideoRender.h"
#include "VLiveSession.h"
#include "vMultiAnchorConnectMicBeatGameResultWidget.h"
#include "vMultiAnchorConnectMicStateWidget.h"
#include "vMultiAnchorMgr.h"
#include "vMultiMicBeatFlowersBombWidget.h"
#include "VProtoBufMessage.h"
#include "VPushRules.h"
#include "VRoomHost.h"
#include "VRoomPort.h"
#include "vUserImageInfoManager.h"

#include <QDebug>

namespace {

// The fields of a joined-connection invitation.
struct EvenWheatInvite
{
    QString inviterId;
    QString inviterName;
    QString inviteeId;
    QString inviteeName;
    int type = 0;
    int duration = 0;
    bool isRandom = false;
    QString inviterHeadUrl;
    QString inviteeHeadUrl;
    int waitFightDuration = 15;
};

// The two names go through conditionalDecoded, while ids and picture addresses are taken as they
// arrive.
EvenWheatInvite evenWheatInviteOf(const VProtoBufMessage& msg)
{
    EvenWheatInvite invite;
    invite.inviterId = msg.stringValue(QStringLiteral("inviterId"));
    invite.inviterName = conditionalDecoded(msg.stringValue(QStringLiteral("inviterName")));
    invite.inviteeId = msg.stringValue(QStringLiteral("inviteeId"));
    invite.inviteeName = conditionalDecoded(msg.stringValue(QStringLiteral("inviteeName")));
    invite.type = int(msg.intValue(QStringLiteral("type")));
    invite.duration = int(msg.intValue(QStringLiteral("duration")));
    msg.getBool(QStringLiteral("isRandom"), invite.isRandom, false);
    invite.inviterHeadUrl = msg.stringValue(QStringLiteral("inviterHeadUrl"));
    invite.inviteeHeadUrl = msg.stringValue(QStringLiteral("inviteeHeadUrl"));
    // The read overwrites the struct's own 15, so the same fallback is given again for a push that
    // names no duration.
    invite.waitFightDuration = int(msg.intValue(QStringLiteral("waitFightDuration"), 15));
    return invite;
}

// The invitation's log line: each field the push has, with its value as read.
QString evenWheatInviteLog(const VProtoBufMessage& msg, const EvenWheatInvite& in)
{
    const QList<QPair<const char*, QString>> fields {
        { "inviterId", in.inviterId },
        { "inviterName", in.inviterName },
        { "inviterHeadUrl", in.inviterHeadUrl },
        { "inviteeId", in.inviteeId },
        { "inviteeName", in.inviteeName },
        { "type", QString::number(in.type) },
        { "duration", QString::number(in.duration) },
        { "isRandom", in.isRandom ? QStringLiteral("true") : QStringLiteral("false") },
        { "inviteeHeadUrl", in.inviteeHeadUrl },
        { "waitFightDuration", QString::number(in.waitFightDuration) },
    };
    QString line = QStringLiteral("LiveResult.InviteConnectMicBroadcast");
    for (const auto& field : fields) {
        // Testing hasField keeps filled-in defaults out of the log: a push with only inviterId 500
        // and type 1 gives "LiveResult.InviteConnectMicBroadcast,inviterId:500,type:1", without a
        // waitFightDuration:15 that was never sent.
        if (msg.hasField(QLatin1String(field.first)))
            line += QLatin1Char(',') + QLatin1String(field.first) + QLatin1Char(':') + field.second;
    }
    return line;
}

// A head picture of the push into the image cache, only from the image server.
void evenWheatCacheHead(const QString& userId, const QString& headUrl)
{
    if (userId.isEmpty() || headUrl.isEmpty())
        return;
    const QString url = serverPictureUrl("ImageResServer", headUrl);
    if (!url.isEmpty())
        vUserImageInfoManager::getInstance()->setImageUrl(userId, url, E_LoadImage_Avatar);
}

QString evenWheatOwnUserId()
{
    return VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

MultiMicBoomInfo flowerBoomOf(const VProtoBufMessage& msg)
{
    MultiMicBoomInfo info;
    info.boom = int(msg.intValue(QStringLiteral("boom")));
    info.userId = msg.stringValue(QStringLiteral("userId"));
    info.leftTime = int(msg.intValue(QStringLiteral("leftTime")));
    info.lastBoom = int(msg.intValue(QStringLiteral("lastBoom")));
    info.lastBoomUserId = msg.stringValue(QStringLiteral("lastBoomUserId"));
    info.currScore = msg.intValue(QStringLiteral("currScore"));
    info.scoreLimit = msg.intValue(QStringLiteral("scoreLimit"));
    return info;
}

} // namespace

// The common way out of a joined connection, used for types 1, 3 and 7. The widgets are closed and
// the video ended before locateWidgets runs, because the layout has to fit the state after the
// connection. Nothing here tests whether a connection was active, so an invitation that was
// cancelled or refused takes the same path.
void VRoomMultiMic::endEvenWheat()
{
    m_ewActive = false;
    VLiveSession::room().closeEvenWheatAllWidget();
    m_ewBoxTime.invalidate();
    VLiveSession::room().endEvenWheatVideo();
    m_host.locateWidgets();
}

// With playback set, the push is dropped before it is logged or changes any widget. The handler
// below does not test this itself, so a direct caller has to.
void VRoomMultiMic::onInviteConnectMicBroadcast(const VProtoMsgPtr& pbMsg)
{
    if (!VLiveSession::getInstance()->playback)
        handleInviteConnectMicBroadcast(pbMsg);
}

// Handles one step of an invitation between two anchors. The push is logged and its pictures are
// cached before the check whether it concerns this side, so that part happens for foreign
// invitations too.
void VRoomMultiMic::handleInviteConnectMicBroadcast(const VProtoMsgPtr& pbMsg)
{
    if (!pbMsg)
        return;
    const EvenWheatInvite in = evenWheatInviteOf(*pbMsg);
    qInfo().noquote() << evenWheatInviteLog(*pbMsg, in);
    evenWheatCacheHead(in.inviterId, in.inviterHeadUrl);
    evenWheatCacheHead(in.inviteeId, in.inviteeHeadUrl);
    const VLiveSession* session = VLiveSession::getInstance();
    const QString roomId = session->liveRoomId;
    // With inRoom set, this side is known by the live room's id; without it, by the configured
    // userId. ownId decides whether the push counts at all and, for type 2, which of the two ids
    // is the peer.
    const QString ownId = session->inRoom ? roomId : evenWheatOwnUserId();
    // Both ids must be present and different, and one must be ours. The tests for empty ids also
    // matter when ownId is empty, since two empty strings compare equal.
    if (in.inviterId.isEmpty() || in.inviteeId.isEmpty() || in.inviterId == in.inviteeId
        || (in.inviterId != ownId && in.inviteeId != ownId))
        return;
    // For inviter 500 and invitee 700, room 500 gives inviterRoom true and bOther false, and room
    // 700 gives bOther true. A room that is neither also gives bOther true, so type 0 asks
    // bothRooms as well before it shows a widget.
    const bool inviterRoom = roomId == in.inviterId;
    const bool bothRooms = inviterRoom || roomId == in.inviteeId;
    const bool bOther = !inviterRoom;
    // Names only; the views escape them.
    VFightInvite invite;
    invite.inviterName = in.inviterName;
    invite.inviteeName = in.inviteeName;
    switch (in.type) {
    case 0:
        if (bothRooms) {
            m_ewRandomMatching->stopTimer();
            m_ewRandomMatching->hide();
            if (in.isRandom) {
                VLiveSession::room().evenWheatShowRandomMatchingWidgetForAudience(in.waitFightDuration, false, bOther);
            } else {
                VLiveSession::room().evenWheatShowWaitResponseWidgetForAudience(in.waitFightDuration, 1, invite,
                                                                                bOther);
            }
        }
        VLiveSession::room().updateLiveRoomMicList();
        break;
    case 1:
        if (in.isRandom) {
            m_ewRandomMatching->stopTimer();
            m_ewRandomMatching->hide();
        } else {
            m_ewWaitResponse->stopTimer();
            m_ewWaitResponse->hide();
        }
        endEvenWheat();
        qInfo() << "InviteConnectMic cancel" << in.inviterId << in.inviteeId << in.isRandom;
        break;
    case 2: {
        setEvenWheatPeer(in.inviterId, in.inviteeId);
        m_ewActive = true;
        m_host.startEvenWheatPanel();
        // Both ends get the same push, so each works out who the other is. With ownId 700 in an
        // invitation from 500 to 700, own is 700, peer is 500 and the name passed on is the
        // inviter's.
        const bool ownInviter = in.inviterId == ownId;
        const QString own = ownInviter ? in.inviterId : in.inviteeId;
        const QString peer = ownInviter ? in.inviteeId : in.inviterId;
        m_ewActionBar->setPeer(liveGroup(own), liveGroup(peer), peer, ownInviter ? in.inviteeName : in.inviterName);
        // The role's button at once: a viewer is never offered the cancel.
        m_ewActionBar->sltShowFight(false);
        m_ewActionBar->show();
        if (in.isRandom) {
            VLiveSession::room().evenWheatShowRandomMatchingResponseForAudience(false, bOther);
        } else {
            VLiveSession::room().evenWheatChangeWaitResponseWidgetForAudience(3, invite, bOther);
            VLiveSession::room().evenWheatShowWaitResponseWidgetForAudience(in.waitFightDuration, 2, invite, bOther);
        }
        break;
    }
    case 3:
        if (in.isRandom) {
            VLiveSession::room().evenWheatShowRandomMatchingResponseForAudience(true, bOther);
        } else {
            VLiveSession::room().evenWheatChangeWaitResponseWidgetForAudience(2, invite, bOther);
            VLiveSession::room().evenWheatShowWaitResponseWidgetForAudience(in.waitFightDuration, 2, invite, bOther);
        }
        endEvenWheat();
        qInfo() << "InviteConnectMicBroadcast refuse" << in.inviterId << in.inviteeId << in.isRandom;
        qInfo() << "InviteActionBroadcast refuse" << in.inviterId << in.inviteeId << in.isRandom;
        break;
    case 5:
        m_ewActionBar->sltShowFight(false);
        m_ewActionBar->show();
        m_ewActive = true;
        // m_ewActive is set here as well as for type 2, so this push alone is enough to count as
        // connected.
        m_host.requestConnectMicBoxInfo();
        m_ewBoxTime.start();
        break;
    case 7:
        endEvenWheat();
        break;
    case 9:
        VLiveSession::room().closePkAllWidget();
        m_host.closePkPanelNow();
        qInfo() << "type = 9:网络问题导致PK断开";
        if (!session->inRoom)
            MyMessageBox::information(m_host.roomWindow(), QStringLiteral("提示"),
                                      QStringLiteral("对方网络出差，请稍后再试"), false, QString());
        break;
    default:
        break;
    }
}

// The reply may start the connection (state 3): the window lays out again.
void VRoomMultiMic::requestRoomData()
{
    // Laying out right after the request instead would work with the state from before the reply.
    // The continuation uses this object's m_host, so it is bound to this as its context.
    vMultiAnchorMgr::instance()->requestMultiConnectMicData(QString(), false).then(this, [this] {
        m_host.locateWidgets();
    });
}

void VRoomMultiMic::onMultiConnectMicDataInfo(const VProtoMsgPtr& pbMsg)
{
    if (!pbMsg)
        return;
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    // An idle manager makes this push a reason to request the room data; the push itself is still
    // used for the seats.
    if (manager->isIdle())
        requestRoomData();
    const MultiMicRoomInfo room = readMultiMicRoom(pbMsg, MultiMicSeatSource::Push);
    manager->updateSeats(room, true);
    // Asked anew rather than remembered from above, so that a change of state made by the calls in
    // between counts. While the manager is idle, the rest of the push is left alone.
    if (manager->isIdle())
        return;
    const int isDrumFlower = manager->isDrumFlowerGame() ? 1 : 0;
    switch (room.state) {
    case 1:
        manager->setState(3);
        m_multiMicState->setState(isDrumFlower, room.gameTitle, 1);
        if (VLiveSession::getInstance()->liveRoomId == room.inviterId)
            manager->sendMsgToPubChat(0, room.inviterName);
        break;
    case 2:
        manager->setState(3);
        manager->sendMsgToPubChat(2, QString());
        break;
    case 3:
        // Boom information is requested once: the flag is cleared right after, otherwise each
        // further push with state 3 would ask again.
        if (manager->isDrumFlowerGame() && manager->needBoomInfo()) {
            manager->refreshMultiConnectMicData();
            manager->setNeedBoomInfo(false);
        }
        m_multiMicState->setLeftSeconds(room.leftTime);
        m_multiMicState->setState(isDrumFlower, room.gameTitle, 3);
        manager->setState(3);
        break;
    case 4:
        // A bomb placed by an earlier boom push would otherwise stay on its seat in state 4.
        if (m_flowersBomb->isVisible())
            m_flowersBomb->hide();
        if (m_multiMicFlash)
            m_multiMicFlash->clearFlash();
        m_multiMicState->setLeftSeconds(room.leftTime);
        m_multiMicState->setState(isDrumFlower, room.gameTitle, 4);
        manager->setState(3);
        break;
    default:
        break;
    }
    // The first data of a connection splits the video area too.
    if (m_multiMicLayoutDirty || m_multiMicFirst) {
        m_host.locateWidgets();
        m_multiMicLayoutDirty = false;
    }
}

// The game info is stored whatever the type is. On type 3 the room data is requested again in each
// room that gets the push, on type 6 only the room named by targetId clears its state, and on 7, 8
// and 9 the state is cleared without looking at the target.
void VRoomMultiMic::onInviteMultiConnectMicBroadcast(const VProtoMsgPtr& pbMsg)
{
    if (!pbMsg)
        return;
    qInfo() << "InviteMultiConnectMicBroadcast";
    const MultiMicGameInfo game = parseMultiMicGameInfo(pbMsg);
    const QString targetId = pbMsg->stringValue(QStringLiteral("targetId"));
    const QString targetName = pbMsg->stringValue(QStringLiteral("targetName"));
    const int type = int(pbMsg->intValue(QStringLiteral("type")));
    vMultiAnchorMgr* manager = vMultiAnchorMgr::instance();
    manager->setGameInfo(game);
    const VLiveSession* session = VLiveSession::getInstance();
    const bool targetRoom = session->currentRoomId == targetId;
    switch (type) {
    case 3:
        // The chat line is meant for the target's room, and not when the target is the inviter.
        // With inviter 500 and target 700, it is sent only where currentRoomId is 700.
        if (targetRoom && targetId != game.inviterId) {
            manager->sendMsgToPubChat(1, targetName);
            if (!session->inRoom && m_multiMicState->isHidden())
                m_multiMicState->show();
        }
        requestRoomData();
        break;
    case 6:
        if (targetRoom)
            clearMultiMic();
        break;
    case 7:
    case 9:
        clearMultiMic();
        break;
    case 8:
        // Sent before the clear, while the manager still has the game info set above.
        manager->sendMsgToPubChat(3, QString());
        clearMultiMic();
        break;
    default:
        break;
    }
}

void VRoomMultiMic::onMultiConnectMicScoreChangeBroadcast(const VProtoMsgPtr& pbMsg)
{
    if (!pbMsg)
        return;
    qInfo() << "MultiConnectMicScoreChangeBroadcast";
    MultiMicScoreChange change;
    change.userId = pbMsg->stringValue(QStringLiteral("userId"));
    change.type = int(pbMsg->intValue(QStringLiteral("type")));
    change.score = pbMsg->intValue(QStringLiteral("score"));
    vMultiAnchorMgr::instance()->applyScoreChange(change);
}

void VRoomMultiMic::onMultiConnectMicDrumFlowerBoomBroadcast(const VProtoMsgPtr& pbMsg)
{
    if (!pbMsg)
        return;
    qInfo() << "MultiConnectMicDrumFlowerBoomBroadcast";
    handleMultiConnectMicDrumFlowerBoomBroadcast(flowerBoomOf(*pbMsg));
}

void VRoomMultiMic::onMultiConnectMicDrumFlowerResultBroadcast(const VProtoMsgPtr& pbMsg)
{
    if (!pbMsg)
        return;
    qInfo() << "MultiConnectMicDrumFlowerResultBroadcast";
    DrumFlowerResult result;
    result.state = int(pbMsg->intValue(QStringLiteral("state")));
    result.score = pbMsg->intValue(QStringLiteral("score"));
    result.boomScore = pbMsg->intValue(QStringLiteral("boomScore"));
    for (const VProtoMsgPtr& entry : pbMsg->getMutableRepeatedPtrField(QStringLiteral("userInfos"))) {
        DrumFlowerContributor user;
        user.userId = entry->stringValue(QStringLiteral("userId"));
        user.userUrl = serverPictureUrl("ImageResServer", entry->stringValue(QStringLiteral("userUrl")));
        user.userName = entry->stringValue(QStringLiteral("userName"));
        user.funLevel = int(entry->intValue(QStringLiteral("funLevel")));
        user.score = int(entry->intValue(QStringLiteral("score")));
        entry->getBool(QStringLiteral("isWarriorCloak"), user.isWarriorCloak, true);
        result.userInfos.append(user);
    }
    // The popup is placed only when it is about to open; one already open keeps its place and just
    // receives the new result. In a camera area of 800 x 600, a popup of 400 x 300 lands at (200,
    // 150) of that area, mapped to global coordinates for the move.
    if (m_beatGameResult->isHidden()) {
        // The popup opens over the middle of the video area.
        QWidget* cam = m_host.cameraContainer();
        const QSize size = m_beatGameResult->size();
        m_beatGameResult->move(
            cam->mapToGlobal(QPoint((cam->width() - size.width()) / 2, (cam->height() - size.height()) / 2)));
        m_beatGameResult->show();
    }
    m_beatGameResult->setResult(result);
}

// Applies one bomb state to the seats. A leftTime of -1 means no countdown: the seconds and their
// text stay as they are, and the bomb is placed but hidden. The timer is stopped first and started
// last, so the next tick comes a full second after the new values are in.
void VRoomMultiMic::handleMultiConnectMicDrumFlowerBoomBroadcast(const MultiMicBoomInfo& info)
{
    m_boomTimer.stop();
    // boom counts from 1 and the widget's levels from 0, so boom 1 becomes level 0.
    m_flowersBomb->setBombLevel(info.boom - 1);
    m_flowersBomb->setUserId(info.userId);
    if (info.leftTime != -1) {
        m_boomSeconds = info.leftTime;
        updateBoomCountText();
    }
    m_flowersBomb->setProgress(info.currScore, info.scoreLimit);
    m_flowersBomb->setProgressVisible(info.scoreLimit > 0);
    const QVector<VideoRender*> seats = vMultiAnchorMgr::instance()->seatViews();
    for (int i = 0; i < seats.size(); ++i) {
        VideoRender* video = seats.at(i);
        // Seats without a user are skipped, which also keeps an empty lastBoomUserId or userId
        // from matching an empty seat.
        if (!video || video->userId().isEmpty())
            continue;
        // Two separate tests, since one seat may match both ids; it then gets the effect and the
        // bomb.
        if (video->userId() == info.lastBoomUserId)
            playBoomEffect(video, info.lastBoom);
        if (video->userId() == info.userId)
            placeFlowersBomb(video, i == 0, info.leftTime != -1);
    }
    m_boomTimer.start(1000);
}

void VRoomMultiMic::playBoomEffect(QWidget* video, int lastBoom)
{
    if (!m_multiMicFlash2)
        return;
    const QString name = QStringLiteral("boom0%1_150drlm_01").arg(lastBoom);
    FlashEffectItem item;
    item.name = name;
    // No slash stands between the two parts, so the ImageResServer value has to end in one. For
    // lastBoom 2 the name is boom02_150drlm_01. Both values go in with one arg call, so a percent
    // sign in the server value is not taken for a placeholder.
    item.url = QStringLiteral("%1app/logo/flash/%2")
                   .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), name);
    item.playCount = 1;
    item.scale = 1.0f;
    // The largest square centred in the seat's video.
    const int side = qMin(video->width(), video->height());
    QWidget* layer = m_multiMicFlash2;
    // A video of 320 x 240 gives side 240 and the offset (40, 0). The layer is placed in its own
    // parent's coordinates, hence the way through global ones; without a parent the offset is used
    // as it is.
    const QPoint inVideo((video->width() - side) / 2, (video->height() - side) / 2);
    const QPoint corner
        = layer->parentWidget() ? layer->parentWidget()->mapFromGlobal(video->mapToGlobal(inVideo)) : inVideo;
    layer->setGeometry(corner.x(), corner.y(), side, side);
    layer->raise();
    m_multiMicFlash2->addFlash(item);
}

// Moves the one bomb widget into the given seat, at the lower left in the first seat and at the
// lower right in the others. As a child of the video it is hidden and destroyed together with it.
void VRoomMultiMic::placeFlowersBomb(QWidget* video, bool firstSeat, bool shown)
{
    vMultiMicBeatFlowersBombWidget* bomb = m_flowersBomb.data();
    bomb->setParent(video);
    bomb->setAlignRight(firstSeat);
    // With a video of 320 x 240 and a bomb of 60 x 60, y is 172, and x is 11 in the first seat and
    // 249 elsewhere.
    const int y = video->height() - bomb->height() - 8;
    bomb->move(firstSeat ? 11 : video->width() - bomb->width() - 11, y);
    // setParent hides a widget, so the visibility has to be set after it, even for a bomb that was
    // showing before.
    bomb->setVisible(shown);
    m_boomShown = shown;
}
