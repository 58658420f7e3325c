#pragma once

#include "LabelToast.h"

#include <QMap>
#include <QObjectCleanupHandler>
#include <QPoint>
#include <QSharedPointer>
#include <QString>
#include <QWidget>

class QFrame;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class VImMsg;
class VInstanceOwner;
class VScrollAnimation;
class VStateRadioMessage;
class vFlashManager;
class vFriendChatWidget;

// The widget tree of the friend chat window.
struct vFriendChatManagerForm
{
    void setupUi(QWidget* window);

    QFrame* frame = nullptr;
    QWidget* widget = nullptr;
    QListWidget* listWidget = nullptr;
    QFrame* line = nullptr;
    QFrame* frame_chat = nullptr;
    QStackedWidget* stackedWidget = nullptr;
};

// The friend chat window: the conversations opened during the run on the
// left, one chat page per conversation on the right. Hidden, not destroyed,
// when it closes; its pages live until the window goes.
class vFriendChatManager : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vFriendChatManager* getInstance();

    // Emits sigUpdate.
    void notifyUpdate();
    // Opens the customer-service conversation (system configuration 146).
    bool openServiceConversation();
    // Opens or raises a conversation (1: a user, 2: a group the group
    // manager holds).
    void openChat(const QString& convId, const int& convType);
    void createChatWidget(const QString& convId, int convType);
    void addChatItem(const QString& convId, int convType);
    void removeChatItem(const QString& convId);
    // Drop a conversation for good (with and without its row).
    void deleteConversation(const QString& convId);
    void removeConversation(const QString& convId);
    bool hasChatItem(const QString& convId) const;
    QString currentConvId() const;
    int getSendKey() const { return m_sendKey; }
    void setSendKey(int key);
    void showToast(const QString& text);
    // The text of a style file under "ui/qss/"; "" when it does not open.
    static QString styleFileText(const QString& name);
    // Unread messages of a contact group (1 strangers, 2 friends, 3 close
    // friends, 4 groups) and of the first three together.
    int getUnreadCount(int groupType) const;
    int getTotalUnread() const;

    vFriendChatWidget* chatWidget(const QString& convId) const { return m_pages.value(convId); }
    QListWidget* listWidget() const;
    QStackedWidget* stackedWidget() const;
    LabelToast& toast() { return m_toast; }
    VStateRadioMessage* broadcastBar() const { return m_broadcastBar.data(); }
    // The newest displayable message of a C2C or group conversation; null
    // when there is none.
    QSharedPointer<VImMsg> getLastMsg(const QString& convId) const;
    // One line of a message ("" for none): texts, "[图片]", "[语音]", card
    // texts, notice previews, "[表情]"; withSender puts "我:" or the
    // sender's name in front.
    static QString getBriefText(QSharedPointer<VImMsg> msg, const bool& withSender);
    // The preview of a platform notice's data ("" for no preview); a notice
    // that refreshes the group (type 1, the admin's mute) asks its data again.
    static QString getCustomBriefText(const QString& data, QSharedPointer<VImMsg> msg);
    // The sender's name for previews: the loaded user's nickname, else the
    // "name" of the sender record the message carries.
    static QString getCustomElemName(QSharedPointer<VImMsg> msg);
    // Whether a message is shown (forBubble: asked before building a bubble).
    static bool isDisplayableMsg(QSharedPointer<VImMsg> msg, bool forBubble);
    // Reacts to a group report of the IM service: the group data is asked again.
    void handleGroupSystemMsg(QSharedPointer<VImMsg> msg);
    // A message time (Unix seconds) against the server clock: "hh:mm" today,
    // "%1天前" up to 7 days back, else "MM-dd" ("yyyy-MM-dd" in another
    // year); "" for no time.
    static QString formatMsgTime(qint64 time);

    // The chat-gift animation over the chat area (gift types 1 and 5).
    bool playGiftFlash(const QString& giftId);
    // The chat-gift banner: "全服广播" with both users' names.
    void playGiftBanner(const QString& giftId, const QString& fromUserId, const QString& toUserId);
    VScrollAnimation* giftBanner() const { return m_giftBanner.data(); }
    vFlashManager* effectPlayer() const { return m_effectPlayer.data(); }

signals:
    void sigUpdate();

public slots:
    void sltItemChanged();
    void sltUpdateChatList();
    void sltToEnterLiveRoom(QString roomId);
    void sltStartOfficialBroadcast(QString officialContent, int officialPlayCount);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    vFriendChatManager();
    ~vFriendChatManager() override;

    void initConnections();
    void openUserChat(const QString& convId);
    void showConversation(const QString& convId, int convType);
    void onRecvFriendMsg(QSharedPointer<VImMsg> msg);
    static bool isOwnConversation(const VImMsg& msg);
    void layoutList();
    void layoutWindow();
    void layoutBar();

    vFriendChatManagerForm ui;
    QPoint m_dragOffset;
    bool m_dragging = false;
    int m_sendKey = 0;
    QMap<QString, vFriendChatWidget*> m_pages;
    QMap<QString, QListWidgetItem*> m_rows;
    QObjectCleanupHandler m_pageCleanup;
    LabelToast m_toast;
    QSharedPointer<VStateRadioMessage> m_broadcastBar;
    QSharedPointer<vFlashManager> m_effectPlayer;
    QSharedPointer<VScrollAnimation> m_giftBanner;
};
