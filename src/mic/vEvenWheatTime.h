#pragma once

#include <QWidget>

// The start-countdown card of a connect mic.
class vEvenWheatTime : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatTime(QWidget* parent = nullptr);

    // The card's seconds from the connect-mic state.
    void updateTime();
};
