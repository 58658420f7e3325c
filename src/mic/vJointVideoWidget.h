#pragma once

#include "VProtoBufMessage.h"

#include <QString>
#include <QTimer>
#include <QWidget>

// The treasure-box bar of two anchors' joined rooms: connection time left and
// the two sides of the box.
class vJointVideoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vJointVideoWidget(QWidget* parent = nullptr);
    ~vJointVideoWidget() override;

    // Takes the box state of a reply or a push.
    void updateBoxInfo(const VProtoMsgPtr& pbMsg, bool fromBroadcast);
    // Milliseconds left in the connection and on the bar's box countdown.
    int connectMicLeftMs() const { return m_connectMicLeftMs; }
    int boxLeftMs() const { return m_boxLeftMs; }
    // The box can be opened: the box countdown is the connection's.
    bool isBoxOpenPhase() const { return m_connectMicLeftMs == m_boxLeftMs; }
    QString inviterId() const { return m_inviterId; }
    QString inviteeId() const { return m_inviteeId; }
    bool lastFromBroadcast() const { return m_fromBroadcast; }
    // Hides the bar and stops its countdown.
    void closeBar();
    bool countdownRunning() const { return m_countdown.isActive(); }

signals:
    // The connection time left after each second of the countdown.
    void sigConnectMicLeftChanged(int leftMs);

private:
    void sltTimeout();

    QTimer m_countdown;
    int m_connectMicLeftMs = 0;
    int m_boxLeftMs = 0;
    QString m_inviterId;
    QString m_inviteeId;
    bool m_fromBroadcast = false;
};
