#pragma once

#include <QListView>

// List view used as a popup list: reports focus loss and presses.
class VListView : public QListView
{
    Q_OBJECT
public:
    explicit VListView(QWidget* parent = nullptr);

signals:
    void sigHidePopup();
    void sigMousePress();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
