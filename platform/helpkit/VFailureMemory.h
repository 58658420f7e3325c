#pragma once

#include <QHash>
#include <QString>

// Failed downloads remembered for a while, by key (a file or folder) with
// the address that failed; times are the caller's clock, in any one unit.
class VFailureMemory
{
public:
    explicit VFailureMemory(qint64 span)
        : m_span(span)
    {
    }

    // True while the key's last failure, of this address, is younger than the span.
    bool failedLately(const QString& key, const QString& address, qint64 now)
    {
        const auto failure = m_failures.find(key);
        if (failure == m_failures.end())
            return false;
        const qint64 age = now - failure->at;
        if (failure->address == address && age >= 0 && age < m_span)
            return true;
        m_failures.erase(failure);
        return false;
    }

    void failed(const QString& key, const QString& address, qint64 now) { m_failures.insert(key, { address, now }); }
    void succeeded(const QString& key) { m_failures.remove(key); }

private:
    struct Failure
    {
        QString address;
        qint64 at = 0;
    };

    QHash<QString, Failure> m_failures;
    qint64 m_span;
};
