#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

// A strip inside a window that drags another widget (normally its window)
// with the left button. Paints its style-sheet background.
class VTitleFollower : public QWidget
{
    Q_OBJECT
public:
    explicit VTitleFollower(QWidget* parent = nullptr);

    void setFollowTarget(QWidget* target);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed = false;
    QPoint lastPos;
    QPointer<QWidget> target;
};
