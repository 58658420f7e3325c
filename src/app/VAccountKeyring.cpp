#include "VAccountKeyring.h"

#include "VDesktopKeyring.h"
#include "VInstanceOwner.h"

#include <QDebug>

VAccountKeyring* VAccountKeyring::getInstance()
{
    return VInstanceOwner::instance<VAccountKeyring>();
}

VAccountKeyring::VAccountKeyring() = default;
VAccountKeyring::~VAccountKeyring() = default;

void VAccountKeyring::setBackend(std::unique_ptr<VKeyringBackend> backend)
{
    m_backend = std::move(backend);
    m_available = true;
}

VKeyringBackend* VAccountKeyring::backend()
{
    if (!m_backend)
        m_backend = std::make_unique<VDesktopKeyring>();
    return m_backend.get();
}

void VAccountKeyring::noteUnavailable()
{
    if (m_available)
        qInfo() << "系统钥匙串不可用: 只记住账号, 不记住密码";
    m_available = false;
}

QString VAccountKeyring::readPassword(const QString& userId)
{
    QString secret;
    if (!m_available || userId.isEmpty())
        return secret;
    if (backend()->read(userId, secret) == VKeyringBackend::Unavailable) {
        noteUnavailable();
        return QString();
    }
    return secret;
}

bool VAccountKeyring::savePassword(const QString& userId, const QString& password)
{
    if (!m_available || userId.isEmpty())
        return false;
    if (backend()->write(userId, password) == VKeyringBackend::Unavailable) {
        noteUnavailable();
        return false;
    }
    return true;
}

void VAccountKeyring::removePassword(const QString& userId)
{
    if (!m_available || userId.isEmpty())
        return;
    if (backend()->remove(userId) == VKeyringBackend::Unavailable)
        noteUnavailable();
}
