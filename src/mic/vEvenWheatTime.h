#pragma once

#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QTimer;

// The card that counts down the start of a connect mic.
class vEvenWheatTime : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatTime(QWidget* parent = nullptr);

    // One step: the seconds left, or 0 and the card closes.
    void updateTime();
    QString numText() const;
    int remainSeconds() const { return m_remainSeconds; }

public slots:
    // The card's own timer: it stops and the card closes.
    void sltRunTimer();

private:
    QLabel* label_num = nullptr;
    QSharedPointer<QTimer> countdownTimer;
    int m_remainSeconds = 5;
};
