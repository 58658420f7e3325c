/*
 * An event filter tallies paint events before the widget handles them.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the paint events of one widget.
class CvPaintCounter : public QObject
{
public:
    explicit CvPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        // False passes the event on, so the widget still paints.
        return false;
    }
};
