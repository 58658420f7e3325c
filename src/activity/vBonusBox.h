#pragma once

#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class VProtoBufMessage;
class WidgetFlash;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The room's red-envelope box: an animated envelope with the number of
// waiting envelopes and the seconds left for the current one. When the
// countdown runs out (and every 10 s while it stays expired) it asks the
// server for the room's state; a click asks for the grab popup.
class vBonusBox : public QWidget
{
    Q_OBJECT
public:
    explicit vBonusBox(QWidget* parent = nullptr);
    ~vBonusBox() override;

    // Hidden, no envelope, timer stopped; the texts stay as they are.
    void reset();

    // The envelope animation of a skin value: 1 or 2; other values keep the current one.
    void setAnimationType(int type);
    int animationType() const { return m_animationType; }

    // Asks "RedPacketCmd.getRoomRedPacketInfo"; a reply for a room no longer
    // the configured "roomId" is dropped.
    void requestRoomRedPackets(const QString& roomId);
    // The room's envelope state of a "RedPacketResult.RoomRedPacketInfo":
    // the waiting envelopes, the one a click opens and its seconds left.
    void updateFromBroadcast(VProtoMsgPtr pbMsg);
    int bonusNum() const { return m_num; }
    QString redPacketId() const { return m_redPacketId; }
    int secondsLeft() const { return m_seconds; }

signals:
    void sigOpenBonusBox(const QString& id);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void sltTimeOut();

private:
    void buildForm();
    void updateView();
    void updateCountdown();
    void applySkinValue();

    WidgetFlash* widget_flash = nullptr;
    QLabel* label_num = nullptr;
    QLabel* label_text = nullptr;
    int m_num = 0;
    QString m_redPacketId;
    int m_seconds = 0;
    QTimer m_timer;
    int m_animationType = 0;
};
