/*
 * Reads the system configuration table into a hash keyed by trimmed id text and serves entries by
 * number or by text. A load replaces all entries, and listeners are told only when the read
 * succeeded.
 */
#include "VSystemConfigMgr.h"

#include "EDataTable.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

VSystemConfigMgr* VSystemConfigMgr::getInstance()
{
    return VInstanceOwner::instance<VSystemConfigMgr>();
}

VSystemConfigMgr::VSystemConfigMgr(QObject* parent)
    : QObject(parent)
{
}

VSystemConfigInfo VSystemConfigMgr::getInfoByDefine(int define) const
{
    // Define 12 is looked up as "12", so a row whose id is written "012" would not be found.
    return getInfoById(QString::number(define));
}

VSystemConfigInfo VSystemConfigMgr::getInfoById(const QString& id) const
{
    // An unknown id gives a default entry with empty texts, whose intValue() is 0.
    return m_entries.value(id.trimmed());
}

bool VSystemConfigMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::SystemConfig, rows, "VSystemConfigMgr:");
    m_entries.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VSystemConfigInfo info;
        info.id = row.text("id").trimmed();
        info.name = row.text("name");
        info.value = row.text("value");
        info.type = row.text("type");
        info.remark = row.text("remark");
        // An empty id could not be asked for by define, so such rows are left out.
        if (!info.id.isEmpty())
            m_entries.insert(info.id, info);
    }
    if (ok)
        emit sigChangeSystemConfigData();
    return ok;
}

void VSystemConfigMgr::clear()
{
    m_entries.clear();
}
