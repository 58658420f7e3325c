#pragma once

#include <QString>

class QJsonObject;
class QWidget;
class vBlindBoxTaskPopup;
struct FlashEffectItem;
struct ScrollBannerItem;

// What a feature's room part reaches of the room window: the form's widgets
// it places its own children in, centring over the middle column, the
// window's layout pass, the room generation and the window's services (chat
// lines, effects, the PK and joined-connection status). The room window
// implements it; a part's test fakes it.
class VRoomHost
{
public:
    virtual ~VRoomHost() = default;

    // The window itself: the parent of a part's children until its
    // construction steps place them in the form.
    virtual QWidget* roomWindow() = 0;
    // The video area and the middle column of the form.
    virtual QWidget* cameraContainer() const = 0;
    virtual QWidget* midColumn() const = 0;
    // The anchor's PK level (a VPkLevel) in the room header.
    virtual QWidget* pkLevelWidget() const = 0;

    // Centres a widget on the middle column, yOffset pixels lower.
    virtual void moveToCenter(QWidget* widget, int yOffset) = 0;
    // Places every child that floats over the form.
    virtual void locateWidgets() = 0;
    // Grows at every room entry and leave: a reply asked for at an older
    // value belongs to a room no longer shown.
    virtual int roomGeneration() const = 0;

    // Lines of the public chat page: a JSON line, or a text with its bubble address.
    virtual void insertPublicChat(const QJsonObject& line) = 0;
    virtual void insertPublicChatText(const QString& text, const QString& bubbleUrl) = 0;
    // Lines of the room's own public web page.
    virtual void insertWebPublic(const QJsonObject& line) = 0;
    virtual void insertWebPublicText(const QString& text, const QString& bubbleUrl) = 0;
    // Queues an effect on the window's effect layer.
    virtual void queueEffect(const FlashEffectItem& item) = 0;
    // The room's heat value on the online-user list.
    virtual void updateHeatCard(double value) = 0;
    // The follow state of the room's anchor asked again.
    virtual void refreshFollowButton() = 0;
    // The main render shows this user (a PK heartbeat names the room's own anchor).
    virtual void adjustVideoRender(const QString& mainUserId) = 0;
    // The prank list of an anchor asked; its menu opens while the same room is shown.
    virtual void requestPrankMenu(const QString& targetId, bool peer) = 0;
    // The window's status for a starting PK, a PK closed at once, and a
    // starting joined connection.
    virtual void startPkPanel() = 0;
    virtual void closePkPanelNow() = 0;
    virtual void startEvenWheatPanel() = 0;
    // The box of the room's joined connection asked again.
    virtual void requestConnectMicBoxInfo() = 0;

    // ---- notices ----
    // Queues a banner on the window's scrolling banner (other parts feed it too); dropped without one.
    virtual void queueScrollBanner(const ScrollBannerItem& item) = 0;
    // The public chat's wealth and charm level upgrade lines.
    virtual void showFunLevelUpgradeLine(const QString& nickName, int level) = 0;
    virtual void showCharmLevelUpgradeLine(const QString& nickName, const QString& charmName, int level) = 0;
    // The room's grade button shows this anchor grade.
    virtual void setLiveGrade(int grade) = 0;
    // The large banner loaded anew and the small banners rebuilt (a level reached, a nobility bought).
    virtual void reloadBanners() = 0;

    // ---- banners ----

    // ---- entrance ----
    // The online count of the shown room.
    virtual void setOnlineCount(int count) = 0;
    // The headline entry line of an entering user (own: the logged-in user).
    virtual void updateHeadlinePartake(int source, const QString& nickName, const QString& roomId, bool own) = 0;
    // A summoned brother entered: his welcome and summon lines in the chat.
    virtual void sltSummonEnterRoomHandle(const QString& userId, const QString& userName, int order, int groupLevel,
                                          const QString& groupName, bool showMedal, const QString& medalIcon)
        = 0;

    // ---- header ----
    // The room's base data and title asked again (a union room's with its union id).
    virtual void requestRoomBase(const QString& roomId, const QString& unionId) = 0;
    // Today's figure of the room's anchor, as the window's signal carries it.
    virtual void announceTodayPop(const QString& figure) = 0;
    // The configuration shows or hides the PK part's repeat-win bar.
    virtual void setRepeatWinAllowed(bool allowed) = 0;

    // ---- chat column ----
    // The award list of a page's award line (the banner result of that target).
    virtual void openBannerResult(const QString& targetId, const QString& activityId) = 0;
    // The headline result of a target, from a page's line.
    virtual void showHeadlineResult(const QString& targetId) = 0;
    // The result of an activity's annual box, in a popup of the window.
    virtual void showAnnualBoxResult(const QString& activityId) = 0;
    // The peak PK talent menu (an empty user: the room's own anchor).
    virtual void openPeakPkMenu(const QString& userId) = 0;

