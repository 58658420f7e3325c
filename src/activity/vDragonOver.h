#pragma once

#include <QWidget>

// End notice of the dragon activity.
class vDragonOver : public QWidget
{
    Q_OBJECT
public:
    explicit vDragonOver(QWidget* parent = nullptr);
    ~vDragonOver() override;
};
