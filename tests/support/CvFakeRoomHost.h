/*
 * Stands in for the room window so that a room part can run on its own. A request goes through
 * record(), which appends one text line to calls; where that text would lose something, the
 * argument itself is also kept in a list or a field. Answers come from public fields such as
 * pkLevel, generation and giftPanelRequested, which a test sets before it drives the part. The
 * getters for widgets and generation, moveToCenter() and locateWidgets() leave no line in calls.
 */
#pragma once

#include "FlashEffectItem.h"
#include "ScrollBannerItem.h"
#include "VRoomHost.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include <utility>

// A room window of plain widgets for a room part's tests: a camera area and a
// middle column; it counts the layout passes, and a test moves the room
// generation on as a room change would. Every service a part asks of the
// window is recorded in calls as "name arg, arg"; the chat lines are kept as
// they came. A test that needs another answer derives and overrides.
class CvFakeRoomHost : public VRoomHost
{
public:
    CvFakeRoomHost()
    {
        // The window gets a size but is not shown, so a part sees fixed geometry while isVisible()
        // is false on these widgets until a test shows the window. The camera area spans x 0 to
        // 640 and the middle column x 100 to 800, so the two overlap from 100 to 640; a layout
        // check must allow for that.
        window.resize(1000, 700);
        // The window is the parent of both children and deletes them when it goes. A test that
        // deletes one earlier must also reset the pointer, since the getter would still hand it
        // out.
        cam = new QWidget(&window);
        cam->setGeometry(0, 0, 640, 360);
        mid = new QWidget(&window);
        mid->setGeometry(100, 0, 700, 600);
    }

    QWidget* roomWindow() override { return &window; }
    QWidget* cameraContainer() const override { return cam; }
    QWidget* midColumn() const override { return mid; }
    // Null unless a test sets pkLevel, as the constructor makes no such widget. The fake does not
    // delete it, so the test gives it a parent or frees it.
    QWidget* pkLevelWidget() const override { return pkLevel; }
    void moveToCenter(QWidget*, int) override { }
    // Counted and not logged, so extra layout passes do not disturb a comparison of calls with an
    // expected list.
    void locateWidgets() override { ++locates; }
    int roomGeneration() const override { return generation; }

    void insertPublicChat(const QJsonObject& line) override
    {
        // The log line holds the name alone and the object goes to publicLines. Both are appended
        // together, so the second "insertPublicChat" in calls belongs to the second entry there.
        record("insertPublicChat");
        publicLines << line;
    }
    void insertPublicChatText(const QString& text, const QString& bubbleUrl) override
    {
        // A text that itself contains ", " cannot be split back out of the log line. Compare with
        // publicTexts, where text and url stay a pair.
        record("insertPublicChatText", { text, bubbleUrl });
        publicTexts << qMakePair(text, bubbleUrl);
    }
    void insertWebPublic(const QJsonObject& line) override
    {
        record("insertWebPublic");
        webLines << line;
    }
    void insertWebPublicText(const QString& text, const QString& bubbleUrl) override
    {
        record("insertWebPublicText", { text, bubbleUrl });
        webTexts << qMakePair(text, bubbleUrl);
    }
    void queueEffect(const FlashEffectItem& item) override
    {
        // The log names the effect; a check of its other fields needs the whole item, which
        // effects keeps in the same order.
        record("queueEffect", { item.name });
        effects << item;
    }
    // QString::number() writes a double with six significant digits: 1234.5 is logged as "1234.5",
    // but 1234567 as "1.23457e+06". An expected line must use that form.
    void updateHeatCard(double value) override { record("updateHeatCard", { QString::number(value) }); }
    void refreshFollowButton() override { record("refreshFollowButton"); }
    void adjustVideoRender(const QString& mainUserId) override { record("adjustVideoRender", { mainUserId }); }
    void requestPrankMenu(const QString& targetId, bool peer) override
    {
        record("requestPrankMenu", { targetId, peer ? QStringLiteral("true") : QStringLiteral("false") });
        prankRequests << qMakePair(targetId, peer);
    }
    void startPkPanel() override { record("startPkPanel"); }
    void closePkPanelNow() override { record("closePkPanelNow"); }
    void startEvenWheatPanel() override { record("startEvenWheatPanel"); }
    void requestConnectMicBoxInfo() override { record("requestConnectMicBoxInfo"); }

    // ---- notices ----
    void queueScrollBanner(const ScrollBannerItem& item) override
    {
        record("queueScrollBanner", { item.text });
        scrollBanners << item;
    }
    void showFunLevelUpgradeLine(const QString& nickName, int level) override
    {
        record("showFunLevelUpgradeLine", { nickName, QString::number(level) });
    }
    void showCharmLevelUpgradeLine(const QString& nickName, const QString& charmName, int level) override
    {
        record("showCharmLevelUpgradeLine", { nickName, charmName, QString::number(level) });
    }
    void setLiveGrade(int grade) override { record("setLiveGrade", { QString::number(grade) }); }
    void reloadBanners() override { record("reloadBanners"); }

    // ---- banners ----

