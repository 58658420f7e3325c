#pragma once

#include "E_ChatGroupType.h"

#include <QObject>

class KxPromiseError;
class QPoint;
class VProtoBufMessage;
struct ActivityInfo;
struct stHeadStampBroadcast;
struct stVotingInfo;
template <class T> class QSharedPointer;

// Program-wide signal hub: signals only, no data, no slots. Whoever learns
// something emits here; whoever cares connects once, in its constructor.
class vSignalsMgr : public QObject
{
    Q_OBJECT
public:
    static vSignalsMgr* getInstance();

signals:
    // Followed anchors: a page of the live / not-live part has arrived (0: reset).
    void sigRequestLiveFollowAnchorInfoFinsh(int index);
    void sigRequestUnLiveFollowAnchorInfoFinsh(int index);
    // Message centre: user data, latest new messages and request notices.
    void sigRequestUserInfoFinsh(const QString& userid);
    void sigRequestLastNewUserInfoFinsh(const QString& userid, int newNum);
    void sigFirToChangeWidget(const QString& userid, bool status);
    // User cards: following or unfollowing finished.
    void sigRequestConcernFinsh(const QString& userid);
    // Conversation-row context menu opened (true) or closed.
    void sigQMenuVisible(bool visible);
    // Account security: phone bound, SMS code sent.
    void sigRequestBindMobileModFinsh();
    void sigStartGetCaptchaTimer();
    // A search-result avatar was downloaded (receivers connect queued).
    void sigRoomSearchResultItemSetPixmap(int type, const QString& id, const QString& userLogoPath);
    // The guard widget took a new guard-group name while visible.
    void sigGuardsWidgetShow();
    // Message reminder pages by notice kind.
    void sigToSetFriendWidgetValue(int index);
    void sigToSetGroupWidgetValue(int index);
    void sigToSetUnionWidgetValue(int index);
    void sigToSetBrogroupWidgetValue(int index);
    void sigToSetUserSafeWidgetValue(int index);
    void sigToSetSysWidgetValue(int index);
    // PK: last ten seconds.
    void sigFinallyTenS();
    // Mount entrance: the entry of userid was taken off the queue.
    void sigStopCar(const QString& userid);
    // A restart of the client's own executable is requested (connected direct).
    void sigReStart();
    // Volume sliders hide.
    void sigSliderHide();
    // A login attempt failed (not cancelled).
    void sigLoginErrorSignals(KxPromiseError error);
    void sigCloseAnnualEventWidget();
    // The own user's level data was stored.
    void sigUpdateMyLevelInfo();
    // Friend list: a contact group header was clicked; the lobby window moved.
    void sigIMToolBoxClicked(E_ChatGroupType type);
    void sigIMToolBoxMoveEvent();
    // Voting.
    void sigBackVoteMenuWidget(QPoint pos);
    void sigShowVotingInfo(stVotingInfo votingInfo);
    void sigRequestVoteHistoryFinsh(int index);
    // Rains, lucky bag and countdown tips.
    void sigRequestHongBaoRainResultRankFinsh(int count);
    void sigRequestHongBaoRainInfoUpdate(ActivityInfo info);
    void sigRequestLoveInfoUpdate(ActivityInfo info);
    void sigRequestCommonCountDownTipsUpdate(ActivityInfo info);
    // Room animations by file name.
    void sigActivityAnimationStart(const QString& fileName);
    void sigGodActivityAnimationStart(const QString& fileName);
    // PK kill-moment warning.
    void sigSetPkWarn(bool bStop, bool bMainOrSub);
    // Toasts: the room (relayed to the live manager), the lobby, the message centre.
    void sigLiveToast(const QString& text);
    void sigAudiencePanelShowToast(const QString& text);
    void sigMessageShowToast(const QString& text);
    // Gift panel opening after a room entry.
    void sigTellPanelOpenSendGiftWidget();
    void sigOpenSendGiftWidget(const QString& userId);
    void sigHeadStampPublic(stHeadStampBroadcast headStampBroadcast);
    // Room management notice shown in a titled message box.
    void sigTitleMessageBox(const QString& strText);
    void sigPrankMenuOpen(const QString& userId);
    void sigSendBonusWidget();
    // Snow-task and headline progress bars.
    void sigHideSnowProgress();
    void sigShowSnowProgress();
    void sigUpdateSnowProgress();
    void sigHideHeadlineProgress();
    void sigShowHeadlineProgress();
    void sigUpdateHeadlineProgress();
    void sigHeadlineGiftChange(const QString& giftId);
    // Room top flash of anchor levels.
    void sigShowRoomTopFlash();
    void sigCloseRoomTopFlash();
    void sigSetLabelLocation(const QString& location);
    void sigRequestActivityRainInfoUpdate(ActivityInfo info);
    // Gift pushes and receiver changes.
    void sigSendGiftDetail(const QString& senderId, const QString& recvId, const QString& giftId);
    void sigRecvIdChanged(const QString& recvId);
    void sigWishAngelInfoBroadcast(QSharedPointer<VProtoBufMessage> pbMsg);
    // A reply said chat safe mode is on.
    void sigSafeChatMode();

private:
    friend class VInstanceOwner;
    vSignalsMgr();
};
