/*
 * Holds the image URLs and the frame and car ids for one key, with each setter going through a
 * shared compare-and-assign helper.
 */
#include "vUserImageInfo.h"

#include "VImageCachePaths.h"

vUserImageInfo::vUserImageInfo() = default;

vUserImageInfo::~vUserImageInfo() = default;

void vUserImageInfo::assign(QString& member, const QString& value)
{
    // QString's == treats null and empty as equal, so assigning "" to a URL that was never set
    // leaves it null. getImagePath relies on null to recognise a missing URL.
    if (member != value)
        member = value;
}

void vUserImageInfo::setKey(const QString& key)
{
    assign(m_key, key);
}

QString vUserImageInfo::getUrl(E_LoadImageType kind) const
{
    switch (kind) {
    case E_LoadImage_Avatar:
        return m_avatarUrl;
    case E_LoadImage_HeadFrame:
        return m_headFrameUrl;
    case E_LoadImage_Mount:
        return m_mountUrl;
    case E_LoadImage_CuteIcon:
        return m_cuteIconUrl;
    }
    return QString();
}

void vUserImageInfo::setUrl(const QString& url, E_LoadImageType kind)
{
    switch (kind) {
    case E_LoadImage_Avatar:
        assign(m_avatarUrl, VImageCachePaths::recordCompleted(url));
        break;
    case E_LoadImage_HeadFrame:
        assign(m_headFrameUrl, url);
        break;
    case E_LoadImage_Mount:
        assign(m_mountUrl, url);
        break;
    case E_LoadImage_CuteIcon:
        assign(m_cuteIconUrl, VImageCachePaths::recordCompleted(url));
        break;
    }
}

void vUserImageInfo::setHeadFrameId(const QString& id)
{
    assign(m_headFrameId, id);
}

void vUserImageInfo::setCarId(const QString& id)
{
    assign(m_carId, id);
}
