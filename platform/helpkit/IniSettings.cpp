#include "IniSettings.h"

#include "VIniText.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {
// "group/key" as QSettings forms it: empty parts and stray slashes dropped.
QString fullKey(const QString& group, const QString& key)
{
    const QString joined = group + QLatin1Char('/') + key;
    return joined.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

VIniText::Entries readEntries(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return VIniText::parse(file.readAll());
}

bool writeText(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    return !text.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}
}

IniSettings::IniSettings() = default;

IniSettings::IniSettings(const QString& fileName)
{
    settings_init(fileName);
}

IniSettings::~IniSettings() = default;
IniSettings::IniSettings(IniSettings&&) noexcept = default;
IniSettings& IniSettings::operator=(IniSettings&&) noexcept = default;

void IniSettings::settings_init(const QString& fileName)
{
    m_path = QFileInfo(fileName).absoluteFilePath();
}

bool IniSettings::isOpen() const
{
    return !m_path.isEmpty();
}

QString IniSettings::fileName() const
{
    return m_path;
}

QString IniSettings::getValue(const QString& group, const QString& key, const QString& defaultValue) const
{
    if (m_path.isEmpty() || key.isEmpty())
        return defaultValue;
    return VIniText::value(readEntries(m_path), fullKey(group, key), defaultValue);
}

void IniSettings::setValue(const QString& group, const QString& key, const QString& value)
{
    if (m_path.isEmpty() || key.isEmpty())
        return;
    VIniText::Entries entries = readEntries(m_path);
    VIniText::setValue(entries, fullKey(group, key), value);
    if (!writeText(m_path, VIniText::format(entries)))
        qWarning().noquote() << "IniSettings: could not write" << m_path;
}
