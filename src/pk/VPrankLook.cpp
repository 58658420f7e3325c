/*
 * Helpers without state of their own that give the prank windows a common look and common mouse
 * rules. They build style strings, restyle scroll bars, load gift icons, classify mouse events and
 * compute a centred position.
 */
#include "VPrankLook.h"

#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "VKitStyleFile.h"

#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace VPrankLook {
bool inDragBand(const QMouseEvent* event)
{
    // A move event reports no button here, so it never matches even while the left button is held.
    return event->button() == Qt::LeftButton && event->pos().y() > 20 && event->pos().y() < 135;
}

void styleScrollBar(QScrollBar* bar, int single)
{
    const QString style = VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss"));
    if (style.isEmpty())
        return;
    bar->setStyleSheet(style);
    bar->setProperty("single", single);
    // Style rules that depend on a property are evaluated when the widget is polished, so it is
    // polished again after "single" is set.
    bar->style()->unpolish(bar);
    bar->style()->polish(bar);
}

QString itemStyleSheet(const QString& object, bool bOther, bool selected)
{
    const QString plain = QStringLiteral("#%1 { background-color: rgba(255, 255, 255, 0.15); }").arg(object);
    if (bOther)
        return plain;
    if (selected) {
        return QStringLiteral("#%1 { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:1, "
                              "stop:0 rgba(255, 0, 168, 255), stop:1 rgba(255, 118, 118, 255)); }")
            .arg(object);
    }
    return plain + QStringLiteral("#%1:hover { background-color: rgba(255, 255, 255, 0.25); }").arg(object);
}

void showGiftIcon(QLabel* label, const QString& giftId)
{
    const QString path = VGiftListMgr::getInstance()->getGiftImagePathById(giftId);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    label->setPixmap(QPixmap(path).scaled(44, 44, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

Release leftRelease(const QWidget* background, const QObject* watched, const QEvent* event)
{
    // The null test matters when background is null as well, since the two would otherwise compare
    // equal.
    if (!watched || watched != background || event->type() != QEvent::MouseButtonRelease)
        return Release::Pass;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return Release::Pass;
    // The position is relative to the watched widget, which is background, so its own rect
    // applies.
    return background->rect().contains(mouse->pos()) ? Release::Inside : Release::Outside;
}

QPoint centredOnScreen(const QSize& size)
{
    const PCInfo& screen = VGlobalConfig::getInstance()->getPCInfo();
    // The screen's offset is added last: a 400 wide window on a 1920 wide screen starting at x
    // 1920 lands at 760 + 1920 = 2680.
    return QPoint((screen.width - size.width()) / 2 + screen.x, (screen.height - size.height()) / 2 + screen.y);
}
} // namespace VPrankLook
