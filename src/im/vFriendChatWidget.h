#pragma once

#include "CustomEmotionWindow.h"
#include "E_DataUpdateType.h"
#include "E_LoadImageType.h"
#include "vFlashManager.h"
#include "vFriendChatWidgetForm.h"
#include "vLiveListRoomBtn.h"
#include "VLiveMemerWidget.h"
#include "vLiveRoomButton.h"

#include <QList>
#include <QMenu>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QtPromise>
#include <QVariant>
#include <QWidget>

#include <functional>

class QPushButton;
struct KxServerResponse;
class QTextEdit;
class VBrotherInviteWidget;
class VBrotherUpWidget;
class VImMsg;
class vChatImageView;
class vChatSystemSafe;
class vChatTextBrowser;
class QLabel;
class VMsgItem;
class VSoundMsg;
class vChatImageLabel;
class vUserLogoWidget;
class vUserInfo;

// The chat page of one conversation (type 1: a user, type 2: a union group
// "G…" or a brothers group) in the friend chat window.
class vFriendChatWidget : public QWidget
{
    Q_OBJECT
public:
    vFriendChatWidget(QString convId, int convType);
    ~vFriendChatWidget() override;

    QString getConvId() const { return convId; }
    int getConvType() const { return convType; }

    // First load of the conversation; run on every open.
    void initChat();

    // The header.
    void activateChat(bool showLiveMembers);
    void refreshUserHeader(QString userId, int updateType);
    void refreshGroupHeader(QString groupId, int updateType);
    void refreshLiveMembers(bool onlyIfVisible);

    // Places the children that float over the page.
    void relayoutOverlays();

    // The message list.
    void appendMessage(QSharedPointer<VImMsg> msg, bool isNew);
    void restartScrollTimer(int ms);
    void rebuildMessages(QString convId);
    void loadMoreHistory();
    void clearMessages();
    // Row builders of the list (also for the custom notices).
    QLabel* addNoticeLabel(const QString& text);
    QLabel* addTimeLabel(QSharedPointer<VImMsg> msg);
    vChatTextBrowser* buildTextBubble(QSharedPointer<VImMsg> msg, bool isNew, const QString& fallbackText);
    void addRowWithAvatar(QWidget* content, QSharedPointer<VImMsg> msg, const QString& iconPath);
    void addGreetingRow(const QString& text, QSharedPointer<VImMsg> msg);
    void showSafeCard(bool on);
    void scrollToBottom();
    void addCustomElements(QSharedPointer<VImMsg> msg, bool isNew);
    // The row of one custom notice; true when a row was added to the list.
    bool addCustomNotice(QString data, QSharedPointer<VImMsg> msg, bool isNew);
    // The most messages a page shows (its newest); tests set fewer.
    static constexpr int kDefaultMaxShownMessages = 300;
    static void setMaxShownMessages(int count);

    // Sending.
    void insertEmoji(int index);
    bool canSpeakInGroup();
    bool checkSendAllowed();
    QtPromise::QPromise<bool> checkFriendOrStranger();

    // The extras of the page's buttons.
    void sendIntimacy();
    void requestIntimacy();
    // Shows the value (at most 9999, milestones as pictures); animate plays the biu overlay.
    void updateIntimacy(int value, bool animate);
    void onIntimateBroadcast(QString userId, int num);
    // The level-up and invitation windows of brothers-group notice rows.
    void openBroGroupLevelUp(QString brogroupId, int beforeLevel, int level);
    void openBroInvitation(QVariant info);
    void showServiceHello();
    void showSystemHello();

    vFriendChatWidgetForm& form() { return ui; }
    QMenu& keyMenu() { return sendKeyMenu; }
    QTimer& scrollTimerRef() { return scrollTimer; }
    quint64 getOldestKey() const { return oldestKey; }
    void setOldestKey(quint64 key) { oldestKey = key; }
    QPushButton* getBroGroupButton() const { return broGroupButton; }
    vLiveRoomButton& getLiveRoomButton() { return liveRoomButton; }
    vLiveListRoomBtn& getLiveListButton() { return liveListButton; }
    VLiveMemerWidget& getLiveMemberWindow() { return liveMemberWindow; }
    CustomEmotionWindow& getEmotionWindow() { return emotionWindow; }
    QTimer* getGroupRefreshTimer() const { return groupRefreshTimer; }
    QTimer& getBiuTimer() { return biuTimer; }
    vFlashManager& getEffectQueue() { return effectQueue; }
    QSharedPointer<vChatSystemSafe> getSafeCard() const { return safeCard; }

signals:
    void sigShowMinimized();
    void sigShowMaxOrNomal();
    void sigClose();
    void sigDelete(QString convId);
    void sigEnterLiveRoom(QString roomId);

public slots:
    void sltSendMsgText();
    void sltSendMsgImage(QString path, bool check);
    void sltSendMsgQuickText(QString text);
    void sltPhotoClicked();
    void sltGiftClicked();
    void sltTimerBiu();
    void sltScrollRange(int from, int to);
    void sltToShowImage(QString convId, QString imagePath, E_LoadImageType pType);
    void sltTriggerTextEffects(bool is_friend);
    void sltHandleEmojiTipShow();
    void sltBroRedEnvelopeClicked();

