#pragma once

#include "FlashEffectItem.h"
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
        window.resize(1000, 700);
        cam = new QWidget(&window);
        cam->setGeometry(0, 0, 640, 360);
        mid = new QWidget(&window);
        mid->setGeometry(100, 0, 700, 600);
    }

    QWidget* roomWindow() override { return &window; }
    QWidget* cameraContainer() const override { return cam; }
    QWidget* midColumn() const override { return mid; }
    QWidget* pkLevelWidget() const override { return pkLevel; }
    void moveToCenter(QWidget*, int) override { }
    void locateWidgets() override { ++locates; }
    int roomGeneration() const override { return generation; }

    void insertPublicChat(const QJsonObject& line) override
    {
        record("insertPublicChat");
        publicLines << line;
    }
    void insertPublicChatText(const QString& text, const QString& bubbleUrl) override
    {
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
        record("queueEffect", { item.name });
        effects << item;
    }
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

    // ---- banners ----

    // ---- entrance ----

    // ---- header ----

    // ---- chat column ----

    // ---- going live ----

    // ---- entering and leaving ----
    void advanceRoomGeneration() override
    {
        ++generation;
        record("advanceRoomGeneration");
    }
    void setShownRoom(const QString& anchorId, const QString& roomId, const QString& unionId) override
    {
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
    void connectRoomPushes() override { record("connectRoomPushes"); }
    void disconnectRoomPushes() override { record("disconnectRoomPushes"); }
    void closePkOfRoom() override { record("closePkOfRoom"); }
    void resumePkOfRoom() override { record("resumePkOfRoom"); }
    void requestPkBoxInfo(const QString& roomId) override { record("requestPkBoxInfo", { roomId }); }
    void resetPkMoveItem() override { record("resetPkMoveItem"); }
    void timeoutPkItem() override { record("timeoutPkItem"); }
    void refillCameraList() override { record("refillCameraList"); }
    void clearRoomChat(bool withCarousel) override { record("clearRoomChat", { flag(withCarousel) }); }
    void resetRoomRenders(bool wasInRoom) override { record("resetRoomRenders", { flag(wasInRoom) }); }
    void clearTalent() override { record("clearTalent"); }
    void resetRoomWidgets() override { record("resetRoomWidgets"); }
    void clearRoomInfo() override { record("clearRoomInfo"); }
    void clearRoomWebPage() override { record("clearRoomWebPage"); }
    void splitChatLater() override { record("splitChatLater"); }
    void setRoomLocation(const QString& location) override { record("setRoomLocation", { location }); }
    void refreshWishPool() override { record("refreshWishPool"); }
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
        return std::exchange(giftPanelRequested, false);
    }
    void showTodayPop(const QString& figure) override { record("showTodayPop", { figure }); }
    void refreshDragon() override { record("refreshDragon"); }
    void requestRoomRedPackets() override { record("requestRoomRedPackets"); }
    void setBonusSkin(int skin) override { record("setBonusSkin", { QString::number(skin) }); }
    void updateUnionRoomTitle(const QString& unionId) override { record("updateUnionRoomTitle", { unionId }); }
    void hideGoLivePanels() override { record("hideGoLivePanels"); }
    void showRoomBanners() override { record("showRoomBanners"); }
    void hideRoomBanners() override { record("hideRoomBanners"); }
    void requestHeadLine(const QString& roomId) override { record("requestHeadLine", { roomId }); }
    void resetOnlineCount() override { record("resetOnlineCount"); }
    void clearLiveQueue() override { record("clearLiveQueue"); }
    void hideRoomOptionPanel() override { record("hideRoomOptionPanel"); }
    void closeRoomBoxes() override { record("closeRoomBoxes"); }
    void closeRoomEffects() override { record("closeRoomEffects"); }
    void reloadChatPages() override { record("reloadChatPages"); }
    void saveVoiceSettings() override { record("saveVoiceSettings"); }
    vBlindBoxTaskPopup* blindBoxTaskPopup() const override { return nullptr; }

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

    // ---- kept: banners ----

    // ---- kept: entrance ----

    // ---- kept: header ----

    // ---- kept: chat column ----

    // ---- kept: going live ----

    // ---- kept: entering and leaving ----
    // The room shown: anchor, room, union; and the gift panel asked before the anchor was known.
    QStringList shownRoom;
    bool giftPanelRequested = false;

protected:
    static QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    void record(const char* name, const QStringList& args = {})
    {
        calls << (args.isEmpty() ? QString::fromLatin1(name) : QString::fromLatin1(name) + ' ' + args.join(", "));
    }
};
