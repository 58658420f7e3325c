/*
 * Puts a cache file in place in one step: the bytes go to a temporary neighbour, which a rename
 * then turns into the target, and the promise form runs the same function on the global pool.
 */
#include "VCacheFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>
#include <QThreadPool>

#include <cstdio>

bool VCacheFile::write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QTemporaryFile part(path + QStringLiteral(".part-XXXXXX"));
    if (!part.open() || part.write(bytes) != bytes.size() || !part.flush())
        return false;
    part.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    part.close();
    // std::rename replaces an existing target, where QFile::rename would refuse.
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    // On the earlier returns the destructor deletes the part file.
    part.setAutoRemove(false);
    return true;
}

QtPromise::QPromise<bool> VCacheFile::writeAsync(const QString& path, const QByteArray& bytes)
{
    return QtPromise::QPromise<bool>(
        [path, bytes](const QtPromise::QPromiseResolve<bool>& resolve, const QtPromise::QPromiseReject<bool>&) {
            QThreadPool::globalInstance()->start([path, bytes, resolve] { resolve(write(path, bytes)); });
        });
}
