#include "vBannerResuilt.h"

#include <QDebug>

vBannerResuilt::vBannerResuilt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vBannerResuilt"));
}

vBannerResuilt::~vBannerResuilt() = default;

void vBannerResuilt::requestResult(const QString& targetId, const QString& activityId)
{
    qInfo() << "vBannerResuilt::requestResult" << targetId << activityId;
}
