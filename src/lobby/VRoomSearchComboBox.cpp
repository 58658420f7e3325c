#include "VRoomSearchComboBox.h"

#include <QLineEdit>

VRoomSearchComboBox::VRoomSearchComboBox(QWidget* parent) : QWidget(parent)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("lineEdit_roomSearch"));
    edit->setPlaceholderText(QStringLiteral("搜索房间内用户"));
    edit->setGeometry(0, 0, 270, 24);
}
