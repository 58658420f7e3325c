#pragma once

#include <QWidget>

// The win-streak badge of the two PK anchors.
class VPkRepeatWin : public QWidget
{
    Q_OBJECT
public:
    explicit VPkRepeatWin(QWidget* parent = nullptr);
};
