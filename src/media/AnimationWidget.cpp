/*
 * Plays an effect through one of two child players, chosen by the name's suffix, and reduces their
 * events to started and finished. A movie starts directly; a frame animation is loaded first and
 * played from the load callback. If that load or start fails, finished is reported too, so a
 * caller waiting for the end isn't left hanging.
 */
#include "AnimationWidget.h"

#include "FlashView.h"

#include <QHBoxLayout>
#include <QPointer>

AnimationWidget::AnimationWidget(QWidget* parent, int margin)
    : QWidget(parent)
    , m_mp4(new MP4View(this))
    , m_flash(new FlashView(this))
{
    auto* layout = new QHBoxLayout(this);
    if (margin != -1) {
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->setSpacing(margin);
    }
    layout->addWidget(m_mp4);
    layout->addWidget(m_flash);
    connect(m_flash, &FlashView::onEvent, this, &AnimationWidget::sltFlashEvent);
    connect(m_mp4, &MP4View::onEvent, this, &AnimationWidget::sltMP4Event);
}

AnimationWidget::~AnimationWidget() = default;

void AnimationWidget::play(const QString& name, const QString& url, const QString& path, float scale, int loops,
                           bool mirrored)
{
    // The test is on the name, not the url, and is case-sensitive. mirrored has no effect on this
    // branch.
    if (name.endsWith(QLatin1String(".mp4"))) {
        clearFlashView();
        m_flash->hide();
        m_mp4->play(url, path, scale, loops, false);
        m_mp4->show();
        return;
    }
    m_mp4->stop();
    m_mp4->hide();
    // The load may finish after this widget is destroyed; the QPointer is then null.
    QPointer<AnimationWidget> self(this);
    m_flash->reload(
        name, path, url,
        [self, name, loops, mirrored](bool playable) {
            if (!self)
                return;
            if (playable)
                self->playLoaded(name, loops, mirrored);
            else
                emit self->onEvent(AnimationEventFinished);
        },
        scale);
    m_flash->show();
}

void AnimationWidget::playLoaded(const QString& name, int loops, bool mirrored)
{
    m_flash->setHorizontalMirroring(mirrored);
    if (!m_flash->play(name, loops))
        emit onEvent(AnimationEventFinished);
}

// Hides the whole widget, while play() shows only a child, so the owner has to show it again.
void AnimationWidget::stop()
{
    m_mp4->stop();
    clearFlashView();
    hide();
}

void AnimationWidget::clearFlashView()
{
    m_flash->reload(QString(), QString(), 1.0f);
}

void AnimationWidget::sltFlashEvent(FlashViewEvent event, FlashViewEventData*)
{
    if (event == FlashViewEventStarted)
        emit onEvent(AnimationEventStarted);
    else if (event == FlashViewEventEnded)
        emit onEvent(AnimationEventFinished);
}

void AnimationWidget::sltMP4Event(MP4ViewEvent event)
{
    emit onEvent(event == MP4ViewEventStarted ? AnimationEventStarted : AnimationEventFinished);
}
