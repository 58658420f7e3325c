#pragma once

#include <QWidget>

// The static question "keep waiting?" of a connect-mic match that found
// nobody; its buttons act on nothing.
class vEvenWheatTimeoutWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatTimeoutWidget(QWidget* parent = nullptr);
};
