#pragma once

#include <QWidget>

// The window with the prank chosen for a peak PK.
class vPeakPkTalentMenu : public QWidget
{
    Q_OBJECT
public:
    explicit vPeakPkTalentMenu(QWidget* parent = nullptr);

    void requestPrankInfo(const QString& userId);
};
