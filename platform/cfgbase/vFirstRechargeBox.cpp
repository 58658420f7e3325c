/*
 * Keeps the first-recharge tasks in a hash by trimmed id. The loader copies each row field by
 * field, and the comma lists stay plain text for the caller to split.
 */
#include "vFirstRechargeBox.h"

#include "EDataTable.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

vFirstRechargeBox* vFirstRechargeBox::getInstance()
{
    return VInstanceOwner::instance<vFirstRechargeBox>();
}

vFirstRechargeBox::vFirstRechargeBox(QObject* parent)
    : QObject(parent)
{
}

vFirstRechargeBoxInfo vFirstRechargeBox::getInfoById(const QString& id) const
{
    // An unknown id gives a default task; its empty id tells it from a real one, since the loader
    // stores no task without an id.
    return m_tasks.value(id.trimmed());
}

bool vFirstRechargeBox::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::FirstRechargeBox, rows, "vFirstRechargeBox:");
    // Replaces the old tasks in every case, so a failed read leaves none.
    m_tasks.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        vFirstRechargeBoxInfo info;
        info.id = row.text("id").trimmed();
        info.taskName = row.text("taskName");
        // Numeric text such as "3" is accepted here as well; anything unreadable becomes 0.
        info.type = row.integer("type");
        info.target = row.integer("target");
        info.title = row.text("title");
        info.subTitle = row.text("subTitle");
        info.awardImages = row.text("awardImages");
        info.awardNames = row.text("awardNames");
        info.description = row.text("description");
        info.figures = row.text("figures");
        info.note = row.text("note");
        info.lineBreaks = row.text("lineBreaks");
        // When an id occurs twice, the later row is the one found.
        if (!info.id.isEmpty())
            m_tasks.insert(info.id, info);
    }
    return ok;
}

void vFirstRechargeBox::clear()
{
    m_tasks.clear();
}
