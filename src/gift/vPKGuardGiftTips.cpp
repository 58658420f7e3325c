#include "vPKGuardGiftTips.h"

#include <QDebug>

vPKGuardGiftTips::vPKGuardGiftTips(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void vPKGuardGiftTips::showTips(const QString& giftId)
{
    qInfo() << "vPKGuardGiftTips::showTips not built yet" << giftId;
}
