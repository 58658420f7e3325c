// Forwards of the banner, effect and brothers-group pushes to the banners part;
// the banner-tip, buoy, angel and blazing pushes to the activity part.

#include "VLivePanel.h"

#include "ActivityCmd.h"
#include "KxServerResponse.h"
#include "VLiveMgr.h"

#include "VRoomActivities.h"
#include "VRoomBanners.h"
#include "VRoomHeader.h"
#include "VScrollAnimation.h"

#include <QDebug>

// Passes room pushes to the two parts that do the work: banner tips, buoy, angel and blazing
// pushes go to m_activities, effects, rocket-box and brothers-group pushes to m_banners. In the
// other direction it answers what the banners part needs from the window, namely a summon line and
// a fresh request for the room's angel titles. That request runs asynchronously, and its reply
// joins the path of the pushed angel info at handleRoomAngelInfo.
#define CV_BANNER_PUSH_LOG(name) qInfo() << "VLivePanel::" name

// ---- Activity part ----

void VLivePanel::onBannerTip(VProtoMsgPtr pbMsg)
{
    CV_BANNER_PUSH_LOG("onBannerTip");
    m_activities->onBannerTip(pbMsg);
}

void VLivePanel::onBannerTipList(VProtoMsgPtr pbMsg)
{
    CV_BANNER_PUSH_LOG("onBannerTipList");
    m_activities->onBannerTipList(pbMsg);
}

// The live manager's direct calls log like the pushes of the table.
void VLivePanel::refreshBannerTips()
{
    CV_BANNER_PUSH_LOG("refreshBannerTips");
    m_activities->refreshBannerTips();
}

void VLivePanel::onRoomBuoyInfo(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onRoomBuoyInfo" << !pbMsg.isNull();
    showRoomBuoy(pbMsg);
}
// Can be called without a push; only onRoomBuoyInfo adds the log line.
void VLivePanel::showRoomBuoy(VProtoMsgPtr pbMsg)
{
    m_activities->showRoomBuoy(pbMsg);
}

void VLivePanel::onRoomAngelInfo(VProtoMsgPtr pbMsg)
{
    CV_BANNER_PUSH_LOG("onRoomAngelInfo");
    handleRoomAngelInfo(pbMsg);
}

void VLivePanel::handleRoomAngelInfo(VProtoMsgPtr pbMsg)
{
    m_activities->handleRoomAngelInfo(pbMsg);
}

void VLivePanel::onBlazingPublishBroadcast(VProtoMsgPtr pbMsg)
{
    CV_BANNER_PUSH_LOG("onBlazingPublishBroadcast");
    m_activities->onBlazingPublishBroadcast(pbMsg);
}

#undef CV_BANNER_PUSH_LOG

// ---- Banners part ----

#define CV_PANEL_BANNERS_PUSH(handler)                                                                                 \
    void VLivePanel::handler(VProtoMsgPtr pbMsg)                                                                       \
    {                                                                                                                  \
        m_banners->handler(pbMsg);                                                                                     \
    }

// Each line expands to a whole method that calls the method of the same name on m_banners, so a
// name added here must exist in both classes with a single message parameter. The expansion ends
// in a closing brace, hence no semicolons. Nothing is logged or null-checked on this side.
CV_PANEL_BANNERS_PUSH(onStampBroadcast)
CV_PANEL_BANNERS_PUSH(handleStampBroadcast)
CV_PANEL_BANNERS_PUSH(onAnimationBroadcast)
CV_PANEL_BANNERS_PUSH(handleAnimationBroadcast)
CV_PANEL_BANNERS_PUSH(onCombinationLuckyBagAnimationBroadcast)
CV_PANEL_BANNERS_PUSH(onCPEffectBroadCast)
CV_PANEL_BANNERS_PUSH(handleCPEffectBroadCast)
CV_PANEL_BANNERS_PUSH(onWeekStarCPEffectBroadCast)
CV_PANEL_BANNERS_PUSH(onFlashBannerBroadcast)
CV_PANEL_BANNERS_PUSH(handleFlashBannerBroadcast)
CV_PANEL_BANNERS_PUSH(onTrueLoveFreezeFrameBroadcast)
CV_PANEL_BANNERS_PUSH(onWishAngelInfo)
CV_PANEL_BANNERS_PUSH(onRoomACRocketBoxInfoVo)
CV_PANEL_BANNERS_PUSH(handleRoomACRocketBoxInfoVo)
CV_PANEL_BANNERS_PUSH(onOpenBoxResult)
CV_PANEL_BANNERS_PUSH(handleOpenBoxResult)
CV_PANEL_BANNERS_PUSH(showBroGroupArrival)
CV_PANEL_BANNERS_PUSH(onUseSummonBroadcast)
CV_PANEL_BANNERS_PUSH(handleUseSummonBroadcast)

#undef CV_PANEL_BANNERS_PUSH

void VLivePanel::onBroGroupArrival(int protoId, VProtoMsgPtr pbMsg)
{
    // Written out by hand because the macro above covers only handlers with one parameter.
    m_banners->onBroGroupArrival(protoId, pbMsg);
}

// ---- What the banners part asks of the window ----

QJsonObject VLivePanel::broGroupSummonLine(const QString& text, const QString& medalIcon, const QString& groupName,
                                           int level, bool showMedal) const
{
    return VRoomHeader::summonLine(text, medalIcon, groupName, level, showMedal);
}

// The room angel titles of the room now shown.
void VLivePanel::requestRoomAngelInfo()
{
    // The reply can arrive after the panel is gone; QPointer then reads as null, where a captured
    // raw pointer would dangle.
    const QPointer<VLivePanel> self(this);
    // Remembers which room visit the request belongs to. If it is 4 now and m_roomGeneration is 5
    // when the reply comes, the reply is dropped.
    const int generation = m_roomGeneration;
    // Copied now, so that a failure is logged with the room that was asked for, even if
    // currentRoomId has changed since.
    const QString roomId = VLiveMgr::getInstance()->currentRoomId;
    // The fail handler captures only roomId and never touches the panel, so it needs no lifetime
    // test.
    ActivityCmd_getRoomAngelInfo(roomId)
        .then([self, generation, roomId](const KxServerResponse& reply) {
            // The null test must come first, since the second operand reads through self. A stale
            // reply is dropped without a log line.
            if (!self || generation != self->m_roomGeneration)
                return;
            // Code 1 alone is not enough: a reply with code 1 but no message also counts as
            // failed.
            if (reply.code != 1 || !reply.pbMsg) {
                qInfo() << "getRoomAngelInfo fail" << reply.code << roomId;
                return;
            }
            // Reached only with a living panel, an unchanged generation and a non-null message.
            self->handleRoomAngelInfo(reply.pbMsg);
        })
        .fail([roomId] { qInfo() << "getRoomAngelInfo fail" << roomId; });
}
