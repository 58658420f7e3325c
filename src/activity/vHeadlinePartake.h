#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
struct KxServerResponse;

// The headline race's participation offer inside the room window: the
// member it is about, the gift that can be won and the day's participations.
// Hidden until the server says the viewer may still take part.
class vHeadlinePartake : public QWidget
{
    Q_OBJECT
public:
    explicit vHeadlinePartake(QWidget* parent = nullptr);
    ~vHeadlinePartake() override;

    // "HeadLineCmd.getUserParticipateData" for roomId; the reply decides
    // whether the offer shows.
    void requestParticipateData(const QString& roomId);
    QString roomId() const { return m_roomId; }

    // What the offer shows: the member, the gift line, the time line and
    // the button's caption.
    QString nameText() const;
    QString giftText() const;
    QString timeText() const;
    QString buttonText() const;

private:
    void applyParticipateReply(const KxServerResponse& reply);

    QString m_roomId;
    QWidget* m_main = nullptr;
    QPushButton* m_partakeButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelText = nullptr;
    QLabel* m_labelTime = nullptr;
    QLabel* m_label = nullptr;
};
