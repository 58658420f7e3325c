#pragma once

#include <memory>

#include "vIngredientLuckyBagPopup.h"

namespace Ui {
class vMagicSecretLuckyBag;
}

// The magic lucky bag: amethyst and moonstone counts, fixed pictures, cells
// in the magic look; the mid-autumn bags are not its own.
class vMagicSecretLuckyBag : public vIngredientLuckyBagPopup
{
    Q_OBJECT
public:
    explicit vMagicSecretLuckyBag(QWidget* parent = nullptr);
    ~vMagicSecretLuckyBag() override;

private:
    std::unique_ptr<Ui::vMagicSecretLuckyBag> ui;
};
