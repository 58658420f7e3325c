/*
 * Builds the cell's form and gives its labels and button to bindParts, so that the base class can
 * fill them.
 */
#include "vMidAutumnFestivalLuckItem.h"
#include "ui_vMidAutumnFestivalLuckItem.h"

vMidAutumnFestivalLuckItem::vMidAutumnFestivalLuckItem(QWidget* parent)
    : vIngredientLuckyBagCell(parent)
    , ui(std::make_unique<Ui::vMidAutumnFestivalLuckItem>())
{
    ui->setupUi(this);
    bindParts(ui->label_name, ui->label_gift, ui->label_up, ui->pushButton_click);
}

vMidAutumnFestivalLuckItem::~vMidAutumnFestivalLuckItem() = default;
