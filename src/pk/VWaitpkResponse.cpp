#include "VWaitpkResponse.h"

#include <QDebug>

VWaitpkResponse::VWaitpkResponse(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(240, 80);
    hide();
}

void VWaitpkResponse::stopTimer()
{
    qInfo() << "VWaitpkResponse::stopTimer";
}
