#include "VpkTopThreeTyrant.h"

#include <QDebug>

VpkTopThreeTyrant::VpkTopThreeTyrant(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(60);
    hide();
}

void VpkTopThreeTyrant::clear()
{
    qInfo() << "VpkTopThreeTyrant::clear";
    m_top.clear();
    m_sideUpdates.clear();
}

void VpkTopThreeTyrant::setTopThree(const QString& roomId, const QList<stFightUser>& users)
{
    m_top.insert(roomId, users.mid(0, 3));
}

void VpkTopThreeTyrant::updateSide(const QString& roomId, const QList<stFightUser>& users)
{
    qInfo() << "VpkTopThreeTyrant::updateSide" << roomId << users.size();
    ++m_sideUpdates[roomId];
}
