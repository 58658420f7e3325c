#include "vGiftPanel.h"

#include <QDebug>

vGiftPanel::vGiftPanel(QWidget* parent) : QWidget(parent) {}

void vGiftPanel::sltGiftClicked(const QString& id)
{
    qInfo() << "vGiftPanel::sltGiftClicked" << id;
}
