#pragma once

#include <memory>

#include "vIngredientLuckyBagCell.h"

namespace Ui {
class vMidAutumnFestivalLuckItem;
}

// A gift cell of an ingredient lucky bag.
class vMidAutumnFestivalLuckItem : public vIngredientLuckyBagCell
{
    Q_OBJECT
public:
    explicit vMidAutumnFestivalLuckItem(QWidget* parent = nullptr);
    ~vMidAutumnFestivalLuckItem() override;

private:
    std::unique_ptr<Ui::vMidAutumnFestivalLuckItem> ui;
};
