/*
 * Maps an animation name to its versioned local folder and its download address. loadListTable
 * fills m_entries; loadFlash then creates the base folder and announces that the names are ready,
 * without downloading anything itself.
 */
#include "VFlashConfigMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

#include <QDebug>
#include <QDir>

VFlashConfigMgr* VFlashConfigMgr::getInstance()
{
    return VInstanceOwner::instance<VFlashConfigMgr>();
}

VFlashConfigMgr::VFlashConfigMgr(QObject* parent)
    : QObject(parent)
{
}

QString VFlashConfigMgr::getFlashPath(const QString& name) const
{
    const auto it = m_entries.constFind(name);
    // The version is part of the folder, so raising it in the table leads to a new path instead of
    // reusing the old folder.
    return it == m_entries.constEnd() ? QString() : VCfgPaths::flashFolder(it->name, it->version);
}

QString VFlashConfigMgr::getFlashUrl(const QString& name) const
{
    const auto it = m_entries.constFind(name);
    // A name that yields no folder gets no address either, since there would be nowhere to unpack
    // the download.
    if (it == m_entries.constEnd() || VCfgPaths::flashFolder(it->name).isEmpty())
        return QString();
    return VCfgPaths::serverUrl(QStringLiteral("ImageResServer"), it->url);
}

VFlashConfigInfo VFlashConfigMgr::getInfoByName(const QString& name) const
{
    return m_entries.value(name);
}

bool VFlashConfigMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::FlashConfig, rows, "VFlashConfigMgr:");
    m_entries.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VFlashConfigInfo info;
        info.name = row.text("name").trimmed();
        info.version = row.integer("version");
        info.url = row.text("url").trimmed();
        info.desc = row.text("desc");
        // Nameless rows are skipped, and a repeated name keeps the last row.
        if (!info.name.isEmpty())
            m_entries.insert(info.name, info);
    }
    return ok;
}

void VFlashConfigMgr::loadFlash()
{
    // Created before the signal, so directly connected slots run after the attempt to make the
    // folder.
    QDir().mkpath(VCfgPaths::flashDir());
    qInfo().noquote() << "VFlashConfigMgr:" << m_entries.size() << "named animations";
    emit sigLoadFlash();
}

void VFlashConfigMgr::clear()
{
    m_entries.clear();
}
