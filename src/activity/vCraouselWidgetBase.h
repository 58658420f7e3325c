#pragma once

#include <QWidget>

// A page of the room's widget carousel (and the carousel itself).
class vCraouselWidgetBase : public QWidget
{
    Q_OBJECT
public:
    explicit vCraouselWidgetBase(QWidget* parent = nullptr);

public slots:
    // Empties the page; the base only hides it.
    virtual void clearPage();
};
