#include "VDynamicCarWidget.h"

#include "vFadeCPWidget.h"
#include "vFlashManager.h"
#include "VFunLevelIcon.h"
#include "VLiveMgr.h"
#include "VNobilityListMgr.h"
#include "vSignalsMgr.h"
#include "WidgetFlash.h"

#include <QLabel>

namespace {

constexpr int kCarNameWidth = 48;
const QString kSpecialCarId = QStringLiteral("YJCXXGZ");

} // namespace

VDynamicCarWidget::VDynamicCarWidget(QWidget* parent)
    : VEnterEffectLane({ QStringLiteral("VDynamicCarWidget::addUserInfo"),
                         QStringLiteral("VDynamicCarWidget::toSetValue"),
                         QStringLiteral("VDynamicCarWidget::showCarType error") },
                       false, parent)
{
    buildForm();
    m_followTimer.setTimerType(Qt::PreciseTimer);
    m_followTimer.setInterval(500);
    connect(m_flashCar, &vFlashManager::sigFinished, this, &VDynamicCarWidget::sltCarFinished);
    connect(&m_followTimer, &QTimer::timeout, this, &VDynamicCarWidget::sltMovefade);
    m_flashCar->clearFlash();
    m_flashInfo->stopFlash();
    m_widgetInfo->hide();
    m_widgetBg->hide();
}

void VDynamicCarWidget::buildForm()
{
    resize(150, 162);
    m_widgetBg = new QWidget(this);
    m_widgetBg->setObjectName(QStringLiteral("widget_bg"));
    m_widgetBg->setGeometry(0, 0, 150, 162);
    m_flashCar = new vFlashManager(m_widgetBg);
    m_flashCar->setObjectName(QStringLiteral("webEngineView_flashCar"));
    m_flashCar->setGeometry(0, 0, 150, 150);
    m_widgetInfo = new QWidget(m_widgetBg);
    m_widgetInfo->setObjectName(QStringLiteral("widget_info"));
    m_widgetInfo->setGeometry(0, 130, 147, 32);
    m_flashInfo = new WidgetFlash(m_widgetInfo);
    m_flashInfo->setObjectName(QStringLiteral("webEngineView_flashInfo"));
    m_flashInfo->setGeometry(0, 0, 147, 32);
    m_funLevel = new VFunLevelIcon(m_widgetInfo);
    m_funLevel->setObjectName(QStringLiteral("widget_funlevel"));
    m_funLevel->setGeometry(5, 6, 42, 20);
    m_labelName = laneLabel(m_widgetInfo, "label_name", QRect(49, 7, 48, 17), QStringLiteral("昵称"),
                            QStringLiteral("#FFE384"), 12);
    m_labelCome = laneLabel(m_widgetInfo, "label_come", QRect(97, 7, 36, 17), QStringLiteral("进来了"),
                            QStringLiteral("#FFFFFF"), 12);
    m_fade = new vFadeCPWidget(m_widgetBg);
    m_fade->setObjectName(QStringLiteral("widget_fade"));
    m_fade->setGeometry(0, 0, 150, 150);
    m_fade->hide();
}

VEnterEffectLane* VDynamicCarWidget::otherLane() const
{
    return qobject_cast<VEnterEffectLane*>(VLiveMgr::getInstance()->enterLane.data());
}

void VDynamicCarWidget::resetView()
{
    m_busy = false;
    ++m_carGeneration;
    m_followTimer.stop();
    m_fade->clearFade();
    m_flashCar->clearFlash();
    m_flashInfo->stopFlash();
    m_widgetInfo->hide();
    m_widgetBg->hide();
}

bool VDynamicCarWidget::decodeKind(const EnterEffectInfo& head)
{
    m_custom = !head.streamShowFlash.isEmpty();
    if (head.showKind != 0 && head.showKind != 1)
        return false;
    m_smallLayout = head.showKind == 0;
    m_largeLayout = head.showKind == 1;
    return true;
}

