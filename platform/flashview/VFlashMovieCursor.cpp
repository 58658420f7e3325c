#include "VFlashMovieCursor.h"

#include <QMovie>

namespace {
// Delays below this are taken as "as fast as possible", which browsers and
// players show at 100 ms.
constexpr int kMinMovieDelayMs = 20;
constexpr int kFallbackMovieDelayMs = 100;
} // namespace

VFlashMovieCursor::VFlashMovieCursor(const QString& file, int frameCount)
    : m_file(file)
    , m_frameCount(frameCount)
{
}

VFlashMovieCursor::~VFlashMovieCursor() = default;

VFlashDecodedFrame VFlashMovieCursor::frameAt(int index)
{
    if (index < 0 || index >= m_frameCount)
        return {};
    if ((!m_movie || index < m_next) && !restart())
        return {};
    VFlashDecodedFrame frame;
    while (m_next <= index) {
        if (!step(m_next == index ? &frame : nullptr)) {
            m_movie.reset();
            return {};
        }
    }
    return frame;
}

bool VFlashMovieCursor::restart()
{
    m_movie = std::make_unique<QMovie>(m_file);
    m_movie->setCacheMode(QMovie::CacheNone);
    m_next = 0;
    if (m_movie->isValid())
        return true;
    m_movie.reset();
    return false;
}

bool VFlashMovieCursor::step(VFlashDecodedFrame* frame)
{
    // Never steps past the counted frames: at the end QMovie would start its
    // own loop timer, which has no place on a decoding thread.
    if (m_next >= m_frameCount || !m_movie->jumpToNextFrame())
        return false;
    ++m_next;
    if (frame) {
        frame->image = m_movie->currentImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const int delay = m_movie->nextFrameDelay();
        frame->delayMs = delay < kMinMovieDelayMs ? kFallbackMovieDelayMs : delay;
    }
    return true;
}
