/*
 * Plays a GIF in a label and resizes it with the wheel. setGifSize keeps the label, the movie's
 * scaling and m_gifSize in step, and wheelEvent feeds that stored size through wheelStep and back
 * into setGifSize. The wheel does nothing until a first non-empty size has been set, and
 * setViewSize supplies the limit for growing.
 */
#include "vViewGifLabel.h"

#include "WheelDelta.h"

#include <QMouseEvent>
#include <QMovie>
#include <QWheelEvent>

namespace {
constexpr int kGifStep = 10;
constexpr int kGifSmallest = 120;
} // namespace

vViewGifLabel::vViewGifLabel(QWidget* parent)
    : QLabel(parent)
    , m_movie(new QMovie)
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setMovie(m_movie);
}

// The movie has no parent and QLabel does not take ownership of it, so it is deleted here.
vViewGifLabel::~vViewGifLabel()
{
    delete m_movie;
}

void vViewGifLabel::setViewSize(int width, int height)
{
    m_viewWidth = width;
    m_viewHeight = height;
}

void vViewGifLabel::playFile(const QString& path)
{
    // Only the Running state blocks a new file; a paused or stopped movie takes the new path.
    if (m_movie->state() == QMovie::Running)
        return;
    m_movie->setFileName(path);
    m_movie->start();
}

void vViewGifLabel::setGifSize(int width, int height)
{
    setFixedSize(width, height);
    m_movie->setScaledSize(QSize(width, height));
    m_gifSize = QSize(width, height);
}

// The longer side moves by the step and the other follows by the old ratio, with fractions cut:
// 300x200 shrinks to 290x193. A square counts as tall, so its height leads.
QSize vViewGifLabel::wheelStep(const QSize& current, int delta, const QSize& view)
{
    const int w = current.width();
    const int h = current.height();
    float newWidth = 0;
    float newHeight = 0;
    if (delta <= 0) {
        if (h < w) {
            newWidth = w <= kGifSmallest ? kGifSmallest : w - kGifStep;
            newHeight = static_cast<float>(h) / static_cast<float>(w) * newWidth;
        } else {
            newHeight = h <= kGifSmallest ? kGifSmallest : h - kGifStep;
            newWidth = static_cast<float>(w) / static_cast<float>(h) * newHeight;
        }
    } else if (h < w) {
        newWidth = w >= view.width() ? view.width() : w + kGifStep;
        newHeight = static_cast<float>(h) / static_cast<float>(w) * newWidth;
    } else {
        // A 100x200 picture in a view 600 high grows to 105x210; once the height has reached 600
        // it is held there.
        newHeight = h >= view.height() ? view.height() : h + kGifStep;
        newWidth = static_cast<float>(w) / static_cast<float>(h) * newHeight;
    }
    return QSize(static_cast<int>(newWidth), static_cast<int>(newHeight));
}

void vViewGifLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    emit sigMouseDoubleClick();
}

void vViewGifLabel::wheelEvent(QWheelEvent* event)
{
    // The default QSize is invalid, and a zero side would make wheelStep divide by zero.
    if (!m_gifSize.isValid() || m_gifSize.isEmpty())
        return;
    const QSize next = wheelStep(m_gifSize, wheelDelta(event), QSize(m_viewWidth, m_viewHeight));
    setGifSize(next.width(), next.height());
}