bool VDynamicCarWidget::showHead(const EnterEffectInfo& head)
{
    const bool exclusive = VNobilityListMgr::getInstance()->isExclusiveCar(head.carId);
    if (!head.carResource.isEmpty()) {
        m_widgetBg->show();
        if (!m_custom && head.showKind == 0) {
            fillInfoBar({ m_widgetInfo, m_flashInfo, m_funLevel, m_labelName, m_labelCome }, head, kCarNameWidth, true);
            m_widgetInfo->show();
        }
        queueCar(head, head.carShowType > 0 || exclusive);
    }
    if (head.carShowType > 0)
        return placeLarge(head);
    return placeKind(head, exclusive);
}

void VDynamicCarWidget::queueCar(const EnterEffectInfo& head, bool playsOnce)
{
    FlashEffectItem item;
    item.url = head.carResource;
    item.name = head.carEffectName;
    item.version = head.carEffectVersion;
    item.scale = 0.5f;
    item.playCount = playsOnce ? 1 : 0;
    m_busy = playsOnce;
    QTimer::singleShot(0, this, [this, generation = m_carGeneration, item] {
        if (generation == m_carGeneration)
            m_flashCar->addFlash(item);
    });
}

void VDynamicCarWidget::setLaneSize(const QSize& lane, const QSize& car)
{
    setFixedSize(lane);
    m_widgetBg->setFixedSize(lane);
    m_flashCar->setFixedSize(car);
}

bool VDynamicCarWidget::placeLarge(const EnterEffectInfo& head)
{
    const QSize large(385, 220);
    m_centred = head.carShowType == 2;
    setLaneSize(large, m_centred ? QSize(325, 346) : large);
    m_widgetInfo->hide();
    const int x = m_centred ? (parentWidth() - width()) / 2 : parentWidth() - width();
    move(x, 0);
    if (!head.leftUserHeadUrl.isEmpty() && !head.rightUserHeadUrl.isEmpty()) {
        m_flashCar->show();
        m_fade->setCPInfo(m_flashCar->geometry(), QRect(142, 43, 36, 36), QRect(207, 43, 36, 36), head.leftUserHeadUrl,
                          head.rightUserHeadUrl, 8500, 500, 9500, 500);
        m_fade->startFade();
        m_flashCar->stackUnder(m_fade);
        m_followTimer.start();
    }
    return true;
}

bool VDynamicCarWidget::placeKind(const EnterEffectInfo& head, bool exclusive)
{
    if (m_largeLayout) {
        if (exclusive) {
            setLaneSize(QSize(385, 220), QSize(385, 220));
            m_fixedPosition = head.carId == kSpecialCarId;
            move(parentWidth() - (m_fixedPosition ? 50 : 385), 0);
        } else {
            setLaneSize(QSize(150, 162), QSize(150, 150));
            move(parentWidth() - width() - 10, 0);
        }
        return true;
    }
    if (m_smallLayout) {
        setLaneSize(QSize(150, 162), QSize(150, 150));
        if (m_widgetInfo->isVisibleTo(this)) {
            m_slideOffset = width() + 10;
            m_widgetInfo->move(m_slideOffset, m_widgetInfo->y());
        }
        return true;
    }
    return false;
}

void VDynamicCarWidget::tick()
{
    if (m_fixedPosition)
        move(parentWidth() - width() + 40, -30);
    else if (m_centred)
        move(parentWidth() - width() - 107, 0);
    else
        move(parentWidth() - width() - 100, 0);
    if (!m_widgetInfo->isVisibleTo(this))
        return;
    if (m_slideOffset < -1)
        m_widgetInfo->move(0, m_widgetInfo->y());
    m_widgetInfo->move(qMax(0, m_slideOffset), m_widgetInfo->y());
    m_slideOffset = qMax(0, m_slideOffset - m_slideStep);
}

void VDynamicCarWidget::sltMovefade()
{
    m_fade->setGeometry(m_flashCar->geometry());
}

void VDynamicCarWidget::sltCarFinished()
{
    EnterEffectInfo head;
    if (!m_busy || !headOf(&head))
        return;
    emit vSignalsMgr::getInstance()->sigStopCar(head.userId);
    endEntry();
}
