/*
 * Joins a decoder and its controls in one window: decoded images arrive in showFrame, total and
 * current time go to the slider, and the slider's play and seek requests go back to the player.
 * play checks the address, ends the previous run, starts the new one and brings the window up;
 * stop and closing the window both end the run. The slider lies over the picture outside the
 * layout, so resizeEvent has to place it.
 */
#include "KxPlayer.h"

#include "VPlayerSlider.h"

#include <QCloseEvent>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kSliderBottomGap = 10;
} // namespace

KxPlayer::KxPlayer(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    // Made after the label, because Qt stacks later siblings on top.
    m_slider = new VPlayerSlider(this);
    connect(&m_player, &FFPlayer::sig_GetOneFrame, this, &KxPlayer::showFrame);
    connect(&m_player, &FFPlayer::sigSetTotalTime, m_slider, &VPlayerSlider::sltSetTotalTime);
    connect(&m_player, &FFPlayer::sigSetCurrentTime, m_slider, &VPlayerSlider::sltSetCurrentTime, Qt::QueuedConnection);
    connect(m_slider, &VPlayerSlider::sigPlay, &m_player, &FFPlayer::sltPlay);
    connect(m_slider, &VPlayerSlider::sigSeek, &m_player, &FFPlayer::sltSeek);
}

// Members are destroyed before QWidget deletes its children, so the label and the slider still
// exist while the player shuts down.
KxPlayer::~KxPlayer() = default; // m_player stops and waits for its thread

void KxPlayer::buildForm()
{
    setObjectName(QStringLiteral("KxPlayer"));
    setWindowTitle(QStringLiteral("视频"));
    resize(1280, 720);
    setMinimumSize(1280, 720);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setStyleSheet(QStringLiteral("background:black;"));
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
}

bool KxPlayer::isPlayableUrl(const QString& url)
{
    // The decoder's network schemes; local paths are for the room's own player.
    return !QUrl(url).scheme().isEmpty() && !FFPlayer::protocolWhitelist(url).isEmpty();
}

void KxPlayer::play(const QString& url)
{
    if (url.isEmpty()) {
        qInfo().noquote() << "视频地址空";
        return;
    }
    // A refused address returns before stopPlay, so a video already running goes on.
    if (!isPlayableUrl(url))
        return;
    m_player.stopPlay();
    m_player.startPlay(url);
    if (isMinimized())
        showNormal();
    show();
    raise();
}

void KxPlayer::stop()
{
    m_player.stopPlay();
}

// In a window 720 high, a 1920 x 1080 image is shown as 1280 x 720. A null image blanks the
// picture and is not counted.
void KxPlayer::showFrame(const QImage& image)
{
    if (image.isNull()) {
        m_label->clear();
        return;
    }
    ++m_shownFrames;
    m_label->setPixmap(QPixmap::fromImage(image.scaledToHeight(height(), Qt::SmoothTransformation)));
}

void KxPlayer::closeEvent(QCloseEvent* event)
{
    m_player.stopPlay();
    QWidget::closeEvent(event);
}

void KxPlayer::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && isFullScreen()) {
        showNormal();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void KxPlayer::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void KxPlayer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // m_slider is null until buildForm has returned. A slider 41 high in a window of 720 sits at y
    // = 720 - 41 - 10 = 669.
    if (m_slider)
        m_slider->setGeometry(0, height() - m_slider->height() - kSliderBottomGap, width(), m_slider->height());
}
