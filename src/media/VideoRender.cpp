/*
 * Copies BGRA frames of one user from the render thread into m_frames and paints them on the GUI
 * thread. The timer drives the painting; a frame that comes after a pause posts a repaint itself.
 * While idle, a still picture or the styled background is painted instead, and startRender and
 * clearRender switch between the two states. The user id is shared under the buffer's mutex, the
 * still under its own, and m_shown gates both the copying and the timer.
 */
#include "VideoRender.h"

#include "TRTCTypeDef.h"
#include "vBanManager.h"
#include "VGlobalConfig.h"

#include <QDateTime>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {
constexpr int kRenderRepaintMs = 50;
// Two ticks of the default interval. If the last paint is 120 ms old, an arriving frame asks for a
// repaint; at 40 ms it is left to the timer.
constexpr qint64 kRenderStaleMs = 100;
} // namespace

VideoRender::VideoRender(QWidget* parent)
    : QWidget(parent)
    , m_banMask(this)
{
    m_repaintTimer.setInterval(kRenderRepaintMs);
    m_repaintTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_repaintTimer, &QTimer::timeout, this, &VideoRender::repaintIfFresh);
    connect(vBanManager::getInstance(), &vBanManager::sigMaskBanInfo, this, &VideoRender::sltMaskBanInfo);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&m_banMask);
    m_banMask.hideMask();
}

VideoRender::~VideoRender()
{
    m_shown = false;
}

void VideoRender::onRenderFrame(const QString& userId, liteav::TRTCVideoFrame* frame)
{
    if (!m_shown || !frame || userId.isEmpty())
        return;
    if (frame->bufferType != liteav::TRTCVideoBufferType_Buffer
        || frame->videoFormat != liteav::TRTCVideoPixelFormat_BGRA32)
        return;
    // The check reads m_userId directly, so it relies on write() calling it with the buffer's
    // mutex held. userId() locks that mutex itself and must not be used here.
    const bool written = m_frames.write(frame->data, frame->length, int(frame->width), int(frame->height),
                                        [this, &userId] { return userId == m_userId; });
    if (written && QDateTime::currentMSecsSinceEpoch() - m_lastPaintMs > kRenderStaleMs)
        requestRepaint();
}

void VideoRender::requestRepaint()
{
    // One posted repaint stands for all frames that arrive until it runs, so a fast stream cannot
    // pile up events.
    if (m_repaintPosted.exchange(true))
        return;
    // update() belongs to the GUI thread, so it is queued there; with this as context the call is
    // dropped if the widget goes first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before update(), so a frame that arrives from here on can post again.
            m_repaintPosted = false;
            update();
        },
        Qt::QueuedConnection);
}

// A frame paints every pixel: nothing under it is painted while one shows,
// and a timer tick without a new frame paints nothing.
void VideoRender::repaintIfFresh()
{
    setAttribute(Qt::WA_OpaquePaintEvent, m_framePainted);
    if (m_frames.hasFresh())
        update();
}

void VideoRender::startRender(const QString& userId)
{
    {
        QMutexLocker locker(&m_frames.mutex());
        m_userId = userId;
    }
    m_idle = false;
    // While hidden the timer stays off; showEvent starts it once m_idle is false.
    if (m_shown)
        m_repaintTimer.start();
    m_banMask.hideMask();
}

void VideoRender::clearRender()
{
    {
        QMutexLocker locker(&m_stillMutex);
        m_still = QPixmap();
    }
    m_repaintTimer.stop();
    {
        // The id is emptied before the buffer is reset: onRenderFrame refuses empty ids, so no
        // late frame of the old user can match and refill the buffer.
        QMutexLocker locker(&m_frames.mutex());
        m_userId.clear();
    }
    m_idle = true;
    m_frames.reset();
    dropPicture();
    update();
    m_banMask.hideMask();
}

QString VideoRender::userId() const
{
    QMutexLocker locker(&m_frames.mutex());
    return m_userId;
}

void VideoRender::setPicture(const QImage& image)
{
    // A null image keeps the earlier still; only clearRender removes it.
    if (image.isNull())
        return;
    QMutexLocker locker(&m_stillMutex);
    m_still = QPixmap::fromImage(image);
}

