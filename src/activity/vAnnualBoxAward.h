#pragma once

#include "MoveWidget.h"

#include <QSharedPointer>
#include <QString>

class QLabel;
class QPushButton;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The award popup of an annual box rain: what the rain brought, or the
// missed page when the notice says so or names nobody. A frameless
// top-level window, dragged with the left button.
class vAnnualBoxAward : public MoveWidget
{
    Q_OBJECT
public:
    explicit vAnnualBoxAward(QWidget* parent = nullptr);
    ~vAnnualBoxAward() override;

    // Fills the popup from a "RedPacketRainResult.RoomRedPacketRainResultNotice"
    // and shows it; nothing without a message.
    void showAward(VProtoMsgPtr pbMsg);
    // The thank-you button: closes the popup (the group-chat text comes later).
    void sendThanks();

    int noticeType() const { return m_noticeType; }
    int ticketType() const { return m_type; }
    int ticketNum() const { return m_num; }
    int rainType() const { return m_rainType; }
    QString thanking() const { return m_thanking; }
    int winnerCount() const { return m_winners; }
    bool missedPage() const { return m_noticeType == 2 || m_winners == 0; }
    QPushButton* sendButton() const { return m_send; }

private:
    void updateView();

    QLabel* m_title = nullptr;
    QPushButton* m_send = nullptr;
    int m_noticeType = 0;
    int m_type = 0;
    int m_num = 0;
    int m_rainType = 0;
    QString m_thanking;
    int m_winners = 0;
};
