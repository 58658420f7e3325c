/*
 * Serves one lucky bag whose gift descriptions are fixed in code. The constructor builds the form,
 * then hands sunlightGiftDesc to the base popup's set-up as the source of each gift's text.
 */
#include "vSunlightLuckyBagWidget.h"
#include "ui_vSunlightLuckyBagWidget.h"

#include "vSunlightLuckyBagItem.h"

#include <QHash>

vSunlightLuckyBagWidget::vSunlightLuckyBagWidget(QWidget* parent)
    : vIngredientLuckyBagPopup(parent)
    , ui(std::make_unique<Ui::vSunlightLuckyBagWidget>())
{
    ui->setupUi(this);
    setUpFixedBag<vSunlightLuckyBagItem>(&vSunlightLuckyBagWidget::sunlightGiftDesc);
}

QString vSunlightLuckyBagWidget::sunlightGiftDesc(const QString& giftId)
{
    // Built once, on the first call, and kept for the whole run; the font tags mark the words
    // shown in yellow.
    static const QHash<QString, QString> texts {
        { "A68G33", "拉云拉花，生命力极顽强，<font color=\"#FFF448\">任何环境</font>下都能存活" },
        { "A140G07", "杯中的水望漫樱，有纯水精灵之称，<font color=\"#FFF448\">水分越多</font>越灿烂" },
        { "A163G07", "花店的晴空子，在<font color=\"#FFF448\">阳光</font>灿烂的地方，生长得特别茂盛" },
        { "A163G08",
          "浪漫庭院中的午夜幽兰，<font color=\"#FFF448\">喜湿润</font>，<font color=\"#FFF448\">避免阳光</font>直照" },
        { "A98G05",
          "手捧的艳阳金苑，<font color=\"#FFF448\">极喜好阳光</font>，只需<font "
          "color=\"#FFF448\">一点水</font>就能活" },
        { "A163G09",
          "梦莱水仙，对<font color=\"#FFF448\">水分十分依赖</font>，避免强烈<font "
          "color=\"#FFF448\">阳光</font>照射" }
    };
    // An id outside the table gives an empty string.
    return texts.value(giftId);
}

vSunlightLuckyBagWidget::~vSunlightLuckyBagWidget() = default;
