#pragma once

#include <QWidget>

// The bar of a random connect-mic match.
class vEvenWheatRandomMatching : public QWidget
{
    Q_OBJECT
public:
    explicit vEvenWheatRandomMatching(QWidget* parent = nullptr);
};
