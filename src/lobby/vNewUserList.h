#pragma once

#include <QString>
#include <QWidget>

struct OnlineBroGroupInfo;

// The online list of the room.
class vNewUserList : public QWidget
{
    Q_OBJECT
public:
    explicit vNewUserList(QWidget* parent = nullptr);

    void clear();
    void setRoom(const QString& roomId);
    QString roomId() const { return m_roomId; }

signals:
    void sigOpenBroUserList(const OnlineBroGroupInfo& broId);

private:
    QString m_roomId;
};
