#pragma once

#include "ScrollBannerItem.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

class BannerWindow;
class QPushButton;
class QWidget;
class RedEnvelopeRainDataModel;
class VBannerScrollWidget;
class VProtoBufMessage;
class VRoomHost;
struct ActivityInfo;
class VScrollAnimation;
class WidgetFlash;
class vActivityWeb;
class vAnnualBoxAward;
class vBannerTitleMgr;
class vBannerResuilt;
class vBonusResult;
class vBonusResultTigger;
class vCraouselWidgetMgr;
class vDragonButton;
class vDragonOver;
class vDragonTitle;
class vHeadlineTextResult;
class vHeadlineWebResult;
class vVoteResult;
class vWebLobby;
class vHeadLineBanner;
class vFlashManager;
class vHeadlinePartake;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// One queued god notice; the queue holds one per user.
struct GodNoticeItem
{
    ScrollBannerItem banner;
    int surplusSeconds = 0;
    QString headUrl;
    QString userId;
};

// The room window's activity part: god notices on the scrolling banner, the
// activity and god animations, the anchor-level flash, the level-up and
// headline lines, the red-envelope result, activity pages, the award list,
// the rain state and the wish pool. The window keeps its members of these
// names as forwards; the part reaches the window through VRoomHost only, the
// live manager through VLiveSession's ports.
class VRoomActivities : public QObject
{
    Q_OBJECT
public:
    explicit VRoomActivities(VRoomHost& host);
    ~VRoomActivities() override;

    // The window's children the part plays on; made by the window's construction.
    void setEffectLayer(vFlashManager* layer) { m_effectLayer = layer; }
    void setScrollBanner(VScrollAnimation* banner) { m_scrollBanner = banner; }
    // The corner carousel of the video area; it lives as long as the window.
    void setCarousel(vCraouselWidgetMgr* carousel);
    // The top flash is stacked below this widget of the video area (the PK kill reminder).
    void setTopFlashBelow(QWidget* widget) { m_topFlashBelow = widget; }

    // ---- God notices ----
    void showGodActivityNotice(VProtoMsgPtr pbMsg);
    void sltGodCountdownHandle();
    void clearGodInfo();
    // Four sample notices queued without the duplicate test (a developer's hook).
    void sltGodTest();
    // The developer's rain page after the H5 server's address (from
    // CV_TEST_RAIN_PAGE or setTestRainPage; empty opens nothing), the rain
    // miss result and two activity popups.
    static void setTestRainPage(const QString& address);
    void sltTestRain();
    void sltActivityRainMissTest();
    void sltActivityPopupTest();
    // The two-avatar sample banner of the developer's hooks, and queuing it.
    static ScrollBannerItem sampleBannerItem(const QString& text);
    void cpScrollBannerTest();
    const QVector<GodNoticeItem>& godQueue() const { return m_godQueue; }
    QTimer* godTimer() const { return m_godTimer.get(); }
    int godTicks() const { return m_godTicks; }
    QString godShownUserId() const { return m_godShownUserId; }
    // The banner's rich text of a notice: the escaped text with each "[]" a
    // param in its colour (a colour other than #RRGGBB gives the default).
    static QString godNoticeText(const QString& notifyText, const QStringList& params, const QStringList& colors,
                                 QString* plain = nullptr);
    // "x,y,w,h" as a rectangle; an empty text gives fallback, any other part count a null one.
    static QRect coordinateRect(const QString& text, const QRect& fallback);

    // ---- Animations ----
    void sltActivityAnimationStart(const QString& fileName);
    void sltGodAnimation(const QString& fileName);

    // ---- The anchor-level flash at the video's top left ----
    void sltShowRoomTopFlash();
    void sltCloseRoomTopFlash();
    void sltShowButtonFlash();
    // The level reply: closes or shows the flash.
    void applyAnchorLevel(int receivedMoney, int requireMoney, int level);
    WidgetFlash* topFlash() const { return m_topFlash.get(); }
    QPushButton* topFlashButton() const { return m_topFlashWidget.get(); }
    WidgetFlash* buttonFlash() const { return m_buttonFlash.get(); }
    bool buttonFlashShown() const { return m_buttonFlashShown; }
    QTimer* buttonFlashTimer() { return &m_buttonFlashTimer; }

    // ---- Chat lines ----
    void showCharmLevelUpgrade(const QString& nickName, const QString& ignored, const QString& newCharmName,
                               int newCharmLevel);
    void showFunLevelUpgrade(const QString& nickName, const QString& ignored1, const QString& ignored2,
                             int newFunLevel);
    // An entering user came from the headline race (sources 94 to 98).
    void updateHeadlinePartake(int source, const QString& nickName, const QString& roomId, bool isSelf);

    // ---- Popups ----
    void handleRedPacketNotice(VProtoMsgPtr pbMsg);
    vBonusResult* bonusResult() const { return m_bonusResult.get(); }
    vBonusResultTigger* bonusResultTigger() const { return m_bonusResultTigger.get(); }
    vHeadlinePartake* headlinePartake() const { return m_headlinePartake.get(); }
    // Closes the popups and pages of the room's activities, and the
    // activity result manager's windows.
    void closePopups();

