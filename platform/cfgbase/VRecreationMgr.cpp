/*
 * Keeps the room game animations in a hash by trimmed id and derives each one's local folder and
 * download address from its row. Lookups trim the id they are given, as the loader does, so blanks
 * around an id never matter. An unknown id gives an empty result.
 */
#include "VRecreationMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

VRecreationMgr* VRecreationMgr::getInstance()
{
    return VInstanceOwner::instance<VRecreationMgr>();
}

VRecreationMgr::VRecreationMgr(QObject* parent)
    : QObject(parent)
{
}

VRecreationInfo VRecreationMgr::getInfoById(const QString& id) const
{
    return m_items.value(id.trimmed());
}

QString VRecreationMgr::getRecreationAnimationPathById(const QString& id) const
{
    const auto it = m_items.constFind(id.trimmed());
    // The folder depends on the version as well as the name, so both are passed on from the same
    // row.
    return it == m_items.constEnd() ? QString() : VCfgPaths::flashFolder(it->animationName, it->version);
}

QString VRecreationMgr::getRecreationAnimationNameById(const QString& id) const
{
    return m_items.value(id.trimmed()).animationName;
}

QString VRecreationMgr::getRecreationAnimationUrlById(const QString& id) const
{
    const auto it = m_items.constFind(id.trimmed());
    // The table's name becomes part of the address, so it has to pass isSafeName() first. A
    // refused name gives "" just like an unknown id.
    if (it == m_items.constEnd() || !VCfgPaths::isSafeName(it->animationName))
        return QString();
    // An animation named "dice" is requested as "dice.zip" below app/flash/recreation/.
    return VCfgPaths::imageUrl(QStringLiteral("app/flash/recreation/"), it->animationName + QStringLiteral(".zip"));
}

QString VRecreationMgr::getRecreationPlayType(const QString& id) const
{
    return m_items.value(id.trimmed()).playType;
}

bool VRecreationMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::Recreation, rows, "VRecreationMgr:");
    // Cleared whether or not the read worked, so after a failure each lookup finds nothing.
    m_items.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VRecreationInfo info;
        info.id = row.text("id").trimmed();
        info.name = row.text("name");
        info.animationName = row.text("animation");
        info.playType = row.text("playType");
        info.version = row.integer("version");
        // Rows without an id are skipped; a later row with the same id wins.
        if (!info.id.isEmpty())
            m_items.insert(info.id, info);
    }
    return ok;
}

void VRecreationMgr::clear()
{
    m_items.clear();
}
