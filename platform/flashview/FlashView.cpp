/*
 * Plays a frame animation in a widget. load opens a source and gives it to the decoder, play asks
 * for frame 0, and a shown frame arms a single-shot timer whose tick asks for the next.
 * requestFrame notes the wanted index in m_waitIndex; the picture comes at once if it is ready, or
 * later through the decoder's signals, and both ways end in showFrame. Receivers may restart or
 * delete the view from inside a signal, so m_serial tells the code after an emit whether its run
 * is still current, and m_request does the same for load callbacks.
 */
#include "FlashView.h"

#include "VFlashDecodedFrame.h"
#include "VFlashDecodeJob.h"
#include "VFlashDecoder.h"
#include "VFlashDownloader.h"
#include "VFlashMovieCursor.h"
#include "VFlashSource.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <cmath>

namespace {
const QString kFlashViewTag = QStringLiteral("FlashView:");
constexpr float kMaxScale = 64.0f;

QString fromEightBit(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Download names arrive with or without their ".zip".
QString cleanName(QString name)
{
    if (name.contains(QLatin1String(".zip")))
        name.remove(QLatin1String(".zip"), Qt::CaseInsensitive);
    return name;
}

bool isValidScale(float scale)
{
    return std::isfinite(scale) && scale > 0.0f && scale <= kMaxScale;
}

// 0 is allowed here: an overlay not laid out yet draws nothing.
bool isValidExtraScale(float scale)
{
    return std::isfinite(scale) && scale >= 0.0f && scale <= kMaxScale;
}

// A folder counts as there when it holds something (an empty one is left
// over, e.g. by an interrupted copy).
bool isPresent(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() || (info.isDir() && !QDir(path).isEmpty());
}

QString stillsFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("flashview-stills"));
}

// One clock for every view, so that views of one frame time tick together.
qint64 sharedClockMs()
{
    // Started on the first call and then shared, so readings count from that moment. The lambda is
    // needed because a const timer could not be started afterwards.
    static const QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}
} // namespace

FlashView::FlashView(QWidget* parent)
    : QWidget(parent)
    , m_decoder(new VFlashDecoder(this))
    , m_timer(new QTimer(this))
{
    qRegisterMetaType<FlashViewEvent>("FlashViewEvent");
    qRegisterMetaType<FlashViewEventData*>("FlashViewEventData*");
    // Single shot because frames can differ in length: scheduleNext sets the interval anew for the
    // frame just shown.
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &FlashView::sltTick);
    connect(m_decoder, &VFlashDecoder::sigFrameReady, this, &FlashView::sltFrameReady);
    connect(m_decoder, &VFlashDecoder::sigFrameFailed, this, &FlashView::sltFrameFailed);
    // Matches m_shown, which starts false. The first show event lifts the pause through
    // setRunning.
    m_decoder->setPaused(true);
}

void FlashView::setClock(Clock clock)
{
    m_clock = std::move(clock);
    // A due time read from the old clock means nothing on the new one; -1 makes scheduleNext begin
    // a new schedule.
    m_dueMs = -1;
}

qint64 FlashView::clockMs() const
{
    return m_clock ? m_clock() : sharedClockMs();
}

FlashView::~FlashView() = default;

bool FlashView::reload(const char* name, const char* path, float scale)
{
    return reload(fromEightBit(name), fromEightBit(path), scale);
}

bool FlashView::reload(const QString& name, const QString& path, float scale)
{
    // Counted although this load is finished on return: a download or callback still pending from
    // an earlier reload then finds another number and gives up.
    ++m_request;
    return load(cleanName(name), path, scale);
}

void FlashView::reload(const char* name, const char* path, const char* url, LoadCallback callback, float scale)
{
    reload(fromEightBit(name), fromEightBit(path), fromEightBit(url), std::move(callback), scale);
}