    // ---- Activity pages and the award list ----
    // A page below the H5 server only; the sizes are those of the window's
    // left column, right area and video area.
    void sltOpenActivityWeb(const QString& url, const QSize& left, const QSize& right, const QSize& camera);
    vActivityWeb* activityWeb() const { return m_activityWeb.get(); }
    void sltOpenBannerResult(const QString& targetId, const QString& activityId);
    vBannerResuilt* awardResult() const { return m_awardResult.get(); }

    // ---- Rain state of a newly entered room ----
    void requestActivityRainInfo();
    void setRainTimeout(int ms) { m_rainTimeoutMs = ms; }

    // ---- Rain and red-envelope pushes ----
    // Corner boxes and starts of the shown room only; the candy rain's
    // pushes do nothing during playback.
    void handleRoomRainInfo(VProtoMsgPtr pbMsg);
    void handleRoomCornerRainInfo(VProtoMsgPtr pbMsg);
    void onRainStartBroadcast(VProtoMsgPtr pbMsg);
    void onHongBaoRainStartBroadcast(VProtoMsgPtr pbMsg);
    void handleRainAwardBroadcast(VProtoMsgPtr pbMsg);
    void onHongBaoRainAwardBroadcast(VProtoMsgPtr pbMsg);
    void onHongBaoRainOpenResultBroadcast(VProtoMsgPtr pbMsg);
    void handleRainPublishBroadcast(VProtoMsgPtr pbMsg);
    void handleRoomRedPacketRainResult(VProtoMsgPtr pbMsg);
    void onRoomRedPacketRainResultNotice(VProtoMsgPtr pbMsg);
    vAnnualBoxAward* annualBoxAward() const { return m_annualBoxAward.get(); }
    // A rain's game page: the path below the H5 server with the items added
    // to its query in order; empty when the path leaves the server.
    static QString rainPageUrl(const QString& h5Url, const QVector<QPair<QString, QString>>& items);

    // ---- Wish pool ----
    void handleWishPoolInfo(VProtoMsgPtr pbMsg);
    void handleWishPoolInfoBroadcast(VProtoMsgPtr pbMsg);
    // Reloads the current room's wish pool; the window places its floating entry after.
    void refreshWishPool();
    void sltOptnWishPoolWidget();

    // ---- The large banner page and the headline banner ----
    // The window's large banner page and headline banner, made by its form.
    void setLargeBanner(vWebLobby* page, vHeadLineBanner* headline);
    // The room's large banner page: the configured H5 page with the user's items.
    void loadLargeBanner();
    // A click opens its page only below the H5 server; the headline asks for the room's race first.
    void sltPushButtonHeadLineBanner(const QString& openUrl);
    void sltBlindBoxTaskBtnClick(const QString& openUrl);
    void onHeadLineRoomComponent(VProtoMsgPtr pbMsg);

