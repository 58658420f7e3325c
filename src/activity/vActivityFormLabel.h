#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

// A label of an activity popup's form, placed by geometry.
inline QLabel* activityFormLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    return label;
}
