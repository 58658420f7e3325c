#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;
class WidgetFlash;

// The "正在房间" tag of a user card: shown while the user is in a room,
// refreshed every 10 s while its parent is visible; a click offers to
// follow the user into that room.
class vLiveRoomButton : public QWidget
{
    Q_OBJECT
public:
    explicit vLiveRoomButton(QWidget* parent = nullptr);

    void setUserId(const QString userId);
    QString roomId() const { return m_roomId; }
    // The refresh period (10000 ms); tests shorten it.
    QTimer& statusTimer() { return m_timer; }

signals:
    void sigSendRoomState(QString roomId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltRoomStatusTimer();

private:
    void buildForm();
    void requestRoomState(const QString userId);
    void setRoomId(const QString roomId);

    QFrame* frame = nullptr;
    WidgetFlash* widget_flash = nullptr;
    QLabel* label_txt = nullptr;
    QString m_userId;
    QString m_roomId;
    QTimer m_timer;
};
