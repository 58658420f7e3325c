#pragma once

#include "RocketBoxResult.h"

#include <QObject>
#include <QSharedPointer>

class QWidget;
class VBannerScrollWidget;
class VProtoBufMessage;
class VRoomHost;
class vBroGroupEntryEffect;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The room window's banners part: the stamp, animation and special-effect
// pushes, the wish-angel and rocket-box pushes, the brothers group's arrival
// effect with its welcome line and the summon line, and the voice room's
// banner strip. The window keeps its members of these names as forwards;
// the part reaches the window through VRoomHost only.
class VRoomBanners : public QObject
{
    Q_OBJECT
public:
    // Makes the banner strip hidden, with the host's window as parent.
    explicit VRoomBanners(VRoomHost& host);
    ~VRoomBanners() override;

    // Construction steps of the window, each at its place in the window's order.
    // The arrival effect, hidden (the window opens the member list at its click).
    void initBroGroup();
    // The strip in the public show area over the bar, with the banner
    // manager's tips now and at each of its updates.
    void initBannerScroll(QWidget* area, QWidget* bar);

    VBannerScrollWidget* bannerStrip() const { return m_bannerStrip; }
    vBroGroupEntryEffect* broEntryEffect() const { return m_broEntryEffect.data(); }

    // Stamps: the stamped user's cache and the page line.
    void onStampBroadcast(VProtoMsgPtr pbMsg);
    void handleStampBroadcast(VProtoMsgPtr pbMsg);
    // Couple, combination and activity animations.
    void onAnimationBroadcast(VProtoMsgPtr pbMsg);
    void handleAnimationBroadcast(VProtoMsgPtr pbMsg);
    void onCombinationLuckyBagAnimationBroadcast(VProtoMsgPtr pbMsg);
    // Couple-effect and flash banners on the window's scrolling banner.
    void onCPEffectBroadCast(VProtoMsgPtr pbMsg);
    void handleCPEffectBroadCast(VProtoMsgPtr pbMsg);
    void onWeekStarCPEffectBroadCast(VProtoMsgPtr pbMsg);
    void onFlashBannerBroadcast(VProtoMsgPtr pbMsg);
    void handleFlashBannerBroadcast(VProtoMsgPtr pbMsg);
    // The true-love camera effect or freeze-frame line.
    void onTrueLoveFreezeFrameBroadcast(VProtoMsgPtr pbMsg);
    // The wish angel handed to the signal hub; the rocket box's state to the
    // live manager and its result to sigRocketBoxResult.
    void onWishAngelInfo(VProtoMsgPtr pbMsg);
    void onRoomACRocketBoxInfoVo(VProtoMsgPtr pbMsg);
    void handleRoomACRocketBoxInfoVo(VProtoMsgPtr pbMsg);
    void onOpenBoxResult(VProtoMsgPtr pbMsg);
    void handleOpenBoxResult(VProtoMsgPtr pbMsg);
    // Brothers group: the arrival effect over the video and the welcome of a
    // summoned group, the summon line of a member who used a summon card.
    void onBroGroupArrival(int protoId, VProtoMsgPtr pbMsg);
    void showBroGroupArrival(VProtoMsgPtr pbMsg);
    void onUseSummonBroadcast(VProtoMsgPtr pbMsg);
    void handleUseSummonBroadcast(VProtoMsgPtr pbMsg);

signals:
    void sigRocketBoxResult(RocketBoxResult info);

private:
    QString summonBubble() const;

    VRoomHost& m_host;
    VBannerScrollWidget* m_bannerStrip = nullptr;
    QSharedPointer<vBroGroupEntryEffect> m_broEntryEffect;
};
