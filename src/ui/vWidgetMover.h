#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

// Lets the top 34-pixel strip of a widget drag it with the left button.
class vWidgetMover : public QObject
{
    Q_OBJECT
public:
    vWidgetMover(QWidget* widget, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> widget;
    QPoint dragOffset;
    bool dragging = false;
};
