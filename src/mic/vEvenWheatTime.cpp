#include "vEvenWheatTime.h"

#include <QDebug>

vEvenWheatTime::vEvenWheatTime(QWidget* parent)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(300, 168);
    hide();
}

void vEvenWheatTime::updateTime()
{
    qInfo() << "vEvenWheatTime::updateTime";
}
