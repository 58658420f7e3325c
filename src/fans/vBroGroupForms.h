#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace vBroGroupForms {

// A label of a form: its object name, geometry (none for a label in a
// layout), style sheet, text and alignment (none: the default).
QLabel* label(QWidget* parent, const char* name, const QRect& geometry, const QString& style,
              const QString& text = QString(), Qt::Alignment alignment = Qt::Alignment());

} // namespace vBroGroupForms
