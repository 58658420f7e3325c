#pragma once

#include <QWidget>

class QLabel;

// The send dialog's help tip: what grabbers receive and what can be changed.
class vBonusMsg : public QWidget
{
    Q_OBJECT
public:
    explicit vBonusMsg(QWidget* parent = nullptr);
    ~vBonusMsg() override;

private:
    QLabel* label = nullptr;
};
