/*
 * Keeps the room stamps in a hash by trimmed stamp id, filled from the table in one go and read by
 * copy.
 */
#include "VUserStampMgr.h"

#include "EDataTable.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

VUserStampMgr* VUserStampMgr::getInstance()
{
    return VInstanceOwner::instance<VUserStampMgr>();
}

VUserStampMgr::VUserStampMgr(QObject* parent)
    : QObject(parent)
{
}

QString VUserStampMgr::getStampNameById(const QString& stampId) const
{
    // An unknown id reads the name of a default stamp, which is empty.
    return m_stamps.value(stampId.trimmed()).name;
}

VUserStamp VUserStampMgr::getStampInfoById(const QString& stampId) const
{
    return m_stamps.value(stampId.trimmed());
}

bool VUserStampMgr::loadUserStampTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::UserStamp, rows, "VUserStampMgr:");
    // Old stamps are dropped even if the read failed, since rows is empty then.
    m_stamps.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VUserStamp stamp;
        stamp.name = row.text("name");
        // A missing or unreadable price becomes 0, and the stamp is still kept.
        stamp.price = row.integer("price");
        stamp.stampId = row.text("id").trimmed();
        stamp.image = row.text("image");
        // The id is the hash key, so rows without one are skipped and a repeated id keeps its last
        // row.
        if (!stamp.stampId.isEmpty())
            m_stamps.insert(stamp.stampId, stamp);
    }
    return ok;
}

void VUserStampMgr::clear()
{
    m_stamps.clear();
}
