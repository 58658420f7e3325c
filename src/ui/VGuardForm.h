#pragma once

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

// Children of the guard windows' forms, placed by geometry as the forms name them.
template <class W> W* guardFormChild(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* child = new W(parent);
    child->setObjectName(QLatin1String(name));
    child->setGeometry(geometry);
    return child;
}

inline QLabel* guardFormLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text = QString())
{
    QLabel* label = guardFormChild<QLabel>(parent, name, geometry);
    label->setText(text);
    return label;
}

// A plain widget that draws its style sheet's background.
inline QWidget* guardStyledPart(QWidget* parent, const char* name)
{
    auto* part = new QWidget(parent);
    part->setObjectName(QLatin1String(name));
    part->setAttribute(Qt::WA_StyledBackground);
    return part;
}

// The text of the file "ui/qss/<name>" below the working directory; empty when it does not open.
QString guardScrollbarStyle(const char* name);