void FlashView::reload(const QString& name, const QString& path, const QString& url, LoadCallback callback, float scale)
{
    const QString clean = cleanName(name);
    const quint64 request = ++m_request;
    // With no address there is nothing to fetch, so load is tried even on a missing folder and its
    // failure reaches the callback as false.
    if (isPresent(path) || url.isEmpty()) {
        const bool ok = load(clean, path, scale);
        // The load is already done here, but the callback waits for the event loop, so the caller
        // has returned from reload before it runs. With the view as context object, the call is
        // dropped if the view is deleted first.
        QTimer::singleShot(0, this, [this, request, ok, clean, callback] {
            if (request != m_request)
                qInfo().noquote() << kFlashViewTag << "动画请求已被替换" << clean;
            else if (callback)
                callback(ok);
        });
        return;
    }
    // The old animation goes before the download starts, not when it ends. The request number was
    // taken before this, so a reload made by a receiver of the Stopped event makes this download's
    // result stale too.
    clear();
    qInfo().noquote() << kFlashViewTag << "动画不在本地, 开始下载" << clean << path;
    VFlashDownloader::getInstance()->fetch(QUrl(url), path, clean, this,
                                           [this, request, clean, path, scale, callback](bool fetched) {
                                               if (request != m_request) {
                                                   qInfo().noquote() << kFlashViewTag << "动画请求已被替换" << clean;
                                                   return;
                                               }
                                               const bool ok = fetched && load(clean, path, scale);
                                               if (callback)
                                                   callback(ok);
                                           });
}

bool FlashView::load(const QString& name, const QString& path, float scale)
{
    // Comes before the checks, so a load that fails leaves an empty view and not the previous
    // animation.
    clear();
    if (name.isEmpty() && path.isEmpty())
        return false;
    QString error;
    std::shared_ptr<const VFlashSource> source = VFlashSource::open(name, path, &error);
    if (!source) {
        qWarning().noquote() << kFlashViewTag << "加载动画失败" << name << path << error;
        return false;
    }
    // A bad scale does not fail the load: NaN, 0 or 65 gives a warning and the animation is shown
    // at 1.0.
    if (!isValidScale(scale))
        qWarning().noquote() << kFlashViewTag << "invalid scale" << scale << "- using 1.0";
    m_source = source;
    m_name = name;
    m_scale = isValidScale(scale) ? scale : 1.0f;
    m_decoder->setSource(source);
    qInfo().noquote() << kFlashViewTag << "加载动画" << name << source->kindText() << source->frameCount() << "frames"
                      << source->location();
    updateGeometry();
    return true;
}

// Resets what belongs to the animation. The extra scale, the mirroring and the hold are settings
// of the view and outlive a reload.
void FlashView::clear()
{
    const bool wasPlaying = m_playing;
    // Filled before the reset below; later it would hold an empty name, index -1 and a count of 0.
    if (wasPlaying)
        m_eventData = FlashViewEventData { m_name, m_index, frameCount(), m_loopsDone };
    ++m_serial;
    m_timer->stop();
    m_playing = false;
    m_started = false;
    m_loops = 0;
    m_loopsDone = 0;
    m_index = -1;
    m_waitIndex = -1;
    m_stopIndex = -1;
    m_remainingMs = -1;
    m_dueMs = -1;
    m_image = QImage();
    m_source.reset();
    m_name.clear();
    m_decoder->setSource(nullptr);
    updateGeometry();
    update();
    // Emitted last, so a receiver that asks the view finds it stopped and empty, while the event
    // data still describe the run that was cut short.
    if (wasPlaying)
        emit onEvent(FlashViewEventStopped, &m_eventData);
}

bool FlashView::play(const char* name, int loops)
{
    return play(fromEightBit(name), loops);
}

bool FlashView::play(const QString& name, int loops)
{
    if (!m_source || !acceptsName(name)) {
        qWarning().noquote() << kFlashViewTag << "播放失败, 动画未加载" << name;
        return false;
    }
    if (loops < 0) {
        qWarning().noquote() << kFlashViewTag << "播放失败, 次数无效" << loops;
        return false;
    }
    // When play is called from a receiver, the showFrame or sltTick that emitted the signal is
    // still on the stack. The new serial makes it return without scheduling over this run.
    ++m_serial;
    m_timer->stop();
    m_remainingMs = -1;
    m_dueMs = -1;
    m_playing = true;
    // Started is reported once the first frame is shown, not here. m_stopIndex is left as it is,
    // so a stop frame chosen while idle ends this run.
    m_started = false;
    m_loops = loops;
    m_loopsDone = 0;
    // If frame 0 is already decoded it is shown inside this call, and Started is then reported
    // before play returns.
    requestFrame(0);
    return true;
}

bool FlashView::play(const char* name)
{
    return play(fromEightBit(name), 1);
}

