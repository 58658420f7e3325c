#include "vBannerDelegate.h"

vBannerDelegate::vBannerDelegate(QObject* parent)
    : VRankRowDelegate(QColor(35, 13, 78, 255), parent)
{
}

vBannerDelegate::~vBannerDelegate() = default;
