/*
 * Reads the public configuration table into a hash keyed by trimmed id text and answers lookups
 * from it. A numeric define is turned into decimal text first, so every lookup takes the same
 * path.
 */
#include "VPublicConfigMgr.h"

#include "EDataTable.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

#include <QStringList>

VPublicConfigMgr* VPublicConfigMgr::getInstance()
{
    return VInstanceOwner::instance<VPublicConfigMgr>();
}

VPublicConfigMgr::VPublicConfigMgr(QObject* parent)
    : QObject(parent)
{
}

VPublicConfigInfo VPublicConfigMgr::getInfoByDefine(int define) const
{
    return getInfoById(QString::number(define));
}

VPublicConfigInfo VPublicConfigMgr::getInfoById(const QString& id) const
{
    return m_entries.value(id.trimmed());
}

bool VPublicConfigMgr::listsItem(int define, const QString& item) const
{
    // split() yields empty parts for "" or "5,,7", which an empty item would otherwise match.
    if (item.isEmpty())
        return false;
    const QStringList items = getInfoByDefine(define).value.split(QLatin1Char(','));
    for (const QString& listed : items) {
        // Whole parts are compared, so "5, 70" lists "70" but not "7". Only the listed part is
        // trimmed; item must come without blanks.
        if (listed.trimmed() == item)
            return true;
    }
    return false;
}

bool VPublicConfigMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::PublicConfig, rows, "VPublicConfigMgr:");
    // Reached after a failed read too: rows is then empty, so the old entries go and no signal
    // follows.
    m_entries.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VPublicConfigInfo info;
        info.id = row.text("id").trimmed();
        info.value = row.text("value");
        info.desc = row.text("desc");
        // With a repeated id the later row replaces the earlier one.
        if (!info.id.isEmpty())
            m_entries.insert(info.id, info);
    }
    if (ok)
        emit sigUpdateFinished();
    return ok;
}

void VPublicConfigMgr::clear()
{
    m_entries.clear();
}
