/*
 * Plays a movie as a series of raw RGBA frame files. play checks its arguments, resets the state
 * and starts a fetch; the callback leads to takeSheet, which keeps the sheet and starts the timer.
 * Each tick moves m_index in sltIndexUpdate and asks for a repaint, and paintEvent draws the image
 * frameImage has loaded for that index. Every ending goes through reset, which also makes fetches
 * still under way stale.
 */
#include "MP4View.h"

#include "SpriteSheetVo.h"
#include "VideoMovieUtils.h"
#include "VSpriteSheetLoader.h"

#include <QDebug>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace {
constexpr float kMinMovieScale = 0.1f;

// A frame file's pixels when it holds at least width x height x 4 bytes.
QImage readFrameFile(const SpriteFrameVo& frame)
{
    if (frame.imagePath.isEmpty() || frame.width <= 0 || frame.height <= 0
        || frame.width > VideoMovieUtils::kMaxCanvasSide || frame.height > VideoMovieUtils::kMaxCanvasSide)
        return QImage();
    QFile file(frame.imagePath);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const qint64 bytes = qint64(frame.width) * frame.height * 4;
    if (file.size() < bytes)
        return QImage();
    const QByteArray data = file.read(bytes);
    if (data.size() < bytes)
        return QImage();
    // This QImage only wraps the buffer of data, which is gone once the function returns, so the
    // pixels are copied out.
    return QImage(reinterpret_cast<const uchar*>(data.constData()), frame.width, frame.height, frame.width * 4,
                  QImage::Format_RGBA8888)
        .copy();
}
} // namespace

MP4View::MP4View(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &MP4View::sltIndexUpdate);
}

MP4View::~MP4View() = default;

void MP4View::setMovieFetcher(MovieFetcher fetcher)
{
    m_fetcher = std::move(fetcher);
}

bool MP4View::isPlaying() const
{
    // Still false while the movie is being fetched, since the timer starts in takeSheet.
    return m_timer->isActive();
}

void MP4View::play(const QString& url, const QString& folder, float scale, int loops, bool fill)
{
    if (url.isEmpty())
        return fail("url is empty");
    if (scale < kMinMovieScale)
        return fail("scale is empty");
    if (loops < 0)
        return fail("loop is empty");
    QString target = folder;
    if (target.isEmpty())
        target = url.contains(QLatin1String(".webp"), Qt::CaseInsensitive) ? QStringLiteral("res/webp/")
                                                                           : QStringLiteral("res/mp4/");
    reset();
    m_url = url;
    m_scale = scale;
    m_loops = loops;
    m_fill = fill;
    QPointer<MP4View> self(this);
    // Read after reset has raised it. The other play settings are stored by now too, so a fetcher
    // may call done at once.
    const quint64 serial = m_serial;
    // The view may be destroyed before the fetch ends; the callback owns the sheet and then has to
    // delete it itself.
    SheetCallback done = [self, serial](SpriteSheetVo* sheet) {
        if (self)
            self->takeSheet(serial, sheet);
        else
            delete sheet;
    };
    if (m_fetcher)
        m_fetcher(url, target, std::move(done));
    else
        VSpriteSheetLoader::getInstance()->downloadMovie(url, target, true, std::move(done));
}

// Emits no MP4ViewEventFinished, unlike a play that runs out or fails.
void MP4View::stop()
{
    reset();
}

void MP4View::takeSheet(quint64 serial, SpriteSheetVo* raw)
{
    // Owned from the first line, so the early returns free the sheet too.
    std::shared_ptr<SpriteSheetVo> sheet(raw);
    // A completion of an earlier play: the sheet goes, the current play is not touched.
    if (serial != m_serial)
        return;
    if (!sheet || sheet->frames.isEmpty()) {
        // The reset comes before the signal here and at the other endings, so a handler can call
        // play() directly without its new state being wiped.
        reset();
        emit onEvent(MP4ViewEventFinished);
        return;
    }
    m_sheet = std::move(sheet);
    m_timer->start(m_sheet->interval > 0 ? m_sheet->interval : VideoMovieUtils::kDefaultInterval);
    update();
    emit onEvent(MP4ViewEventStarted);
}

