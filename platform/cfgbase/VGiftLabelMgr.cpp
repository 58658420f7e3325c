/*
 * Reads the label rows into a map by id and tells listeners when a fresh set is in place. Gifts
 * refer to these ids through their labelId.
 */
#include "VGiftLabelMgr.h"

#include "EDataTable.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

VGiftLabelMgr* VGiftLabelMgr::getInstance()
{
    return VInstanceOwner::instance<VGiftLabelMgr>();
}

VGiftLabelMgr::VGiftLabelMgr(QObject* parent)
    : QObject(parent)
{
}

bool VGiftLabelMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::GiftLabel, rows, "VGiftLabelMgr:");
    m_labels.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        // The default -1 makes a row without an id fail the check below, so it can't pose as label
        // 0.
        const int id = row.integer("id", -1);
        if (id < 0)
            continue;
        VGiftLabelInfo info;
        info.labelText = row.text("text");
        info.startColor = row.text("startColor");
        info.endColor = row.text("endColor");
        info.sort = row.integer("sort");
        info.remark = row.text("remark");
        m_labels.insert(id, info);
    }
    // Emitted after the map is filled, so slots can read the new labels. A failed read also
    // replaces the map but sends no signal.
    if (ok)
        emit sigUpdate();
    return ok;
}

void VGiftLabelMgr::clear()
{
    m_labels.clear();
}
