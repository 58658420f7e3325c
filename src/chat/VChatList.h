/*
 * Gives the public, private and friend pages a single editor, so what an edit does depends on the
 * tab that is current when it happens. Text changes pass through sltTextChanged, which picks the
 * public or private way of counting and hands the result to checkInputLength for the cut.
 * Mentions, emoticons and pasting write to or open around that same editor. The fans badge runs
 * apart from this: a server reply fills the badge labels and also the live manager's medal fields.
 * The child widgets must be built before these slots run, because the slots use the pointers
 * without a null check.
 */
#pragma once

#include <QMenu>
#include <QSharedPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include "EmotionWindow.h"
#include "VComboBox.h"

class QAction;
struct KxServerResponse;
class QLabel;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class VAtChatList;

class vQuickInputMessageWidget;
class vWebLobby;

// The chat column of the room window: public, private and friend pages
// (two chat pages and a friend list), one overlay editor laid over the
// current page's edit box, talk-to choices, mentions, emoticons, unread
// dots and the fans badge. The room window sends and writes the lines.
class VChatList : public QWidget
{
    Q_OBJECT
public:
    explicit VChatList(QWidget* parent = nullptr);
    ~VChatList() override;

    // Both mention lists stay owned by the panel's shared pointers. Callers get plain pointers,
    // which they must not delete or wrap in a second shared pointer.
    VAtChatList* atChatList() const { return m_atChatList.data(); }
    VAtChatList* atChatListAlt() const { return m_atChatListAlt.data(); }
    QWidget* chatStack() const;
    vWebLobby* publicChatWeb() const { return m_publicChatWeb; }
    vWebLobby* privateChatWeb() const { return m_privateChatWeb; }
    QPushButton* atButtonPublic() const { return m_atPublic; }
    QPushButton* bubbleButton() const { return m_bubble; }
    vQuickInputMessageWidget* quickInputPublic() const { return m_quickInputPublic; }
    vQuickInputMessageWidget* quickInputPrivate() const { return m_quickInputPrivate; }
    QPushButton* sendButtonPublic() const { return m_sendPublic; }
    QPushButton* sendButtonPrivate() const { return m_sendPrivate; }
    QPushButton* sendButtonFriend() const { return m_sendFriend; }
    VComboBox* talkToComboPrivate() const { return m_talkToPrivate; }
    VComboBox* talkToComboFriend() const { return m_talkToFriend; }
    // Hands out the address of a member, so the pointer is valid only as long as the panel and
    // must never be deleted by the caller.
    QTextEdit* sendTextEdit() { return &m_sendTextEdit; }
    EmotionWindow* emotionWindow() { return &m_emotionWindow; }
    QMenu* pasteMenu() { return &m_pasteMenu; }

    // Lays the overlay editor over the current tab's edit box.
    void placeSendTextEdit();
    // Clicks the send button of the current tab.
    void clickSendButton();
    // Cuts the overlay editor's text at 150 characters with a toast.
    void checkInputLength(int length);
    int curTab() const { return m_curTab; }
    bool publicRedDot() const { return m_publicRedDot; }
    bool privateRedDot() const { return m_privateRedDot; }

