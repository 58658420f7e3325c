/*
 * Shows a room activity's remaining time as four digits over an animation and opens the activity's
 * page on a press. An update from the signals hub stores the activity's id and page, then starts
 * or stops the countdown, whose own signals refresh the digits and finally hide the box. After
 * construction, showing and hiding go through setShown, which hands the box and its animation on
 * together.
 */
#include "VCommonCountDownTipsBox.h"

#include "ActivityInfo.h"
#include "vCornerBoxParts.h"
#include "vCountdownTime.h"
#include "vSignalsMgr.h"

#include <QLabel>

namespace {
const QSize kCountDownBoxSize(138, 36);
const char kCountDownBoxStyle[] = "#label_three,#label_two,#label_one,#label_four\n{\n\tfont-size: 12px;\n"
                                  "\tfont-family: 微软雅黑;\n\tcolor: #FFFFFF;\n}";
} // namespace

VCommonCountDownTipsBox::VCommonCountDownTipsBox(QWidget* parent)
    : QWidget(parent)
    , m_countdown(new vCountdownTime)
{
    setObjectName(QStringLiteral("VCommonCountDownTipsBox"));
    setWindowTitle(QStringLiteral("Form"));
    resize(kCountDownBoxSize);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QString::fromUtf8(kCountDownBoxStyle));
    m_flash = vCornerBox::makeFlash(this, kCountDownBoxSize);
    m_digits = { vCornerBox::makeDigit(this, "label_one", 98), vCornerBox::makeDigit(this, "label_two", 78),
                 vCornerBox::makeDigit(this, "label_three", 57), vCornerBox::makeDigit(this, "label_four", 37) };
    // The box filters its own events, so a press reaches eventFilter before the widget's normal
    // handling and is tested against the page path of the latest update.
    installEventFilter(this);
    hide();
    connect(m_countdown.data(), &vCountdownTime::sigLeftTime, this, &VCommonCountDownTipsBox::sltTimerOut);
    connect(m_countdown.data(), &vCountdownTime::sigFinished, this, &VCommonCountDownTipsBox::sltTimerFinished);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigRequestCommonCountDownTipsUpdate, this,
            &VCommonCountDownTipsBox::sltRequestLoveInfoUpdate);
}

VCommonCountDownTipsBox::~VCommonCountDownTipsBox() = default;

QString VCommonCountDownTipsBox::leftText() const
{
    return vCornerBox::digitsText(m_digits);
}

void VCommonCountDownTipsBox::sltRequestLoveInfoUpdate(const ActivityInfo& info)
{
    vCornerBox::playClock(m_flash, info.pcShowClock);
    m_activityId = info.boxId;
    m_pagePath = info.h5url;
    const int ms = info.overTime * 1000;
    // Filled before the box is shown, so it does not appear with the previous activity's digits
    // while the first sigLeftTime is awaited.
    sltTimerOut(ms);
    if (ms > 0) {
        m_countdown->start(ms);
        setShown(true);
    } else {
        m_countdown->stop();
        setShown(false);
    }
}

// 1499 ms gives 1 and 1500 gives 2; below zero, -500 gives 0 and -501 gives -1. Negative values
// need their own branch because integer division truncates toward zero.
void VCommonCountDownTipsBox::sltTimerOut(int mSec)
{
    // To the nearest second, halves up.
    const int seconds = mSec >= 0 ? (mSec + 500) / 1000 : -((-mSec + 499) / 1000);
    vCornerBox::fillDigits(m_digits, seconds);
}

void VCommonCountDownTipsBox::sltTimerFinished()
{
    setShown(false);
}

// Without an active countdown this returns early and leaves the box's visibility as it is.
void VCommonCountDownTipsBox::closeBox()
{
    if (!m_countdown->isActive())
        return;
    m_countdown->stop();
    setShown(false);
}

void VCommonCountDownTipsBox::setShown(bool shown)
{
    vCornerBox::setShown(this, m_flash, shown);
}

bool VCommonCountDownTipsBox::eventFilter(QObject* watched, QEvent* event)
{
    if (vCornerBox::pressOpensPage(watched, this, event, m_pagePath))
        return true;
    return QWidget::eventFilter(watched, event);
}
