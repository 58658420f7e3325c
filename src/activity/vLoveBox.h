#pragma once

#include <QWidget>

// The room's love box.
class vLoveBox : public QWidget
{
    Q_OBJECT
public:
    explicit vLoveBox(QWidget* parent = nullptr);
    ~vLoveBox() override;

    // Closes the box when the room is left.
    void closeBox();
};
