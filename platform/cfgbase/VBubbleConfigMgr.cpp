#include "VBubbleConfigMgr.h"

#include "EDataTable.h"
#include "VCfgPaths.h"
#include "VImageFetcher.h"
#include "VInstanceOwner.h"
#include "VTableFile.h"
#include "VTableRow.h"

namespace {
const QString kFolder = QStringLiteral("bubble");
const QString kServerFolder = QStringLiteral("app/images/bubble/");
} // namespace

VBubbleConfigMgr& VBubbleConfigMgr::getInstance()
{
    return *VInstanceOwner::instance<VBubbleConfigMgr>();
}

VBubbleConfigMgr::VBubbleConfigMgr(QObject* parent)
    : QObject(parent)
{
}

const VBubbleConfigInfo* VBubbleConfigMgr::find(const QString& bubbleId) const
{
    const auto it = m_index.constFind(bubbleId.trimmed());
    return it == m_index.constEnd() ? nullptr : &m_list.at(*it);
}

QString VBubbleConfigMgr::getImageUrlById(const QString& bubbleId) const
{
    const VBubbleConfigInfo* info = find(bubbleId);
    return info ? VCfgPaths::imageUrl(kServerFolder, info->image) : QString();
}

QString VBubbleConfigMgr::getImagePathById(const QString& bubbleId) const
{
    const VBubbleConfigInfo* info = find(bubbleId);
    return info ? VCfgPaths::cacheFile(kFolder, info->id) : QString();
}

QString VBubbleConfigMgr::getChatPathById(const QString& bubbleId) const
{
    const VBubbleConfigInfo* info = find(bubbleId);
    return info && !info->chatImage.isEmpty() ? VCfgPaths::cacheFile(kFolder, info->id + QStringLiteral("_chat.png"))
                                              : QString();
}

QString VBubbleConfigMgr::getChatUrlById(const QString& bubbleId) const
{
    const VBubbleConfigInfo* info = find(bubbleId);
    return info ? VCfgPaths::imageUrl(kServerFolder, info->chatImage) : QString();
}

QString VBubbleConfigMgr::thumbUrl(const VBubbleConfigInfo& info) const
{
    if (!VCfgPaths::isSafeName(info.id))
        return QString();
    return VCfgPaths::imageUrl(kServerFolder, info.id + QStringLiteral("_thumb_enable.png"));
}

VBubbleConfigInfo VBubbleConfigMgr::getInfoById(const QString& bubbleId) const
{
    const VBubbleConfigInfo* info = find(bubbleId);
    return info ? *info : VBubbleConfigInfo();
}

bool VBubbleConfigMgr::loadListTable(const QString& path)
{
    QJsonArray rows;
    const bool ok = VTableFile::readRows(path, EDataTable::BubbleConfig, rows, "VBubbleConfigMgr:");
    clear();
    for (const QJsonValue& value : qAsConst(rows)) {
        const VTableRow row(value.toObject());
        VBubbleConfigInfo info;
        info.id = row.text("id").trimmed();
        if (info.id.isEmpty() || m_index.contains(info.id))
            continue;
        info.kind = row.text("kind");
        info.name = row.text("name");
        info.image = row.text("image");
        info.chatImage = row.text("chatImage");
        if (row.has("border"))
            info.border = row.text("border");
        if (row.has("padding"))
            info.padding = row.text("padding");
        m_index.insert(info.id, m_list.size());
        m_list.append(info);
    }
    return ok;
}

void VBubbleConfigMgr::loadBubbleImages()
{
    VFetchList items;
    for (const VBubbleConfigInfo& info : qAsConst(m_list)) {
        const QString base = getImagePathById(info.id);
        if (!base.isEmpty())
            items.append({ thumbUrl(info), base + QStringLiteral("_thumb_enable") });
        if (!info.chatImage.isEmpty())
            items.append({ getChatUrlById(info.id), getChatPathById(info.id) });
    }
    VImageFetcher::getInstance()->fetch(items, this, [this](int, int) { emit sigBubbleLoadFinish(); });
}

void VBubbleConfigMgr::clear()
{
    m_list.clear();
    m_index.clear();
}
