#include "VDesktopKeyring.h"

#include <qt5keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace {
const QString kKeyringService = QStringLiteral("CvAudience");

// Runs the job and waits for it; a job that does not finish in time counts as no keyring.
VKeyringBackend::Status runKeyringJob(QKeychain::Job& job, int timeoutMs)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished)
        return VKeyringBackend::Unavailable;
    switch (job.error()) {
    case QKeychain::NoError:
        return VKeyringBackend::Ok;
    case QKeychain::EntryNotFound:
        return VKeyringBackend::NotFound;
    default:
        return VKeyringBackend::Unavailable;
    }
}
} // namespace

VKeyringBackend::Status VDesktopKeyring::read(const QString& key, QString& secret)
{
    QKeychain::ReadPasswordJob job(kKeyringService);
    job.setKey(key);
    const Status status = runKeyringJob(job, m_timeoutMs);
    if (status == Ok)
        secret = job.textData();
    return status;
}

VKeyringBackend::Status VDesktopKeyring::write(const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(kKeyringService);
    job.setKey(key);
    job.setTextData(secret);
    return runKeyringJob(job, m_timeoutMs);
}

VKeyringBackend::Status VDesktopKeyring::remove(const QString& key)
{
    QKeychain::DeletePasswordJob job(kKeyringService);
    job.setKey(key);
    return runKeyringJob(job, m_timeoutMs);
}
