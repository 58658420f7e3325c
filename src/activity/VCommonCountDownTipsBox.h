#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

struct ActivityInfo;
class QLabel;
class WidgetFlash;
class vCountdownTime;

// Countdown tips box of a timed room activity: four digits of the seconds
// left over the activity's animation; a click opens the activity's page.
// It follows the hub's countdown-tips updates from its construction.
class VCommonCountDownTipsBox : public QWidget
{
    Q_OBJECT
public:
    explicit VCommonCountDownTipsBox(QWidget* parent = nullptr);
    ~VCommonCountDownTipsBox() override;

    // Stops a running countdown and hides the box.
    void closeBox();

    vCountdownTime* countdown() const { return m_countdown.data(); }
    QString activityId() const { return m_activityId; }
    QString pagePath() const { return m_pagePath; }
    // The digits shown, thousands first.
    QString leftText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void sltTimerOut(int mSec);
    void sltTimerFinished();
    // Restarts the countdown from info.overTime seconds; no time left stops it.
    void sltRequestLoveInfoUpdate(const ActivityInfo& info);

private:
    void setShown(bool shown);

    WidgetFlash* m_flash = nullptr;
    QSharedPointer<vCountdownTime> m_countdown;
    QString m_pagePath;
    QList<QLabel*> m_digits; // units first
    QString m_activityId;
};
