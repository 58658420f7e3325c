#pragma once

#include "stNobleConfig.h"
#include "VNobleConsumeInfo.h"

#include <QHash>
#include <QObject>
#include <QVector>

// Nobility levels: prices (table 2, which also gives the level order) and
// level configuration (table 3).
class VNobilityListMgr : public QObject
{
    Q_OBJECT

public:
    static VNobilityListMgr* getInstance();

    // Levels in table order: 1-6 purchasable, 90-120 special, 200 god.
    const QVector<int>& getListNobleId() const { return m_levels; }
    VNobleConsumeInfo getNobleConsumeInfoById(int level) const;
    stNobleConfig getNobleConfigInfoById(const QString& level) const;
    // A car that belongs to a nobility level.
    bool isExclusiveCar(const QString& carId) const;
    // The noble picture of a level on the image server: kind 1 the icon,
    // 2 the 32-pixel icon, 3 the large one.
    static QString nobleImageUrl(int level, int kind);

    bool loadNobleConsumeInfoListTable(const QString& path);
    // Emits sigNobleConfigLoaded() on success (the client then fetches the
    // noble pictures).
    bool loadNobleConfigInfoListTable(const QString& path);
    void clear();

signals:
    void sigNobleConfigLoaded();

private:
    explicit VNobilityListMgr(QObject* parent = nullptr);
    friend class VInstanceOwner;

    QVector<int> m_levels;
    QHash<int, VNobleConsumeInfo> m_consume;
    QHash<QString, stNobleConfig> m_config;
};
