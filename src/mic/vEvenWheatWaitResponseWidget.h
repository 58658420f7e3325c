#pragma once

#include <QWidget>

// The bar that waits for the invited anchor's connect-mic answer.
class vEvenWheatWaitResponseWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatWaitResponseWidget(QWidget* parent = nullptr);
};
