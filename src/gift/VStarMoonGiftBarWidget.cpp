#include "VStarMoonGiftBarWidget.h"


void VStarMoonGiftBarWidget::setReceiverId(const QString& id)
{
    m_receiverId = id;
    if (isVisible())
        reloadData();
}
