#pragma once

#include <QWidget>

// The tips beside a locked cupid gift (a shell until the tips are drawn).
class vCupidGiftTipsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vCupidGiftTipsWidget(QWidget* parent = nullptr);
};
