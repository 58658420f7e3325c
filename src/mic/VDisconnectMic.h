#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The viewer's confirmation before its mic connection ends: mode 1
// disconnects, mode 2 switches to another anchor's room (looked up on the
// server, closed and locked rooms handled, the new room left as the pending
// entry), mode 3 leaves the room. The switch goes on after the window closed.
class VDisconnectMic : public QWidget
{
    Q_OBJECT
public:
    explicit VDisconnectMic(QWidget* parent = nullptr);

    void setMode(int mode, const QString& anchorId, const QString& roomId, const QString& unionId,
                 const QString& nickName);
    int mode() const { return m_mode; }
    // Ends the own connection (disconnect on the mic, withdrawal of an
    // application) and closes the current room.
    static void leaveMicAndRoom();
    // Ends the own connection as leaveMicAndRoom does, without closing the room.
    static void leaveMic();

protected slots:
    void sltInputRoomPassword(QString roomPassword);
    void sltDisconnectMic();

private:
    struct Target
    {
        QString anchorId;
        QString roomId;
        QString unionId;
    };
    void buildForm();
    void setTexts(const QString& content, const QString& cancel, const QString& save);
    void switchRoom();
    void switchToTarget(const Target& target);
    void enterTarget(const Target& target, int access);
    static bool ownUserOnMic();
    static void disconnectOwnMic();

    QLabel* m_content = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    int m_mode = 0;
    QString m_anchorId;
    QString m_roomId;
    QString m_unionId;
};
