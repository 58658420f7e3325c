/*
 * Shows the playing time and turns clicks and drags into play and seek requests. The time slots
 * move the handle and the labels, while the button and the handle only emit sigPlay and sigSeek,
 * so the player stays unknown here. Positions are steps out of kSliderSteps, converted with
 * m_totalTime, where 0 means the length is not known. The button's text is the only record of
 * whether playback is running.
 */
#include "VPlayerSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {
constexpr int kSliderSteps = 10000;
const char* const kPlayingText = "暂停";
const char* const kPausedText = "播放";

QLabel* timeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(QStringLiteral("00:00:00"), parent);
    // The style sheet set in buildForm finds the labels by these names.
    label->setObjectName(QLatin1String(name));
    label->setFixedWidth(48);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

VPlayerSlider::VPlayerSlider(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    connect(m_playButton, &QPushButton::clicked, this, &VPlayerSlider::sltPlayButton);
    connect(m_slider, &QSlider::sliderMoved, this, &VPlayerSlider::sltSliderMoved);
    connect(m_slider, &QSlider::sliderPressed, this, &VPlayerSlider::sltSliderPressed);
    connect(m_slider, &QSlider::sliderReleased, this, &VPlayerSlider::sltSliderReleased);
    // Needs the widgets from buildForm, and replaces the labels' first text with dashes.
    resetTimes();
}

void VPlayerSlider::buildForm()
{
    setObjectName(QStringLiteral("VPlayerSlider"));
    setWindowTitle(QStringLiteral("VPlayerSlider"));
    resize(700, 41);
    setStyleSheet(QStringLiteral("#label_currenttime, #label_totaltime { background: rgba(255, 255, 255, 20%); }"));
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    m_playButton = new QPushButton(QString::fromUtf8(kPlayingText), this);
    m_playButton->setObjectName(QStringLiteral("pushButton_play"));
    m_playButton->setFixedWidth(36);
    m_currentTime = timeLabel(this, "label_currenttime");
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("horizontalSlider_player"));
    m_totalTimeLabel = timeLabel(this, "label_totaltime");
    layout->addWidget(m_playButton);
    layout->addWidget(m_currentTime);
    layout->addWidget(m_slider);
    layout->addWidget(m_totalTimeLabel);
}

void VPlayerSlider::resetTimes()
{
    m_currentTime->setText(QStringLiteral("--:--"));
    m_totalTimeLabel->setText(QStringLiteral("--:--"));
    m_playButton->setText(QString::fromUtf8(kPlayingText));
    m_slider->setRange(0, kSliderSteps);
    m_slider->setValue(0);
    m_totalTime = 0;
    m_pressedValue = 0;
}

QString VPlayerSlider::timeText(qint64 ms)
{
    // 3725000 ms is 3725 s and gives "1:02:05"; 65000 ms gives "01:05", without hours. Negative
    // times count as 0.
    const qint64 seconds = qMax<qint64>(0, ms) / 1000;
    const qint64 hours = seconds / 3600;
    const QString minutesSeconds = QStringLiteral("%1:%2")
                                       .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                                       .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QStringLiteral("%1:").arg(hours) + minutesSeconds : minutesSeconds;
}

void VPlayerSlider::sltSetTotalTime(qlonglong iTime)
{
    m_totalTimeLabel->setText(timeText(iTime));
    m_totalTime = qMax<qint64>(0, iTime);
}

void VPlayerSlider::sltSetCurrentTime(qlonglong iTime)
{
    m_currentTime->setText(timeText(iTime));
    const qint64 ms = qMax<qint64>(0, iTime);
    // At 50000 of 200000 ms the handle goes to step 2500. setValue does not emit sliderMoved, so
    // this never comes back as a drag.
    m_slider->setValue(m_totalTime > 0 ? int(ms * kSliderSteps / m_totalTime) : 0);
}

void VPlayerSlider::sltPlayButton()
{
    // The text names what a click will do, so the pause text means playback is running.
    const bool playing = m_playButton->text() == QString::fromUtf8(kPlayingText);
    m_playButton->setText(QString::fromUtf8(playing ? kPausedText : kPlayingText));
    emit sigPlay(!playing);
}

void VPlayerSlider::sltSliderPressed()
{
    // Kept so that the release can tell a drag from a plain click. Playback is paused meanwhile,
    // so that it does not pull the handle away.
    m_pressedValue = m_slider->value();
    emit sigPlay(false);
}

void VPlayerSlider::sltSliderMoved(int pos)
{
    if (m_totalTime <= 0)
        return;
    // Only a preview of the time: step 2500 of a 200000 ms video shows "00:50", and the seek waits
    // for the release.
    m_currentTime->setText(timeText(m_totalTime * qBound(0, pos, kSliderSteps) / kSliderSteps));
}

void VPlayerSlider::sltSliderReleased()
{
    // The seek goes out before the play request, with the step count as its base: 2500 of 10000 is
    // a quarter of the video. An unmoved handle only resumes.
    if (m_slider->value() != m_pressedValue)
        emit sigSeek(m_slider->value(), kSliderSteps);
    emit sigPlay(true);
    // Releasing starts playback even if it was paused before the press, so the text has to follow.
    m_playButton->setText(QString::fromUtf8(kPlayingText));
}
