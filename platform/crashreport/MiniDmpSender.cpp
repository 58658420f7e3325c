#include "MiniDmpSender.h"

namespace {
std::wstring fromWide(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}
}

MiniDmpSender::MiniDmpSender(const wchar_t* database, const wchar_t* application,
                             const wchar_t* version, const wchar_t* appIdentifier, unsigned int flags)
    : m_database(fromWide(database))
    , m_application(fromWide(application))
    , m_version(fromWide(version))
    , m_flags(flags)
{
    Q_UNUSED(appIdentifier)
}

MiniDmpSender::~MiniDmpSender() = default;

void MiniDmpSender::setGuardByteBufferSize(int bytes)
{
    m_guardBytes = bytes;
}

void MiniDmpSender::setDefaultUserName(const wchar_t* name)
{
    m_userName = fromWide(name);
}

void MiniDmpSender::setDefaultUserEmail(const wchar_t* email)
{
    m_userEmail = fromWide(email);
}

void MiniDmpSender::setDefaultUserDescription(const wchar_t* description)
{
    m_userDescription = fromWide(description);
}

void MiniDmpSender::setCallback(CrashCallback callback)
{
    m_callback = callback;
}

bool MiniDmpSender::sendAdditionalFile(const wchar_t* path)
{
    if (!path || !*path)
        return false;
    const QString file = QString::fromStdWString(path);
    if (!m_additionalFiles.contains(file))
        m_additionalFiles.append(file);
    return true;
}

QString MiniDmpSender::database() const
{
    return QString::fromStdWString(m_database);
}

QString MiniDmpSender::application() const
{
    return QString::fromStdWString(m_application);
}

QString MiniDmpSender::version() const
{
    return QString::fromStdWString(m_version);
}

unsigned int MiniDmpSender::flags() const
{
    return m_flags;
}

int MiniDmpSender::guardByteBufferSize() const
{
    return m_guardBytes;
}

MiniDmpSender::CrashCallback MiniDmpSender::callback() const
{
    return m_callback;
}

QStringList MiniDmpSender::additionalFiles() const
{
    return m_additionalFiles;
}
