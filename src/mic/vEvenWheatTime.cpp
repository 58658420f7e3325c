#include "vEvenWheatTime.h"

vEvenWheatTime::vEvenWheatTime(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(300, 168);
    hide();
}
