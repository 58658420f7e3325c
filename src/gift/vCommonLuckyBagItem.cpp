/*
 * Binds the form's labels and button to the ingredient cell base and paints the cell from a skin
 * folder.
 */
#include "vCommonLuckyBagItem.h"
#include "ui_vCommonLuckyBagItem.h"

vCommonLuckyBagItem::vCommonLuckyBagItem(QWidget* parent)
    : vIngredientLuckyBagCell(parent)
    , ui(std::make_unique<Ui::vCommonLuckyBagItem>())
{
    ui->setupUi(this);
    bindParts(ui->label_name, ui->label_gift, ui->label_up, ui->pushButton_click);
}

void vCommonLuckyBagItem::setSkinPath(const QString& path)
{
    // The file name is appended directly, so path must end with a slash: "res/luckyBag/A184/"
    // gives "res/luckyBag/A184/luckyBagUpUp.png".
    ui->label_up->setStyleSheet(QStringLiteral("image: url(%1luckyBagUpUp.png);").arg(path, 0, QLatin1Char(' ')));
    ui->widget_giftBg->setStyleSheet(
        QStringLiteral("#widget_giftBg{border-image: url(%1luckyBagGiftItemBg.png);border:0;background-color:0;}")
            .arg(path, 0, QLatin1Char(' ')));
}

vCommonLuckyBagItem::~vCommonLuckyBagItem() = default;
