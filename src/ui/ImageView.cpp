/*
 * Keeps the fitted picture in m_image and a zoomed copy in m_pixmap, and lets wheel and drag
 * change what paintEvent shows. Wheel steps rebuild the copy; drag steps are only latched and take
 * effect in the next paint. paintEvent also computes the centring offsets, whose negative values
 * tell mouseMoveEvent that the picture is larger than the view.
 */
#include "ImageView.h"

#include "WheelDelta.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cstdlib>

namespace {

bool within(const QSize& size, const QSize& low, const QSize& high)
{
    return low.width() <= size.width() && size.width() <= high.width() && low.height() <= size.height()
        && size.height() <= high.height();
}

bool atLeast(const QSize& size, const QSize& bound)
{
    return size.width() >= bound.width() && size.height() >= bound.height();
}

bool atMost(const QSize& size, const QSize& bound)
{
    return size.width() <= bound.width() && size.height() <= bound.height();
}

// |value| limited to |bound|, keeping value's sign (negative when value <= 0).
int clampTo(int value, int bound)
{
    // bound is a centring offset and may be negative: with -100, a value of -130 becomes -100 and
    // 50 stays 50.
    const int limit = std::abs(bound);
    if (std::abs(value) < limit)
        return value;
    return value <= 0 ? -limit : limit;
}

} // namespace

ImageView::ImageView()
    : QWidget(nullptr)
{
}

void ImageView::setImage(const QImage& image)
{
    // One side of the box is the image's own, so the picture is never enlarged: 1600 by 900 in a
    // view 600 by 450 gets a box of 1600 by 450 and becomes 800 by 450, still wider than the view.
    const QSize box = image.width() > image.height() ? QSize(image.width(), height()) : QSize(width(), image.height());
    m_image = image.scaled(box, Qt::KeepAspectRatio, Qt::FastTransformation);
    m_pixmap = QPixmap::fromImage(m_image);
    m_shownSize = m_image.size();
    m_minSize = QSize(m_shownSize.width() / 10, m_shownSize.height() / 10);
    m_maxSize = QSize(m_shownSize.width() * 3, m_shownSize.height() * 3);
    update();
}

void ImageView::wheelEvent(QWheelEvent* event)
{
    if (m_shownSize.width() == 0 && m_shownSize.height() == 0)
        m_shownSize = m_image.size();
    const int delta = wheelDelta(event);
    if (within(m_shownSize, m_minSize, m_maxSize)) {
        if (delta > 0)
            zoom(12, 11);
        else
            zoom(11, 12);
    } else if (atLeast(m_shownSize, m_maxSize) && delta < 0) {
        // The size is tested before a step, so a step can overshoot the limit; from there this
        // branch leads back.
        zoom(11, 12);
    } else if (atMost(m_shownSize, m_minSize) && delta > 0) {
        zoom(12, 11);
    }
}

void ImageView::zoom(int numerator, int denominator)
{
    // Multiplying first matters, since 12 / 11 is 1 in integers.
    const QSize target(m_shownSize.width() * numerator / denominator, m_shownSize.height() * numerator / denominator);
    // Scaling starts from m_image, so the losses of repeated steps do not add up.
    m_pixmap = QPixmap::fromImage(m_image.scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation));
    // KeepAspectRatio can return less than target, so the real size is stored.
    m_shownSize = m_pixmap.size();
    update();
}

void ImageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_lastPos = event->pos();
    }
    QWidget::mousePressEvent(event);
}

void ImageView::mouseMoveEvent(QMouseEvent* event)
{
    const bool larger = m_centreX < 0 || m_centreY < 0;
    if ((event->buttons() & Qt::LeftButton) && m_pressed && larger) {
        setCursor(Qt::SizeAllCursor);
        m_step = event->pos() - m_lastPos;
        m_lastPos = event->pos();
        m_moveLatched = true;
        event->accept();
        update();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    m_pressed = false;
    setCursor(Qt::ArrowCursor);
}

void ImageView::clampPan()
{
    m_panX = clampTo(m_panX, m_centreX);
    m_panY = clampTo(m_panY, m_centreY);
}

void ImageView::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    const int pw = m_pixmap.width();
    const int ph = m_pixmap.height();
    m_centreX = w / 2 - pw / 2;
    m_centreY = h / 2 - ph / 2;
    // A latched step is added once, so a repaint without a new move keeps the pan.
    if (m_moveLatched) {
        m_panX += m_step.x();
        m_panY += m_step.y();
        m_moveLatched = false;
    }
    clampPan();

    QPainter painter(this);
    if (m_centreX > 0 && m_centreY > 0) {
        painter.drawPixmap(m_centreX, m_centreY, m_pixmap);
        return;
    }
    // Per axis, at most one of target and source offset is above 0. With a view 600 wide, a
    // picture 800 wide and a pan of 40, targetX is 0, sourceX is 60 and columns 60 to 659 are
    // drawn.
    const int targetX = qMax(0, m_panX + w / 2 - pw / 2);
    const int targetY = qMax(0, m_panY + h / 2 - ph / 2);
    const int sourceX = qMax(0, pw / 2 - w / 2 - m_panX);
    const int sourceY = qMax(0, ph / 2 - h / 2 - m_panY);
    const int drawnW = qMin(qMin(pw - sourceX, w), w - targetX);
    const int drawnH = qMin(qMin(ph - sourceY, h), h - targetY);
    painter.drawPixmap(targetX, targetY, m_pixmap, sourceX, sourceY, drawnW, drawnH);
}
