#include "vDailyComsumptionLimitWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

vDailyComsumptionLimitWidget::vDailyComsumptionLimitWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vDailyComsumptionLimitWidget"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("您今日的消费已达上限"), this));
    auto* ok = new QPushButton(QStringLiteral("我知道了"), this);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
}

vDailyComsumptionLimitWidget::~vDailyComsumptionLimitWidget() = default;
