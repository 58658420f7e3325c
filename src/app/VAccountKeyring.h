#pragma once

#include <QObject>
#include <QString>

#include <memory>

class VKeyringBackend;

// Remembered login passwords, keyed by user id. Without a keyring service the
// accounts are remembered without password (logged once).
class VAccountKeyring : public QObject
{
    Q_OBJECT
public:
    static VAccountKeyring* getInstance();
    ~VAccountKeyring() override;

    // Tests put an in-memory backend here; the desktop keyring otherwise.
    void setBackend(std::unique_ptr<VKeyringBackend> backend);
    VKeyringBackend* backend();

    QString readPassword(const QString& userId);
    // False when the password could not be kept.
    bool savePassword(const QString& userId, const QString& password);
    void removePassword(const QString& userId);
    bool isAvailable() const { return m_available; }

private:
    friend class VInstanceOwner;
    VAccountKeyring();
    void noteUnavailable();

    std::unique_ptr<VKeyringBackend> m_backend;
    bool m_available = true;
};
