/*
 * Routes server pushes to the window's handlers by number. registerBroadcastHandlers turns a table
 * of message names into two maps keyed by the number the key registry gives, and sltRecvBroadCast
 * looks up the number of an arriving push there and calls the handler found. connectRoomPushes
 * opens the socket path and the gift and stamp signals of VLiveMgr, while the gift value has its
 * own connect call. disconnectRoomPushes undoes both and clears the room's gifts. The table has to
 * be registered before pushes arrive, as a number missing from the map is dropped without a log
 * line.
 */
#include "VLivePanel.h"

#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "VRoomGifts.h"
#include "vRoomInfo.h"
#include "vRoomInfoManager.h"
#include "VWsComm.h"

#include <QDebug>

// The names are resolved to numbers here, not at dispatch, so the key registry must already hold
// its keys when this runs. A repeated call rebuilds both maps from the same table.
void VLivePanel::registerBroadcastHandlers()
{
    // Static because the rows hold just a name and a member function pointer and no window state.
    // One copy serves whichever window runs this, and the object is supplied at dispatch through
    // this.
    static const struct
    {
        // Handed to the registry as written, so spellings such as ActivityHeadFrameBroadcat or
        // SuperStarbroadcast belong to the lookup key. Changing one here changes which number is
        // found.
        const char* name;
        // Must have the common handler signature, one message pointer and no result, since
        // dispatch calls whatever is stored here in the same way.
        BroadcastHandler handler;
    } table[] = {
        { "RoomResult.EnterRoomBroadcast", &VLivePanel::onEnterRoomBroadcast },
        { "RoomResult.LeaveRoomBroadcast", &VLivePanel::onLeaveRoomBroadcast },
        { "LiveResult.LiveScreenBroadcast", &VLivePanel::onLiveScreenBroadcast },
        { "UserResult.stampBroadcast", &VLivePanel::onStampBroadcast },
        { "RankResult.LiveRoomTotalTyrantBroadcast", &VLivePanel::onLiveRoomTotalTyrantBroadcast },
        { "LiveResult.LiveRoomControlMicBroadcast", &VLivePanel::onLiveRoomControlMicBroadcast },
        { "LiveResult.SpeakSwitchBroadcast", &VLivePanel::onSpeakSwitchBroadcast },
        { "BroadcastResult.CommonBroadCast", &VLivePanel::onCommonBroadCast },
        { "LiveResult.TalentTimeBroadcast", &VLivePanel::onTalentTimeBroadcast },
        { "NobleResult.NobleBroadcastResult", &VLivePanel::onNobleBroadcastResult },
        { "RoomResult.OpenLiveBroadcast", &VLivePanel::onOpenLiveBroadcast },
        { "LiveResult.InviteActionBroadcast", &VLivePanel::onInviteActionBroadcast },
        { "LiveResult.FightRandomFailBroadcast", &VLivePanel::onFightRandomFailBroadcast },
        { "LiveResult.FightSpecialBroadcast", &VLivePanel::onFightSpecialBroadcast },
        { "LiveResult.FightRankInfo", &VLivePanel::onFightRankInfo },
        { "LiveResult.FightWinInfoBroadcast", &VLivePanel::onFightWinInfoBroadcast },
        { "LiveResult.FleeFightBroadcast", &VLivePanel::onFleeFightBroadcast },
        { "LiveResult.FightHeartBeatBroadcast", &VLivePanel::onFightHeartBeatBroadcast },
        { "ActivityResult.RoomACRocketBoxInfoVo", &VLivePanel::onRoomACRocketBoxInfoVo },
        { "ActivityResult.AnnualCeremonyHornVo", &VLivePanel::onAnnualCeremonyHornVo },
        { "ActivityResult.HornBroadcast", &VLivePanel::onHornBroadcast },
        { "UserResult.IngotsDealBroadcast", &VLivePanel::onIngotsDealBroadcast },
        { "ActivityResult.OpenBoxResult", &VLivePanel::onOpenBoxResult },
        { "RoomResult.RoomActionBroadcast", &VLivePanel::onRoomActionBroadcast },
        { "RoomResult.UpdateJobIdActionBroadcast", &VLivePanel::onUpdateJobIdActionBroadcast },
        { "ActivityResult.ActivityAwardNotifyBroadcast", &VLivePanel::onActivityAwardNotifyBroadcast },
        { "ActivityResult.ActivityNotifyBroadcast", &VLivePanel::onActivityNotifyBroadcast },
        { "ActivityResult.LuckyBagDoubleTipsBroadcast", &VLivePanel::onLuckyBagDoubleTipsBroadcast },
        { "RankResult.ActivityHeadFrameBroadcat", &VLivePanel::onActivityHeadFrameBroadcat },
        { "ActivityResult.ActivityEndResultList", &VLivePanel::onActivityEndResultList },
        { "RoomResult.RoomVoteBroadcast", &VLivePanel::onRoomVoteBroadcast },
        { "RoomResult.JoinVoteTicketBroadcast", &VLivePanel::onJoinVoteTicketBroadcast },
        { "HongBaoRainResult.RoomCornerRainInfo", &VLivePanel::onRoomCornerRainInfo },
        { "HongBaoRainResult.HongBaoRainStartBroadcast", &VLivePanel::onHongBaoRainStartBroadcast },
        { "HongBaoRainResult.HongBaoRainAwardBroadcast", &VLivePanel::onHongBaoRainAwardBroadcast },
        { "HongBaoRainResult.HongBaoRainOpenResultBroadcast", &VLivePanel::onHongBaoRainOpenResultBroadcast },
        { "BroadcastResult.AnimationBroadcast", &VLivePanel::onAnimationBroadcast },
        { "VoiceRoomPkResult.PkPropUseBroadcast", &VLivePanel::onPkPropUseBroadcast },
        { "LiveResult.UserGuardBroadcast", &VLivePanel::onUserGuardBroadcast },
        { "ActivityResult.BannerTip", &VLivePanel::onBannerTip },
        { "RedPacketResult.RoomRedPacketInfo", &VLivePanel::onRoomRedPacketInfo },
        { "RedPacketResult.RedPacketNotice", &VLivePanel::onRedPacketNotice },
        { "RedPacketRainResult.RoomRedPacketRainInfo", &VLivePanel::onRoomRedPacketRainInfo },
        { "RedPacketRainResult.RoomRedPacketRainResultNotice", &VLivePanel::onRoomRedPacketRainResultNotice },
        { "RedPacketRainResult.RoomRedPacketRainResult", &VLivePanel::onRoomRedPacketRainResult },
        { "ActivityResult.DragonTempleJoinBroadcast", &VLivePanel::onDragonTempleJoinBroadcast },
        { "ActivityResult.DragonResultBroadcast", &VLivePanel::onDragonResultBroadcast },
        { "ActivityResult.DragonTempleRankBroadcast", &VLivePanel::onDragonTempleRankBroadcast },
        { "ActivityResult.DragonRankTopOneBroadcast", &VLivePanel::onDragonRankTopOneBroadcast },
        { "HeadLineResult.HeadLineRoomComponent", &VLivePanel::onHeadLineRoomComponent },
        { "HeadLineResult.ParticipateUserBroadcast", &VLivePanel::onParticipateUserBroadcast },
        { "HeadLineResult.ParticipateResultBroadcast", &VLivePanel::onParticipateResultBroadcast },
        { "AchievementResult.RoomInnerFinishNotice", &VLivePanel::onRoomInnerFinishNotice },
        { "UserResult.UserLevelChangeBroadcast", &VLivePanel::onUserLevelChangeBroadcast },
        { "BroadcastResult.FlashBannerBroadcast", &VLivePanel::onFlashBannerBroadcast },
        { "ActivityResult.ActivityAwardResultBroadcast", &VLivePanel::onActivityAwardResultBroadcast },
        { "ActivityResult.ActivityAwardResultInfo", &VLivePanel::onActivityAwardResultInfo },
        { "LiveResult.LivePkBoxInfo", &VLivePanel::onLivePkBoxInfo },
        { "LiveResult.LiveOpenPkBoxResult", &VLivePanel::onLiveOpenPkBoxResult },
        { "LiveResult.PkPropMessageBroadcast", &VLivePanel::onPkPropMessageBroadcast },
        { "WishPoolResult.WishPoolInfoBroadcast", &VLivePanel::onWishPoolInfoBroadcast },
        { "WishPoolResult.WishPoolInfo", &VLivePanel::onWishPoolInfo },
        { "ActivityResult.SuperStarbroadcast", &VLivePanel::onSuperStarbroadcast },
        { "BroadcastResult.ShutDownAnchorVoiceBroadcast", &VLivePanel::onShutDownAnchorVoiceBroadcast },
        { "ActivityRainResult.RoomRainInfo", &VLivePanel::onRoomRainInfo },
        { "ActivityRainResult.RainStartBroadcast", &VLivePanel::onRainStartBroadcast },
        { "ActivityRainResult.RainAwardBroadcast", &VLivePanel::onRainAwardBroadcast },
        { "ActivityRainResult.RainPublishBroadcast", &VLivePanel::onRainPublishBroadcast },
        { "BroadcastResult.CPEffectBroadCast", &VLivePanel::onCPEffectBroadCast },
        { "ActivityResult.FansIconInfo", &VLivePanel::onFansIconInfo },
        { "UserResult.RealNameTipBroadcast", &VLivePanel::onRealNameTipBroadcast },
        { "ActivityResult.ConnectMicBoxInfo", &VLivePanel::onConnectMicBoxInfo },
        { "LiveResult.InviteConnectMicBroadcast", &VLivePanel::onInviteConnectMicBroadcast },
        { "BrotherGroupResult.useSummonBroadcast", &VLivePanel::onUseSummonBroadcast },
        { "BroadcastResult.WeekStarCPEffectBroadCast", &VLivePanel::onWeekStarCPEffectBroadCast },
        { "ActivityResult.BannerTipList", &VLivePanel::onBannerTipList },
        { "LiveResult.ChoosePeakedPkPrankBroadcast", &VLivePanel::onChoosePeakedPkPrankBroadcast },
        { "LiveResult.HeatCardBroadcast", &VLivePanel::onHeatCardBroadcast },
        { "LiveResult.PrankCardBroadcast", &VLivePanel::onPrankCardBroadcast },
        { "LiveResult.MultiConnectMicDataInfo", &VLivePanel::onMultiConnectMicDataInfo },
        { "LiveResult.InviteMultiConnectMicBroadcast", &VLivePanel::onInviteMultiConnectMicBroadcast },
        { "LiveResult.MultiConnectMicScoreChangeBroadcast", &VLivePanel::onMultiConnectMicScoreChangeBroadcast },
        { "LiveResult.MultiConnectMicDrumFlowerBoomBroadcast", &VLivePanel::onMultiConnectMicDrumFlowerBoomBroadcast },
        { "LiveResult.MultiConnectMicDrumFlowerResultBroadcast",
          &VLivePanel::onMultiConnectMicDrumFlowerResultBroadcast },
        { "BroadcastResult.CombinationLuckyBagAnimationBroadcast",
          &VLivePanel::onCombinationLuckyBagAnimationBroadcast },
        { "ActivityResult.RoomAngelInfo", &VLivePanel::onRoomAngelInfo },
        { "ActivityResult.BlazingPublishBroadcast", &VLivePanel::onBlazingPublishBroadcast },
        { "ActivityResult.AnnualPKInfos", &VLivePanel::onAnnualPKInfos },
        { "ActivityResult.WishAngelInfo", &VLivePanel::onWishAngelInfo },
        { "BroadcastResult.TrueLoveFreezeFrameBroadcast", &VLivePanel::onTrueLoveFreezeFrameBroadcast },
    };
    // Emptied first, so a number the registry gave at an earlier call and no longer gives does not
    // keep its old handler.
    m_broadcastHandlers.clear();
    m_broadcastNames.clear();
    // The row order matters just where two names resolve to the same number: the row further down
    // then wins in both maps.
    for (const auto& entry : table)
        registerBroadcastHandler(QString::fromLatin1(entry.name), entry.handler);
}

