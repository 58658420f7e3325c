#include "vBonusCheckWidget.h"

#include <QDebug>

vBonusCheckWidget::vBonusCheckWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vBonusCheckWidget"));
}

vBonusCheckWidget::~vBonusCheckWidget() = default;

void vBonusCheckWidget::openRedPacketInfo(const QString& id)
{
    qInfo() << "vBonusCheckWidget::openRedPacketInfo" << id;
}
