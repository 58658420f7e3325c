#pragma once

#include "VActivityDelegate.h"

// The award list's row delegate: the rows of VActivityDelegate in #230D4E.
class vBannerDelegate : public VRankRowDelegate
{
    Q_OBJECT
public:
    explicit vBannerDelegate(QObject* parent = nullptr);
    ~vBannerDelegate() override;
};
