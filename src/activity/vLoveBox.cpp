#include "vLoveBox.h"

#include "ActivityInfo.h"
#include "vCornerBoxParts.h"
#include "vSignalsMgr.h"

#include <QLabel>

namespace {
const QSize kLoveBoxSize(110, 36);
constexpr int kLoveBoxTickMs = 1000;
const char kLoveBoxStyle[] = "#label_three,#label_two,#label_one\n{\n\tfont-size: 12px;\n"
                             "\tfont-family: 微软雅黑;\n\tcolor: #FFFFFF;\n}";
} // namespace

vLoveBox::vLoveBox(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("loveBox"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(kLoveBoxSize);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QString::fromUtf8(kLoveBoxStyle));
    m_flash = vCornerBox::makeFlash(this, kLoveBoxSize);
    m_digits = { vCornerBox::makeDigit(this, "label_one", 71), vCornerBox::makeDigit(this, "label_two", 51),
                 vCornerBox::makeDigit(this, "label_three", 31) };
    installEventFilter(this);
    hide();
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestLoveInfoUpdate, this,
            &vLoveBox::sltRequestLoveInfoUpdate);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kLoveBoxTickMs);
    connect(&m_timer, &QTimer::timeout, this, &vLoveBox::sltTimerOut);
}

vLoveBox::~vLoveBox() = default;

QString vLoveBox::digitsText() const
{
    return vCornerBox::digitsText(m_digits);
}

void vLoveBox::sltRequestLoveInfoUpdate(const ActivityInfo& info)
{
    vCornerBox::playClock(m_flash, info.pcShowClock);
    m_count = info.overTime;
    m_pagePath = info.h5url;
    showDigits(m_count);
    // A running count goes on from the new value.
    if (info.overTime <= 0 || m_timer.isActive())
        return;
    m_timer.start();
    --m_count;
    showDigits(m_count);
    setShown(true);
}

void vLoveBox::sltTimerOut()
{
    --m_count;
    showDigits(m_count);
    if (m_count >= 0)
        return;
    m_timer.stop();
    setShown(false);
    m_count = 0;
}

void vLoveBox::closeBox()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    setShown(false);
    m_count = 0;
}

void vLoveBox::showDigits(int seconds)
{
    vCornerBox::fillDigits(m_digits, seconds);
}

void vLoveBox::setShown(bool shown)
{
    vCornerBox::setShown(this, m_flash, shown);
}

bool vLoveBox::eventFilter(QObject* watched, QEvent* event)
{
    if (vCornerBox::pressOpensPage(watched, this, event, m_pagePath))
        return true;
    return QWidget::eventFilter(watched, event);
}