// A play() with bad arguments also ends the movie that is running, and listeners get a finish
// without a start.
void MP4View::fail(const char* message)
{
    qInfo().noquote() << "[MP4]" << message;
    reset();
    emit onEvent(MP4ViewEventFinished);
}

void MP4View::reset()
{
    ++m_serial;
    m_timer->stop();
    m_sheet.reset();
    m_url.clear();
    m_scale = 0.5f;
    m_loops = 0;
    m_fill = false;
    m_played = 0;
    m_index = 0;
    // m_index is back at 0, so a kept m_imageIndex of 0 would show the first frame of the previous
    // movie.
    m_imageIndex = -1;
    m_image = QImage();
    update();
}

void MP4View::sltIndexUpdate()
{
    if (!m_sheet)
        return;
    // With 10 frames and m_loops 2, tick 10 wraps to frame 0 with m_played 1, and tick 20 ends the
    // play after the last frame had its full interval. m_loops 0 repeats until stop().
    if (++m_index >= m_sheet->frames.size()) {
        ++m_played;
        m_index = 0;
    }
    if (m_loops > 0 && m_played >= m_loops) {
        reset();
        emit onEvent(MP4ViewEventFinished);
        return;
    }
    update();
}

const QImage& MP4View::frameImage()
{
    if (m_imageIndex != m_index) {
        // Set before the read, so an unusable file is not opened again at each repaint of the same
        // frame. The caller must have checked m_sheet and m_index.
        m_imageIndex = m_index;
        m_image = readFrameFile(m_sheet->frames.at(m_index));
    }
    return m_image;
}

void MP4View::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // A QWidget subclass with its own paintEvent has to draw its style sheet background itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (!m_sheet || m_index < 0 || m_index >= m_sheet->frames.size())
        return;
    const QImage& image = frameImage();
    if (image.isNull())
        return;
    const SpriteFrameVo& frame = m_sheet->frames.at(m_index);
    const int w = width();
    const int h = height();
    // A 1000 x 600 sheet at scale 0.5 gives a 500 x 300 canvas, which an 800 x 600 view centres at
    // (150, 150).
    const QSize canvas(qRound(m_sheet->width * m_scale), qRound(m_sheet->height * m_scale));
    const QRect r(QPoint((w - canvas.width()) / 2, (h - canvas.height()) / 2), canvas);
    QRect target(qRound(frame.x * m_scale), qRound(frame.y * m_scale), qRound(frame.width * m_scale),
                 qRound(frame.height * m_scale));
    if (!m_fill) {
        target.translate(r.topLeft());
    } else if (r.width() > 0 && r.height() > 0) {
        double k = 0;
        int shift = 0;
        // Covers the view with that 500 x 300 canvas. In 800 x 400, 300 * 800 / 500 = 480 reaches
        // the height, so k is 1.6 and the lower 80 pixels are cut off. In 800 x 600 it does not,
        // so k is 2, the width becomes 1000 and shift 100 trims both sides equally.
        if (r.height() * w / r.width() >= h) {
            k = double(w) / r.width();
        } else {
            k = double(h) / r.height();
            shift = (qRound(r.width() * k) - w) / 2;
        }
        target = QRect(qRound(target.x() * k) - shift, qRound(target.y() * k), qRound(target.width() * k),
                       qRound(target.height() * k));
    }
    // Rounding can shrink a small frame to nothing: 4 pixels at scale 0.1 become 0.
    if (target.isEmpty())
        return;
    const QPixmap pixmap
        = QPixmap::fromImage(image).scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawPixmap(target.topLeft(), pixmap);
}
