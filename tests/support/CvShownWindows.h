#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

// Closes every shown top-level window not in `keep`, as its close button
// does, runs the deferred deletes and counts the top-level windows left.
inline int closeShownWindows(const QSet<QWidget*>& keep = {})
{
    QList<QPointer<QWidget>> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!keep.contains(widget) && widget->isVisible())
            shown.append(widget);
    }
    for (const QPointer<QWidget>& widget : qAsConst(shown)) {
        if (widget)
            widget->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return QApplication::topLevelWidgets().size();
}
