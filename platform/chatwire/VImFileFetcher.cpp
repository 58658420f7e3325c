#include "VImFileFetcher.h"

#include "KxPromiseError.h"
#include "VCacheFile.h"
#include "VHttpComm.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace {
const QString kImFileFetcherTag = QStringLiteral("chatwire:");

QString suffixOf(const QUrl& url)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,5}$"));
    const QString suffix = QFileInfo(url.path()).suffix();
    return plain.match(suffix).hasMatch() ? suffix.toLower() : QStringLiteral("bin");
}
} // namespace

VImFileFetcher::VImFileFetcher(QObject* parent)
    : QObject(parent)
{
}

void VImFileFetcher::setFolder(const QString& folder)
{
    m_folder = folder;
}

QString VImFileFetcher::folder() const
{
    return m_folder;
}

void VImFileFetcher::setTimeoutMs(int ms)
{
    m_timeoutMs = qMax(1, ms);
}

QString VImFileFetcher::localPathFor(const QString& url) const
{
    const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString name = QString::fromLatin1(hash) + QLatin1Char('.') + suffixOf(QUrl(url));
    return QDir(m_folder).absoluteFilePath(name);
}

void VImFileFetcher::fetch(const QString& url, QObject* context, Done done)
{
    const QString path = localPathFor(url);
    const QUrl parsed(url);
    const bool fetchable
        = parsed.isValid() && (parsed.scheme() == QLatin1String("http") || parsed.scheme() == QLatin1String("https"));
    const bool present = QFileInfo(path).isFile();
    const bool running = m_waiting.contains(url);
    m_waiting[url].append(Waiter { context, std::move(done) });
    if (running)
        return;
    if (present || !fetchable) {
        if (!fetchable)
            qWarning().noquote() << kImFileFetcherTag << "not a file address:" << VHttpComm::safeUrlText(parsed);
        QTimer::singleShot(0, this, [this, url, path, present] { settle(url, path, present); });
        return;
    }
    start(url);
}

void VImFileFetcher::start(const QString& url)
{
    VHttpComm::getInstance()
        ->get(QUrl(url), kMaxFileBytes, m_timeoutMs, this)
        .then(
            this, [this, url](const QByteArray& body) { store(url, body); },
            [this, url](const KxPromiseError& error) {
                qWarning().noquote() << kImFileFetcherTag << "download failed:" << VHttpComm::safeUrlText(QUrl(url))
                                     << error.message();
                settle(url, localPathFor(url), false);
            });
}

void VImFileFetcher::store(const QString& url, const QByteArray& body)
{
    const QString path = localPathFor(url);
    VCacheFile::writeAsync(path, body).then(this, [this, url, path](bool ok) {
        if (!ok)
            qWarning().noquote() << kImFileFetcherTag << "cannot write" << path;
        settle(url, path, ok);
    });
}

void VImFileFetcher::settle(const QString& url, const QString& path, bool ok)
{
    const QList<Waiter> waiters = m_waiting.take(url);
    for (const Waiter& waiter : waiters) {
        if (waiter.context && waiter.done)
            waiter.done(ok ? path : QString(), ok);
    }
}
