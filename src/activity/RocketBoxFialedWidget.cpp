#include "RocketBoxFialedWidget.h"

#include "RocketBoxPopupForm.h"

RocketBoxFialedWidget::RocketBoxFialedWidget(QWidget* parent)
    : QWidget(parent)
{
    frame = rocketBoxPopupFrame(this, "RocketBoxFailed", QStringLiteral(":/Activity/Annual/dc_bg_wzj.png"));
    pushButton = rocketBoxPopupButton(this, QStringLiteral("再接再厉"));
    connect(pushButton, &QPushButton::clicked, this, &RocketBoxFialedWidget::sltButtonClose);
}

RocketBoxFialedWidget::~RocketBoxFialedWidget() = default;

void RocketBoxFialedWidget::sltButtonClose()
{
    close();
}
