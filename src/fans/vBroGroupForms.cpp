/*
 * Builds one configured QLabel per call, owned by the parent passed in.
 */
#include "vBroGroupForms.h"

#include <QLabel>

namespace vBroGroupForms {

QLabel* label(QWidget* parent, const char* name, const QRect& geometry, const QString& style, const QString& text,
              Qt::Alignment alignment)
{
    auto* made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(name));
    // Only a null rectangle (0 by 0) is skipped, leaving placement to a layout.
    if (!geometry.isNull())
        made->setGeometry(geometry);
    made->setStyleSheet(style);
    if (alignment)
        made->setAlignment(alignment);
    return made;
}

} // namespace vBroGroupForms
