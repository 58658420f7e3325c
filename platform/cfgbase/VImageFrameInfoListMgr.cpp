/*
 * Loads head frame records into a hash keyed by their numeric id and derives the address and the
 * local file of a frame's picture. The lookups depend on loadImageFrameInfoListTable() having
 * filled the hash, which each load empties first.
 */
#include "VImageFrameInfoListMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

VImageFrameInfoListMgr* VImageFrameInfoListMgr::getInstance()
{
    return VInstanceOwner::instance<VImageFrameInfoListMgr>();
}

VImageFrameInfoListMgr::VImageFrameInfoListMgr(QObject* parent)
    : QObject(parent)
{
}

VImageFrameInfo VImageFrameInfoListMgr::getInfoById(int frameId) const
{
    return m_frames.value(frameId);
}

QString VImageFrameInfoListMgr::getFrameUrlById(int frameId) const
{
    const auto it = m_frames.constFind(frameId);
    return it == m_frames.constEnd() ? QString()
                                     : VCfgPaths::imageUrl(QStringLiteral("app/images/frame/"), it->fileName);
}

QString VImageFrameInfoListMgr::getFramePathById(int frameId) const
{
    const auto it = m_frames.constFind(frameId);
    // The name goes straight into a local path, so it is checked here. The file name is filled in
    // last, so a "%" in it is not taken for a marker. Id 12 with "gold.png" gives
    // "res/logo/frame/12_gold.png", while the address uses "gold.png" without the id.
    if (it == m_frames.constEnd() || !VCfgPaths::isSafeName(it->fileName))
        return QString();
    // The same file as the client's "%1/frame/%2_%3" with %1 = "res/logo/".
    return QStringLiteral("res/logo/frame/%1_%2").arg(it->id).arg(it->fileName);
}

bool VImageFrameInfoListMgr::loadImageFrameInfoListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::ImageFrameInfo, rows, "VImageFrameInfoListMgr:");
    m_frames.clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VImageFrameInfo info;
        info.id = row.integer("id", -1);
        info.kind = row.integer("kind");
        info.name = row.text("name");
        info.fileName = row.text("file");
        info.animationName = row.text("animation");
        // Ids of 0 and below are dropped, which leaves id 0 free to mean "not found" in the
        // default record that getInfoById() returns. A repeated id keeps its last row.
        if (info.id > 0)
            m_frames.insert(info.id, info);
    }
    return ok;
}

void VImageFrameInfoListMgr::clear()
{
    m_frames.clear();
}
