#include "VRoomPassword.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VRoomPassword::VRoomPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VRoomPassword"));
    setWindowTitle(QStringLiteral("房间密码"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请输入房间密码"), this));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("lineEdit_password"));
    m_edit->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_edit);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("pushButton_ok"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("pushButton_cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &VRoomPassword::sltConfirm);
    connect(m_edit, &QLineEdit::returnPressed, this, &VRoomPassword::sltConfirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

VRoomPassword::~VRoomPassword() = default;

void VRoomPassword::setRoomId(const QString& roomId, bool bCheckFightRoom)
{
    m_roomId = roomId;
    m_checkFightRoom = bCheckFightRoom;
    m_enterRoom = stEnterRoom();
    m_edit->clear();
}

stEnterRoom VRoomPassword::enterRoomInfo() const
{
    return m_enterRoom;
}

void VRoomPassword::setEnterRoomInfo(const stEnterRoom& info)
{
    m_enterRoom = info;
}

void VRoomPassword::sltConfirm()
{
    const QString password = m_edit->text();
    if (password.isEmpty())
        return;
    // The password itself is never logged.
    qInfo() << "VRoomPassword: password entered for room" << m_roomId;
    emit sigInputRoomPassword(password);
}
