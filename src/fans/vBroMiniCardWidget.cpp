#include "vBroMiniCardWidget.h"

#include "BroGroupCmd.h"
#include "KxServerComm.h"
#include "OnlineBroGroupInfo.h"

#include <QDebug>

vBroMiniCardWidget::vBroMiniCardWidget(QWidget* parent) : QWidget(parent) {}

void vBroMiniCardWidget::requestOnlineBroGroups(const QString& roomId)
{
    m_roomId = roomId;
    if (roomId.isEmpty())
        return;
    BroGroupCmd_getOnlineBroGroupList(roomId).fail([roomId] {
        qInfo() << "vBroMiniCardWidget::requestOnlineBroGroups fail" << roomId;
    });
}
