#include "VRoomOptionPanel.h"

#include <QDebug>

VRoomOptionPanel::VRoomOptionPanel(QWidget* parent) : QWidget(parent) {}

void VRoomOptionPanel::updateMicButton()
{
    qInfo() << "VRoomOptionPanel::updateMicButton not built yet";
}

void VRoomOptionPanel::sltAskDisconnectMic()
{
    qInfo() << "VRoomOptionPanel::sltAskDisconnectMic not built yet";
}
