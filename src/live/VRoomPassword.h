#pragma once

#include "stEnterRoom.h"

#include <QDialog>
#include <QString>

class QLineEdit;

// The locked-room password dialog: the user types the room's password.
class VRoomPassword : public QDialog
{
    Q_OBJECT
public:
    explicit VRoomPassword(QWidget* parent = nullptr);
    ~VRoomPassword() override;

    // Stores the locked room, clears the pending entry and the password edit.
    void setRoomId(const QString& roomId, bool bCheckFightRoom = false);
    QString roomId() const { return m_roomId; }
    // The pending entry record (filled once the password was accepted).
    stEnterRoom enterRoomInfo() const;
    void setEnterRoomInfo(const stEnterRoom& info);

signals:
    void sigInputRoomPassword(const QString& roomPassword);

private:
    void sltConfirm();

    QString m_roomId;
    bool m_checkFightRoom = false;
    stEnterRoom m_enterRoom;
    QLineEdit* m_edit = nullptr;
};
