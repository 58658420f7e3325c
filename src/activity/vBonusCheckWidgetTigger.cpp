#include "vBonusCheckWidgetTigger.h"

#include <QDebug>

vBonusCheckWidgetTigger::vBonusCheckWidgetTigger(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vBonusCheckWidgetTigger"));
}

vBonusCheckWidgetTigger::~vBonusCheckWidgetTigger() = default;

void vBonusCheckWidgetTigger::openRedPacketInfo(const QString& id)
{
    qInfo() << "vBonusCheckWidgetTigger::openRedPacketInfo" << id;
}