// A name the key registry does not know has key 0; a later name of the same
// key replaces the earlier one.
void VLivePanel::registerBroadcastHandler(const QString& name, BroadcastHandler handler)
{
    // toInt gives 0 for empty text and for text that is not a decimal number, so an unknown name
    // and an unreadable value look the same below. For example "1024" becomes 1024, while "0x10"
    // becomes 0 in base 10.
    const int key = VProtoKeyMgr::getInstance()->value(name).toInt(nullptr, 10);
    // A warning and no more: the entry is still stored. Two names without a key give two warnings
    // but leave a single entry, under 0.
    if (key == 0)
        qWarning() << "VLivePanel: push without key" << name;
    // Both maps are written with the same key in the same call, so the name stored for a number
    // belongs to the handler stored for it.
    m_broadcastHandlers.insert(key, handler);
    m_broadcastNames.insert(key, name);
}

// Entry point of the socket pushes. Handlers reached from here can rely on a message that is not
// null; a handler called from elsewhere has to make sure of that itself.
void VLivePanel::sltRecvBroadCast(int protoId, VProtoMsgPtr pbMsg)
{
    // Tested before the lookup, so an empty push is neither counted nor dispatched.
    if (!pbMsg)
        return;
    // constFind leaves the map as it is. The index operator would add an empty entry for an
    // unknown number, and calling through that null member pointer would be undefined.
    const auto entry = m_broadcastHandlers.constFind(protoId);
    if (entry == m_broadcastHandlers.constEnd())
        return;
    // Counted before the call, so a push whose handler returns early still counts. Pushes with an
    // unknown number do not.
    ++m_handledPushes;
    (this->*entry.value())(pbMsg);
}

