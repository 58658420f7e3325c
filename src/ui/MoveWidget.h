#pragma once

#include <QPoint>
#include <QWidget>

// Base of popups that the user drags with the left button inside their
// parent. Subclasses overriding press or release call these handlers too.
class MoveWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MoveWidget(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint keptInParent(QPoint pos) const;

    QPoint dragOffset; // global pointer position minus the frame's top-left at the press
    bool dragging = false;
};
