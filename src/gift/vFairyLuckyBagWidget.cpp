/*
 * Sets up the ingredient popup with fairy cells and a fixed table of gift descriptions, handed to
 * the base as a function.
 */
#include "vFairyLuckyBagWidget.h"
#include "ui_vFairyLuckyBagWidget.h"

#include "vFairyLuckyBagItem.h"

#include <QHash>

vFairyLuckyBagWidget::vFairyLuckyBagWidget(QWidget* parent)
    : vIngredientLuckyBagPopup(parent)
    , ui(std::make_unique<Ui::vFairyLuckyBagWidget>())
{
    ui->setupUi(this);
    setUpFixedBag<vFairyLuckyBagItem>(&vFairyLuckyBagWidget::fairyGiftDesc, QString(), true);
}

QString vFairyLuckyBagWidget::fairyGiftDesc(const QString& giftId)
{
    // Built once, on the first call. An id not in the table gives an empty string; the texts carry
    // font tags, so they need a label that renders rich text.
    static const QHash<QString, QString> texts {
        { "A125G07", "精灵机，无论给它喂<font color=\"#FFF448\">蛋糕还是雪糕</font>，都能孵化" },
        { "A181G08", "萌萌精灵，超萌小精灵出门买<font color=\"#FFF448\">雪糕</font>啦" },
        { "A125G09", "精灵之家，一听到有<font color=\"#FFF448\">蛋糕吃</font>，咻的一下就出现" },
        { "A181G10", "精灵浮岛，据说浮岛上全是爱吃<font color=\"#FFF448\">雪糕</font>的小精灵" },
        { "A125G10", "精灵少女，<font color=\"#FFF448\">蛋糕</font>的狂热爱好少女，再多都能吃下" },
        { "A176G11", "漫光星遇，她犹如<font color=\"#FFF448\">雪糕</font>般绵密和洁白" }
    };
    return texts.value(giftId);
}

vFairyLuckyBagWidget::~vFairyLuckyBagWidget() = default;
