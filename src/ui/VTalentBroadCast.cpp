/*
 * Announces a performer and counts the seconds down over an animation. Showing a talent stores the
 * name and seconds, starts the animation and runs the first tick at once; the timer then repeats
 * that tick each second. The tick that finds less than one second left stops the timer, clears the
 * text and hides the animation.
 */
#include "VTalentBroadCast.h"
#include "ui_VTalentBroadCast.h"

#include "VFlashConfigMgr.h"

#include <QFontMetrics>

namespace {
const int kTickMs = 1000;
const int kNameWidth = 92;
} // namespace

VTalentBroadCast::VTalentBroadCast(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VTalentBroadcast>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    stopFlash();
    m_tickTimer.setInterval(kTickMs);
    connect(&m_tickTimer, &QTimer::timeout, this, &VTalentBroadCast::sltStartTimerCount);
}

VTalentBroadCast::~VTalentBroadCast() = default;

QString VTalentBroadCast::text() const
{
    return ui->label_content->text();
}

void VTalentBroadCast::showTalent(const QString& name, int seconds)
{
    m_seconds = seconds;
    // The style sheet's font must be applied before measuring, or the name would be elided to 92
    // pixels with the wrong metrics.
    ui->label_content->ensurePolished();
    m_name = ui->label_content->fontMetrics().elidedText(name, Qt::ElideRight, kNameWidth);
    showCount();
    playConfigFlash(QStringLiteral("cybydx1"), 0.35f);
    sltStartTimerCount();
    m_tickTimer.start(kTickMs);
}

void VTalentBroadCast::clearTalent()
{
    if (!m_tickTimer.isActive())
        return;
    m_tickTimer.stop();
    ui->label_content->clear();
    stopFlash();
}

// Draws first and decrements after, so m_seconds holds what the next tick will show: from 3, the
// ticks show 3, 2 and 1, and the fourth, three seconds after the start, clears the bar.
void VTalentBroadCast::sltStartTimerCount()
{
    if (m_seconds < 1) {
        m_tickTimer.stop();
        ui->label_content->clear();
        stopFlash();
        return;
    }
    showCount();
    --m_seconds;
}

void VTalentBroadCast::showCount()
{
    ui->label_content->setText(QStringLiteral("%1将进行才艺表演%2秒").arg(m_name).arg(m_seconds));
}

void VTalentBroadCast::playConfigFlash(const QString& name, float scale)
{
    FlashView* view = ui->webEngineView_bg;
    const VFlashConfigMgr* config = VFlashConfigMgr::getInstance();
    view->show();
    // Playback starts only from the callback, once the view reports the animation as playable.
    view->reload(
        name, config->getFlashPath(name), config->getFlashUrl(name),
        [view, name](bool playable) {
            if (playable)
                view->play(name, 0);
        },
        scale);
}

void VTalentBroadCast::stopFlash()
{
    ui->webEngineView_bg->hide();
    ui->webEngineView_bg->reload(QString(), QString(), 1.0f);
}
