#pragma once

#include <QMenu>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QPushButton;
class QTimer;

// One row of the host's mic queue: a viewer applying, accepted and waiting,
// or connected. The room window builds the rows anew at every mic list change.
class VMicListItem : public QWidget
{
    Q_OBJECT
public:
    VMicListItem(const QString& userId, const QString& nickName, int micType, bool anchorForbidMic,
                 QWidget* parent = nullptr);
    ~VMicListItem() override;

    QString userId() const { return m_userId; }
    // The name the row was built with (the label shows it elided).
    QString nickName() const { return m_nickName; }
    int micType() const { return m_micType; }
    int waitSeconds() const { return m_seconds; }
    QMenu* menu() { return &m_menu; }

    // The connected viewer's row: the remaining seconds instead of the buttons.
    void setWaitSeconds(int seconds);
    // An accepted viewer: the accept button reads "等待中" and is disabled.
    void disableAccept();
    // The vest picture of a union-room member.
    void setWaistcoatImage(const QString& path);

    // The own personal live room, the live anchor of a union room, or a
    // channel manager: the queue's buttons are shown (the server decides).
    static bool hostRights();

public slots:
    void sltMicMenuTrigger(QAction* pAction);
    void sltMorePushButton();

private:
    void buildMenu(bool anchorForbidMic);
    void accept();
    void tick();
    void switchMic(bool mute);

    QTimer* m_timer = nullptr;
    QString m_userId;
    QString m_nickName;
    int m_micType = 0;
    int m_seconds = 0;
    QMenu m_menu;
    QAction* m_addTimeAction = nullptr;
    QAction* m_muteAction = nullptr;
    QLabel* m_waistCoat = nullptr;
    QLabel* m_userName = nullptr;
    QLabel* m_connType = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_reject = nullptr;
    QLabel* m_timerLabel = nullptr;
    QPushButton* m_more = nullptr;
};
