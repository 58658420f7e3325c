#pragma once

#include <QLabel>
#include <QRect>
#include <QStackedWidget>
#include <QString>
#include <QVBoxLayout>

// A label of an activity popup's form, placed by geometry.
inline QLabel* activityFormLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setStyleSheet(style);
    return label;
}

// A page of a popup's stacked widget that content fills without margins.
inline QWidget* activityFormPage(QStackedWidget* pages, const char* name, QWidget* content)
{
    auto* page = new QWidget(pages);
    page->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    content->setParent(page);
    layout->addWidget(content);
    pages->addWidget(page);
    return page;
}
