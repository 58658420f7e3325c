#pragma once

#include <QString>
#include <QWidget>

class QTextEdit;

// The reminder, when a room is left, of today's open blind-box tasks and what
// finishing them earns; ignores the reminder or opens the task page.
class vBlindBoxTaskPopup : public QWidget
{
    Q_OBJECT
public:
    explicit vBlindBoxTaskPopup(QWidget* parent = nullptr);
    ~vBlindBoxTaskPopup() override;

    // Keeps the task page and the counts, shows them and the popup.
    void showTaskInfo(QString openUrl, int finishCount, int unFinishCount, int starDiamondCount);
    QString activityUrl() const { return m_openUrl; }
    int finishCount() const { return m_finishCount; }
    int unFinishCount() const { return m_unFinishCount; }
    int starDiamondCount() const { return m_starDiamondCount; }

signals:
    void showTaskClicked(QString openUrl);

private slots:
    void sltIgnoreBtnClick();
    void sltShowTaskBtnClick();

private:
    void buildForm();

    QTextEdit* m_taskInfo = nullptr;
    QString m_openUrl;
    int m_finishCount = 0;
    int m_unFinishCount = 0;
    int m_starDiamondCount = 0;
};