    // ---- entrance ----
    void setOnlineCount(int count) override { record("setOnlineCount", { QString::number(count) }); }
    void updateHeadlinePartake(int source, const QString& nickName, const QString& roomId, bool own) override
    {
        // Arguments keep the order of the parameters: source 2, "Ann", room "77" and own set give
        // "updateHeadlinePartake 2, Ann, 77, true".
        record("updateHeadlinePartake",
               { QString::number(source), nickName, roomId, own ? QStringLiteral("true") : QStringLiteral("false") });
    }
    void sltSummonEnterRoomHandle(const QString& userId, const QString& userName, int order, int groupLevel,
                                  const QString& groupName, bool showMedal, const QString& medalIcon) override
    {
        // An empty string keeps its place between the commas, so positions do not shift. User 7,
        // "Ann", order 1, level 0, no group name, no medal and no icon end the line with "7, Ann,
        // 1, 0, , false, ", including the last space.
        record("sltSummonEnterRoomHandle",
               { userId, userName, QString::number(order), QString::number(groupLevel), groupName,
                 showMedal ? QStringLiteral("true") : QStringLiteral("false"), medalIcon });
    }

    // ---- header ----
    void requestRoomBase(const QString& roomId, const QString& unionId) override
    {
        record("requestRoomBase", { roomId, unionId });
    }
    // An empty figure still counts as an argument, so the line is the name followed by one space,
    // unlike the bare name that a call without parameters leaves.
    void announceTodayPop(const QString& figure) override { record("announceTodayPop", { figure }); }
    void setRepeatWinAllowed(bool allowed) override
    {
        record("setRepeatWinAllowed", { allowed ? QStringLiteral("true") : QStringLiteral("false") });
    }

    // ---- chat column ----
    void openBannerResult(const QString& targetId, const QString& activityId) override
    {
        record("openBannerResult", { targetId, activityId });
    }
    void showHeadlineResult(const QString& targetId) override { record("showHeadlineResult", { targetId }); }
    void showAnnualBoxResult(const QString& activityId) override { record("showAnnualBoxResult", { activityId }); }
    void openPeakPkMenu(const QString& userId) override { record("openPeakPkMenu", { userId }); }

    // ---- going live ----
    void prepareRoomLayout(bool unionRoom) override { record("prepareRoomLayout", { flag(unionRoom) }); }
    void advanceRoomGeneration() override
    {
        // roomGeneration() gives 1 at first and 2 after one call, so code that noted the number
        // before an asynchronous request can see that the room has changed. A test may also raise
        // generation directly, which leaves no line in calls.
        record("advanceRoomGeneration");
        ++generation;
    }
    void openCamera() override { record("openCamera"); }
    void setRoomIds(const QString& roomId, const QString& unionId) override
    {
        // These ids go to shownRoomId and shownUnionId, while setShownRoom() fills the separate
        // list shownRoom. Neither call changes what the other stored.
        record("setRoomIds", { roomId, unionId });
        shownRoomId = roomId;
        shownUnionId = unionId;
    }
    void setAnchorId(const QString& anchorId) override
    {
        record("setAnchorId", { anchorId });
        shownAnchorId = anchorId;
    }
    void connectRoomPushes() override { record("connectRoomPushes"); }
    void connectGiftValues() override { record("connectGiftValues"); }
    void loadLiveRoomData(const QString& roomId, const QString& anchorId, bool playback) override
    {
        record("loadLiveRoomData", { roomId, anchorId, flag(playback) });
    }
    void loadRoomData(const QString& roomId, const QString& anchorId, bool playback) override
    {
        record("loadRoomData", { roomId, anchorId, flag(playback) });
    }
    void refreshRoomData() override { record("refreshRoomData"); }
    void requestPkBoxInfo(const QString& groupId) override { record("requestPkBoxInfo", { groupId }); }
    void showOpenLiveStatus() override { record("showOpenLiveStatus"); }
    void refreshWishPool() override { record("refreshWishPool"); }
    void setMicMuted(bool muted) override
    {
        // micMuted starts as true, so a test of muting should set it to false first or look at
        // calls; otherwise the default looks like the result.
        record("setMicMuted", { flag(muted) });
        micMuted = muted;
    }

