#pragma once

#include <QWidget>

struct OnlineBroGroupInfo;

// The card of the brothers groups present in a room.
class vBroMiniCardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vBroMiniCardWidget(QWidget* parent = nullptr);

    void requestOnlineBroGroups(const QString& roomId);
    QString requestedRoomId() const { return m_roomId; }

signals:
    void sigUpdateCardWidgetSize(bool isBig);
    void sigOpenUserList(const OnlineBroGroupInfo& broId);

private:
    QString m_roomId;
};
