#include "vBlindBoxTaskPopup.h"

#include <QDebug>

vBlindBoxTaskPopup::vBlindBoxTaskPopup(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vBlindBoxTaskPopup"));
}

vBlindBoxTaskPopup::~vBlindBoxTaskPopup() = default;

void vBlindBoxTaskPopup::setTaskInfo(const QString& activityUrl, int finishCount, int unFinishCount,
                                     int starDiamondCount)
{
    m_activityUrl = activityUrl;
    m_finishCount = finishCount;
    m_unFinishCount = unFinishCount;
    m_starDiamondCount = starDiamondCount;
}
