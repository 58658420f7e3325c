#include "IniSettings.h"

#include <QDebug>
#include <QSettings>

namespace {
// Group names go through beginGroup; an empty group means the file's top level.
class GroupScope
{
public:
    GroupScope(QSettings& settings, const QString& group) : m_settings(settings), m_active(!group.isEmpty())
    {
        if (m_active)
            m_settings.beginGroup(group);
    }
    ~GroupScope()
    {
        if (m_active)
            m_settings.endGroup();
    }
    GroupScope(const GroupScope&) = delete;
    GroupScope& operator=(const GroupScope&) = delete;

private:
    QSettings& m_settings;
    bool m_active;
};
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
    m_settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    m_settings->setIniCodec("UTF-8");
}

bool IniSettings::isOpen() const
{
    return m_settings != nullptr;
}

QString IniSettings::fileName() const
{
    return m_settings ? m_settings->fileName() : QString();
}

QString IniSettings::getValue(const QString& group, const QString& key, const QString& defaultValue) const
{
    if (!m_settings || key.isEmpty())
        return defaultValue;
    GroupScope scope(*m_settings, group);
    return m_settings->value(key, defaultValue).toString();
}

void IniSettings::setValue(const QString& group, const QString& key, const QString& value)
{
    if (!m_settings || key.isEmpty())
        return;
    {
        GroupScope scope(*m_settings, group);
        m_settings->setValue(key, value);
    }
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        qWarning().noquote() << "IniSettings: could not write" << m_settings->fileName();
}
