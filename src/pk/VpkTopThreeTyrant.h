#pragma once

#include "stFightUser.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

// The top three fans of each PK side.
class VpkTopThreeTyrant : public QWidget
{
    Q_OBJECT
public:
    explicit VpkTopThreeTyrant(QWidget* parent = nullptr);
    // Empties the six avatars.
    void clear();
    // A room's first three contributors.
    void setTopThree(const QString& roomId, const QList<stFightUser>& users);
    // Places the room's contributors on its side.
    void updateSide(const QString& roomId, const QList<stFightUser>& users);
    QList<stFightUser> topThree(const QString& roomId) const { return m_top.value(roomId); }
    int sideUpdates(const QString& roomId) const { return m_sideUpdates.value(roomId); }

private:
    QMap<QString, QList<stFightUser>> m_top;
    QMap<QString, int> m_sideUpdates;
};
