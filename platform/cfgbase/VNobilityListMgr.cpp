/*
 * Keeps two independent tables about nobility levels: price records under a number, with m_levels
 * holding their row order, and configuration records under the level as text. Each has a loader
 * that replaces its own part alone, so one can be reloaded without touching the other, while
 * clear() empties both. Picture addresses need neither table, just the configured image server.
 */
#include "VNobilityListMgr.h"

#include "EDataTable.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

VNobilityListMgr* VNobilityListMgr::getInstance()
{
    return VInstanceOwner::instance<VNobilityListMgr>();
}

VNobilityListMgr::VNobilityListMgr(QObject* parent)
    : QObject(parent)
{
}

VNobleConsumeInfo VNobilityListMgr::getNobleConsumeInfoById(int level) const
{
    return m_consume.value(level);
}

stNobleConfig VNobilityListMgr::getNobleConfigInfoById(const QString& level) const
{
    return m_config.value(level.trimmed());
}

bool VNobilityListMgr::isExclusiveCar(const QString& carId) const
{
    // A configuration without a car has an empty carId, so an empty argument would otherwise match
    // it.
    if (carId.isEmpty())
        return false;
    // The hash is keyed by level, so finding a car means going through the entries. carId is
    // compared as passed, against ids trimmed on load, so callers should pass it without
    // surrounding spaces.
    for (const stNobleConfig& config : m_config) {
        if (config.carId == carId)
            return true;
    }
    return false;
}

bool VNobilityListMgr::loadNobleConsumeInfoListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::NobleConsume, rows, "VNobilityListMgr:");
    // Both are emptied and filled together, as m_levels must list exactly the keys of m_consume.
    m_levels.clear();
    m_consume.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VNobleConsumeInfo info;
        info.id = row.integer("id", -1);
        // The first row of an id wins, unlike in the configuration table, where the last does. Ids
        // 3, 1, 3 give the order 3, 1; without this check 3 would be listed twice. Id 0 is
        // accepted.
        if (info.id < 0 || m_consume.contains(info.id))
            continue;
        info.nobleName = row.text("nobleName");
        info.openPrice = row.text("openPrice");
        info.openReturn = row.text("openReturn");
        info.upgradeReturns = row.list("upgradeReturns");
        info.renewPrice = row.text("renewPrice");
        info.renewReturn = row.text("renewReturn");
        info.validMinutes = row.integer("validMinutes");
        m_levels.append(info.id);
        m_consume.insert(info.id, info);
    }
    return ok;
}

bool VNobilityListMgr::loadNobleConfigInfoListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::NobleConfig, rows, "VNobilityListMgr:");
    m_config.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        stNobleConfig config;
        config.carId = row.text("carId").trimmed();
        config.nobleId = row.text("nobleId").trimmed();
        config.nobleName = row.text("nobleName");
        config.badgeImage = row.text("badgeImage");
        if (!config.nobleId.isEmpty())
            m_config.insert(config.nobleId, config);
    }
    // Sent after m_config is filled, so a handler can query it at once. A failed read stays silent
    // although the old entries are gone by then.
    if (ok)
        emit sigNobleConfigLoaded();
    return ok;
}

void VNobilityListMgr::clear()
{
    m_levels.clear();
    m_consume.clear();
    m_config.clear();
}

// Level 3 with kind 2 gives "<ImageResServer>/pc/noble/noble_32x_icon3.png". The level is not
// checked against the loaded tables.
QString VNobilityListMgr::nobleImageUrl(int level, int kind)
{
    QString name;
    switch (kind) {
    case 1:
        name = QStringLiteral("noble_icon%1.png").arg(level);
        break;
    case 2:
        name = QStringLiteral("noble_32x_icon%1.png").arg(level);
        break;
    case 3:
        name = QStringLiteral("noble_max_icon%1.png").arg(level);
        break;
    // Another kind leaves the name empty, and the result is then an address ending in
    // "/pc/noble/", not an empty string, so testing the result for emptiness does not detect it.
    default:
        break;
    }
    return QStringLiteral("%1/pc/noble/%2")
        .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), name);
}
