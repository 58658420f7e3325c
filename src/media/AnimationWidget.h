#pragma once

#include "FlashViewEvent.h"
#include "MP4View.h"

#include <QMetaType>
#include <QWidget>

class FlashView;

enum AnimationEvent
{
    AnimationEventStarted = 0,
    AnimationEventFinished = 1,
};
Q_DECLARE_METATYPE(AnimationEvent)

// The effect player: frame animations through a FlashView, ".mp4" movies
// through an MP4View; one of them visible while an effect plays.
class AnimationWidget : public QWidget
{
    Q_OBJECT
public:
    // margin -1 keeps the layout defaults; otherwise margin and spacing.
    explicit AnimationWidget(QWidget* parent = nullptr, int margin = -1);
    ~AnimationWidget() override;

    void play(const QString& name, const QString& url, const QString& path, float scale, int loops, bool mirrored);
    void stop();

    MP4View* mp4View() const { return m_mp4; }
    FlashView* flashView() const { return m_flash; }

signals:
    // 0 started, 1 finished or failed to play.
    void onEvent(AnimationEvent event);

private slots:
    void sltFlashEvent(FlashViewEvent event, FlashViewEventData* data);
    void sltMP4Event(MP4ViewEvent event);

private:
    void clearFlashView();
    void playLoaded(const QString& name, int loops, bool mirrored);

    MP4View* m_mp4 = nullptr;
    FlashView* m_flash = nullptr;
};
