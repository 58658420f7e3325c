/*
 * Reads notice templates from a table file into a hash and serves them by id. Loading swaps the
 * whole set, and the getters trim the id they are given to match the trimmed keys.
 */
#include "VMessageMgr.h"

#include "EDataTable.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

VMessageMgr* VMessageMgr::getInstance()
{
    return VInstanceOwner::instance<VMessageMgr>();
}

VMessageMgr::VMessageMgr(QObject* parent)
    : QObject(parent)
{
}

VMessageInfo VMessageMgr::getMessageInfoById(const QString& id) const
{
    return m_messages.value(id.trimmed());
}

int VMessageMgr::getMessageTabType(const QString& msgId) const
{
    // An unknown id gives 0, the same as a template whose tabType is 0. To tell them apart, get
    // the record and see whether its msgId is empty.
    return m_messages.value(msgId.trimmed()).tabType;
}

bool VMessageMgr::loadMessageListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::Message, rows, "VMessageMgr:");
    m_messages.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VMessageInfo info;
        info.msgId = row.text("id").trimmed();
        info.title = row.text("title");
        info.msgType = row.text("msgType");
        info.remark = row.text("remark");
        info.content = row.text("content");
        info.linkText = row.text("linkText");
        info.jumpType = row.integer("jumpType");
        info.jumpPath = row.text("jumpPath");
        info.tabType = row.integer("tabType");
        // An empty msgId is the mark of a missing record, so such rows are not stored. Of two rows
        // with one id, the later stays.
        if (!info.msgId.isEmpty())
            m_messages.insert(info.msgId, info);
    }
    return ok;
}

void VMessageMgr::clear()
{
    m_messages.clear();
}
