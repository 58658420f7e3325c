#include "VSoundItem.h"

VSoundItem::VSoundItem(QObject* parent)
    : VMsgItem(ElemSound, parent)
{
}

int VSoundItem::getSeconds() const
{
    return m_seconds;
}

QString VSoundItem::getSoundPath() const
{
    return m_soundPath;
}

QString VSoundItem::getFileUrl() const
{
    return m_fileUrl;
}

QString VSoundItem::getFileName() const
{
    return m_fileName;
}

int VSoundItem::getDownloadState() const
{
    return m_state;
}

void VSoundItem::setSeconds(int seconds)
{
    m_seconds = seconds;
}

void VSoundItem::setSoundPath(const QString& path)
{
    m_soundPath = path;
}

void VSoundItem::setFileUrl(const QString& url)
{
    m_fileUrl = url;
}

void VSoundItem::setFileName(const QString& name)
{
    m_fileName = name;
}

void VSoundItem::setDownloadState(int state)
{
    m_state = state;
}

QJsonObject VSoundItem::toJson() const
{
    QJsonObject o = VMsgItem::toJson();
    o.insert(QStringLiteral("sound_elem_file_url"), m_fileUrl);
    o.insert(QStringLiteral("sound_elem_file_name"), m_fileName);
    o.insert(QStringLiteral("sound_elem_duration"), m_seconds);
    return o;
}
