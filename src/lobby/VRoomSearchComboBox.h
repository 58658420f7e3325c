#pragma once

#include <QWidget>

// The in-room search box above the room's online list.
class VRoomSearchComboBox : public QWidget
{
    Q_OBJECT
public:
    explicit VRoomSearchComboBox(QWidget* parent = nullptr);
};
