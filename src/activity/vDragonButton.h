#pragma once

#include <QWidget>

// Entry button of the dragon activity.
class vDragonButton : public QWidget
{
    Q_OBJECT
public:
    explicit vDragonButton(QWidget* parent = nullptr);
    ~vDragonButton() override;
};
