#pragma once

#include "FrameTripleBuffer.h"
#include "vBanMask.h"

#include <QMutex>
#include <QPixmap>
#include <QSharedPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <atomic>

namespace liteav {
struct TRTCVideoFrame;
}
struct SeatPendantInfo;

// One video picture of the room: frames of one user arrive on the engine's
// render thread, are copied into a three-slot buffer and painted on the GUI
// thread every 50 ms. Carries the ban mask of its user and the seat overlays
// of a multi-anchor room (made by the registered VSeatOverlayFactory).
class VideoRender : public QWidget
{
    Q_OBJECT

public:
    explicit VideoRender(QWidget* parent = nullptr);
    ~VideoRender() override;

    // Render thread. Frames are dropped before any copy while the widget is
    // hidden or when they belong to another user. Hidden, it does not repaint.
    void onRenderFrame(const QString& userId, liteav::TRTCVideoFrame* frame);

    void startRender(const QString& userId);
    void clearRender();
    QString userId() const;
    bool isIdle() const { return m_idle; }
    void setPicture(const QImage& image);

    void hideSeatOverlays();
    void setSeatWaiting(int state);
    void setSeatInfo(const SeatPendantInfo& seat);
    void setSeatTexts(const QString& value, const QString& bombValue);
    void setSeatPendantVisible(bool visible);
    void setFlowerResult(int state);

    // Frames taken into the buffer since the last start or clear.
    int receivedFrames() { return m_frames.writtenCount(); }
    void setRepaintInterval(int ms) { m_repaintTimer.setInterval(ms); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void sltMaskBanInfo(const QString& userId, int seconds);
    void requestRepaint();
    void repaintIfFresh();
    QSize pictureSize() const;
    static QImage wrapped(const FrameTripleBuffer::Frame& frame);
    bool paintFrame(QPainter& painter, const FrameTripleBuffer::Frame& frame, bool fresh);
    void dropPicture();
    void paintCentred(QPainter& painter, const QImage& image);
    void paintCentred(QPainter& painter, const QPixmap& pixmap);
    void paintBackground(QPainter& painter);
    QRect fitToHeight(const QSize& size) const;
    void fillAround(QPainter& painter, const QRect& picture);
    // Null while no overlay factory is registered.
    QWidget* waitingOverlay();
    QWidget* cornerPendant();
    void resizeSeatOverlays();

    bool m_idle = true;
    QString m_userId; // guarded by m_frames.mutex()
    FrameTripleBuffer m_frames;
    QTimer m_repaintTimer;
    std::atomic<qint64> m_lastPaintMs { 0 };
    QImage m_picture; // the last frame as painted, GUI thread only
    bool m_framePainted = false;
    QPixmap m_still;
    mutable QMutex m_stillMutex;
    vBanMask m_banMask;
    QSharedPointer<QWidget> m_waitingOverlay;
    QSharedPointer<QWidget> m_cornerPendant;
    QSharedPointer<QWidget> m_flowerIcon;
    std::atomic<bool> m_shown { false };
    std::atomic<bool> m_repaintPosted { false };
};