    // ---- going live ----
    // The room or no-room layout before an open (a union room keeps the channel page).
    virtual void prepareRoomLayout(bool unionRoom) = 0;
    // A room entry starts a new room generation.
    virtual void advanceRoomGeneration() = 0;
    // The own camera's preview in the main render.
    virtual void openCamera() = 0;
    // The room that went live: its room and union ids, its anchor.
    virtual void setRoomIds(const QString& roomId, const QString& unionId) = 0;
    virtual void setAnchorId(const QString& anchorId) = 0;
    // The room's pushes from the websocket, with its gifts and stamps.
    virtual void connectRoomPushes() = 0;
    // The own gift values of a room gone live: its big-spender figure.
    virtual void connectGiftValues() = 0;
    // The room's data: an own live room's, any room's, and what every room shows.
    virtual void loadLiveRoomData(const QString& roomId, const QString& anchorId, bool playback) = 0;
    virtual void loadRoomData(const QString& roomId, const QString& anchorId, bool playback) = 0;
    virtual void refreshRoomData() = 0;
    // The PK box of a room group asked.
    virtual void requestPkBoxInfo(const QString& groupId) = 0;
    // The window's status of a live opened as its anchor or host.
    virtual void showOpenLiveStatus() = 0;
    // The room's wish pool asked again.
    virtual void refreshWishPool() = 0;
    // The own mic's mute state as the window keeps it.
    virtual void setMicMuted(bool muted) = 0;

    // ---- entering and leaving ----
    // The ids of the room shown (empty when none).
    virtual void setShownRoom(const QString& anchorId, const QString& roomId, const QString& unionId) = 0;
    // The follow button off and hidden until the next room's anchor is known.
    virtual void hideFollowButton() = 0;
    // The volume sliders' values kept for the next room.
    virtual void keepVolumes() = 0;
    // The multi-anchor room's mic state ended.
    virtual void clearMultiMic() = 0;
    // The windows the room opened (bonus, box results, guards, activities) closed.
    virtual void closeRoomPopups() = 0;
    // The guard panel and its help and suggestion hidden.
    virtual void closeGuardPopups() = 0;
    // The own camera closed, the main render cleared, the ban tips hidden.
    virtual void closeOwnVideo() = 0;
    // Both mic lists emptied.
    virtual void clearMicLists() = 0;
    // The connected users' avatars cleared and hidden.
    virtual void hideMicAvatars() = 0;
    // The avatars at an opened room: the host seat reset and shown, clickable or not.
    virtual void openMicAvatars(bool resetHost, bool clickable) = 0;
    // The room's pushes disconnected when it is left.
    virtual void disconnectRoomPushes() = 0;
    // The PK of the room left closed; the one running at entry resumed; the
    // PK move item reset; the PK item's time-out.
    virtual void closePkOfRoom() = 0;
    virtual void resumePkOfRoom() = 0;
    virtual void resetPkMoveItem() = 0;
    virtual void timeoutPkItem() = 0;
    // The camera list filled again.
    virtual void refillCameraList() = 0;
    // The room's chat, online users and private targets cleared (and the carousel).
    virtual void clearRoomChat(bool withCarousel) = 0;
    // The renders' users gone, the main render at full width.
    virtual void resetRoomRenders(bool wasInRoom) = 0;
    // The talent broadcast cleared.
    virtual void clearTalent() = 0;
    // Banners, effect queues and list buttons of the room left reset.
    virtual void resetRoomWidgets() = 0;
    // The header's room info cleared.
    virtual void clearRoomInfo() = 0;
    // The room's own public web page emptied.
    virtual void clearWebPublic() = 0;
    // The chat column's quick inputs loaded for the room, and hidden.
    virtual void prepareQuickInputs() = 0;
    virtual void hideQuickInputs() = 0;
    // The chat column lays its splitter out again later.
    virtual void splitChatLater() = 0;
    // The anchor's city in the header (empty hides it).
    virtual void sltSetLabelLocation(const QString& location) = 0;
    // The room's activity rain and angel info asked.
    virtual void requestActivityRainInfo() = 0;
    virtual void requestRoomAngelInfo() = 0;
    // The entry is done: the entry line follows later.
    virtual void announceRoomEntered(bool bCheckFightRoom) = 0;
    // The annual box's rain of the room asked.
    virtual void requestAnnualRainInfo() = 0;
    // The host of the room sits on the mic.
    virtual void showHosterOnMic(const QString& userId) = 0;
    // True once after the gift panel was asked for before the anchor was known.
    virtual bool takeGiftPanelRequest() = 0;
    // The lucky dragon of the room made again.
    virtual void refreshDragon() = 0;
    // The room's waiting red envelopes asked.
    virtual void requestRoomRedPackets() = 0;
    // The red-envelope skin on the gift bar and the envelope box.
    virtual void setBonusSkin(int skin) = 0;
    // A channel room's title in the header.
    virtual void updateRoomTitle(const QString& unionId) = 0;
    // The open-live, union-live and host panels hidden.
    virtual void hideGoLivePanels() = 0;
    // The room's banners shown and loaded; hidden and unloaded.
    virtual void showRoomBanners() = 0;
    virtual void hideRoomBanners() = 0;
    // The headline banner's component of the room asked.
    virtual void requestHeadLine(const QString& roomId) = 0;
    // The live queue emptied.
    virtual void clearLiveQueue() = 0;
    // The room option panel hidden.
    virtual void hideRoomOptionPanel() = 0;
    // The room's boxes (rocket, rain, love, bonus, annual, PK guard) closed.
    virtual void closeRoomBoxes() = 0;
    // What every close of the room first ends: the PK waiting and matching
    // views, the rocket box, capture button, PK box, rain, love and
    // countdown boxes.
    virtual void closePkViewsAndBoxes() = 0;
    // The room's effects (renders, dragon, titles, top flash, PK box) closed.
    virtual void closeRoomEffects() = 0;
    // Fresh chat pages for the next room.
    virtual void reloadChatPages() = 0;
    // The blind-box task popup (null until it is made).
    virtual vBlindBoxTaskPopup* blindBoxTaskPopup() const = 0;
};
