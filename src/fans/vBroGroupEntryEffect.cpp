/*
 * Plays an overlay for arriving groups by keeping two lists in step, the flash queue in
 * widget_flash and m_arrivals. showEffect adds to both, the queue's sigStartPlay restarts the
 * fade, and sigFinished drops the head of m_arrivals and closes the overlay once none is left. A
 * click hands the head to openUserWidget. place() fits the children to the show area and runs
 * again from eventFilter when that area moves or resizes.
 */
#include "vBroGroupEntryEffect.h"

#include "FlashEffectItem.h"
#include "vBroRoomLayout.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>

namespace {
const QSize kSize(375, 667);
const QPoint kTextAt(99, 321);
} // namespace

vBroGroupEntryEffect::vBroGroupEntryEffect(QWidget* parent)
    : QWidget(parent)
{
    // Registration lets openUserWidget carry its argument through queued connections too.
    qRegisterMetaType<RoomBorUserInfo>();
    setupUi();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(pushButton_jump, &QPushButton::clicked, this, &vBroGroupEntryEffect::jumpGroupWdiget);
    connect(widget_flash, &vFlashManager::sigFinished, this, &vBroGroupEntryEffect::animationStopHandle);
    connect(widget_flash, &vFlashManager::sigStartPlay, this, &vBroGroupEntryEffect::sltTextShow);
    // An explicit hide keeps the overlay from appearing together with its parent; showEffect shows
    // it.
    hide();
}

vBroGroupEntryEffect::~vBroGroupEntryEffect()
{
    // The flash widget is a child, so it still exists here; ~QWidget deletes it later.
    widget_flash->clearFlash();
}

void vBroGroupEntryEffect::setupUi()
{
    setObjectName(QStringLiteral("vBroGroupEntryEffect"));
    setWindowTitle(QStringLiteral("vBroGroupEntryEffect"));
    resize(kSize);
    widget_flash = new vFlashManager(this);
    widget_flash->setObjectName(QStringLiteral("widget_flash"));
    widget_flash->setGeometry(rect());
    label_Text = new QLabel(this);
    label_Text->setObjectName(QStringLiteral("label_Text"));
    label_Text->setGeometry(QRect(kTextAt, QSize(178, 26)));
    label_Text->setAlignment(Qt::AlignCenter);
    label_Text->setTextFormat(Qt::PlainText);
    label_Text->setStyleSheet(QStringLiteral("color: #FFFFFF; font: 24px \"微软雅黑\"; background: transparent;"));
    // Created last, so it lies above the flash and the text and takes clicks over the whole
    // overlay.
    pushButton_jump = new QPushButton(this);
    pushButton_jump->setObjectName(QStringLiteral("pushButton_jump"));
    pushButton_jump->setGeometry(rect());
    pushButton_jump->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
}

// Only arrivals the queue took are kept, so that the list and the queue stay
// in step and the overlay closes after the last animation.
void vBroGroupEntryEffect::showEffect(const RoomBorUserInfo& info)
{
    m_CurUserInfo = info;
    FlashEffectItem item;
    item.url = QStringLiteral("%1/app/logo/flash/%2")
                   .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), info.flagEffect);
    item.name = info.flagEffect;
    item.playCount = 1;
    item.placement = 1;
    item.scale = 0.5f;
    // Appended before addFlash, since sigFinished may fire inside that call and
    // animationStopHandle then needs this entry.
    m_arrivals.append(info);
    const int queued = widget_flash->queuedItems().size();
    m_adding = true;
    m_endedWhileAdding = false;
    widget_flash->addFlash(item);
    m_adding = false;
    // With two items queued, a count of three afterwards means the item was taken; a count still
    // at two also passes if it ended within the call.
    const bool taken = m_endedWhileAdding || widget_flash->queuedItems().size() > queued;
    if (!taken)
        m_arrivals.removeLast();
    sltTextShow();
    label_Text->setText(QStringLiteral("%1降临").arg(info.groupName));
    place();
    if (m_arrivals.isEmpty()) {
        closeOverlay();
        return;
    }
    show();
}

void vBroGroupEntryEffect::setShowArea(QWidget* area)
{
    if (m_showArea)
        m_showArea->removeEventFilter(this);
    m_showArea = area;
    if (area)
        area->installEventFilter(this);
}

bool vBroGroupEntryEffect::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden overlay is skipped because showEffect places it again before showing it.
    if (watched == m_showArea && (event->type() == QEvent::Resize || event->type() == QEvent::Move) && !isHidden())
        place();
    return QWidget::eventFilter(watched, event);
}

void vBroGroupEntryEffect::place()
{
    QWidget* parent = parentWidget();
    // mapTo needs the parent to be an ancestor of the area; otherwise, or once the area is
    // destroyed, the empty rectangle selects the centred layout.
    const QRect area = m_showArea && parent && parent->isAncestorOf(m_showArea)
        ? QRect(m_showArea->mapTo(parent, QPoint(0, 0)), m_showArea->size())
        : QRect();
    const QSize size = area.isEmpty() ? kSize : kSize.boundedTo(area.size());
    resize(size);
    widget_flash->setGeometry(rect());
    pushButton_jump->setGeometry(rect());
    // The text shifts by half of what the overlay lost: at 300 by 500 it moves from (99, 321) to
    // (62, 238).
    label_Text->move(kTextAt - QPoint((kSize.width() - size.width()) / 2, (kSize.height() - size.height()) / 2));
    if (area.isEmpty()) {
        vBroRoomLayout::centreInParent(this);
        return;
    }
    move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void vBroGroupEntryEffect::sltTextShow()
{
    auto* opacity = new QGraphicsOpacityEffect(this);
    // This deletes the previous effect and with it the running fade, its child, so two fades never
    // compete.
    setGraphicsEffect(opacity);
    opacity->setOpacity(0.1);
    raise();
    auto* fade = new QPropertyAnimation(opacity, "opacity", opacity);
    if (m_CurUserInfo.level > 5) {
        // Unseen until 2700 ms, full from 3000 to 4800 ms, gone at 6000 ms.
        fade->setDuration(6000);
        fade->setKeyValueAt(0.0, 0.0);
        fade->setKeyValueAt(0.45, 0.0);
        fade->setKeyValueAt(0.5, 1.0);
        fade->setKeyValueAt(0.8, 1.0);
    } else {
        // Unseen until 1800 ms, full from 2250 to 4050 ms, gone at 4500 ms.
        fade->setDuration(4500);
        fade->setKeyValueAt(0.0, 0.0);
        fade->setKeyValueAt(0.4, 0.0);
        fade->setKeyValueAt(0.5, 1.0);
        fade->setKeyValueAt(0.9, 1.0);
    }
    fade->setKeyValueAt(1.0, 0.0);
    // Unseen, it lets the clicks reach the room's controls under it.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    connect(fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setAttribute(Qt::WA_TransparentForMouseEvents, value.toReal() <= 0.0); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void vBroGroupEntryEffect::animationStopHandle()
{
    // While addFlash runs, closing is left to showEffect, which checks the list afterwards.
    if (m_adding)
        m_endedWhileAdding = true;
    if (!m_arrivals.isEmpty())
        m_arrivals.removeFirst();
    if (m_arrivals.isEmpty() && !m_adding)
        closeOverlay();
}

void vBroGroupEntryEffect::jumpGroupWdiget()
{
    if (m_arrivals.isEmpty()) {
        closeOverlay();
        return;
    }
    emit openUserWidget(m_arrivals.first());
    close();
}

void vBroGroupEntryEffect::closeOverlay()
{
    widget_flash->clearFlash();
    close();
}
