#pragma once

#include <QWidget>

// Title bar of the dragon activity.
class vDragonTitle : public QWidget
{
    Q_OBJECT
public:
    explicit vDragonTitle(QWidget* parent = nullptr);
    ~vDragonTitle() override;
};
