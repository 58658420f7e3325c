#include "vTidyMgr.h"

#include "VCfgPaths.h"
#include "VInstanceOwner.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

#include <memory>

vTidyMgr& vTidyMgr::getInstance()
{
    return *VInstanceOwner::instance<vTidyMgr>();
}

vTidyMgr::vTidyMgr(QObject* parent)
    : QObject(parent)
{
}

vTidyMgr::~vTidyMgr()
{
    if (m_thread) {
        m_thread->requestInterruption();
        m_thread->wait();
    }
}

bool vTidyMgr::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void vTidyMgr::setStaleSeconds(int seconds)
{
    m_staleSeconds = qMax(0, seconds);
}

bool vTidyMgr::startThread()
{
    if (m_thread)
        return false;
    const QStringList folders = { VCfgPaths::tableDir(), VCfgPaths::cacheDir() };
    const int stale = m_staleSeconds;
    auto removed = std::make_shared<int>(0);
    QThread* thread = QThread::create([folders, stale, removed] { *removed = tidyFolders(folders, stale); });
    m_thread = thread;
    connect(thread, &QThread::finished, this, [this, thread, removed] {
        thread->deleteLater();
        qInfo().noquote() << "vTidyMgr: removed" << *removed << "leftover files";
        emit sigTidyFinished(*removed);
    });
    thread->start(QThread::LowPriority);
    return true;
}

bool vTidyMgr::isWriteLeftover(const QString& folder, const QString& fileName)
{
    static const QRegularExpression temp(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    const QRegularExpressionMatch match = temp.match(fileName);
    if (!match.hasMatch())
        return false;
    const QString target = match.captured(1);
    static const QStringList suffixes
        = { QStringLiteral(".json"), QStringLiteral(".png"),  QStringLiteral(".jpg"),         QStringLiteral(".jpeg"),
            QStringLiteral(".gif"),  QStringLiteral(".webp"), QStringLiteral("_thumb_enable") };
    for (const QString& suffix : suffixes) {
        if (target.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return QFileInfo::exists(QDir(folder).filePath(target));
}

int vTidyMgr::tidyFolders(const QStringList& folders, int staleSeconds)
{
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-staleSeconds);
    int removed = 0;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            if (QThread::currentThread()->isInterruptionRequested())
                return removed;
            const QFileInfo info(it.next());
            if (info.lastModified().toUTC() > limit || !isWriteLeftover(info.path(), info.fileName()))
                continue;
            if (QFile::remove(info.filePath()))
                ++removed;
        }
    }
    return removed;
}
