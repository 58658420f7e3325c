#pragma once

#include <QWidget>

// The small banner pages of the room.
class BannerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BannerWindow(QWidget* parent = nullptr);
    ~BannerWindow() override;

    // Rebuilds the pages for a banner position.
    void updateBanners(int position, bool report);
};