// A push already queued when the room is left is still handled.
void VLivePanel::connectRoomPushes()
{
    // The stored handle tests true while the socket connection stands, so a second call for the
    // same room leaves the three connections alone.
    if (m_roomPushConnection)
        return;
    // Queued, so a handler runs from the event loop after the socket's emit has returned and may
    // open a dialog or leave the room without doing so inside that emit. Queued delivery copies
    // the arguments, so the message pointer type must be known to Qt's meta-type system. The cast
    // is needed because joining the two flags yields an integer.
    m_roomPushConnection
        = connect(VWsComm::getInstance(), &VWsComm::sigRecvBroadCast, this, &VLivePanel::sltRecvBroadCast,
                  static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    // With UniqueConnection alone the delivery is automatic: within one thread the slot runs
    // directly inside the emit. A gift or stamp can therefore be handled ahead of a socket push
    // that was emitted earlier and still waits in the queue.
    VLiveMgr* live = VLiveMgr::getInstance();
    connect(live, &VLiveMgr::sigSendGiftBroadCast, this, &VLivePanel::sltSendGiftBroadCast, Qt::UniqueConnection);
    connect(live, &VLiveMgr::sigSendStampBroadCast, this, &VLivePanel::sltSendStampBroadCast, Qt::UniqueConnection);
}

// The own user's gift value (room action 200, sent in any room) is the figure
// of the user's own room: only a room gone live takes it.
void VLivePanel::connectGiftValues()
{
    // Not covered by the handle that guards connectRoomPushes, so the unique flag is what prevents
    // double delivery: a repeated connect fails and leaves the first one in place.
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigGiftBroadCast, this, &VLivePanel::sltGiftBroadCast,
            Qt::UniqueConnection);
}

