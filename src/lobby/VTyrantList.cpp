#include "VTyrantList.h"

#include <QDebug>

VTyrantList::VTyrantList(QWidget* parent) : VArrowPopup(parent) {}

void VTyrantList::applyRoomMode(int roomMode)
{
    qInfo() << "VTyrantList::applyRoomMode not built yet" << roomMode;
}
