/*
 * Keeps a column of widgets in a scroll area and scrolls to the bottom, after a short delay, when
 * entries arrive. The widgets list holds the order from oldest to newest, the layout shows it, and
 * the cleanup handler deletes entries; additions and removals must keep the three in step. With
 * the new-message hint on, the event filter watches wheel, keys and resizes to learn whether the
 * user is reading older entries. While that is so, a new entry is announced by a signal instead of
 * scrolled to.
 */
#include "VWidgetListView.h"
#include "ui_VWidgetListView.h"

#include "VKitStyleFile.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
constexpr int kScrollDelayMs = 100;
constexpr int kTopInsertDelayMs = 200;
constexpr int kTrimBlock = 100;
} // namespace

VWidgetListView::VWidgetListView(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VWidgetListView>())
{
    ui->setupUi(this);
    const QString barStyle = VKitStyleFile::read(QStringLiteral("whiteScrollbar.qss"));
    if (!barStyle.isEmpty()) {
        ui->scrollArea->verticalScrollBar()->setStyleSheet(barStyle);
        ui->scrollArea->horizontalScrollBar()->setStyleSheet(barStyle);
    }
    layout = new QVBoxLayout(ui->scrollAreaWidgetContents);
    layout->setAlignment(Qt::AlignTop);
    layout->setSpacing(4);
    layout->setContentsMargins(9, 9, 9, 9);
    // Wheel events are taken from the contents widget and keys from the scroll area, so both need
    // the filter.
    ui->scrollAreaWidgetContents->installEventFilter(this);
    ui->scrollArea->installEventFilter(this);
    scrollTimer.setSingleShot(true);
    scrollTimer.setInterval(kScrollDelayMs);
    // Every scroll goes through this one timer. Starting it again postpones it, so a burst of
    // entries ends in a single scroll, one interval after the last start.
    connect(&scrollTimer, &QTimer::timeout, this,
            [this] { ui->scrollArea->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); });
}

// Defined here because the unique_ptr needs the complete Ui type, which the header only declares.
VWidgetListView::~VWidgetListView() = default;

void VWidgetListView::addWidget(QWidget* widget)
{
    if (!widget)
        return;
    layout->addWidget(widget, 0, Qt::AlignTop);
    cleanup.add(widget);
    widgets.append(widget);
    emit sigAddNewWidget();
    // The announcement comes first: with the hint on and older entries being read, it is sent even
    // when keepPosition is set. keepPosition only holds back the scroll.
    if (newMessageHint && readingOlder)
        emit sigExistNewMessage(false);
    else if (!keepPosition)
        scrollTimer.start();
    trim();
}

void VWidgetListView::insertWidgetAtTop(QWidget* widget)
{
    if (!widget)
        return;
    layout->insertWidget(0, widget, 0, Qt::AlignTop);
    cleanup.add(widget);
    widgets.prepend(widget);
    // The two delays add up: with the default interval the scroll comes 200 + 100 = 300 ms after
    // the insertion.
    QTimer::singleShot(kTopInsertDelayMs, this, [this] { scrollTimer.start(); });
}

void VWidgetListView::clearWidgets()
{
    // Deletes the entries on the spot, whereas removeEntry() defers the deletion. The pointers
    // left in the list are null by then and are dropped next.
    cleanup.clear();
    widgets.clear();
    readingOlder = false;
    emit sigExistNewMessage(true);
}

void VWidgetListView::removeWidgetsBySender(const QString& sender)
{
    if (sender.isEmpty())
        return;
    // Iterates over a copy, because removeEntry() changes the list during the loop.
    const QList<QPointer<QWidget>> current = widgets;
    for (const QPointer<QWidget>& widget : current) {
        if (widget && widget->property("sender").toString() == sender)
            removeEntry(widget);
    }
}

void VWidgetListView::setContentsMargins(int left, int top, int right, int bottom)
{
    layout->setContentsMargins(left, top, right, bottom);
}

void VWidgetListView::setMaxCount(int count)
{
    maxCount = count;
}

