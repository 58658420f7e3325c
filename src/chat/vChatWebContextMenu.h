#pragma once

#include <QMenu>
#include <QObject>

class QAction;
class VInstanceOwner;

// The user menu of the chat pages: a page text {"contextMenu":1|2,
// "userId","userName"} opens it at the mouse for that user.
class vChatWebContextMenu : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vChatWebContextMenu* getInstance();

    void onPageMessage(const QString& json);
    QMenu* menu() { return &m_menu; }
    QString userId() const { return m_userId; }
    QString userName() const { return m_userName; }

public slots:
    void sltMenuTrigger(QAction* action);

private:
    vChatWebContextMenu();
    ~vChatWebContextMenu() override;
    void updateActions();

    QString m_userId;
    QString m_userName;
    QMenu m_menu;
    QAction* m_card = nullptr;
    QAction* m_addFriend = nullptr;
    QAction* m_privateChat = nullptr;
    QAction* m_mention = nullptr;
    QAction* m_report = nullptr;
};
