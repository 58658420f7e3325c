#include "VpkResultIconWidget.h"

#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace {

const std::array<const char*, 5> kResultIconStyles{
    "border-image: url(:/shengli_xiaotu_80px.png);",
    "border-image: url(:/pinju_xiaotu_80px.png);",
    "border-image: url(:/shibai_xiaotu_80px.png);",
    "border-image: url(:/live_pk_zssl_icon.png);",
    "border-image: url(:/live_pk_zssb_icon.png);",
};

} // namespace

VpkResultIconWidget::VpkResultIconWidget(QWidget* parent)
    : QWidget(parent)
{
    setMaximumSize(100, 100);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("label_icon"));
    m_icon->setFixedSize(80, 80);
    m_icon->setStyleSheet(QLatin1String(kResultIconStyles[0]));
    layout->addWidget(m_icon);
    resize(80, 80);
    hide();
}

void VpkResultIconWidget::setResult(int result)
{
    if (result < 0 || result >= int(kResultIconStyles.size()))
        return;
    m_icon->setStyleSheet(QLatin1String(kResultIconStyles[size_t(result)]));
}
