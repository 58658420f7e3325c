/*
 * Ties the crash handler, the store of earlier reports and the uploader together behind one
 * object. Construction fixes the report folder, creates the handler for it and then collects the
 * reports not seen before. Later settings are kept here for the getters, and the callback, its
 * timeout and the attached files are also passed on to the handler. Uploading starts only through
 * setUploadUrl(), which creates the uploader on first need.
 */
#include "MiniDmpSender.h"

#include "VCrashHandler.h"
#include "VCrashReportStore.h"
#include "VCrashUploader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QMutexLocker>
#include <QUrl>

namespace {
// Building a std::wstring from a null pointer is undefined, so null becomes an empty string.
std::wstring fromWide(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

bool isUploadAddress(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
} // namespace

MiniDmpSender::MiniDmpSender(const wchar_t* database, const wchar_t* application, const wchar_t* version,
                             const wchar_t* appIdentifier, unsigned int flags)
    : m_database(fromWide(database))
    , m_application(fromWide(application))
    , m_version(fromWide(version))
    , m_flags(flags)
    , m_reportFolder(QDir::current().absoluteFilePath(QStringLiteral("log/crash")))
{
    // The parameters hide the getters of the same names; this-> selects the getters, which give
    // the handler QStrings.
    Q_UNUSED(appIdentifier)
    m_handler = std::make_unique<VCrashHandler>(m_reportFolder, this->application(), this->version(), this->database());
    m_handler->setCallbackTimeout(m_callbackTimeout);
    notePreviousReports();
}

// Defined here because unique_ptr needs the complete handler and uploader types to delete them,
// and the header only declares those.
MiniDmpSender::~MiniDmpSender() = default;

void MiniDmpSender::notePreviousReports()
{
    // Taken once, at creation; previousCrashReports() returns this list unchanged for the life of
    // the sender.
    m_previousReports = VCrashReportStore(m_reportFolder).takeUnseen();
    for (const QString& report : qAsConst(m_previousReports))
        qInfo().noquote() << QStringLiteral("上次运行异常退出: %1").arg(report);
}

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
    m_handler->setCallback(callback);
}

bool MiniDmpSender::sendAdditionalFile(const wchar_t* path)
{
    // Null and an empty path are refused before either route is chosen.
    if (!path || !*path)
        return false;
    // During a crash nothing may allocate: only the handler's own slots.
    if (VCrashHandler::isHandlingCrash())
        return m_handler->attachFile(path);
    // Only the normal route gets here, where allocating and locking are allowed. The mutex guards
    // just the list and is released before the handler is called.
    const QString file = QString::fromWCharArray(path);
    {
        QMutexLocker lock(&m_filesMutex);
        if (!m_additionalFiles.contains(file))
            m_additionalFiles.append(file);
    }
    if (!m_handler->attachFile(path))
        qWarning().noquote() << "crash report: cannot attach" << file;
    // True means the path was accepted and listed; a handler that could not attach it shows only
    // in the log.
    return true;
}

void MiniDmpSender::setUploadUrl(const QString& url)
{
    m_uploadUrl = url;
    // Any change of address first stops the running upload, also when the new one is empty or
    // refused below.
    if (m_uploader)
        m_uploader->stop();
    if (url.isEmpty())
        return;
    const QUrl address(url);
    if (!isUploadAddress(address)) {
        qWarning() << "crash report: upload address is not an http(s) address, nothing is sent";
        return;
    }
    if (!QCoreApplication::instance()) {
        qWarning() << "crash report: no application object, nothing is sent";
        return;
    }
    // Created once and reused for later addresses, since only uploadPending() takes the address.
    if (!m_uploader)
        m_uploader = std::make_unique<VCrashUploader>(m_reportFolder, database(), application(), version());
    m_uploader->uploadPending(address);
}

void MiniDmpSender::setCallbackTimeout(int seconds)
{
    // Kept at one second or more: 0 and -5 both become 1.
    m_callbackTimeout = seconds > 0 ? seconds : 1;
    m_handler->setCallbackTimeout(m_callbackTimeout);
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
    // The lock covers the copy, as another thread may be adding a file.
    QMutexLocker lock(&m_filesMutex);
    return m_additionalFiles;
}

QString MiniDmpSender::uploadUrl() const
{
    return m_uploadUrl;
}

int MiniDmpSender::callbackTimeout() const
{
    return m_callbackTimeout;
}

QString MiniDmpSender::reportFolder() const
{
    return m_reportFolder;
}

QStringList MiniDmpSender::previousCrashReports() const
{
    return m_previousReports;
}
