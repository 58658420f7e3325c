#pragma once

#include "MoveWidget.h"
#include "vAnnualBoxResultUser.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The award popup of an annual box rain: the box, the ticket kind and count
// and the users with their shares, with a button that thanks in the room's
// public chat; the missed page when the notice says so or names nobody. A
// frameless top-level window, dragged with the left button.
class vAnnualBoxAward : public MoveWidget
{
    Q_OBJECT
public:
    explicit vAnnualBoxAward(QWidget* parent = nullptr);
    ~vAnnualBoxAward() override;

    // How the thank-you text reaches the room's public chat (the live
    // manager's send); without one the button only closes the popup.
    void setThanksSender(std::function<void(const QString& text)> sender) { m_sender = std::move(sender); }

    // Fills the popup from a "RedPacketRainResult.RoomRedPacketRainResultNotice"
    // and shows it; nothing without a message.
    void showAward(VProtoMsgPtr pbMsg);
    // The thank-you button: sends the notice's text and closes the popup.
    void sendThanks();

    int noticeType() const { return m_noticeType; }
    int ticketType() const { return type; }
    int ticketNum() const { return num; }
    int rainType() const { return m_rainType; }
    QString thanking() const { return m_thanking; }
    int winnerCount() const { return m_winners.size(); }
    bool missedPage() const;
    QString numText() const;
    QString boxPicture() const { return m_boxPicture; }
    // The ticket file shown once its download arrived; empty before.
    QString ticketPath() const { return m_ticketPath; }
    QPushButton* sendButton() const { return m_send; }
    QVBoxLayout* userLayout() const { return verticalLayout_user; }

private:
    void buildAwardPage(QWidget* page);
    void buildMissedPage(QWidget* page);
    void updateView();

    QStackedWidget* stackedWidget = nullptr;
    QLabel* label_box = nullptr;
    QLabel* label_image = nullptr;
    QLabel* label_num = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_ok = nullptr;
    QVBoxLayout* verticalLayout_user = nullptr;
    int m_noticeType = 0;
    int type = 0;
    int num = 0;
    int m_rainType = 0;
    QString m_thanking;
    AnnualResultUsers m_winners;
    QString m_boxPicture;
    QString m_ticketPath;
    std::function<void(const QString&)> m_sender;
};
