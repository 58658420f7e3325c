#include "vNewUserList.h"

#include <QDebug>

vNewUserList::vNewUserList(QWidget* parent) : QWidget(parent) {}

void vNewUserList::clear()
{
    m_roomId.clear();
}

void vNewUserList::setRoom(const QString& roomId)
{
    qInfo() << "vNewUserList::setRoom" << roomId;
    m_roomId = roomId;
}
