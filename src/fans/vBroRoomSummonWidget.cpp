#include "vBroRoomSummonWidget.h"

#include <QDebug>

vBroRoomSummonWidget::vBroRoomSummonWidget(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("vBroRoomSummonWidget"));
}

vBroRoomSummonWidget::~vBroRoomSummonWidget() = default;

// The notice's layout comes with the fans-group windows; it keeps the summon and shows.
void vBroRoomSummonWidget::showSummon(const BroSummonInfo& info)
{
    qInfo() << "vBroRoomSummonWidget::showSummon" << info.roomId << info.groupName;
    m_info = info;
    show();
}
