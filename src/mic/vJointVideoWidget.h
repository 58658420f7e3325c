#pragma once

#include "VProtoBufMessage.h"

#include <QString>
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
    int connectMicLeftMs() const { return m_connectMicLeftMs; }
    QString inviterId() const { return m_inviterId; }
    QString inviteeId() const { return m_inviteeId; }
    bool lastFromBroadcast() const { return m_fromBroadcast; }

signals:
    void sigConnectMicLeftChanged(int leftMs);

private:
    int m_connectMicLeftMs = 0;
    QString m_inviterId;
    QString m_inviteeId;
    bool m_fromBroadcast = false;
};
