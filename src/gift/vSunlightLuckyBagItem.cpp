/*
 * Sets up the generated form first, then hands its labels and button to the base cell through
 * bindParts.
 */
#include "vSunlightLuckyBagItem.h"
#include "ui_vSunlightLuckyBagItem.h"

vSunlightLuckyBagItem::vSunlightLuckyBagItem(QWidget* parent)
    : vIngredientLuckyBagCell(parent)
    , ui(std::make_unique<Ui::vSunlightLuckyBagItem>())
{
    ui->setupUi(this);
    bindParts(ui->label_name, ui->label_gift, ui->label_up, ui->pushButton_click);
}

vSunlightLuckyBagItem::~vSunlightLuckyBagItem() = default;