void VideoRender::sltMaskBanInfo(const QString& userId, int seconds)
{
    if (userId.isEmpty() || userId != this->userId())
        return;
    if (userId == VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")))
        return;
    m_banMask.showMask(userId, seconds);
}

// ---- painting -----------------------------------------------------------------

void VideoRender::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_idle) {
        bool fresh = false;
        const FrameTripleBuffer::Frame* frame = m_frames.nextReadable(&fresh);
        if (frame->length == 0 || !paintFrame(painter, *frame, fresh)) {
            paintBackground(painter);
            return;
        }
        // From the next timer tick on, repaintIfFresh may mark the widget opaque.
        m_framePainted = true;
        m_lastPaintMs = QDateTime::currentMSecsSinceEpoch();
        // A paint of a part took the new frame: the rest shows it too.
        if (fresh && event->rect() != rect())
            update();
        return;
    }
    QPixmap still;
    {
        QMutexLocker locker(&m_stillMutex);
        // The pixmap is implicitly shared, so this copy is cheap and the lock is not held while
        // painting.
        still = m_still;
    }
    if (still.isNull())
        paintBackground(painter);
    else
        paintCentred(painter, still);
}

QSize VideoRender::pictureSize() const
{
    // In device pixels: a 400 x 300 widget at ratio 1.5 gives 600 x 450.
    return size() * devicePixelRatioF();
}

QImage VideoRender::wrapped(const FrameTripleBuffer::Frame& frame)
{
    // Wrapped in place; the buffer guarantees width x height x 4 <= length.
    // The alpha byte of engine frames carries nothing, so it is not blended.
    return QImage(reinterpret_cast<const uchar*>(frame.data.get()), frame.width, frame.height, frame.width * 4,
                  QImage::Format_RGB32);
}

// A frame of the picture's size is copied straight from its slot. One to
// scale is scaled and framed once, at the widget's size: every paint until
// the next frame, also of a part under an overlay, only copies that.
bool VideoRender::paintFrame(QPainter& painter, const FrameTripleBuffer::Frame& frame, bool fresh)
{
    const QImage image = wrapped(frame);
    if (image.isNull() || size().isEmpty())
        return false;
    // Only the height decides: a 640 x 360 frame in a widget 360 high is copied unscaled, whatever
    // the width.
    if (fitToHeight(image.size()).size() == image.size()) {
        m_picture = QImage();
        paintCentred(painter, image);
        return true;
    }
    // A new size redraws even an old frame, since the kept picture no longer fits; a fresh frame
    // of unchanged size reuses the allocated image.
    if (fresh || m_picture.size() != pictureSize()) {
        if (m_picture.size() != pictureSize()) {
            m_picture = QImage(pictureSize(), QImage::Format_RGB32);
            // With the ratio set before the painter opens, the scaler works in widget coordinates,
            // so paintCentred serves it unchanged.
            m_picture.setDevicePixelRatio(devicePixelRatioF());
        }
        QPainter scaler(&m_picture);
        paintCentred(scaler, image);
    }
    painter.drawImage(0, 0, m_picture);
    return true;
}

void VideoRender::dropPicture()
{
    m_picture = QImage();
    m_framePainted = false;
    // The still and the background may not cover every pixel, so Qt has to paint beneath them
    // again.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QRect VideoRender::fitToHeight(const QSize& size) const
{
    // The huge width bound makes the height the limit, so wide pictures lose their sides. 1920 x
    // 1080 in a 400 x 300 widget becomes 533 x 300 at x = -66; 100 x 300 keeps its size at x = 150
    // between black bars.
    const QSize scaled = size.scaled(QSize(INT_MAX / 4, height()), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), scaled);
    target.moveTopLeft(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2));
    return target;
}

void VideoRender::fillAround(QPainter& painter, const QRect& picture)
{
    // Empty when the picture is at least as wide as the widget, so nothing is filled then.
    const QRegion margins = QRegion(rect()).subtracted(QRegion(picture));
    for (const QRect& part : margins)
        painter.fillRect(part, Qt::black);
}

void VideoRender::paintCentred(QPainter& painter, const QImage& image)
{
    const QRect target = fitToHeight(image.size());
    fillAround(painter, target);
    if (target.size() != image.size())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

void VideoRender::paintCentred(QPainter& painter, const QPixmap& pixmap)
{
    const QRect target = fitToHeight(pixmap.size());
    fillAround(painter, target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, pixmap);
}

void VideoRender::paintBackground(QPainter& painter)
{
    // A QWidget subclass with its own paintEvent has to draw its style sheet background itself.
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void VideoRender::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resizeSeatOverlays();
}

void VideoRender::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_shown = true;
    if (!m_idle) {
        m_repaintTimer.start();
        update(); // the last picture at once, the next one as it comes
    }
}

void VideoRender::hideEvent(QHideEvent* event)
{
    m_shown = false;
    m_repaintTimer.stop();
    QWidget::hideEvent(event);
}
