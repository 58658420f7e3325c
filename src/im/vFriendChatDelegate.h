#pragma once

#include "vAttentionWarnWidget.h"
#include "VOperationWarnWidget.h"

#include <QMenu>
#include <QPoint>
#include <QSharedPointer>
#include <QString>
#include <QStyledItemDelegate>

class QAction;
class VChangeRemark;

// Paints the rows of the stranger, friend and close-friend lists (the
// model's display text is the user id) and gives them their mouse
// handling: a double click opens the chat, a right click asks the server
// whether the user is followed and then shows the menu of the user's
// relation. The menu and each confirmation act on the user they were
// opened for; a follow-state reply overtaken by a newer request is dropped.
class vFriendChatDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit vFriendChatDelegate(QObject* parent = nullptr);
    ~vFriendChatDelegate() override;

    // 0 strangers, 1 friends, 2 close friends.
    void setGroupIndex(int index) { m_groupIndex = index; }
    int groupIndex() const { return m_groupIndex; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    QString currentUserId() const { return m_currentUserId; }
    // The user of the menu shown last.
    QString menuUserId() const { return m_menuUserId; }
    QMenu& menu() { return m_menu; }
    // The menu entry of that text; null for none.
    QAction* menuAction(const QString& text) const;
    VOperationWarnWidget& deleteConfirmation() { return m_delConfirm; }
    vAttentionWarnWidget& unfollowConfirmation() { return m_attentionWarn; }
    VChangeRemark* remarkDialog() const { return m_remark.data(); }

public slots:
    void sltMenuTrigger(QAction* action);
    // Deletes the friend (or close-friend mark) the confirmation was opened for.
    void sltDelFri();
    // Unfollows the user the confirmation was opened for.
    void sltUnfriended();

private:
    void buildMenu();
    // Asks whether the user is followed; only the newest request's reply shows the menu.
    void requestMenu(const QString& userId, const QPoint& globalPos);
    void showMenu(const QString& userId, bool follows, const QPoint& globalPos);
    void askConversation(const QString& userId, const QString& text, bool remove);
    void openReport(const QString& userId);

    QMenu m_menu;
    QAction* m_chatAction = nullptr;
    QAction* m_followAction = nullptr;
    QAction* m_addFriendAction = nullptr;
    QAction* m_delFriendAction = nullptr;
    QAction* m_delMarkAction = nullptr;
    QAction* m_remarkAction = nullptr;
    QAction* m_removeConvAction = nullptr;
    QAction* m_clearHistoryAction = nullptr;
    VOperationWarnWidget m_delConfirm;
    QSharedPointer<VChangeRemark> m_remark;
    vAttentionWarnWidget m_attentionWarn;
    QString m_currentUserId;
    QString m_menuUserId;
    int m_groupIndex = 0;
    // Numbers the follow-state requests.
    quint64 m_menuRequest = 0;
};