bool FlashView::play(const QString& name)
{
    return play(name, 1);
}

bool FlashView::acceptsName(const QString& name) const
{
    // The given name is cleaned as the loaded one was, so "walk.zip" matches "walk". An animation
    // loaded without a name accepts any name.
    return name.isEmpty() || m_name.isEmpty() || cleanName(name) == m_name;
}

void FlashView::stopWithIndex(int frameIndex)
{
    if (!m_source || frameIndex < 0 || frameIndex >= frameCount()) {
        qWarning().noquote() << kFlashViewTag << "停止帧无效" << frameIndex << "of" << frameCount();
        return;
    }
    m_stopIndex = frameIndex;
    if (m_playing) {
        // Ends at once only if the frame is on screen and no other is awaited. With frame 4
        // showing and 5 still being decoded, stopWithIndex(4) waits until 4 comes round again,
        // unless the play count runs out first.
        if (m_index == frameIndex && m_waitIndex < 0)
            finish();
        return;
    }
    m_timer->stop();
    m_remainingMs = -1;
    m_dueMs = -1;
    requestFrame(frameIndex);
}

void FlashView::requestFrame(int index)
{
    // Set before the early return, so a hidden view remembers what to ask for. The decoder's slots
    // compare against it, which keeps frames that were merely prefetched from being shown early.
    m_waitIndex = index;
    if (!m_shown)
        return; // asked for again once shown
    // A failed frame is not tried again for this source. Passing an empty frame on moves m_index
    // and the timing forward while the old picture stays.
    if (m_decoder->hasFailed(index)) {
        showFrame(index, VFlashDecodedFrame());
        return;
    }
    // prefetch may move a cached frame straight to the ready ones, in which case take succeeds
    // right away. Otherwise sltFrameReady or sltFrameFailed finishes the request.
    m_decoder->prefetch(index);
    VFlashDecodedFrame frame;
    if (m_decoder->take(index, &frame))
        showFrame(index, frame);
}

void FlashView::sltFrameReady(int index)
{
    VFlashDecodedFrame frame;
    if (index == m_waitIndex && m_shown && m_decoder->take(index, &frame))
        showFrame(index, frame);
}

void FlashView::sltFrameFailed(int index)
{
    // The frame keeps the previous picture; timing goes on.
    if (index == m_waitIndex && m_shown)
        showFrame(index, VFlashDecodedFrame());
}

void FlashView::showFrame(int index, const VFlashDecodedFrame& frame)
{
    m_waitIndex = -1;
    m_index = index;
    if (!frame.isNull()) {
        // Must be measured before m_image and m_imageRect change, because drawnRect works from
        // both.
        const QRect before = drawnRect();
        m_image = frame.image;
        const QRect placed = m_source->frame(index).rect;
        const QSize canvas = m_source->canvas();
        // A frame without a place of its own is centred on the canvas: a 100x80 picture on a
        // 200x100 canvas goes to (50, 10).
        m_imageRect = placed.isNull()
            ? QRect(QPoint((canvas.width() - m_image.width()) / 2, (canvas.height() - m_image.height()) / 2),
                    m_image.size())
            : placed;
        // The rest of the view stays clear: a frame repaints only where the
        // previous one lay and where it lies.
        update(QRegion(before) + drawnRect());
    }
    // Taken before the emit, after which the view may be gone or playing something else. self has
    // to be tested first, since m_serial cannot be read from a deleted view. A still shown while
    // idle also ends at that test, without events or timer.
    const quint64 serial = m_serial;
    QPointer<FlashView> self(this);
    emit sigFrameChanged(index);
    if (!self || serial != m_serial || !m_playing)
        return;
    if (!m_started) {
        m_started = true;
        if (!report(FlashViewEventStarted))
            return;
    }
    // Tested after Started, so a run whose stop frame is 0 still reports Started and then Ended.
    if (index == m_stopIndex) {
        finish();
        return;
    }
    scheduleNext(index, frame);
}

