#include "FriendMatchItem.h"

#include <QDebug>

FriendMatchItem::FriendMatchItem(QWidget* parent) : QWidget(parent)
{
    hide();
}

void FriendMatchItem::showMatchWidget(const QString& userId)
{
    qInfo() << "FriendMatchItem::showMatchWidget: no match card yet" << userId;
}
