/*
 * Shared building blocks for form labels, rich-text lines and the window setup of the envelope
 * dialogs.
 */
#include "vBroGroupForms.h"

#include <QDialog>
#include <QLabel>

namespace vBroGroupForms {

QLabel* label(QWidget* parent, const char* name, const QRect& geometry, const QString& style, const QString& text,
              Qt::Alignment alignment)
{
    auto* made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(name));
    // A default QRect is null, which leaves the placing to the layout.
    if (!geometry.isNull())
        made->setGeometry(geometry);
    made->setStyleSheet(style);
    if (alignment)
        made->setAlignment(alignment);
    return made;
}

// Appends to plain without clearing it, so plain must not be null and should come in empty.
QString richLine(const QVector<LinePiece>& pieces, QString* plain)
{
    QString rich = QStringLiteral("<p style = 'line-height:20px'>");
    for (const LinePiece& piece : pieces) {
        *plain += piece.first;
        // Works on a copy of the format; escaping makes a text such as "<b>" show as typed.
        rich += QString(piece.second).replace(QLatin1String("%1"), piece.first.toHtmlEscaped());
    }
    return rich;
}

void envelopeWindow(QDialog* dialog)
{
    // The old type bits go first, as Qt::Dialog contains Qt::Window and would otherwise survive.
    dialog->setWindowFlags((dialog->windowFlags() & ~Qt::WindowType_Mask) | Qt::Window | Qt::FramelessWindowHint);
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setWindowTitle(QStringLiteral("兄弟团红包"));
}

} // namespace vBroGroupForms
