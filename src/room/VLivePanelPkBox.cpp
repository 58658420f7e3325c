// The PK box, prop and prank pushes: their bodies are the PK part's; the
// window serves it its effect queue and heat value.

#include "VLivePanel.h"

#include "FlashEffectItem.h"
#include "ui_VLivePanel.h"
#include "vFlashManager.h"
#include "vNewUserList.h"
#include "VRoomPk.h"

void VLivePanel::initPkBox()
{
    m_pk->initPkBox();
}

void VLivePanel::queueEffect(const FlashEffectItem& item)
{
    if (m_effectLayer)
        m_effectLayer->addFlash(item);
}

void VLivePanel::updateHeatCard(double value)
{
    ui.widget_onLines->updateHeatCard(value);
}

void VLivePanel::onHeatCardBroadcast(VProtoMsgPtr pbMsg)
{
    m_pk->onHeatCardBroadcast(pbMsg);
}
void VLivePanel::handlePkPropUseBroadcast(VProtoMsgPtr pbMsg)
{
    m_pk->handlePkPropUseBroadcast(pbMsg);
}
