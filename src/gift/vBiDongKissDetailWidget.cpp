#include "vBiDongKissDetailWidget.h"

void vBiDongKissDetailWidget::setLockStatus(int status)
{
    m_lockStatus = status;
    emit sigUpdateLockStatus();
}
