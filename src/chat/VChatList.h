#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTextEdit;
class QTimer;
class VAtChatList;
class vQuickInputMessageWidget;
class vWebLobby;

// The chat column of the room window: public, private and friend pages with one overlay send edit.
class VChatList : public QWidget
{
    Q_OBJECT
public:
    explicit VChatList(QWidget* parent = nullptr);

    QPushButton* sendButtonPublic() const { return m_sendPublic; }
    QPushButton* sendButtonPrivate() const { return m_sendPrivate; }
    QComboBox* talkToComboPrivate() const { return m_talkToPrivate; }
    QTextEdit* sendTextEdit() const { return m_sendTextEdit; }
    vQuickInputMessageWidget* quickInputPublic() const { return m_quickInputPublic; }
    vQuickInputMessageWidget* quickInputPrivate() const { return m_quickInputPrivate; }
    VAtChatList* atChatList() const { return m_atChatList; }
    QWidget* chatStack() const;
    // The chat pages of the public and the private tab.
    vWebLobby* publicChatWeb() const { return m_publicChatWeb; }
    vWebLobby* privateChatWeb() const { return m_privateChatWeb; }

    // Lays the overlay send edit over the current tab's edit box.
    void placeSendTextEdit();
    // Clicks the send button of the current tab.
    void clickSendButton();
    int curTab() const { return m_curTab; }
    bool publicRedDot() const { return m_publicRedDot; }
    bool privateRedDot() const { return m_privateRedDot; }

signals:
    void sigOpenBubble();
    void sigSplitterLater();
    void sigRaiseHornChat();

public slots:
    void sltHasPublicChat();
    void sltHasPrivateChat();
    void sltRemoveRedPoint();

protected slots:
    void sltToggledPublic(bool checked);
    void sltToggledPrivate(bool checked);
    void sltTimeoutReddot();

private:
    QWidget* addPage(const QString& name, QPushButton** send);
    vWebLobby* addChatWeb(QWidget* page, const QString& name);

    QRadioButton* m_tabPublic = nullptr;
    QRadioButton* m_tabPrivate = nullptr;
    QStackedWidget* m_stack = nullptr;
    QPushButton* m_sendPublic = nullptr;
    QPushButton* m_sendPrivate = nullptr;
    QPushButton* m_sendFriend = nullptr;
    QComboBox* m_talkToPrivate = nullptr;
    QTextEdit* m_sendTextEdit = nullptr;
    vQuickInputMessageWidget* m_quickInputPublic = nullptr;
    vQuickInputMessageWidget* m_quickInputPrivate = nullptr;
    VAtChatList* m_atChatList = nullptr;
    vWebLobby* m_publicChatWeb = nullptr;
    vWebLobby* m_privateChatWeb = nullptr;
    QTimer* m_redDotTimer = nullptr;
    int m_curTab = 0;
    bool m_publicRedDot = false;
    bool m_privateRedDot = false;
    bool m_blinkOn = false;
};
