#pragma once

#include "VKeyringBackend.h"

#include <QHash>

// A keyring in memory (tests); `available` false plays a desktop without one.
class VMemoryKeyring : public VKeyringBackend
{
public:
    explicit VMemoryKeyring(bool available = true)
        : m_available(available)
    {
    }

    Status read(const QString& key, QString& secret) override;
    Status write(const QString& key, const QString& secret) override;
    Status remove(const QString& key) override;

    const QHash<QString, QString>& entries() const { return m_entries; }

private:
    bool m_available = true;
    QHash<QString, QString> m_entries;
};
