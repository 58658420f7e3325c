#include "vNoblePrivilegeMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VImageFetcher.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

namespace {
QString iconFile(const QString& key)
{
    return VCfgPaths::isSafeName(key) ? key + QStringLiteral(".png") : QString();
}
} // namespace

vNoblePrivilegeMgr* vNoblePrivilegeMgr::getInstance()
{
    return VInstanceOwner::instance<vNoblePrivilegeMgr>();
}

vNoblePrivilegeMgr::vNoblePrivilegeMgr(QObject* parent)
    : QObject(parent)
{
}

VNoblePrivilegeInfo vNoblePrivilegeMgr::getNoblePrivilegeInfoById(int id) const
{
    return m_privileges.value(id);
}

QString vNoblePrivilegeMgr::getNobilityImagePathById(int imageType, const QString& key) const
{
    return VCfgPaths::cacheFile(QStringLiteral("noble/%1").arg(imageType), iconFile(key));
}

QString vNoblePrivilegeMgr::getNobilityImageUrlById(int imageType, const QString& key) const
{
    return VCfgPaths::imageUrl(QStringLiteral("app/images/noble/%1/").arg(imageType), iconFile(key));
}

bool vNoblePrivilegeMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::NoblePrivilege, rows, "vNoblePrivilegeMgr:");
    clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VNoblePrivilegeInfo info;
        info.id = row.integer("id", -1);
        if (info.id < 0 || m_privileges.contains(info.id))
            continue;
        info.privilegeName = row.text("privilegeName");
        info.privilegeDesc = row.text("privilegeDesc");
        info.iconKey = row.text("iconKey");
        info.greyIconKey = row.text("greyIconKey");
        info.imageType = row.integer("imageType");
        info.nobleIds = row.text("nobleIds");
        info.nobleValues = row.text("nobleValues");
        info.remark = row.text("remark");
        m_order.append(info.id);
        m_privileges.insert(info.id, info);
    }
    return ok;
}

void vNoblePrivilegeMgr::fetchIcons(bool grey)
{
    VFetchList items;
    for (const VNoblePrivilegeInfo& info : qAsConst(m_privileges)) {
        const QString key = grey ? info.greyIconKey : info.iconKey;
        if (!key.isEmpty())
            items.append(
                { getNobilityImageUrlById(info.imageType, key), getNobilityImagePathById(info.imageType, key) });
    }
    VImageFetcher::getInstance()->fetch(items, this, [this](int, int) { emit sigDownloadImages(); });
}

void vNoblePrivilegeMgr::loadNobilityImages()
{
    fetchIcons(false);
}

void vNoblePrivilegeMgr::loadGreyNobilityImages()
{
    fetchIcons(true);
}

void vNoblePrivilegeMgr::clear()
{
    m_order.clear();
    m_privileges.clear();
}