void FlashView::scheduleNext(int index, const VFlashDecodedFrame& frame)
{
    // The decoded frame's own delay comes first, then the source's, then the default. A failed
    // frame carries 0 and so uses the source's.
    int delay = frame.delayMs > 0 ? frame.delayMs : m_source->frame(index).delayMs;
    if (delay <= 0)
        delay = VFlashSource::kSequenceIntervalMs;
    const qint64 now = clockMs();
    // More than a frame time behind: start a new schedule instead of rushing,
    // on the grid of the frame time, so that views playing at the same rate
    // change their frames in one pass and their window paints once.
    if (m_dueMs < 0 || now - m_dueMs > delay)
        m_dueMs = now - now % delay;
    // With a delay of 40 and the frame due at 1000 but shown at 1015, the next is due at 1040 and
    // the timer runs 25 ms, so lateness does not add up. Shown at 1050 it is over 40 late: the
    // schedule restarts at 1040, the next is due at 1080 and the timer runs 30 ms.
    m_dueMs += delay;
    // The lower bound makes an overdue frame fire as soon as possible; the upper one limits the
    // wait if the clock was set back.
    m_timer->start(int(qBound<qint64>(0, m_dueMs - now, delay)));
    // Decode the frames coming up while this one is on screen.
    m_decoder->prefetch((index + 1) % frameCount());
}

void FlashView::sltTick()
{
    if (!m_playing || !m_source)
        return;
    int next = m_index + 1;
    // Reached after the last frame has had its full time. With 3 frames and 2 loops, the first
    // pass here makes m_loopsDone 1 and goes on with frame 0; the second makes it 2 and reports
    // LoopFinished followed by Ended.
    if (next >= frameCount()) {
        ++m_loopsDone;
        if (!report(FlashViewEventLoopFinished))
            return;
        if (m_loops > 0 && m_loopsDone >= m_loops) {
            finish();
            return;
        }
        next = 0;
    }
    requestFrame(next);
}

// Leaves m_index and m_image alone, so the last frame stays visible, and uses up the stop frame.
// The state is settled before the report, which lets a receiver of Ended call play again.
void FlashView::finish()
{
    m_playing = false;
    m_timer->stop();
    m_waitIndex = -1;
    m_stopIndex = -1;
    report(FlashViewEventEnded);
}

bool FlashView::report(FlashViewEvent event)
{
    m_eventData = FlashViewEventData { m_name, m_index, frameCount(), m_loopsDone };
    const quint64 serial = m_serial;
    QPointer<FlashView> self(this);
    emit onEvent(event, &m_eventData);
    // Callers must return at once on false: their frame and index belong to a run that is over, or
    // the view no longer exists.
    return self && serial == m_serial;
}

QString FlashView::getImageFileName(int frameIndex)
{
    if (!m_source || frameIndex < 0 || frameIndex >= frameCount())
        return QString();
    if (m_source->kind() == VFlashSource::ImageSequence)
        return m_source->frame(frameIndex).file;
    return exportStill(frameIndex);
}

QString FlashView::exportStill(int frameIndex)
{
    const VFlashFrame& info = m_source->frame(frameIndex);
    // The hash turns the key into a 32-character file name. A file found under that name is taken
    // as this frame without decoding, so the key has to differ wherever the picture does.
    const QByteArray hash = QCryptographicHash::hash(info.cacheKey.toUtf8(), QCryptographicHash::Md5).toHex();
    const QString folder = stillsFolder();
    const QString file = QDir(folder).filePath(QString::fromLatin1(hash) + QStringLiteral(".png"));
    if (QFileInfo::exists(file))
        return file;
    // A single frame asked for by name: decoded here, once.
    VFlashDecodedFrame frame;
    // A job on a pool thread may be using the decoder's cursor, so this call, which decodes on the
    // GUI thread, makes its own.
    if (m_source->kind() == VFlashSource::Movie) {
        VFlashMovieCursor cursor(m_source->location(), m_source->frameCount());
        frame = VFlashDecodeJob::decode(*m_source, frameIndex, &cursor);
    } else {
        frame = VFlashDecodeJob::decode(*m_source, frameIndex, nullptr);
    }
    if (frame.isNull()) {
        qWarning().noquote() << kFlashViewTag << "无法导出帧" << frameIndex << m_source->location();
        return QString();
    }
    // A new QImage holds undefined pixels, so it must be cleared before a frame smaller than the
    // canvas is drawn on it.
    QImage still(m_source->canvas(), QImage::Format_ARGB32_Premultiplied);
    still.fill(Qt::transparent);
    {
        QPainter painter(&still);
        const QRect placed = info.rect.isNull() ? QRect(QPoint(0, 0), frame.image.size()) : info.rect;
        painter.drawImage(placed.topLeft(), frame.image);
    }
    // QSaveFile puts the file in place only on commit. A failed write thus leaves no partial PNG
    // for the exists check above to return next time.
    QSaveFile out(file);
    if (!QDir().mkpath(folder) || !out.open(QIODevice::WriteOnly) || !still.save(&out, "PNG") || !out.commit()) {
        qWarning().noquote() << kFlashViewTag << "无法写入帧图片" << file;
        return QString();
    }
    return file;
}

