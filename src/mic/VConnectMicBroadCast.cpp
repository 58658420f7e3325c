#include "VConnectMicBroadCast.h"

#include <QDebug>

VConnectMicBroadCast::VConnectMicBroadCast(QWidget* parent)
    : QWidget(parent)
{
    hide();
}

void VConnectMicBroadCast::setRequest(const QString& anchorId, int connType, const QString& name, bool invited)
{
    Q_UNUSED(name)
    qInfo() << "VConnectMicBroadCast::setRequest" << anchorId << connType << invited;
}

void VConnectMicBroadCast::sltCloseAlone()
{
    close();
}

void VConnectMicBroadCast::sltCloseByRefuse()
{
    qInfo() << "VConnectMicBroadCast::sltCloseByRefuse";
    close();
}
