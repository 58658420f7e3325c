#pragma once

#include <QPair>
#include <QRect>
#include <QString>
#include <QVector>

class QDialog;
class QLabel;
class QWidget;

namespace vBroGroupForms {

// A label of a form: its object name, geometry (none for a label in a
// layout), style sheet, text and alignment (none: the default).
QLabel* label(QWidget* parent, const char* name, const QRect& geometry, const QString& style,
              const QString& text = QString(), Qt::Alignment alignment = Qt::Alignment());

// One piece of a rich-text line: (text, format with "%1" for the text).
using LinePiece = QPair<QString, QString>;
// "<p style = 'line-height:20px'>" and each format with its text escaped in
// place of "%1"; plain gets the texts as they are.
QString richLine(const QVector<LinePiece>& pieces, QString* plain);

// A plain frameless top-level window, translucent, modal, deleted on close
// (the red-envelope result windows).
void envelopeWindow(QDialog* dialog);

} // namespace vBroGroupForms
