#pragma once

#include <memory>

#include "vIngredientLuckyBagCell.h"

namespace Ui {
class vCommonLuckyBagItem;
}

// A gift cell of an ingredient lucky bag.
class vCommonLuckyBagItem : public vIngredientLuckyBagCell
{
    Q_OBJECT
public:
    explicit vCommonLuckyBagItem(QWidget* parent = nullptr);
    ~vCommonLuckyBagItem() override;

    // The folder of the skin's up mark and tile pictures.
    void setSkinPath(const QString& path);

private:
    std::unique_ptr<Ui::vCommonLuckyBagItem> ui;
};
