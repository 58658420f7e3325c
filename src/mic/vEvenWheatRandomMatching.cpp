#include "vEvenWheatRandomMatching.h"

vEvenWheatRandomMatching::vEvenWheatRandomMatching(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(360, 30);
    hide();
}
