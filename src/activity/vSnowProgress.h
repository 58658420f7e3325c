#pragma once

#include <QWidget>

// The snow-rain task progress bar (a shell).
class vSnowProgress : public QWidget
{
    Q_OBJECT
public:
    explicit vSnowProgress(QWidget* parent = nullptr);
};
