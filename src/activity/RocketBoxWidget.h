#pragma once

#include <QWidget>

// The room's rocket box.
class RocketBoxWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RocketBoxWidget(QWidget* parent = nullptr);
    ~RocketBoxWidget() override;

    // Back to no box: hidden until the next box info.
    void resetBox();
};
