#pragma once

#include <QWidget>

struct ActivityInfo;
class QLabel;
class vCountdownTime;

// Countdown tips box of a room activity: shows the seconds left of the
// activity's countdown and hides itself when it ends.
class VCommonCountDownTipsBox : public QWidget
{
    Q_OBJECT
public:
    explicit VCommonCountDownTipsBox(QWidget* parent = nullptr);
    ~VCommonCountDownTipsBox() override;

    // Stops the countdown and closes the box.
    void closeBox();

    vCountdownTime* countdown() const { return m_countdown; }
    QString activityId() const { return m_activityId; }
    QString leftText() const;

public slots:
    // Starts the countdown from info.overTime seconds; no time left stops it.
    void sltRequestLoveInfoUpdate(const ActivityInfo& info);

private slots:
    void sltLeftTime(int mSec);
    void sltFinished();

private:
    vCountdownTime* m_countdown = nullptr;
    QLabel* m_leftLabel = nullptr;
    QString m_activityId;
};
