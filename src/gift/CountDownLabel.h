#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class CountDownLabel;
}

// The remaining-time badge of timed package goods: days and hours, hours and
// minutes or minutes, lowered every 2 s. At zero it asks for fresh package
// goods on every step while it lives.
class CountDownLabel : public QWidget
{
    Q_OBJECT
public:
    // status 1 draws the badge in the pink look.
    CountDownLabel(qint64 seconds, int status, QWidget* parent = nullptr);
    ~CountDownLabel() override;

    // The count is still running.
    bool isCounting() const { return m_timer.isActive(); }

public slots:
    void sltCountDown();

private:
    std::unique_ptr<Ui::CountDownLabel> ui;
    qint64 m_remaining = 0;
    QTimer m_timer;
};
