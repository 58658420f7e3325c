/*
 * Shows one marquee text at a time in a bar that lets mouse events through. A non-empty stored
 * text is what marks the bar as busy, so the same mutex guards that text and its pass count.
 * Starting a display arms two single-shot timers, one for the planned passes and one for the cap.
 * Whichever fires first ends the message, stops the other and hides the bar.
 */
#include "VStateRadioMessage.h"
#include "ui_VStateRadioMessage.h"

#include <QMutexLocker>

namespace {
const int kCapMs = 180000;
// One pass: from offset 60 until the text has left, one pixel per step.
const int kPassExtra = 61;
} // namespace

VStateRadioMessage::VStateRadioMessage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VStateRadioWidget>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->widget_container->hide();
    ui->label_txt->stopMarquee();
    m_passTimer.setSingleShot(true);
    m_capTimer.setSingleShot(true);
    m_capTimer.setInterval(kCapMs);
    connect(&m_passTimer, &QTimer::timeout, this, &VStateRadioMessage::stopTimer);
    connect(&m_capTimer, &QTimer::timeout, this, &VStateRadioMessage::stopTimer);
}

VStateRadioMessage::~VStateRadioMessage() = default;

void VStateRadioMessage::showMessage(const QString& html, int playCount)
{
    // QMutex is not recursive here, so nothing called under this lock may call isShowingMessage()
    // or lock m_lock again.
    QMutexLocker locker(&m_lock);
    const bool idle = m_text.isEmpty();
    m_text = html;
    m_playCount = playCount;
    if (idle)
        startDisplay();
}

bool VStateRadioMessage::isShowingMessage() const
{
    QMutexLocker locker(&m_lock);
    return !m_text.isEmpty();
}

// A width of 100 and a playCount of 2 give 2 * (100 + 61) - 1 = 321 label intervals; a playCount
// of 0 gives -1, which qMax turns into 0.
int VStateRadioMessage::displayDuration(const QString& html, int playCount) const
{
    const int width = ui->label_txt->textWidth(html);
    return qMax(0, ui->label_txt->interval() * (playCount * (width + kPassExtra) - 1));
}

void VStateRadioMessage::startDisplay()
{
    if (m_text.isEmpty()) {
        ui->widget_container->hide();
        return;
    }
    ui->widget_container->show();
    ui->label_txt->setMarqueeText(m_text);
    m_passTimer.start(displayDuration(m_text, m_playCount));
    m_capTimer.start(kCapMs);
}

void VStateRadioMessage::stopTimer()
{
    if (m_passTimer.isActive())
        m_passTimer.stop();
    if (m_capTimer.isActive())
        m_capTimer.stop();
    ui->label_txt->stopMarquee();

    QMutexLocker locker(&m_lock);
    if (!m_text.isEmpty()) {
        m_text.clear();
        m_playCount = 0;
    }
    // m_text is empty by now, so this call takes the hiding branch and starts no timer.
    startDisplay();
}

void VStateRadioMessage::resizeBar(int width, int height)
{
    ui->label_txt->setFixedSize(width - 56, height - 14);
    ui->widget_container->setFixedSize(width, height);
    ui->label->setFixedSize(width, height);
    setFixedSize(width, height);
}
