/*
 * Plays queued banners one at a time. addItem() starts the display only when the queue was empty;
 * from then on the single-shot timer drives it, with sltStopAnimation() removing the finished head
 * and showHead() putting up the next or hiding the frame. The banner on screen stays at index 0
 * until its time is up. m_queueMutex guards the queue and is not recursive, so showHead() and its
 * helpers rely on the caller's lock and must not take it again.
 */
#include "VMoveAnimation.h"
#include "ui_VMoveAnimation.h"

#include "VUiServices.h"

#include <QDebug>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QWindow>

namespace {

const int kShowMs = 9000;

// The threshold is exclusive and the last match wins, so the table must stay in ascending order. A
// value of 9600 passes 4999 and 9599 and takes the second look; 9599 passes only the first.
struct Tier
{
    int above;
    const char* from;
    const char* to;
    const char* border;
};

// Each tier whose threshold the value passes overrides the earlier ones.
const Tier kTiers[] = {
    { 4999, "#000000", "#000000", "" },
    { 9599, "#000000", "#000000", " border: 1px solid rgb(0, 120, 255);" },
    { 49999, "#9F1BFF", "#F831FE", " border: 1px solid rgb(212, 132, 255);" },
    { 99899, "#FF425E", "#FF44DA", " border: 1px solid rgb(255, 129, 196);" },
    { 499999, "#FF8444", "#FEB800", " border: 1px solid rgb(255, 202, 151);" },
};

} // namespace

VMoveAnimation::VMoveAnimation(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VMoveAnimation>())
{
    ui->setupUi(this);
    ui->frame->hide();
    // Texts are rich text; callers escape what they did not write.
    ui->labelText1->setTextFormat(Qt::RichText);
    m_stopTimer.setSingleShot(true);
    m_stopTimer.setInterval(kShowMs);
    connect(&m_stopTimer, &QTimer::timeout, this, &VMoveAnimation::sltStopAnimation);
}

VMoveAnimation::~VMoveAnimation() = default;

int VMoveAnimation::queueSize() const
{
    QMutexLocker locker(&m_queueMutex);
    return m_queue.size();
}

void VMoveAnimation::addItem(const MoveBannerItem& item)
{
    QMutexLocker locker(&m_queueMutex);
    // A queue that held something already has a banner running, and the timer will reach the new
    // one in turn.
    const bool wasEmpty = m_queue.isEmpty();
    m_queue.append(item);
    qInfo() << "添加移动横幅:" << item.text << item.value;
    // Index 0 is on screen and is what the timer removes next, so the entry dropped is index 1: a
    // 51st banner pushes out the oldest waiting one and leaves 50.
    if (m_queue.size() > kMaxQueued) {
        qWarning() << "移动横幅队列已满，丢弃最早等待的:" << m_queue.at(1).text;
        m_queue.remove(1);
    }
    if (wasEmpty)
        showHead();
}

void VMoveAnimation::sltStopAnimation()
{
    QMutexLocker locker(&m_queueMutex);
    if (!m_queue.isEmpty()) {
        qInfo() << "停止移动横幅:" << m_queue.first().text << m_queue.first().value;
        m_queue.removeFirst();
    }
    showHead();
}

void VMoveAnimation::clearQueue()
{
    QMutexLocker locker(&m_queueMutex);
    m_stopTimer.stop();
    m_queue.clear();
    ui->frame->hide();
    updateClickThrough();
}

void VMoveAnimation::showHead()
{
    if (m_queue.isEmpty()) {
        ui->frame->hide();
        updateClickThrough();
        return;
    }
    const MoveBannerItem& item = m_queue.first();
    showTexts(item);

    if (!item.imagePath.isEmpty()) {
        ui->labelGift->setPixmap(QPixmap(item.imagePath));
        ui->labelGift->show();
    } else {
        ui->labelGift->clear();
        ui->labelGift->hide();
    }

    showCount(item);
    if (applyLook(item))
        ui->frame->show();
    updateClickThrough();

    // Sized after the texts, picture and count are set, and before the signal, so the owner places
    // the widget at its final size.
    adjustSize();
    m_stopTimer.start(kShowMs);
    // Emitted with m_queueMutex held: a directly connected slot must not call addItem(),
    // clearQueue() or queueSize(), which lock it too.
    emit sigStartMoveScroll();
    qInfo() << "播放移动横幅:" << item.text << item.value;
}

