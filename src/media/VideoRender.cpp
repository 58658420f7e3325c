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
constexpr qint64 kRenderStaleMs = 100;
} // namespace

VideoRender::VideoRender(QWidget* parent)
    : QWidget(parent)
    , m_banMask(this)
{
    m_repaintTimer.setInterval(kRenderRepaintMs);
    m_repaintTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_repaintTimer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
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
    const bool written = m_frames.write(frame->data, frame->length, int(frame->width), int(frame->height),
                                        [this, &userId] { return userId == m_userId; });
    if (written && QDateTime::currentMSecsSinceEpoch() - m_lastPaintMs > kRenderStaleMs)
        requestRepaint();
}

void VideoRender::requestRepaint()
{
    if (m_repaintPosted.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_repaintPosted = false;
            update();
        },
        Qt::QueuedConnection);
}

void VideoRender::startRender(const QString& userId)
{
    {
        QMutexLocker locker(&m_frames.mutex());
        m_userId = userId;
    }
    m_idle = false;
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
        QMutexLocker locker(&m_frames.mutex());
        m_userId.clear();
    }
    m_idle = true;
    m_frames.reset();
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
    Q_UNUSED(event)
    QPainter painter(this);
    if (!m_idle) {
        const FrameTripleBuffer::Frame* frame = m_frames.nextReadable();
        if (frame->length == 0) {
            paintBackground(painter);
            return;
        }
        paintFrame(painter, *frame);
        return;
    }
    QPixmap still;
    {
        QMutexLocker locker(&m_stillMutex);
        still = m_still;
    }
    if (still.isNull())
        paintBackground(painter);
    else
        paintCentred(painter, still);
}

void VideoRender::paintFrame(QPainter& painter, const FrameTripleBuffer::Frame& frame)
{
    // Wrapped in place; the buffer guarantees width x height x 4 <= length.
    // The alpha byte of engine frames carries nothing, so it is not blended.
    const QImage image(reinterpret_cast<const uchar*>(frame.data.get()), frame.width, frame.height, frame.width * 4,
                       QImage::Format_RGB32);
    if (image.isNull()) {
        paintBackground(painter);
        return;
    }
    paintCentred(painter, image);
    m_lastPaintMs = QDateTime::currentMSecsSinceEpoch();
}

QRect VideoRender::fitToHeight(const QSize& size) const
{
    const QSize scaled = size.scaled(QSize(INT_MAX / 4, height()), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), scaled);
    target.moveTopLeft(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2));
    return target;
}

void VideoRender::fillAround(QPainter& painter, const QRect& picture)
{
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
