#include "VRoomOptionPanel.h"

#include <QDebug>
#include <QPushButton>

VRoomOptionPanel::VRoomOptionPanel(QWidget* parent) : QWidget(parent)
{
    m_micButton = new QPushButton(this);
    m_micButton->setObjectName(QStringLiteral("pushButton_micMode"));
    m_micButton->setCheckable(true);
    updateMicButton();
}

void VRoomOptionPanel::updateMicButton()
{
    m_micButton->setChecked(m_openMic);
    m_micButton->setText(m_openMic ? QStringLiteral("自由麦") : QStringLiteral("排麦"));
}

void VRoomOptionPanel::setMicMode(bool openMic)
{
    m_openMic = openMic;
    updateMicButton();
}

void VRoomOptionPanel::sltAskDisconnectMic()
{
    qInfo() << "VRoomOptionPanel::sltAskDisconnectMic not built yet";
}