void VWidgetListView::setNewMessageHint(bool on)
{
    newMessageHint = on;
}

void VWidgetListView::setKeepPosition(bool on)
{
    keepPosition = on;
}

void VWidgetListView::scrollToBottomLater()
{
    scrollTimer.start();
}

void VWidgetListView::setScrollDelay(int ms)
{
    scrollTimer.setInterval(ms);
}

void VWidgetListView::setScrollBarAlwaysOn(bool on)
{
    ui->scrollArea->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

QList<QWidget*> VWidgetListView::entries() const
{
    QList<QWidget*> alive;
    // An entry deleted elsewhere leaves a null pointer in the list, which is skipped here.
    for (const QPointer<QWidget>& widget : widgets) {
        if (widget)
            alive.append(widget.data());
    }
    return alive;
}

void VWidgetListView::sltShowLastMessage()
{
    leaveReading();
    scrollTimer.start();
}

bool VWidgetListView::eventFilter(QObject* watched, QEvent* event)
{
    // With the hint off nothing below runs, so readingOlder keeps its value and resizes start no
    // scroll.
    if (!newMessageHint)
        return QWidget::eventFilter(watched, event);
    if (watched == ui->scrollAreaWidgetContents && event->type() == QEvent::Wheel)
        onWheel(static_cast<QWheelEvent*>(event));
    else if (watched == ui->scrollArea && event->type() == QEvent::KeyPress)
        onKey(static_cast<QKeyEvent*>(event));
    else if (event->type() == QEvent::Resize && !readingOlder)
        scrollTimer.start();
    // The event is only observed; passing it on lets the scroll area still scroll.
    return QWidget::eventFilter(watched, event);
}

void VWidgetListView::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

// Only a cap above 100 trims, and then by the 100 oldest entries at once.
void VWidgetListView::trim()
{
    // With a cap of 250, the 251st entry removes the 100 oldest and leaves 151, so trimming does
    // not happen again for the next 99 additions. The default of -1 means no cap.
    if (maxCount <= kTrimBlock || widgets.size() <= maxCount)
        return;
    const QList<QPointer<QWidget>> oldest = widgets.mid(0, kTrimBlock);
    for (const QPointer<QWidget>& widget : oldest)
        removeEntry(widget);
}

// Out of the list and the layout at once; deleted once control returns to
// the event loop, so an entry may remove itself from its own handler.
void VWidgetListView::removeEntry(QWidget* widget)
{
    // Done before the null check, so that a null entry also clears the dead pointers from the
    // list.
    widgets.removeAll(widget);
    if (!widget)
        return;
    // Once out of the handler, the entry is deleted by its own deleteLater() and no longer by
    // clearWidgets().
    cleanup.remove(widget);
    layout->removeWidget(widget);
    widget->hide();
    widget->deleteLater();
}

void VWidgetListView::leaveReading()
{
    readingOlder = false;
    emit sigExistNewMessage(true);
}

// Values are read before the event scrolls the list.
void VWidgetListView::onWheel(const QWheelEvent* event)
{
    const QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    const int d = event->angleDelta().y();
    const int v = bar->value();
    const int m = bar->maximum();
    // A positive delta scrolls up, and a maximum of 0 means that everything fits. At value 250 of
    // 300 a downward notch changes nothing here, even if it reaches the bottom; the next one, read
    // at 300 of 300, ends the reading.
    if (d > 0 && m > 0)
        readingOlder = true;
    else if ((d != 0 && m == 0) || (d < 0 && v == m))
        leaveReading();
}

void VWidgetListView::onKey(const QKeyEvent* event)
{
    const int key = event->key();
    if (key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return;
    const QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    const int v = bar->value();
    const int m = bar->maximum();
    // As with the wheel, Page Down ends the reading only when the bar is already at its end; if
    // everything fits, either key ends it.
    if (key == Qt::Key_PageUp && m > 0)
        readingOlder = true;
    else if (m == 0 || (key == Qt::Key_PageDown && v == m))
        leaveReading();
}