    // ---- Lucky dragon, headline race and votes ----
    // Makes each missing dragon widget, hidden at its place in the window.
    void initDragon();
    // Closes the four dragon widgets; they stay for the next room.
    void closeDragon();
    void handleDragonTempleRankBroadcast(VProtoMsgPtr pbMsg);
    void handleDragonRankTopOneBroadcast(VProtoMsgPtr pbMsg);
    void handleDragonTempleJoinBroadcast(VProtoMsgPtr pbMsg);
    void handleDragonResultBroadcast(VProtoMsgPtr pbMsg);
    void handleParticipateResultBroadcast(VProtoMsgPtr pbMsg);
    void handleParticipateUserBroadcast(VProtoMsgPtr pbMsg);
    // The headline result list, made once as a child of the window.
    void showHeadlineResult(const QString& targetId, bool awarded);
    // True when the vote's state changed; the large banner is then loaded again.
    bool handleRoomVoteBroadcast(VProtoMsgPtr pbMsg);
    void handleJoinVoteTicketBroadcast(VProtoMsgPtr pbMsg);
    // The vote pushes of a recording shown have no effect.
    void onRoomVoteBroadcast(VProtoMsgPtr pbMsg);
    void onJoinVoteTicketBroadcast(VProtoMsgPtr pbMsg);
    vDragonButton* dragonButton() const;
    vDragonOver* dragonOver() const;
    vDragonTitle* dragonTitle() const;
    vDragonTitle* dragonTopOneTitle() const;
    vHeadlineWebResult* headlineWebResult() const { return m_headlineWebResult.get(); }
    vHeadlineTextResult* headlineTextResult() const { return m_headlineTextResult.get(); }
    vVoteResult* voteResult() const { return m_voteResult.get(); }

private:
    QPointer<vDragonButton> m_dragonButton;
    QPointer<vDragonOver> m_dragonOver;
    QPointer<vDragonTitle> m_dragonTitle;
    QPointer<vDragonTitle> m_dragonTitle2;
    QSharedPointer<vHeadlineTextResult> m_headlineTextResult;
    QSharedPointer<vHeadlineWebResult> m_headlineWebResult;
    QSharedPointer<vVoteResult> m_voteResult;
    QPointer<vWebLobby> m_largeBanner;
    QPointer<vHeadLineBanner> m_headLineBanner;
    bool showRoomVote(VProtoMsgPtr pbMsg);

public:
    // ---- Activity notices and award pushes ----
    // Outside texts shown as text, colours checked, pictures only from the
    // image server and pages only below the H5 server.
    void handleActivityNotifyBroadcast(VProtoMsgPtr pbMsg);
    void handleActivityAwardNotifyBroadcast(VProtoMsgPtr pbMsg);
    void handleActivityEndResultList(VProtoMsgPtr pbMsg);
    // The notice and the end list of a recording shown are dropped.
    void onActivityNotifyBroadcast(VProtoMsgPtr pbMsg);
    void onActivityEndResultList(VProtoMsgPtr pbMsg);
    void handleActivityHeadFrameBroadcat(VProtoMsgPtr pbMsg);
    void handleActivityAwardResultBroadcast(VProtoMsgPtr pbMsg);
    // ranks: the popup's winner rows, refilled here; a winner's picture that
    // comes after a room change is dropped.
    void handleActivityAwardResultInfo(VProtoMsgPtr pbMsg, RedEnvelopeRainDataModel* ranks);
    void onLuckyBagDoubleTipsBroadcast(VProtoMsgPtr pbMsg);
    void onSuperStarbroadcast(VProtoMsgPtr pbMsg);
    // False only when the own wealth level is not above the notice limit.
    static bool checkNoticeLevel();
    // The picture of an award name below the image server, "" for others.
    static QString formatActivityFaces(const QString& name);
    // ---- Banner tips, banner titles and the angel activity ----
    // The window's activity banner and resident-banner strip.
    void setBannerWidgets(BannerWindow* window, VBannerScrollWidget* strip);
    void onBannerTip(VProtoMsgPtr pbMsg);
    void onBannerTipList(VProtoMsgPtr pbMsg);
    // Banner id to tip number; a later entry of an id replaces an earlier one.
    static QMap<int, int> bannerTipMap(VProtoMsgPtr pbMsg);
    void refreshBannerTips();
    // The room buoy's stage title, keyed by its activity id; a jump page off
    // the H5 server is left out.
    void showRoomBuoy(VProtoMsgPtr pbMsg);
    // The angel activity's title, from its push or the room's angel reply.
    void handleRoomAngelInfo(VProtoMsgPtr pbMsg);
    // The angel award line: the message as text, the rank page only below the H5 server.
    void onBlazingPublishBroadcast(VProtoMsgPtr pbMsg);
    vBannerTitleMgr* bannerTitleMgr() const { return m_roomBuoy.data(); }
    void hideBannerTitles();

private:
    vBannerTitleMgr* roomBuoy();
    QPointer<BannerWindow> m_bannerWindow;
    QPointer<VBannerScrollWidget> m_bannerStrip;
    QSharedPointer<vBannerTitleMgr> m_roomBuoy;

private:
    void showActivityChatNotice(const VProtoBufMessage& msg, QString text, const QStringList& params);
    void queueActivityBanner(const ScrollBannerItem& item);
    bool queueGodNotice(const GodNoticeItem& item);
    // The top flash and its click area, made on first use in the video area.
    void makeTopFlash();
    void onButtonFlashStep();

    VRoomHost& m_host;
    vFlashManager* m_effectLayer = nullptr;
    VScrollAnimation* m_scrollBanner = nullptr;
    vCraouselWidgetMgr* m_carousel = nullptr;
    QPointer<QWidget> m_topFlashBelow;

    QSharedPointer<QTimer> m_godTimer;
    QVector<GodNoticeItem> m_godQueue;
    int m_godTicks = 0;
    QString m_godShownUserId;

    QSharedPointer<WidgetFlash> m_topFlash;
    QSharedPointer<QPushButton> m_topFlashWidget;
    QSharedPointer<WidgetFlash> m_buttonFlash;
    QTimer m_buttonFlashTimer;
    int m_buttonFlashTicks = 0;
    bool m_buttonFlashShown = false;

    QSharedPointer<vBonusResult> m_bonusResult;
    QSharedPointer<vBonusResultTigger> m_bonusResultTigger;
    QSharedPointer<vHeadlinePartake> m_headlinePartake;
    QSharedPointer<vActivityWeb> m_activityWeb;
    QSharedPointer<vBannerResuilt> m_awardResult;
    int m_rainTimeoutMs = 2000;
    QSharedPointer<vAnnualBoxAward> m_annualBoxAward;

    void showLoadedActivityWeb(vActivityWeb* page);
    // The activity rain's corner-box state of a reply or push.
    static ActivityInfo activityRainInfoOf(const VProtoBufMessage& msg);
};
