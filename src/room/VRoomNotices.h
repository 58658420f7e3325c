#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

class VProtoBufMessage;
class VRoomHost;
struct ScrollBannerItem;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The room window's notices part: the server's general notice, the pushes
// about a user's standing and the live-state pushes. It holds no widgets: its
// lines, banners and the anchor's grade go to the window through VRoomHost.
// Outside texts are shown as text.
class VRoomNotices : public QObject
{
    Q_OBJECT
public:
    explicit VRoomNotices(VRoomHost& host);
    ~VRoomNotices() override;

    // The server's general notice: a guard welcome line, then by notice type
    // a server-wide, level-upgrade, effect, love-declaration or general banner.
    void onCommonBroadCast(VProtoMsgPtr pbMsg);
    void handleCommonBroadCast(VProtoMsgPtr pbMsg);
    void showFunLevelUpgradeBanner(const QString& nickName, const QString& levelName, int level, const QString& roomId);

    // A user's standing: nobility, guard charms, level and achievement
    // changes, deal results.
    void onNobleBroadcastResult(VProtoMsgPtr pbMsg);
    void handleNobleBroadcastResult(VProtoMsgPtr pbMsg);
    void onUserGuardBroadcast(VProtoMsgPtr pbMsg);
    void handleUserGuardBroadcast(VProtoMsgPtr pbMsg);
    void onUserLevelChangeBroadcast(VProtoMsgPtr pbMsg);
    void handleUserLevelChangeBroadcast(VProtoMsgPtr pbMsg);
    void onRoomInnerFinishNotice(VProtoMsgPtr pbMsg);
    void handleRoomInnerFinishNotice(VProtoMsgPtr pbMsg);
    void onIngotsDealBroadcast(VProtoMsgPtr pbMsg);
    void handleIngotsDealBroadcast(VProtoMsgPtr pbMsg);

    // Live state: live start, shares and follows, mic control, the public
    // screen lock, mutes of the own user, job changes, talent time, the big
    // spender, the real-name rewards and a PK peer's anchor voice.
    void onOpenLiveBroadcast(VProtoMsgPtr pbMsg);
    void handleOpenLiveBroadcast(VProtoMsgPtr pbMsg);
    void onLiveScreenBroadcast(VProtoMsgPtr pbMsg);
    void onLiveRoomControlMicBroadcast(VProtoMsgPtr pbMsg);
    void onSpeakSwitchBroadcast(VProtoMsgPtr pbMsg);
    void onTalentTimeBroadcast(VProtoMsgPtr pbMsg);
    void onRoomActionBroadcast(VProtoMsgPtr pbMsg);
    void onUpdateJobIdActionBroadcast(VProtoMsgPtr pbMsg);
    void onLiveRoomTotalTyrantBroadcast(VProtoMsgPtr pbMsg);
    void onRealNameTipBroadcast(VProtoMsgPtr pbMsg);
    void onShutDownAnchorVoiceBroadcast(VProtoMsgPtr pbMsg);

private:
    // The notice's fields; each takes its default when the push lacks it.
    struct CommonNotice;

    void welcomeNewGuard(const QString& userId, const QString& anchorId);
    void showServerWideNotice(const CommonNotice& notice);
    void showFunLevelNotice(const CommonNotice& notice);
    void showCharmLevelNotice(const CommonNotice& notice);
    void showEffectNotice(const CommonNotice& notice);
    void showLoveDeclarationNotice(const CommonNotice& notice);
    void showGeneralNotice(const CommonNotice& notice);
    QString anchorGradeText(const CommonNotice& notice);
    void showNobleNotice(VProtoMsgPtr pbMsg, const QString& userId, int nobleId);
    void applyOwnFunLevel(int level);
    // The live-start banner, queued once the anchor's user data has come (of this room only).
    void queueOpenLiveBanner(ScrollBannerItem item, const QString& userId, int generation);

    VRoomHost& m_host;
};
