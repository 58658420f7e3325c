// The PK box, prop and prank pushes: their bodies are the PK part's; the
// window hands it its effect queue, public chat and heat value.

#include "VLivePanel.h"

#include "FlashEffectItem.h"
#include "VRoomPk.h"
#include "ui_VLivePanel.h"
#include "vFlashManager.h"
#include "vNewUserList.h"

#include <QJsonObject>

void VLivePanel::initPkBox()
{
    initPkBoxHooks();
    m_pk->initPkBox();
}

void VLivePanel::initPkBoxHooks()
{
    VRoomPk::BoxHooks hooks;
    hooks.queueEffect = [this](const FlashEffectItem& item) {
        if (m_effectLayer)
            m_effectLayer->addFlash(item);
    };
    hooks.insertPublicChat = [this](const QJsonObject& line) { insertPublicChat(line); };
    hooks.updateHeatCard = [this](double value) { ui.widget_onLines->updateHeatCard(value); };
    m_pk->setBoxHooks(std::move(hooks));
}

void VLivePanel::onHeatCardBroadcast(VProtoMsgPtr pbMsg) { m_pk->onHeatCardBroadcast(pbMsg); }
void VLivePanel::handlePkPropUseBroadcast(VProtoMsgPtr pbMsg) { m_pk->handlePkPropUseBroadcast(pbMsg); }
