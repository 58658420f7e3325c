#include "VBannerScrollWidget.h"

#include "VBannerInfo.h"

#include <QDebug>

VBannerScrollWidget::VBannerScrollWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VBannerScrollWidget"));
}

VBannerScrollWidget::~VBannerScrollWidget() = default;

void VBannerScrollWidget::requestBannerTips(const QVector<VBannerInfo>& list)
{
    qInfo() << "VBannerScrollWidget::requestBannerTips" << list.size();
}
