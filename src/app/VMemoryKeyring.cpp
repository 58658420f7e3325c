#include "VMemoryKeyring.h"

VKeyringBackend::Status VMemoryKeyring::read(const QString& key, QString& secret)
{
    if (!m_available)
        return Unavailable;
    if (!m_entries.contains(key))
        return NotFound;
    secret = m_entries.value(key);
    return Ok;
}

VKeyringBackend::Status VMemoryKeyring::write(const QString& key, const QString& secret)
{
    if (!m_available)
        return Unavailable;
    m_entries.insert(key, secret);
    return Ok;
}

VKeyringBackend::Status VMemoryKeyring::remove(const QString& key)
{
    if (!m_available)
        return Unavailable;
    return m_entries.remove(key) > 0 ? Ok : NotFound;
}
