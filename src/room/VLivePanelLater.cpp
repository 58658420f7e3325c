#include "VLivePanel.h"

#include <QDebug>

// Members whose behaviour comes with the room's entry, push, video, chat,
// going-live, mic, activity and gift parts: logged until then.

#define CV_PANEL_PENDING(name) qInfo() << "VLivePanel::" name


// Push handlers of the room.
#define CV_PANEL_PUSH_PENDING(handler) \
    void VLivePanel::handler(VProtoMsgPtr) { CV_PANEL_PENDING(#handler); }

CV_PANEL_PUSH_PENDING(onInviteActionBroadcast)
CV_PANEL_PUSH_PENDING(onRoomACRocketBoxInfoVo)
CV_PANEL_PUSH_PENDING(onOpenBoxResult)
CV_PANEL_PUSH_PENDING(onActivityAwardNotifyBroadcast)
CV_PANEL_PUSH_PENDING(onActivityNotifyBroadcast)
CV_PANEL_PUSH_PENDING(onLuckyBagDoubleTipsBroadcast)
CV_PANEL_PUSH_PENDING(onActivityHeadFrameBroadcat)
CV_PANEL_PUSH_PENDING(onActivityEndResultList)
CV_PANEL_PUSH_PENDING(onRoomCornerRainInfo)
CV_PANEL_PUSH_PENDING(onHongBaoRainStartBroadcast)
CV_PANEL_PUSH_PENDING(onHongBaoRainAwardBroadcast)
CV_PANEL_PUSH_PENDING(onHongBaoRainOpenResultBroadcast)
CV_PANEL_PUSH_PENDING(onBannerTip)
CV_PANEL_PUSH_PENDING(onRoomRedPacketInfo)
CV_PANEL_PUSH_PENDING(onRoomRedPacketRainInfo)
CV_PANEL_PUSH_PENDING(onRoomRedPacketRainResultNotice)
CV_PANEL_PUSH_PENDING(onRoomRedPacketRainResult)
CV_PANEL_PUSH_PENDING(onActivityAwardResultBroadcast)
CV_PANEL_PUSH_PENDING(onActivityAwardResultInfo)
CV_PANEL_PUSH_PENDING(onSuperStarbroadcast)
CV_PANEL_PUSH_PENDING(onRoomRainInfo)
CV_PANEL_PUSH_PENDING(onRainStartBroadcast)
CV_PANEL_PUSH_PENDING(onRainAwardBroadcast)
CV_PANEL_PUSH_PENDING(onRainPublishBroadcast)
CV_PANEL_PUSH_PENDING(onFansIconInfo)
CV_PANEL_PUSH_PENDING(onConnectMicBoxInfo)
CV_PANEL_PUSH_PENDING(onInviteConnectMicBroadcast)
CV_PANEL_PUSH_PENDING(onBannerTipList)
CV_PANEL_PUSH_PENDING(onHeatCardBroadcast)
CV_PANEL_PUSH_PENDING(onMultiConnectMicDataInfo)
CV_PANEL_PUSH_PENDING(onInviteMultiConnectMicBroadcast)
CV_PANEL_PUSH_PENDING(onMultiConnectMicScoreChangeBroadcast)
CV_PANEL_PUSH_PENDING(onMultiConnectMicDrumFlowerBoomBroadcast)
CV_PANEL_PUSH_PENDING(onMultiConnectMicDrumFlowerResultBroadcast)
CV_PANEL_PUSH_PENDING(onRoomAngelInfo)
CV_PANEL_PUSH_PENDING(onBlazingPublishBroadcast)
CV_PANEL_PUSH_PENDING(onWishAngelInfo)

// Parts of a room's entry and leave.
void VLivePanel::closeRoomPopups() { CV_PANEL_PENDING("closeRoomPopups"); }
