#include "VCommonCountDownTipsBox.h"

#include "ActivityInfo.h"
#include "vCountdownTime.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

VCommonCountDownTipsBox::VCommonCountDownTipsBox(QWidget* parent)
    : QWidget(parent), m_countdown(new vCountdownTime(this)), m_leftLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("VCommonCountDownTipsBox"));
    m_leftLabel->setObjectName(QStringLiteral("label_leftTime"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_leftLabel);
    connect(m_countdown, &vCountdownTime::sigLeftTime, this, &VCommonCountDownTipsBox::sltLeftTime);
    connect(m_countdown, &vCountdownTime::sigFinished, this, &VCommonCountDownTipsBox::sltFinished);
    hide();
}

VCommonCountDownTipsBox::~VCommonCountDownTipsBox() = default;

QString VCommonCountDownTipsBox::leftText() const
{
    return m_leftLabel->text();
}

void VCommonCountDownTipsBox::sltRequestLoveInfoUpdate(const ActivityInfo& info)
{
    m_activityId = info.boxId;
    if (info.overTime <= 0) {
        qInfo() << "VCommonCountDownTipsBox::sltRequestLoveInfoUpdate stop, no time left";
        sltFinished();
        return;
    }
    sltLeftTime(info.overTime * 1000);
    m_countdown->start(info.overTime * 1000);
    show();
}

void VCommonCountDownTipsBox::sltLeftTime(int mSec)
{
    const int seconds = (qMax(0, mSec) + 999) / 1000;
    m_leftLabel->setText(QStringLiteral("%1:%2")
                             .arg(seconds / 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0')));
}

void VCommonCountDownTipsBox::sltFinished()
{
    m_countdown->stop();
    m_leftLabel->clear();
    hide();
}

void VCommonCountDownTipsBox::closeBox()
{
    sltFinished();
}
