#include "VImageItem.h"

VImageItem::VImageItem(QObject* parent)
    : VMsgItem(ElemImage, parent)
{
}

QString VImageItem::getPreviewPath() const
{
    return m_previewPath;
}

QString VImageItem::getPreviewUrl() const
{
    return m_previewUrl;
}

QString VImageItem::getFullPath() const
{
    return m_fullPath;
}

QString VImageItem::getFullUrl() const
{
    return m_fullUrl;
}

int VImageItem::getState() const
{
    return m_state;
}

void VImageItem::setPreview(const QString& path, const QString& url)
{
    m_previewPath = path;
    m_previewUrl = url;
}

void VImageItem::setFull(const QString& path, const QString& url)
{
    m_fullPath = path;
    m_fullUrl = url;
}

void VImageItem::setPreviewPath(const QString& path)
{
    m_previewPath = path;
}

void VImageItem::setFullPath(const QString& path)
{
    m_fullPath = path;
}

void VImageItem::setState(int state)
{
    m_state = state;
}

QJsonObject VImageItem::toJson() const
{
    QJsonObject o = VMsgItem::toJson();
    o.insert(QStringLiteral("image_elem_preview_url"), m_previewUrl);
    o.insert(QStringLiteral("image_elem_full_url"), m_fullUrl);
    return o;
}
