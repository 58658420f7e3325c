#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class vGiftTooltip;
}

// Gift tooltip: name, picture and price of one gift.
class vGiftTooltip : public QWidget
{
    Q_OBJECT
public:
    explicit vGiftTooltip(QWidget* parent = nullptr);
    ~vGiftTooltip() override;

    // Fills the tooltip from the gift list; an empty id changes nothing.
    void setGiftId(const QString& giftId);

    // Yuan text of a diamond price: whole yuan as %g, else one or two decimals.
    static QString yuanText(int diamonds);

private:
    std::unique_ptr<Ui::vGiftTooltip> ui;
};
