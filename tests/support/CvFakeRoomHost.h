#pragma once

#include "FlashEffectItem.h"
#include "VRoomHost.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>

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
    static QString flag(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }
    void prepareRoomLayout(bool unionRoom) override { record("prepareRoomLayout", { flag(unionRoom) }); }
    void advanceRoomGeneration() override
    {
        record("advanceRoomGeneration");
        ++generation;
    }
    void openCamera() override { record("openCamera"); }
    void setRoomIds(const QString& roomId, const QString& unionId) override
    {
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
        record("setMicMuted", { flag(muted) });
        micMuted = muted;
    }

    // ---- entering and leaving ----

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
    QString shownRoomId;
    QString shownUnionId;
    QString shownAnchorId;
    bool micMuted = true;

    // ---- kept: entering and leaving ----

protected:
    void record(const char* name, const QStringList& args = {})
    {
        calls << (args.isEmpty() ? QString::fromLatin1(name) : QString::fromLatin1(name) + ' ' + args.join(", "));
    }
};
