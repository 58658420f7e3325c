/*
 * A picture label that setTarget fits over a window and leaves closed, until showFor raises it for
 * a dialog.
 */
#include "MaskWidget.h"

#include <QDialog>

MaskWidget::MaskWidget(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("MaskWidget"));
    setStyleSheet(QStringLiteral("background-image: url(:/vote/vote/mc.png);"));
}

void MaskWidget::setTarget(QWidget* widget)
{
    if (!widget || widget == m_target)
        return;
    m_target = widget;
    // Reparenting comes first because the geometry is relative to the parent.
    setParent(widget);
    setGeometry(widget->rect());
    close();
}

void MaskWidget::showFor(QObject* dialog)
{
    if (!m_target || !dialog)
        return;
    // The unique connection keeps repeated calls for one dialog from stacking.
    if (auto* asDialog = qobject_cast<QDialog*>(dialog))
        connect(asDialog, &QDialog::finished, this, &QWidget::close, Qt::UniqueConnection);
    raise();
    show();
}