    // ---- entering and leaving ----
    void setShownRoom(const QString& anchorId, const QString& roomId, const QString& unionId) override
    {
        // The anchor comes first here, whereas setRoomIds() starts with the room. The list is
        // replaced as a whole, so three empty ids leave three empty entries and not an empty list.
        record("setShownRoom", { anchorId, roomId, unionId });
        shownRoom = QStringList { anchorId, roomId, unionId };
    }
    void hideFollowButton() override { record("hideFollowButton"); }
    void keepVolumes() override { record("keepVolumes"); }
    void clearMultiMic() override { record("clearMultiMic"); }
    void closeRoomPopups() override { record("closeRoomPopups"); }
    void closeGuardPopups() override { record("closeGuardPopups"); }
    void closeOwnVideo() override { record("closeOwnVideo"); }
    void clearMicLists() override { record("clearMicLists"); }
    void hideMicAvatars() override { record("hideMicAvatars"); }
    void openMicAvatars(bool resetHost, bool clickable) override
    {
        record("openMicAvatars", { flag(resetHost), flag(clickable) });
    }
    void disconnectRoomPushes() override { record("disconnectRoomPushes"); }
    void closePkOfRoom() override { record("closePkOfRoom"); }
    void resumePkOfRoom() override { record("resumePkOfRoom"); }
    void resetPkMoveItem() override { record("resetPkMoveItem"); }
    void timeoutPkItem() override { record("timeoutPkItem"); }
    void refillCameraList() override { record("refillCameraList"); }
    // The clearing calls are logged and nothing more: publicLines, webLines and the shown ids keep
    // their contents, so a test can still check what arrived before the clearing.
    void clearRoomChat(bool withCarousel) override { record("clearRoomChat", { flag(withCarousel) }); }
    void resetRoomRenders(bool wasInRoom) override { record("resetRoomRenders", { flag(wasInRoom) }); }
    void clearTalent() override { record("clearTalent"); }
    void resetRoomWidgets() override { record("resetRoomWidgets"); }
    void clearRoomInfo() override { record("clearRoomInfo"); }
    void clearWebPublic() override { record("clearWebPublic"); }
    void prepareQuickInputs() override { record("prepareQuickInputs"); }
    void hideQuickInputs() override { record("hideQuickInputs"); }
    void splitChatLater() override { record("splitChatLater"); }
    void sltSetLabelLocation(const QString& location) override { record("sltSetLabelLocation", { location }); }
    void requestActivityRainInfo() override { record("requestActivityRainInfo"); }
    void requestRoomAngelInfo() override { record("requestRoomAngelInfo"); }
    void announceRoomEntered(bool bCheckFightRoom) override
    {
        record("announceRoomEntered", { flag(bCheckFightRoom) });
    }
    void requestAnnualRainInfo() override { record("requestAnnualRainInfo"); }
    void showHosterOnMic(const QString& userId) override { record("showHosterOnMic", { userId }); }
    bool takeGiftPanelRequest() override
    {
        record("takeGiftPanelRequest");
        // Reads and resets the flag in one step, so one request is answered once: with the flag
        // set, the first call returns true and the second false. The log line is written both
        // times, whatever the answer.
        return std::exchange(giftPanelRequested, false);
    }
    void refreshDragon() override { record("refreshDragon"); }
    void requestRoomRedPackets() override { record("requestRoomRedPackets"); }
    void setBonusSkin(int skin) override { record("setBonusSkin", { QString::number(skin) }); }
    void updateRoomTitle(const QString& unionId) override { record("updateRoomTitle", { unionId }); }
    void hideGoLivePanels() override { record("hideGoLivePanels"); }
    void showRoomBanners() override { record("showRoomBanners"); }
    void hideRoomBanners() override { record("hideRoomBanners"); }
    void requestHeadLine(const QString& roomId) override { record("requestHeadLine", { roomId }); }
    void clearLiveQueue() override { record("clearLiveQueue"); }
    void hideRoomOptionPanel() override { record("hideRoomOptionPanel"); }
    void closeRoomBoxes() override { record("closeRoomBoxes"); }
    void closePkViewsAndBoxes() override { record("closePkViewsAndBoxes"); }
    void closeRoomEffects() override { record("closeRoomEffects"); }
    void reloadChatPages() override { record("reloadChatPages"); }
    // Null stands for no popup, and the call is not logged. A test of the other branch overrides
    // this.
    vBlindBoxTaskPopup* blindBoxTaskPopup() const override { return nullptr; }

    // A QWidget member needs a running QApplication, so the fake must be built after it and
    // destroyed before it.
    QWidget window;
    QWidget* cam = nullptr;
    QWidget* mid = nullptr;
    QWidget* pkLevel = nullptr;
    int locates = 0;
    int generation = 1;

    QStringList calls;
    QList<QJsonObject> publicLines;
    QList<QJsonObject> webLines;
    QList<QPair<QString, QString>> publicTexts;
    QList<QPair<QString, QString>> webTexts;
    QList<FlashEffectItem> effects;
    QList<QPair<QString, bool>> prankRequests;

    // ---- kept: notices ----
    QList<ScrollBannerItem> scrollBanners;

    // ---- kept: banners ----

    // ---- kept: entrance ----

    // ---- kept: header ----

    // ---- kept: chat column ----

    // ---- kept: going live ----
    QString shownRoomId;
    QString shownUnionId;
    QString shownAnchorId;
    bool micMuted = true;

    // ---- kept: entering and leaving ----
    // The room shown: anchor, room, union; and the gift panel asked before the anchor was known.
    QStringList shownRoom;
    bool giftPanelRequested = false;

protected:
    // Expected lines must spell a bool in these two words, not as 1 or 0.
    static QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    // Without arguments the name stands alone, as in "openCamera"; with them one space follows, as
    // in "setAnchorId 7". An override in a derived class should call this too, or its call drops
    // out of the log.
    void record(const char* name, const QStringList& args = {})
    {
        calls << (args.isEmpty() ? QString::fromLatin1(name) : QString::fromLatin1(name) + ' ' + args.join(", "));
    }
};