    // Shared by the cut in checkInputLength and the early stop in privateTextLength. The toast
    // text spells out 150 by itself, so a new limit has to be changed there too.
    static constexpr int kMaxInput = 150;

signals:
    void sigOpenBubble();
    void sigSplitterLater();
    void sigRaiseHornChat();

protected slots:
    void sltToggledPublic(bool checked);
    void sltToggledPrivate(bool checked);
    void sltToggledFriend(bool checked);
    void sltBeginPrivateChat(const QString& userId, bool bOnlyAddModel);
    void sltChangeTalktoPrivate(int index);
    void sltChangeTalktoFriend(int index);
    void sltSplitterMoved(int pos, int index);
    void sltSplitterLater();
    void sltTimeoutReddot(bool bRealShow);
    // With two overloads of this name, a connect by function pointer has to choose one, for
    // instance with qOverload; the bare name does not compile.
    void sltTimeoutReddot();

public slots:
    void sltHasPublicChat();
    void sltHasPrivateChat();
    void sltHasFriendChat();
    void sltRemoveRedPoint();
    void sltShowPrivateChatTab(bool flag);
    void on_pushButton_emoji_friend_clicked();
    void on_pushButton_emoji_private_clicked();
    void sltAddEmotion(int index);
    void sltPushButtonAtPublic(bool);
    void sltTextChanged();
    void sltMenuTriggered(QAction* action);
    void sltOpenFansH5();
    void sltInitBottomIcon();
    void sltTimeoutMove();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHeader();
    QWidget* buildPublicPage();
    QWidget* buildPrivatePage();
    QWidget* buildFriendPage();
    void buildPublicTalkBar(QWidget* bar);
    void setUpCombo(VComboBox* combo, QWidget* bar, int width);
    void setUpPasteMenu();
    void connectParts();
    void showOverlay();
    void styleUnderlines();
    void sizeMentionList();
    QPoint mentionAnchor(int listHeight) const;
    void limitPublicText();
    int privateTextLength() const;
    void showEmotionOver(QWidget* area);
    void applyFanIcon(const KxServerResponse& reply);

    // 0 makes sltTextChanged treat the text as a public line and 1 as a private one; with another
    // value it neither strips nor cuts.
    int m_curTab = 0;
    EmotionWindow m_emotionWindow;
    QSharedPointer<VAtChatList> m_atChatList;
    QSharedPointer<VAtChatList> m_atChatListAlt;
    // Held by value, like the emoticon window and the paste menu. Members are destroyed before the
    // QWidget base deletes its children, so each leaves its Qt parent first and is not deleted
    // twice.
    QTextEdit m_sendTextEdit;
    QMenu m_pasteMenu;
    bool m_publicRedDot = false;
    bool m_privateRedDot = false;
    QTimer m_redDotTimer;
    bool m_blinkOn = false;
    QTimer m_moveTimer;

    QLabel* m_popupArrow = nullptr;
    QRadioButton* m_tabPublic = nullptr;
    QRadioButton* m_tabPrivate = nullptr;
    QLabel* m_underlinePublic = nullptr;
    QLabel* m_underlinePrivate = nullptr;
    QLabel* m_dotPublic = nullptr;
    QLabel* m_dotPrivate = nullptr;
    QStackedWidget* m_stack = nullptr;
    QSplitter* m_splitters[3] = {};
    QTextEdit* m_editBoxes[3] = {};
    // Index 1 is the private page's area and 2 the friend page's; showEmotionOver takes its height
    // to place the emoticon window.
    QWidget* m_inputAreas[3] = {};
    QPushButton* m_sendPublic = nullptr;
    QPushButton* m_sendPrivate = nullptr;
    QPushButton* m_sendFriend = nullptr;
    QPushButton* m_atPublic = nullptr;
    QPushButton* m_bubble = nullptr;
    QPushButton* m_toFans = nullptr;
    QLabel* m_labelAnchor = nullptr;
    QLabel* m_labelLev = nullptr;
    QLabel* m_labelFansIcon = nullptr;
    // Tens digit of a custom medal's level, with m_labelGe as the units digit. A plain medal
    // writes the number into m_labelLev and hides both.
    QLabel* m_labelShi = nullptr;
    QLabel* m_labelGe = nullptr;
    VComboBox* m_talkToPrivate = nullptr;
    VComboBox* m_talkToFriend = nullptr;
    vQuickInputMessageWidget* m_quickInputPublic = nullptr;
    vQuickInputMessageWidget* m_quickInputPrivate = nullptr;
    vWebLobby* m_publicChatWeb = nullptr;
    vWebLobby* m_privateChatWeb = nullptr;
};