    void onHistoryReceived(QString convId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initUi();
    void initSendKeyMenu();
    void initConnections();
    void connectGroupUpdates();
    void showSendKeyMenu();
    void showEmotionWindow();
    bool handleSendKey(QKeyEvent* key);
    void handleBrowserWheel(QWheelEvent* wheel);
    void setBubbleMaxWidth(int width);
    void showPrettyNumber(const vUserInfo& user);
    void showHeadFrame(const vUserInfo& user);
    void openBroGroupHome();
    void sltLiveListClicked(bool checked);
    void sltLiveMemberClicked(const QString& roomId);
    bool mayActOnPage();
    void showIntimacyReply(QtPromise::QPromise<KxServerResponse> request, bool animate);
    void sltHelloClicked();
    void sltRecreationClicked();
    void sendTextMsg();
    void sendImageMsg(QString path, bool check);
    void sendQuickText(QString text);
    void askCanSend(int type, const QString& targetId, const QString& roomId, const std::function<void()>& next);
    QtPromise::QPromise<void> routeMessage(QSharedPointer<VImMsg> msg);

    vFriendChatWidgetForm ui;
    QString convId;
    int convType = 1;
    bool firstHistoryPending = true;
    qint64 lastTimeLabelSecs = 0;
    qint64 lastWheelLoadMs = 0;
    QSharedPointer<vChatImageView> imageViewer;
    CustomEmotionWindow emotionWindow;
    QObjectCleanupHandler rowHolder;
    QList<QPointer<vChatTextBrowser>> bubbles;
    QTextEdit* inputEdit = nullptr;
    QTimer scrollTimer;
    QMenu sendKeyMenu;
    vLiveRoomButton liveRoomButton;
    QPushButton* broGroupButton = nullptr;
    VLiveMemerWidget liveMemberWindow;
    vLiveListRoomBtn liveListButton;
    QSharedPointer<VBrotherUpWidget> levelUpWindow;
    QTimer biuTimer;
    quint64 oldestKey = 0;
    int scrollKeep = 0;
    vFlashManager effectQueue;
    QSharedPointer<VBrotherInviteWidget> inviteWindow;
    QTimer* groupRefreshTimer = nullptr;
    QSharedPointer<vChatSystemSafe> safeCard;

    // The message rows (vFriendChatWidgetRows.cpp) and pictures
    // (vFriendChatWidgetPictures.cpp).
    struct ShownMessage
    {
        QSharedPointer<VImMsg> msg;
        QList<QPointer<QWidget>> widgets;
    };
    QWidget* buildMessageRow(QSharedPointer<VImMsg> msg, bool isNew);
    // The custom notices (vFriendChatWidgetNotices.cpp).
    void addNoticeRow(int type, const QString& field1, const QString& field2, QSharedPointer<VImMsg> msg, bool isNew);
    vChatTextBrowser* addBubbleRow(QSharedPointer<VImMsg> msg, bool isNew, const QString& text);
    void addBlessingRow(const QString& field1, QSharedPointer<VImMsg> msg);
    void addInvitationRow(const QString& field1, QSharedPointer<VImMsg> msg);
    bool isShareCardMsg(QSharedPointer<VImMsg> msg) const;
    void addBlockedNotice(QSharedPointer<VImMsg> msg);
    vUserLogoWidget* buildUserLogo(const QString& userId);
    QWidget* buildIconLogo(const QString& path);
    vChatImageLabel* buildPictureWidget(VMsgItem* element, bool isNew);
    VSoundMsg* buildVoiceWidget(QSharedPointer<VImMsg> msg, VMsgItem* element);
    void appendToList(QWidget* widget, Qt::Alignment alignment = Qt::Alignment());
    void dropOldestShown();
    void askMoreHistory();
    void openChatPicture(const QString& path, const QString& url);
    void showPictureViewer(const QString& path);

    static int maxShownMessages;
    QList<ShownMessage> shownMessages;
    bool newestPageAsked = false;
};
