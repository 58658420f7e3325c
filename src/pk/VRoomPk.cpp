#include "VRoomPk.h"

#include "VGlobalConfig.h"
#include "VNewPrankMenuWidget.h"
#include "VPKActionBar.h"
#include "VPKActionCenBar.h"
#include "VPKKillInfo.h"
#include "VPanelChildren.h"
#include "VPkLevel.h"
#include "VPkLevelInfoWidget.h"
#include "VPkMoveItem.h"
#include "VPkRepeatWin.h"
#include "VRandomMatching.h"
#include "VRoomHost.h"
#include "VWaitpkResponse.h"
#include "VpkResultIconWidget.h"
#include "VpkScheduleWidget.h"
#include "VpkTopThreeTyrant.h"
#include "WidgetFlash.h"
#include "vFlashManager.h"
#include "vPKBox.h"
#include "vPKGuardTips.h"

#include <QDebug>
#include <QLayout>
#include <QSize>

// Members whose behaviour comes later log the room window's name of the
// member, as the window did before the part existed.
#define CV_ROOM_PK_PENDING(name) qInfo() << "VLivePanel::" name

VRoomPk::VRoomPk(VRoomHost& host)
    : m_host(host)
    , m_pkCheckTimer(QSharedPointer<QTimer>::create())
    , m_pkMoveTimer(this)
{
    QWidget* window = host.roomWindow();
    m_pkWarnFlashLeft = makeHiddenChild<WidgetFlash>(window);
    m_pkWarnFlashLeft->setObjectName(QStringLiteral("widget_pkWarnLeft"));
    m_pkWarnFlashRight = makeHiddenChild<WidgetFlash>(window);
    m_pkWarnFlashRight->setObjectName(QStringLiteral("widget_pkWarnRight"));
    m_pkGuardTips = makeHiddenChild<vPKGuardTips>(window);
    m_pkLevelInfo = std::make_unique<VPkLevelInfoWidget>();
    m_pkBox = makeHiddenChild<vPKBox>(window);
    m_pkMoveItem = makeHiddenChild<VPkMoveItem>(window);
}

VRoomPk::~VRoomPk() = default;

