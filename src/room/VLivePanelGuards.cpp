/*
 * Ties the guard button of the room header to its popups and keeps the fans list from standing
 * beside them. A click opens the suggest popup, which can lead on to the help popup; a hover loads
 * the anchor's fans group and shows the guard panel once the members have arrived. Two flags steer
 * that load: m_guardsRequested lets one load run at a time, and m_guardsWanted tells, when the
 * reply comes, whether the panel should still appear. initGuards makes the connections, so it has
 * to run before the button reacts.
 */
#include "VLivePanel.h"

#include "QMyButton.h"
#include "ui_VLivePanel.h"
#include "VFansModel.h"
#include "vFansShow.h"
#include "VGlobalConfig.h"
#include "VGuardsHelp.h"
#include "VGuardsSuggest.h"
#include "VGuardsWidget.h"
#include "VLiveMgr.h"
#include "VNobilityList.h"
#include "VPanelChildren.h"
#include "VRoomRect.h"
#include "vSignalsMgr.h"
#include "VTyrantList.h"

#include <QDebug>
#include <QLabel>
#include <QtPromise>

// The room header's guard and fans popups.

namespace {

constexpr int kFansShowCount = 100;

QString guardsAnchorId()
{
    bool isSelf = false;
    return VLiveMgr::getInstance()->getCurrentAnchorId(&isSelf);
}

// The fail handler turns a failed request into a fulfilled promise. The chain in showGuardsPopup
// therefore goes on to the member list even when the number could not be fetched.
QtPromise::QPromise<void> refreshGuardsNum(const QString& anchorId)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    return live->getFansGroupData(anchorId).then(live, [live] { emit live->sigUpdateGuardsNum(1); }).fail([] {
        qInfo() << "获取守护团信息失败";
    });
}

} // namespace

void VLivePanel::initGuards()
{
    m_guardsButton->setParent(ui.label_guard);
    m_guardsButton->setDefaultStyle();
    m_guardsButton->setFixedSize(ui.label_guard->size());
    m_guardsButton->move(0, 0);
    // setParent hides a widget, so the button has to be shown again after it moved into the label.
    m_guardsButton->show();
    connect(m_guardsButton, &QPushButton::clicked, m_guardsSuggest, [this] {
        centreOnRoomRect(m_guardsSuggest);
        if (!m_guardsSuggest->setOpenInfo())
            return;
        m_guardsSuggest->show();
        m_guardsSuggest->activateWindow();
    });
    connect(m_guardsSuggest, &VGuardsSuggest::sigGuardsHelp, m_guardsHelp, [this] {
        centreOnRoomRect(m_guardsHelp);
        m_fansShow->hide();
        m_guardsHelp->show();
        m_guardsHelp->activateWindow();
    });
    adoptChild(m_guardsWidget, this);
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigUpdateFansGroupData, this,
            [] { refreshGuardsNum(guardsAnchorId()); });
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigGuardsWidgetShow, m_guardsButton, &QMyButton::WidgetShow);
    hoverPopup(m_guardsButton, m_guardsWidget, [this] { showGuardsPopup(); });
    connect(m_guardsWidget, &VGuardsWidget::WidgetShow, &m_popupHideTimer, &QTimer::stop);
    // When the hide time runs out the panel is no longer wanted, and a load still under way ends
    // without showing it.
    connect(&m_popupHideTimer, &QTimer::timeout, this, [this] { m_guardsWanted = false; });
    connect(VLiveMgr::getInstance(), &VLiveMgr::sigExistGuards, m_guardsWidget, &VGuardsWidget::sltExistGuards);
}

// The guard panel loads the anchor's guards once at a time.
void VLivePanel::showGuardsPopup()
{
    m_nobilityList->hide();
    m_tyrantList->hide();
    // Set before the early return, so a call made during a running load marks the panel as wanted
    // again and that load shows it.
    m_guardsWanted = true;
    if (m_guardsRequested)
        return;
    m_guardsRequested = true;
    // A refresh while the pointer is away (the guard data reloaded) keeps the
    // hide that its leave started.
    if (m_guardsButton->underMouse() || m_guardsWidget->underMouse())
        m_popupHideTimer.stop();
    locateTopWidgets();
    const QString anchorId = guardsAnchorId();
    VLiveMgr* live = VLiveMgr::getInstance();
    live->getFansModel()->clear();
    m_guardsWidget->showOpenGuard();
    // The finally handler has no context object, so it checks for itself that the panel still
    // exists. It runs after success and failure alike; with the flag left set, each later call
    // would return early.
    const QPointer<VLivePanel> self = this;
    refreshGuardsNum(anchorId)
        .then([live, anchorId] { return live->getFansGroupList(anchorId, 1, 100); })
        .then(this,
              [this] {
                  qInfo() << "获取守护团成员信息成功";
                  // Not once the pointer has left and the hover's time ran out.
                  if (!m_guardsWanted)
                      return;
                  m_guardsWidget->show();
                  m_fansShow->hide();
              })
        .fail([] { qInfo() << "获取守护团成员信息失败"; })
        .finally([self] {
            if (self)
                self->m_guardsRequested = false;
        });
}

// Opens the popup of the button click with a duration chosen beforehand. The choice is made even
// when setOpenInfo returns false, but then the popup is not brought up.
void VLivePanel::sltShowGuardsPay(int index)
{
    centreOnRoomRect(m_guardsSuggest);
    const bool ok = m_guardsSuggest->setOpenInfo();
    m_guardsSuggest->selectDuration(index);
    if (!ok)
        return;
    m_guardsSuggest->show();
    m_guardsSuggest->activateWindow();
}

void VLivePanel::sltFansShow()
{
    for (QWidget* w : std::initializer_list<QWidget*> { m_guardsWidget, m_guardsHelp, m_nobilityList, m_tyrantList })
        w->hide();
    m_fansShow->requestFansTopList(guardsAnchorId(), kFansShowCount);
    m_fansShow->move(10, 176);
    m_fansShow->show();
}
