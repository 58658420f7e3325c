#pragma once

#include <QWidget>

// The recharge and nobility bar under the room video.
class vInfoBar : public QWidget
{
    Q_OBJECT
public:
    explicit vInfoBar(QWidget* parent = nullptr);
};
