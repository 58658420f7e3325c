#pragma once

#include "RoomBorUserInfo.h"

#include <QWidget>

// The arrival overlay of a brothers group.
class vBroGroupEntryEffect : public QWidget
{
    Q_OBJECT
public:
    explicit vBroGroupEntryEffect(QWidget* parent = nullptr);

signals:
    // Asks the room to open the list of the group's members in the room.
    void openUserWidget(const RoomBorUserInfo& info);
};
