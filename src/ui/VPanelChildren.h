#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QWidget>

#include <initializer_list>

// A child made with the window as parent while the members are built; its
// construction step re-parents it. Re-parenting to the same parent keeps it
// on top of the form, as moving it there would.
inline void adoptChild(QWidget* child, QWidget* parent)
{
    if (child->parentWidget() == parent) {
        child->hide();
        child->raise();
    } else {
        child->setParent(parent);
    }
}

template <typename T> T* makeHiddenChild(QWidget* parent)
{
    auto* child = new T(parent);
    child->hide();
    return child;
}

// A widget held by a shared pointer of the window; it may also sit in the
// window's tree, so it is freed through the event loop.
template <typename T> QSharedPointer<T> makeSharedWidget(QWidget* parent)
{
    return QSharedPointer<T>(new T(parent), &QObject::deleteLater);
}

// Closes each widget that is there and not hidden.
inline void closeShownWidgets(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets) {
        if (widget && !widget->isHidden())
            widget->close();
    }
}
