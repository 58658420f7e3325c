#pragma once

#include <QWidget>

// The prank menu window.
class VNewPrankMenuWidget : public QWidget
{
    Q_OBJECT
public:
    explicit VNewPrankMenuWidget(QWidget* parent = nullptr);

    void setPrankList();
};
