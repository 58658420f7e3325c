/*
 * Loads the duration rows into a hash and answers lookups by id. Ids are trimmed both when stored
 * and when looked up, so " 2 " finds the row "2".
 */
#include "VFansConfigMgr.h"

#include "EDataTable.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

VFansConfigMgr* VFansConfigMgr::getInstance()
{
    return VInstanceOwner::instance<VFansConfigMgr>();
}

VFansConfigMgr::VFansConfigMgr(QObject* parent)
    : QObject(parent)
{
}

vFansInfo VFansConfigMgr::getInfoById(const QString& durationId) const
{
    return m_items.value(durationId.trimmed());
}

bool VFansConfigMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::FansConfig, rows, "VFansConfigMgr:");
    // Dropped before the new rows are known to be good; a failed read does not keep the old
    // prices.
    m_items.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        vFansInfo info;
        info.id = row.text("id").trimmed();
        info.name = row.text("name");
        info.price = row.text("price");
        info.days = row.integer("days");
        // A row without an id is skipped; for a repeated id the later row wins.
        if (!info.id.isEmpty())
            m_items.insert(info.id, info);
    }
    return ok;
}

void VFansConfigMgr::clear()
{
    m_items.clear();
}
