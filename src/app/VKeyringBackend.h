#pragma once

#include <QString>

// Where remembered passwords live, keyed by user id. Synchronous.
class VKeyringBackend
{
public:
    enum Status
    {
        Ok,
        NotFound,
        Unavailable, // no keyring service on this desktop
    };

    virtual ~VKeyringBackend() = default;
    virtual Status read(const QString& key, QString& secret) = 0;
    virtual Status write(const QString& key, const QString& secret) = 0;
    virtual Status remove(const QString& key) = 0;
};
