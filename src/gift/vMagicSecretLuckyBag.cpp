/*
 * Builds the magic bag from the shared ingredient popup, adding just a form and a cell style. The
 * form is set up first, since the shared bag finds its children by their object names.
 */
#include "vMagicSecretLuckyBag.h"
#include "ui_vMagicSecretLuckyBag.h"

#include "vSunlightLuckyBagItem.h"

namespace {
// Set on the cell itself, so these selectors match children by object name; a renamed child loses
// its look.
const char kMagicCellStyle[] = "#widget_giftBg{background-color:#55200E;border-radius:4px;border:0.5px solid #FFC675;}"
                               "#pushButton_click{background:transparent;border:none;}"
                               "#label_up{border-image: url(:/gift/gift/luckybag/magicSrcert/icons_up.png);}"
                               "#label_name{color:#FFD491;font-size:9px;}";
} // namespace

vMagicSecretLuckyBag::vMagicSecretLuckyBag(QWidget* parent)
    : vIngredientLuckyBagPopup(parent)
    , ui(std::make_unique<Ui::vMagicSecretLuckyBag>())
{
    ui->setupUi(this);
    // The magic bag keeps the table's descriptions.
    setUpFixedBag<vSunlightLuckyBagItem>(nullptr, QString::fromUtf8(kMagicCellStyle));
}

vMagicSecretLuckyBag::~vMagicSecretLuckyBag() = default;
