#pragma once

#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;
struct KxServerResponse;

// The viewer's participation data of the headline race in one room.
struct HeadlineParticipateData
{
    int participateTime = 0;
    int totalTime = 0;
    int leftTime = 0; // seconds until the result is published
    bool followed = false;
    QString memberName;
    QString memberIcon;
    QString giftName;
    int giftNum = 0;
    QString roomId;
};

// The headline race's participation offer inside the room window: the
// member it is about, the gift that can be won and the day's participations.
// Hidden until the server says the viewer may still take part; it closes
// itself when the result is published or after 30 ticks.
class vHeadlinePartake : public QWidget
{
    Q_OBJECT
public:
    explicit vHeadlinePartake(QWidget* parent = nullptr);
    ~vHeadlinePartake() override;

    // "HeadLineCmd.getUserParticipateData" for roomId; the reply decides
    // whether the offer shows.
    void requestParticipateData(const QString& roomId);
    void startCountdown(int seconds);
    void updateView();

    QString roomId() const { return m_participateData->roomId; }
    const HeadlineParticipateData& participateData() const { return *m_participateData; }
    int leftSeconds() const { return m_leftTime; }
    int closeCount() const { return m_closeCount; }
    bool isCountingDown() const { return m_countdownTimer.isActive(); }

    // What the offer shows: the member, the gift line, the time line and
    // the button's caption.
    QString nameText() const;
    QString giftText() const;
    QString timeText() const;
    QString buttonText() const;

public slots:
    // "HeadLineCmd.participate", one per press.
    void partakeButton();
    void sltTimeOut();

private:
    void buildForm();
    void applyParticipateReply(const KxServerResponse& reply);
    void requestMemberPicture();

    QWidget* m_main = nullptr;
    QPushButton* m_partakeButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    QLabel* m_labelPic = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelText = nullptr;
    QLabel* m_labelTime = nullptr;
    QLabel* m_label = nullptr;
    QSharedPointer<HeadlineParticipateData> m_participateData;
    QTimer m_countdownTimer;
    int m_leftTime = 0;
    int m_closeCount = 0;
};
