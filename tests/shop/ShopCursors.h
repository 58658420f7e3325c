#pragma once

#include <QCursor>
#include <QStringList>
#include <QWidget>

// "name:shape" of every widget of root's own form that sets a cursor of its
// own, sorted; gear buttons ("radioButton") with their edits, and the forms
// of child panels and boxes, left out.
inline QStringList ownCursors(const QWidget* root)
{
    QStringList cursors;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        const QWidget* form = widget->parentWidget();
        const QWidget* owner = form;
        while (form && form != root && !form->isWindow() && !form->inherits("vQRCode")
               && !form->inherits("vPaymentSuccess"))
            form = form->parentWidget();
        const bool gear = widget->objectName() == QLatin1String("radioButton")
            || (owner && owner->objectName() == QLatin1String("radioButton"));
        if (form == root && !gear && widget->testAttribute(Qt::WA_SetCursor))
            cursors << widget->objectName() + QLatin1Char(':') + QString::number(widget->cursor().shape());
    }
    cursors.sort();
    return cursors;
}

inline QStringList handCursors(QStringList names)
{
    for (QString& name : names)
        name += QLatin1Char(':') + QString::number(Qt::PointingHandCursor);
    names.sort();
    return names;
}
