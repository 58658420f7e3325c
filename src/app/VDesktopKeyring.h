#pragma once

#include "VKeyringBackend.h"

// The desktop keyring through QtKeychain. Each call waits (in a local event
// loop, at most timeoutMs) for its job.
class VDesktopKeyring : public VKeyringBackend
{
public:
    explicit VDesktopKeyring(int timeoutMs = 3000)
        : m_timeoutMs(timeoutMs)
    {
    }

    Status read(const QString& key, QString& secret) override;
    Status write(const QString& key, const QString& secret) override;
    Status remove(const QString& key) override;

private:
    int m_timeoutMs;
};
