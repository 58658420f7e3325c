#include "VAccountFormParts.h"

#include <QLabel>
#include <QPushButton>

QLabel* accountLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style,
                     const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    return label;
}

QPushButton* accountButton(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setStyleSheet(style);
    return button;
}
