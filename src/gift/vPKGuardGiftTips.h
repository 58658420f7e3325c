#pragma once

#include <QString>
#include <QWidget>

// The tips popup of a gift (a shell): a frameless tool window on top.
class vPKGuardGiftTips : public QWidget
{
    Q_OBJECT
public:
    explicit vPKGuardGiftTips(QWidget* parent = nullptr);

    // Fills and shows the tips of the gift; logged until the popup is built.
    void showTips(const QString& giftId);
};
