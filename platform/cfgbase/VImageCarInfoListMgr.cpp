/*
 * Turns the mount table into a hash keyed by trimmed id and answers lookups from it, giving either
 * the whole record or a path or address built from one of its names. loadImageCarInfoListTable()
 * has to run first: before it, and after clear(), lookups return an empty record or string. Each
 * load replaces the earlier contents.
 */
#include "VImageCarInfoListMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

VImageCarInfoListMgr* VImageCarInfoListMgr::getInstance()
{
    return VInstanceOwner::instance<VImageCarInfoListMgr>();
}

VImageCarInfoListMgr::VImageCarInfoListMgr(QObject* parent)
    : QObject(parent)
{
}

VImageCarInfo VImageCarInfoListMgr::getInfoById(const QString& carId) const
{
    // Ids are trimmed here as they are on load, so " 12 " finds the row "12". An unknown id gives
    // a default record, recognisable by its empty carId.
    return m_cars.value(carId.trimmed());
}

QString VImageCarInfoListMgr::getCarPathById(const QString& carId) const
{
    const auto it = m_cars.constFind(carId.trimmed());
    return it == m_cars.constEnd() ? QString() : VCfgPaths::cacheFile(QStringLiteral("car"), it->image);
}

QString VImageCarInfoListMgr::getCarUrlById(const QString& carId) const
{
    const auto it = m_cars.constFind(carId.trimmed());
    return it == m_cars.constEnd() ? QString() : VCfgPaths::imageUrl(QStringLiteral("app/images/car/"), it->image);
}

QString VImageCarInfoListMgr::getCarFlashUrlById(const QString& carId) const
{
    const auto it = m_cars.constFind(carId.trimmed());
    // The name is tested as the table gives it, before the suffix is added: "horse" becomes
    // "horse.zip" below app/flash/car/.
    if (it == m_cars.constEnd() || !VCfgPaths::isSafeName(it->flashName))
        return QString();
    return VCfgPaths::imageUrl(QStringLiteral("app/flash/car/"), it->flashName + QStringLiteral(".zip"));
}

bool VImageCarInfoListMgr::loadImageCarInfoListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::ImageCarInfo, rows, "VImageCarInfoListMgr:");
    m_cars.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VImageCarInfo info;
        info.type = row.text("type");
        info.date = row.text("date");
        info.name = row.text("name");
        info.number = row.integer("number");
        info.carId = row.text("id").trimmed();
        info.image = row.text("image");
        info.flashName = row.text("flash");
        // A row without an id could not be looked up and is dropped. When an id occurs twice, the
        // later row replaces the earlier one.
        if (!info.carId.isEmpty())
            m_cars.insert(info.carId, info);
    }
    return ok;
}

void VImageCarInfoListMgr::clear()
{
    m_cars.clear();
}
