#pragma once

#include <QWidget>

// The red-envelope-rain box.
class vRedEnveLopeBox : public QWidget
{
    Q_OBJECT
public:
    explicit vRedEnveLopeBox(QWidget* parent = nullptr);
    ~vRedEnveLopeBox() override;

    // Closes the box when the room is left.
    void closeBox();


signals:
    void sigMouseClicked();
};