void VRoomPk::initPkLevel()
{
    auto* level = qobject_cast<VPkLevel*>(m_host.pkLevelWidget());
    level->clearPkLevel();
    QLayout* row = level->parentWidget()->layout();
    for (QLayout* layout : level->parentWidget()->findChildren<QLayout*>()) {
        if (layout->indexOf(level) >= 0)
            row = layout;
    }
    const int index = row ? row->indexOf(level) : -1;
    if (QLayoutItem* next = index >= 0 ? row->itemAt(index + 1) : nullptr) {
        if (QSpacerItem* spacer = next->spacerItem()) {
            spacer->changeSize(0, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
            row->invalidate();
        }
    }
    level->hide();
    connect(level, &VPkLevel::sigAdjustPkLevel, this, &VRoomPk::sltAdjustPkLevel);
}

void VRoomPk::initPkWarn(const QSize& half)
{
    for (WidgetFlash* flash : {m_pkWarnFlashLeft, m_pkWarnFlashRight}) {
        flash->setParent(m_host.cameraContainer());
        flash->setFixedSize(half);
        flash->hide();
    }
}

void VRoomPk::initPkGuardTips()
{
    m_pkGuardTips->setParent(m_host.midColumn());
    m_pkGuardTips->move(9, 6);
    m_pkGuardTips->hide();
    connect(m_pkGuardTips, &vPKGuardTips::sigPkGuardTipsHide, this, &VRoomPk::sltpkKillRemindTips);
}

void VRoomPk::initPk() { CV_ROOM_PK_PENDING("initPk"); }

void VRoomPk::initPkBox()
{
    m_pkBox->setParent(m_host.midColumn());
    locatePkBox();
    m_pkBox->hide();
}

void VRoomPk::initPkMoveItem()
{
    m_pkMoveItem->setParent(m_host.cameraContainer());
    m_pkMoveItem->move(10, m_pkMoveItem->isHintPending() ? 0 : 32);
    connect(&m_pkMoveTimer, &QTimer::timeout, this, &VRoomPk::sltTimeoutPkItem, Qt::UniqueConnection);
}

void VRoomPk::setPkVideoShown(bool shown)
{
    m_pkVideoShown = shown;
    m_host.locateWidgets();
}

void VRoomPk::locatePkWidgets(QWidget* cam)
{
    if (m_pkSchedule) {
        m_pkSchedule->move(0, cam->height() - m_pkSchedule->height());
        m_pkSchedule->resizeBar(cam->width(), m_pkSchedule->height());
    }
    if (m_pkActionBar) {
        m_pkActionBar->move(0, 12);
        m_pkActionBar->setFixedSize(cam->width(), m_pkActionBar->height());
        if (m_pkActionCenBar && m_pkSchedule && m_pkTopThree && m_pkRepeatWin) {
            const int y = m_pkSchedule->y() - m_pkTopThree->height() - m_pkRepeatWin->height()
                - m_pkActionCenBar->height();
            m_pkActionCenBar->move(0, y);
            m_pkActionCenBar->setFixedSize(cam->width(), m_pkActionCenBar->height());
        }
    }
    int y0 = 0;
    if (m_pkSchedule && m_pkTopThree) {
        y0 = cam->height() - m_pkSchedule->height() - m_pkTopThree->height();
        m_pkTopThree->move(0, y0);
        m_pkTopThree->resize(cam->width(), m_pkTopThree->height());
    }
    if (m_pkRepeatWin) {
        m_pkRepeatWin->move(0, y0 - m_pkRepeatWin->height());
        m_pkRepeatWin->resize(cam->width(), m_pkRepeatWin->height());
    }
    if (m_pkKillInfo)
        m_pkKillInfo->move((cam->width() - m_pkKillInfo->width()) / 2, cam->height() - m_pkKillInfo->height() - 22);
}

void VRoomPk::placeWarnFlashes(const QSize& half)
{
    m_pkWarnFlashLeft->move(0, 0);
    m_pkWarnFlashRight->move(half.width(), 0);
    m_pkWarnFlashLeft->setFixedSize(half);
    m_pkWarnFlashRight->setFixedSize(half);
}

void VRoomPk::refreshWarnFlashes()
{
    if (m_pkWarnFlashLeft->width() == m_pkWarnFlashWidth)
        return;
    m_pkWarnFlashWidth = m_pkWarnFlashLeft->width();
    if (m_pkWarnState > 0 && m_pkWarnFlashLeft->isVisible())
        sltSetPkWarn(false, true);
    else if (m_pkWarnState < 0 && m_pkWarnFlashRight->isVisible())
        sltSetPkWarn(false, false);
}

void VRoomPk::locatePkPopups(QWidget* cam)
{
    if (m_pkRandomMatching)
        m_pkRandomMatching->move(10, cam->height() - m_pkRandomMatching->height() - 6);
    if (m_pkWaitResponse)
        m_pkWaitResponse->move(10, cam->height() - m_pkWaitResponse->height() - 10);
    const auto centreY = [cam](const QWidget* w) { return (cam->height() - w->height()) / 2; };
    const auto centreX = [cam](const QWidget* w) { return (cam->width() - w->width()) / 2; };
    if (m_pkVideoShown) {
        if (m_pkResultIcon)
            m_pkResultIcon->move(2, 168);
        if (m_pkResultIconPeer)
            m_pkResultIconPeer->move(cam->width() - m_pkResultIconPeer->width() - 2, 168);
        if (m_pkFlash1)
            m_pkFlash1->move(centreX(m_pkFlash1) - cam->width() / 4, centreY(m_pkFlash1));
        if (m_pkFlash2)
            m_pkFlash2->move(centreX(m_pkFlash2) + cam->width() / 4, centreY(m_pkFlash2));
        if (m_pkFlash3)
            m_pkFlash3->move(centreX(m_pkFlash3), centreY(m_pkFlash3));
    }
    if (m_pkFlash4)
        m_pkFlash4->move(centreX(m_pkFlash4), centreY(m_pkFlash4));
}

void VRoomPk::locatePkBox()
{
    m_pkBox->move(m_host.midColumn()->width() - m_pkBox->width() - 6, 71);
}

std::optional<int> VRoomPk::actionButtonX() const
{
    if (m_pkActionBar && !m_pkActionBar->isHidden())
        return m_pkActionBar->buttonX();
    return std::nullopt;
}

void VRoomPk::showPkLevelInfo()
{
    m_pkLevelInfo->reload();
    const PCInfo& pc = VGlobalConfig::getInstance()->getPCInfo();
    m_pkLevelInfo->move(pc.x + (pc.width - m_pkLevelInfo->width()) / 2,
                        pc.y + (pc.height - m_pkLevelInfo->height()) / 2);
    m_pkLevelInfo->show();
    m_pkLevelInfo->activateWindow();
}

void VRoomPk::setRepeatWinAllowed(bool allowed)
{
    if (m_pkVideoShown && m_pkRepeatWin) {
        m_pkRepeatWin->setVisible(allowed);
        m_host.locateWidgets();
    }
}

// A PK already running when the room is entered.
void VRoomPk::resumePkOfRoom()
{
    updatePkState(0);
    m_host.locateWidgets();
    m_pkCheckTimer->start(3000);
    m_pkRefreshTime = QTime::currentTime();
    m_pkHeartbeatTime = QTime();
}

void VRoomPk::updatePkState(int state) { CV_ROOM_PK_PENDING("updatePkState") << state; }

void VRoomPk::closePkOfRoom()
{
    if (m_pkCheckTimer)
        m_pkCheckTimer->stop();
    m_pkGuardTips->hide();
    m_host.locateWidgets();
}

void VRoomPk::resetPkMoveItem()
{
    m_pkMoveItem->move(10, 32);
    if (m_pkMoveItem->isVisible())
        m_pkMoveItem->hide();
    m_pkMoveTimer.stop();
}

void VRoomPk::showPrankMenu(int generation)
{
    if (generation != m_host.roomGeneration())
        return;
    m_prankMenu = makeSharedWidget<VNewPrankMenuWidget>(nullptr);
    m_prankMenu->setPrankList();
    m_prankMenu->show();
    m_prankMenu->activateWindow();
}

void VRoomPk::sltAdjustPkLevel(bool shown) { CV_ROOM_PK_PENDING("sltAdjustPkLevel") << shown; }
void VRoomPk::sltSetPkWarn(bool bStop, bool bMainOrSub) { CV_ROOM_PK_PENDING("sltSetPkWarn") << bStop << bMainOrSub; }
void VRoomPk::sltpkKillRemindTips(bool isHide) { CV_ROOM_PK_PENDING("sltpkKillRemindTips") << isHide; }
void VRoomPk::sltSubRenderCheckPK() { CV_ROOM_PK_PENDING("sltSubRenderCheckPK"); }
void VRoomPk::sltTimeoutPkItem() { CV_ROOM_PK_PENDING("sltTimeoutPkItem"); }
void VRoomPk::sltPrankPanelPushButton() { CV_ROOM_PK_PENDING("sltPrankPanelPushButton"); }
void VRoomPk::sltPrankPeer(const QString& peerId, bool isPeak) { CV_ROOM_PK_PENDING("sltPrankPeer") << peerId << isPeak; }
void VRoomPk::sltSendOrRecvPrankMenu(const QJsonObject&) { CV_ROOM_PK_PENDING("sltSendOrRecvPrankMenu"); }
void VRoomPk::sltSelectedPrankItem(const QJsonObject&, const QString&) { CV_ROOM_PK_PENDING("sltSelectedPrankItem"); }
void VRoomPk::sltPrankMenuOpen(const QString& userId) { CV_ROOM_PK_PENDING("sltPrankMenuOpen") << userId; }
void VRoomPk::sltOpenPeakPkMenu(const QString& userId) { CV_ROOM_PK_PENDING("sltOpenPeakPkMenu") << userId; }

#define CV_ROOM_PK_PUSH_PENDING(handler) \
    void VRoomPk::handler(VProtoMsgPtr) { CV_ROOM_PK_PENDING(#handler); }

CV_ROOM_PK_PUSH_PENDING(onFightRandomFailBroadcast)
CV_ROOM_PK_PUSH_PENDING(onFightSpecialBroadcast)
CV_ROOM_PK_PUSH_PENDING(onFightRankInfo)
CV_ROOM_PK_PUSH_PENDING(onFightWinInfoBroadcast)
CV_ROOM_PK_PUSH_PENDING(onFleeFightBroadcast)
CV_ROOM_PK_PUSH_PENDING(onFightHeartBeatBroadcast)
CV_ROOM_PK_PUSH_PENDING(onPkPropUseBroadcast)
CV_ROOM_PK_PUSH_PENDING(onLivePkBoxInfo)
CV_ROOM_PK_PUSH_PENDING(onLiveOpenPkBoxResult)
CV_ROOM_PK_PUSH_PENDING(onPkPropMessageBroadcast)
CV_ROOM_PK_PUSH_PENDING(onChoosePeakedPkPrankBroadcast)
CV_ROOM_PK_PUSH_PENDING(onPrankCardBroadcast)
CV_ROOM_PK_PUSH_PENDING(onAnnualPKInfos)

#undef CV_ROOM_PK_PUSH_PENDING
#undef CV_ROOM_PK_PENDING
