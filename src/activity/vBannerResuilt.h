#pragma once

#include <QWidget>

// Award result list of a banner activity.
class vBannerResuilt : public QWidget
{
    Q_OBJECT
public:
    explicit vBannerResuilt(QWidget* parent = nullptr);
    ~vBannerResuilt() override;

    void requestResult(const QString& targetId, const QString& activityId);
};