void VMoveAnimation::showTexts(const MoveBannerItem& item)
{
    if (item.texts.isEmpty()) {
        ui->widget_multiText->hide();
        ui->labelText1->setText(item.text);
        ui->labelText1->show();
        return;
    }
    ui->labelText1->hide();
    ui->widget_multiText->show();

    QHBoxLayout* row = ui->horizontalLayout_2;
    // The labels of the previous banner are reused; the row only grows or shrinks to the number of
    // texts.
    while (row->count() < item.texts.size())
        row->addWidget(new QLabel(ui->widget_multiText));
    while (row->count() > item.texts.size()) {
        // takeAt() only detaches the entry from the layout, so both the label and the layout item
        // have to be deleted, the label first because it is reached through the item.
        QLayoutItem* surplus = row->takeAt(row->count() - 1);
        delete surplus->widget();
        delete surplus;
    }
    for (int i = 0; i < item.texts.size(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(row->itemAt(i)->widget())) {
            label->setTextFormat(Qt::RichText);
            label->setText(item.texts.at(i));
        }
    }
}

void VMoveAnimation::showCount(const MoveBannerItem& item)
{
    if (item.count < 1) {
        ui->labelText2->clear();
        ui->labelText2->hide();
        return;
    }
    QString text;
    // A count of 1 is left out: count 3 with multiple 5 gives "3x5", 1 with 5 gives "x5", and 3
    // with 1 gives "3".
    if (item.count > 1)
        text = QString::number(item.count);
    if (item.multiple > 1)
        text += QStringLiteral("x%1").arg(item.multiple);
    ui->labelText2->setText(text);
    ui->labelText2->show();
}

bool VMoveAnimation::applyLook(const MoveBannerItem& item)
{
    // This kind has a fixed look, whatever its value.
    if (item.kind == -2) {
        ui->frame->setStyleSheet(QStringLiteral(
            "#frame{background-color: qlineargradient(spread : pad, x1 : 0, y1 : 0, x2 : 1, y2 : 0, stop : 0 #0DA7FF, "
            "stop:1 #2BD9FF);border-radius: 16px;border:2px solid rgba(255,250,11,1);}"));
        return true;
    }
    QString from;
    QString to;
    QString border;
    // Starting colours for this kind, so it has a look even at a low value; a value above 4999
    // still replaces them with a tier's.
    if (item.kind == -1) {
        from = QStringLiteral("#FE7B57");
        to = QStringLiteral("#F53B1E");
    }
    for (const Tier& tier : kTiers) {
        if (item.value > tier.above) {
            from = QLatin1String(tier.from);
            to = QLatin1String(tier.to);
            border = QLatin1String(tier.border);
        }
    }
    // No kind or tier matched, as with an ordinary banner of value 4999, and the style sheet stays
    // untouched.
    if (from.isEmpty())
        return false;
    ui->frame->setStyleSheet(QStringLiteral("#frame{background-color: qlineargradient(spread : pad, x1 : 0, y1 : 0, "
                                            "x2 : 1, y2 : 0, stop : 0 %1, stop:1 %2); border-radius: 16px;%3}")
                                 .arg(from, to, border));
    return true;
}

void VMoveAnimation::updateClickThrough()
{
    // Only a top-level widget sets the flag, and its handle is null until the native window
    // exists. isHidden() reads the frame's own state, whereas isVisible() would also be false
    // while the window itself is not shown.
    if (QWindow* window = isWindow() ? windowHandle() : nullptr)
        window->setFlag(Qt::WindowTransparentForInput, ui->frame->isHidden());
}

void VMoveAnimation::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Calls made before the native window existed had no effect, so the flag is brought up to date
    // here.
    updateClickThrough();
}

void VMoveAnimation::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The id is copied under the lock and the lock released before the service calls, so they may
    // lead back into the queue without a deadlock.
    QString roomId;
    {
        QMutexLocker locker(&m_queueMutex);
        if (!m_queue.isEmpty())
            roomId = m_queue.first().roomId;
    }
    // A banner without a room id, or a click while inRoom() is false, does nothing.
    if (roomId.isEmpty() || !VUiServices::inRoom())
        return;
    VUiServices::enterRoomByPanel(roomId);
}