// May be called when nothing is connected, as disconnecting a missing connection just returns
// false. That also covers a room for which connectGiftValues was not called.
void VLivePanel::disconnectRoomPushes()
{
    disconnect(m_roomPushConnection);
    // Back to an empty handle, so the guard in connectRoomPushes lets the next room connect.
    m_roomPushConnection = QMetaObject::Connection();
    VLiveMgr* live = VLiveMgr::getInstance();
    disconnect(live, &VLiveMgr::sigSendGiftBroadCast, this, &VLivePanel::sltSendGiftBroadCast);
    disconnect(live, &VLiveMgr::sigGiftBroadCast, this, &VLivePanel::sltGiftBroadCast);
    disconnect(live, &VLiveMgr::sigSendStampBroadCast, this, &VLivePanel::sltSendStampBroadCast);
    // Comes after the gift signals are cut, so they cannot refill what is cleared here.
    m_gifts->clearRoom();
}

// Stores the count in the room cache and touches no widget itself.
void VLivePanel::setRoomOnlineCount(int count)
{
    // Read at the time of the call: the count goes to the room configured now, whichever room the
    // caller had in mind.
    const QString roomId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId"));
    // Without a cached room the count is dropped.
    if (const QSharedPointer<vRoomInfo> room = vRoomInfoManager::getInstance()->getRoomInfo(roomId))
        room->setOnlineCount(count);
}
