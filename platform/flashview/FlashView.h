#pragma once

#include "FlashViewEvent.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QTimer;
class VFlashDecoder;
class VFlashSource;
struct VFlashDecodedFrame;

// A frame-animation player. Loads an animation from a local folder (layouts:
// see VFlashSource), downloads and unpacks a missing folder first, plays it a
// number of times or forever and reports start, each finished run and the
// end through onEvent. Frames are decoded off the GUI thread; a hidden view
// neither decodes nor repaints and goes on where it stopped once shown.
// Drawn at the reload scale times the extra scale, centred, optionally
// mirrored left to right. GUI thread only.
//
// Names, folders and addresses given as 8-bit strings are UTF-8.
class FlashView : public QWidget
{
    Q_OBJECT

public:
    using LoadCallback = std::function<void(bool playable)>;

    explicit FlashView(QWidget* parent = nullptr);
    ~FlashView() override;

    // Loads animation `name` from the folder `path` ("<path>/<name>" when that
    // folder exists) and stops what played before. True when it can be
    // played. reload("", "", 1.0) clears the view (and returns false).
    bool reload(const char* name, const char* path, float scale);
    bool reload(const QString& name, const QString& path, float scale);

    // As above, but fetches `url` into `path` first when the folder is missing
    // (a zip, unpacked; ".zip" is dropped from the name). The callback runs
    // later on the GUI thread with true when the animation can be played. It
    // is not called once the view is destroyed or another reload came first.
    void reload(const char* name, const char* path, const char* url, LoadCallback callback, float scale);
    void reload(const QString& name, const QString& path, const QString& url, LoadCallback callback, float scale);

    // Plays the loaded animation (an empty name means the loaded one): loops
    // 0 = until stopped, n > 0 = n runs. False when nothing by that name is
    // loaded or loops < 0. play(name) plays once.
    bool play(const char* name, int loops);
    bool play(const QString& name, int loops);
    bool play(const char* name);
    bool play(const QString& name);

    // Playing stops on frame `frameIndex` the next time it is shown; when
    // idle the frame is shown at once and a later play stops on it.
    void stopWithIndex(int frameIndex);
    // The image file of a frame; frames of sprite sheets and GIF/WebP movies
    // are written once as PNG under the temporary folder. "" when none.
    QString getImageFileName(int frameIndex);

    // On top of the reload scale, per axis (0 draws nothing); default 1, 1.
    void setExtraScale(float sx, float sy);
    // Held, a shown view stands still as a hidden one does (its window is
    // covered); released, it goes on where it stopped.
    void setHeld(bool held);
    bool isHeld() const { return m_held; }
    void setHorizontalMirroring(bool mirrored);

    QString animationName() const { return m_name; }
    // The folder (or movie file) the frames come from; "" when none.
    QString animationLocation() const;
    int frameCount() const;
    int currentFrameIndex() const { return m_index; }
    bool isPlaying() const { return m_playing; }
    QSize sizeHint() const override;

    // Frames are paced from a fixed schedule on this clock (milliseconds,
    // steady): each frame is due one frame time after the previous one was
    // due, however late that one was shown, unless it was more than a whole
    // frame time late. An empty function restores the steady system clock.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock);

signals:
    void onEvent(FlashViewEvent event, FlashViewEventData* data);
    // A frame went on screen (playing or still).
    void sigFrameChanged(int frameIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool load(const QString& name, const QString& path, float scale);
    void clear();
    void stopPlaying();
    void requestFrame(int index);
    void setRunning(bool running);
    void showFrame(int index, const VFlashDecodedFrame& frame);
    void scheduleNext(int index, const VFlashDecodedFrame& frame);
    void finish();
    // False when a receiver changed or destroyed the view meanwhile.
    bool report(FlashViewEvent event);
    void sltTick();
    void sltFrameReady(int index);
    void sltFrameFailed(int index);
    bool acceptsName(const QString& name) const;
    QRectF targetRect() const;
    // The part of the view the frame on screen covers; empty when none.
    QRect drawnRect() const;
    QString exportStill(int frameIndex);

    VFlashDecoder* m_decoder = nullptr;
    QTimer* m_timer = nullptr;
    std::shared_ptr<const VFlashSource> m_source;
    QString m_name;
    float m_scale = 1.0f;
    float m_extraX = 1.0f;
    float m_extraY = 1.0f;
    bool m_mirrored = false;

    bool m_playing = false;
    int m_loops = 0;
    int m_loopsDone = 0;
    bool m_started = false;
    int m_index = -1; // frame on screen
    int m_waitIndex = -1; // frame asked for and not yet shown
    int m_stopIndex = -1;
    int m_remainingMs = -1; // frame time left when hidden
    qint64 clockMs() const;
    Clock m_clock;
    qint64 m_dueMs = -1; // when the frame on screen was due; -1: not on a schedule
    bool m_shown = false; // shown and not held: decodes and ticks
    bool m_mapped = false; // between its show and hide events
    bool m_held = false;
    // Bumped by every reload and play, so that stale work can tell.
    quint64 m_serial = 0;
    quint64 m_request = 0;

    QImage m_image;
    QRect m_imageRect; // on the canvas
    FlashViewEventData m_eventData;
};