void FlashView::setExtraScale(float sx, float sy)
{
    // Both factors are checked before either is stored, so one bad value leaves the old pair in
    // force.
    if (!isValidExtraScale(sx) || !isValidExtraScale(sy)) {
        qWarning().noquote() << kFlashViewTag << "invalid extra scale" << sx << sy;
        return;
    }
    m_extraX = sx;
    m_extraY = sy;
    updateGeometry();
    update();
}

void FlashView::setHorizontalMirroring(bool mirrored)
{
    if (m_mirrored == mirrored)
        return;
    m_mirrored = mirrored;
    update();
}

QString FlashView::animationLocation() const
{
    return m_source ? m_source->location() : QString();
}

int FlashView::frameCount() const
{
    return m_source ? m_source->frameCount() : 0;
}

QSize FlashView::sizeHint() const
{
    if (!m_source)
        return QWidget::sizeHint();
    const QSize canvas = m_source->canvas();
    // A 200x100 canvas at scale 1.5 with extra scale 1 and 0.5 asks for 300x75.
    return QSize(qRound(canvas.width() * m_scale * m_extraX), qRound(canvas.height() * m_scale * m_extraY));
}

// Needs a source; its callers check for one. The canvas is centred, not the picture, so frames
// keep their places relative to one another. A 200x100 canvas at scale 2 in a 500x300 view starts
// at (50, 50), and a picture at (10, 20) on it is drawn at (70, 90).
QRectF FlashView::targetRect() const
{
    const qreal kx = qreal(m_scale) * m_extraX;
    const qreal ky = qreal(m_scale) * m_extraY;
    const QSize canvas = m_source->canvas();
    const qreal left = (width() - canvas.width() * kx) / 2.0;
    const qreal top = (height() - canvas.height() * ky) / 2.0;
    return QRectF(left + m_imageRect.x() * kx, top + m_imageRect.y() * ky, m_imageRect.width() * kx,
                  m_imageRect.height() * ky);
}

QRect FlashView::drawnRect() const
{
    if (m_image.isNull() || !m_source)
        return QRect();
    QRectF target = targetRect();
    // Has to agree with the flip in paintEvent, or the wrong area is repainted: in a view 300
    // wide, a target from 20 to 120 moves to 180 to 280.
    if (m_mirrored)
        target.moveLeft(width() - target.right());
    // A pixel more on each side for the smooth scaling's edge.
    return target.toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

void FlashView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull() || !m_source)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_mirrored) {
        // Together the two steps map x to width - x, which mirrors the picture within the view and
        // not about its left edge.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    painter.drawImage(targetRect(), m_image);
}

void FlashView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_mapped = true;
    setRunning(!m_held);
}

void FlashView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_mapped = false;
    setRunning(false);
}

void FlashView::setHeld(bool held)
{
    m_held = held;
    setRunning(m_mapped && !held);
}

void FlashView::setRunning(bool running)
{
    if (running == m_shown)
        return;
    m_shown = running;
    m_decoder->setPaused(!running);
    if (running) {
        // Either a frame was part way through its time, and the rest of it now runs, or a frame
        // was still awaited and is asked for again. An idle view with neither just stays as it is.
        if (m_remainingMs >= 0) {
            m_timer->start(m_remainingMs);
            m_remainingMs = -1;
        } else if (m_waitIndex >= 0) {
            requestFrame(m_waitIndex);
        }
        return;
    }
    if (m_timer->isActive()) {
        // Hidden 15 ms into a 40 ms frame, this keeps 25. An overdue timer gives 0, which still
        // counts as time to resume, unlike -1.
        m_remainingMs = qMax(0, m_timer->remainingTime());
        m_timer->stop();
    }
    m_dueMs = -1; // running again, the next frame starts a new schedule
}
