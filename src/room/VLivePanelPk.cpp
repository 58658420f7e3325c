#include "VLivePanel.h"

#include "VRoomPk.h"
#include "ui_VLivePanel.h"

// The room window's PK members: their bodies live in the PK part.

QWidget* VLivePanel::cameraContainer() const { return ui.widget_cameraContainer; }
QWidget* VLivePanel::midColumn() const { return ui.widget_mid; }
QWidget* VLivePanel::pkLevelWidget() const { return ui.widget_pkLevel; }

void VLivePanel::initPk() { m_pk->initPk(); }
void VLivePanel::initPkBox() { m_pk->initPkBox(); }
void VLivePanel::initPkMoveItem() { m_pk->initPkMoveItem(); }

void VLivePanel::setPkVideoShown(bool shown) { m_pk->setPkVideoShown(shown); }
bool VLivePanel::pkVideoShown() const { return m_pk->pkVideoShown(); }
void VLivePanel::locatePkWidgets(QWidget* cam) { m_pk->locatePkWidgets(cam); }
void VLivePanel::updatePkState(int state) { m_pk->updatePkState(state); }

void VLivePanel::sltAdjustPkLevel(bool shown) { m_pk->sltAdjustPkLevel(shown); }
void VLivePanel::sltSetPkWarn(bool bStop, bool bMainOrSub) { m_pk->sltSetPkWarn(bStop, bMainOrSub); }
void VLivePanel::sltpkKillRemindTips(bool isHide) { m_pk->sltpkKillRemindTips(isHide); }
void VLivePanel::sltSubRenderCheckPK() { m_pk->sltSubRenderCheckPK(); }
void VLivePanel::sltTimeoutPkItem() { m_pk->sltTimeoutPkItem(); }
void VLivePanel::sltPrankPanelPushButton() { m_pk->sltPrankPanelPushButton(); }
void VLivePanel::sltPrankPeer(const QString& peerId, bool isPeak) { m_pk->sltPrankPeer(peerId, isPeak); }
void VLivePanel::sltSendOrRecvPrankMenu(const QJsonObject& json) { m_pk->sltSendOrRecvPrankMenu(json); }
void VLivePanel::sltSelectedPrankItem(const QJsonObject& json, const QString& content)
{
    m_pk->sltSelectedPrankItem(json, content);
}
void VLivePanel::sltPrankMenuOpen(const QString& userId) { m_pk->sltPrankMenuOpen(userId); }
void VLivePanel::sltOpenPeakPkMenu(const QString& userId) { m_pk->sltOpenPeakPkMenu(userId); }

// The push table names these; each hands its push to the part.
#define CV_PANEL_PK_PUSH(handler) \
    void VLivePanel::handler(VProtoMsgPtr pbMsg) { m_pk->handler(pbMsg); }

CV_PANEL_PK_PUSH(onFightRandomFailBroadcast)
CV_PANEL_PK_PUSH(onFightSpecialBroadcast)
CV_PANEL_PK_PUSH(onFightRankInfo)
CV_PANEL_PK_PUSH(onFightWinInfoBroadcast)
CV_PANEL_PK_PUSH(onFleeFightBroadcast)
CV_PANEL_PK_PUSH(onFightHeartBeatBroadcast)
CV_PANEL_PK_PUSH(onPkPropUseBroadcast)
CV_PANEL_PK_PUSH(onLivePkBoxInfo)
CV_PANEL_PK_PUSH(onLiveOpenPkBoxResult)
CV_PANEL_PK_PUSH(onPkPropMessageBroadcast)
CV_PANEL_PK_PUSH(onChoosePeakedPkPrankBroadcast)
CV_PANEL_PK_PUSH(onPrankCardBroadcast)
CV_PANEL_PK_PUSH(onAnnualPKInfos)

#undef CV_PANEL_PK_PUSH
