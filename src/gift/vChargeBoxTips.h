#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;

// The task card beside a gift box of the package: the task's name, its
// description with the figures in blue and the user's progress ("【4/10】",
// a running clock for the timed task). Closes after 5 s or when the focus
// leaves it.
class vChargeBoxTips : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCloseMs = 5000;
    static constexpr int kRequestTimeoutMs = 1000;
    static constexpr const char* kTimedTask = "BOX_TASK04";

    explicit vChargeBoxTips(QWidget* parent = nullptr);

    // Clears the card and asks for the user's progress; the card shows with it.
    void openTips(QString giftId);
    // Fills the card from the box's task and the progress, and shows it.
    void showTaskInfo(QString id, qint64 value);
    // How long the progress request may take (tests make it generous).
    void setRequestTimeoutMs(int ms) { m_requestTimeoutMs = ms; }

private slots:
    void sltFocusChanged(QWidget* old, QWidget* now);
    void updateClock();

private:
    void buildForm();
    void requestProgress(const QString& giftId);

    QFrame* m_frame = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelText = nullptr;
    QLabel* m_labelNum = nullptr;
    QTimer m_closeTimer;
    qint64 m_progress = 0;
    QTimer m_clockTimer;
    int m_requestTimeoutMs = kRequestTimeoutMs;
};
