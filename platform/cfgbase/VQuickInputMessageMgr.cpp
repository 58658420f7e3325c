/*
 * Reads the quick chat phrases into a vector that keeps the row order of the table and is replaced
 * as a whole by each load.
 */
#include "VQuickInputMessageMgr.h"

#include "EDataTable.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

VQuickInputMessageMgr* VQuickInputMessageMgr::getInstance()
{
    return VInstanceOwner::instance<VQuickInputMessageMgr>();
}

VQuickInputMessageMgr::VQuickInputMessageMgr(QObject* parent)
    : QObject(parent)
{
}

bool VQuickInputMessageMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::QuickInput, rows, "VQuickInputMessageMgr:");
    // A failed read leaves rows empty, so the old phrases are dropped too, without a signal.
    m_messages.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        const QString text = row.text("text");
        // Only the phrase decides whether a row is kept; an empty or repeated id is stored as it
        // is.
        if (!text.isEmpty())
            m_messages.append({ row.text("id"), text });
    }
    if (ok)
        emit sigUpdateFinished();
    return ok;
}

void VQuickInputMessageMgr::clear()
{
    m_messages.clear();
}
