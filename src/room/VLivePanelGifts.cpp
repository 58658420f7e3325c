/*
 * Passes the window's gift and stamp calls on to m_gifts, unchanged and without a check of its
 * own. Signals can therefore stay connected to the window while the gift part does the work.
 * initFeatures connects sltHeadStampPublic and sltGiftBoxInfoUpdate before it calls initRoomGifts,
 * so m_gifts has to exist before that step begins.
 */
#include "VLivePanel.h"

#include "SendGiftBroadCast.h"
#include "SendStampBroadCast.h"
#include "stHeadStampBroadcast.h"
#include "VRoomGifts.h"

// The room window's gift and stamp members: their bodies live in the gift part.

void VLivePanel::initRoomGifts()
{
    // The window's effect layer and its two banners are handed over here, so they must be set up
    // before this step of initFeatures.
    m_gifts->setEffectLayer(m_effectLayer);
    m_gifts->setScrollBanner(m_scrollBanner);
    m_gifts->setMoveBanner(m_moveBanner);
}

void VLivePanel::sltSendGiftBroadCast(const SendGiftBroadCast& gift)
{
    m_gifts->sltSendGiftBroadCast(gift);
}
void VLivePanel::sltSendStampBroadCast(const SendStampBroadCast& stamp)
{
    m_gifts->sltSendStampBroadCast(stamp);
}
int VLivePanel::recordGiftTime(const SendGiftBroadCast& gift)
{
    return m_gifts->recordGiftTime(gift);
}
void VLivePanel::queueGiftBoxCheck(const QString& giftId)
{
    m_gifts->queueGiftBoxCheck(giftId);
}
void VLivePanel::sltGiftBoxInfoUpdate()
{
    m_gifts->sltGiftBoxInfoUpdate();
}
void VLivePanel::sltHeadStampPublic(const stHeadStampBroadcast& info)
{
    m_gifts->sltHeadStampPublic(info);
}
void VLivePanel::handleGiftEffect(const SendGiftBroadCast& gift)
{
    m_gifts->handleGiftEffect(gift);
}
void VLivePanel::handleGiftBroadcast(const SendGiftBroadCast& gift)
{
    m_gifts->handleGiftBroadcast(gift);
}
void VLivePanel::showGiftMoveBanner(const SendGiftBroadCast& gift)
{
    m_gifts->showGiftMoveBanner(gift);
}
void VLivePanel::matchGiftManagerEntries(const QString& giftId)
{
    m_gifts->matchGiftManagerEntries(giftId);
}
void VLivePanel::buildLuckyGiftLine(const SendGiftBroadCast& gift)
{
    m_gifts->buildLuckyGiftLine(gift);
}
void VLivePanel::buildGiftLine(const SendGiftBroadCast& gift)
{
    m_gifts->buildGiftLine(gift);
}
void VLivePanel::playGiftAnimation(const QString& giftId)
{
    m_gifts->playGiftAnimation(giftId);
}
