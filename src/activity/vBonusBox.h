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

    void setAnimationType(bool animated);
    bool animationType() const { return m_animated; }

    // The room's envelope state of a "RedPacketResult.RoomRedPacketInfo":
    // the waiting envelopes, the one a click opens and its seconds left.
    void updateFromBroadcast(VProtoMsgPtr pbMsg);
    int bonusNum() const { return m_num; }
    QString redPacketId() const { return m_redPacketId; }
    int secondsLeft() const { return m_seconds; }

private:
    bool m_animated = false;
    int m_num = 0;
    QString m_redPacketId;
    int m_seconds = 0;

signals:
    void sigOpenBonusBox(const QString& id);
};
