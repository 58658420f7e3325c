#pragma once

#include <QSharedPointer>
#include <QString>
#include <QWidget>

class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The room's red-envelope box.
class vBonusBox : public QWidget
{
    Q_OBJECT
public:
    explicit vBonusBox(QWidget* parent = nullptr);
    ~vBonusBox() override;

    // Back to no envelope: hidden until the next one.
    void resetBox();

    // The envelope animation of a skin value: 1 or 2; other values keep the current one.
    void setAnimationType(int type);
    int animationType() const { return m_animationType; }

    // The room's envelope state of a "RedPacketResult.RoomRedPacketInfo":
    // the waiting envelopes, the one a click opens and its seconds left.
    void updateFromBroadcast(VProtoMsgPtr pbMsg);
    int bonusNum() const { return m_num; }
    QString redPacketId() const { return m_redPacketId; }
    int secondsLeft() const { return m_seconds; }

private:
    int m_animationType = 0;
    int m_num = 0;
    QString m_redPacketId;
    int m_seconds = 0;

signals:
    void sigOpenBonusBox(const QString& id);
};
