#pragma once

#include <QVector>
#include <QWidget>

struct VBannerInfo;

// Scrolling banner tips above the gift bar.
class VBannerScrollWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VBannerScrollWidget(QWidget* parent = nullptr);
    ~VBannerScrollWidget() override;

    // Fills the carousel from a banner list.
    void requestBannerTips(const QVector<VBannerInfo>& list);
};
