#pragma once

#include <QWidget>

// Task popup of the blind box.
class vBlindBoxTaskPopup : public QWidget
{
    Q_OBJECT
public:
    explicit vBlindBoxTaskPopup(QWidget* parent = nullptr);
    ~vBlindBoxTaskPopup() override;

    // The task page and its counts, shown when the room is closed.
    void setTaskInfo(const QString& activityUrl, int finishCount, int unFinishCount, int starDiamondCount);
    QString activityUrl() const { return m_activityUrl; }
    int finishCount() const { return m_finishCount; }
    int unFinishCount() const { return m_unFinishCount; }
    int starDiamondCount() const { return m_starDiamondCount; }

private:
    QString m_activityUrl;
    int m_finishCount = 0;
    int m_unFinishCount = 0;
    int m_starDiamondCount = 0;

public:


signals:
    void showTaskClicked(const QString& openUrl);
};
