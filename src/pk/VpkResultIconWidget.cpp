/*
 * Shows a PK result by turning its code into a style sheet for one label.
 */
#include "VpkResultIconWidget.h"

#include "ui_VpkResultIconWidget.h"

#include <QLabel>

#include <array>

namespace {

// The position in this table is the code passed to setResult, so reordering entries changes which
// icon a result gets.
const std::array<const char*, 5> kResultIconStyles {
    "border-image: url(:/shengli_xiaotu_80px.png);", "border-image: url(:/pinju_xiaotu_80px.png);",
    "border-image: url(:/shibai_xiaotu_80px.png);",  "border-image: url(:/live_pk_zssl_icon.png);",
    "border-image: url(:/live_pk_zssb_icon.png);",
};

} // namespace

VpkResultIconWidget::VpkResultIconWidget(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::VpkResultIconWidget>())
{
    ui->setupUi(this);
    resize(80, 80);
}

// Defined here, where the Ui type is complete, because unique_ptr needs that to delete it.
VpkResultIconWidget::~VpkResultIconWidget() = default;

void VpkResultIconWidget::setResult(int code)
{
    if (code < 0 || code >= int(kResultIconStyles.size()))
        return;
    ui->label_icon->setStyleSheet(QLatin1String(kResultIconStyles[size_t(code)]));
}
