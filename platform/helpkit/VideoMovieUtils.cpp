/*
 * Converts a movie or animated picture to a sprite sheet on the global thread pool and hands the
 * result back. convertMovieFileToPngs() ties the job to its parent through a shared guard,
 * convert() feeds decoded frames into a sheet writer, and deliver() passes the sheet to the
 * callback. The guard's cancelled flag is the only thing the parent's destruction and the running
 * decoder share, and it is checked again before delivery.
 */
#include "VideoMovieUtils.h"

#include "VAnimatedImageFrameSource.h"
#include "VMp4FrameSource.h"
#include "VSpriteSheetIndex.h"
#include "VSpriteSheetWriter.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace {
const QString kWebpKind = QStringLiteral("webp2png");
const QString kMp4Kind = QStringLiteral("mp42png");

// Links a running conversion to its parent: the parent's destruction cancels
// the work and no callback is delivered afterwards.
struct ParentGuard
{
    // Protects target, which the parent's destruction clears while the worker may be reading it.
    // The cancelled flag is atomic instead, so it can be polled for each frame without locking.
    QMutex mutex;
    QObject* target = nullptr;
    bool hasParent = false;
    std::atomic<bool> cancelled { false };
    QMetaObject::Connection connection;
};
using GuardPtr = std::shared_ptr<ParentGuard>;

GuardPtr makeGuard(QObject* parent)
{
    auto guard = std::make_shared<ParentGuard>();
    if (!parent)
        return guard;
    guard->hasParent = true;
    guard->target = parent;
    // A weak reference, so that the connection stored with a long-lived parent does not keep the
    // guard alive.
    std::weak_ptr<ParentGuard> weak = guard;
    guard->connection = QObject::connect(parent, &QObject::destroyed, [weak]() {
        if (const GuardPtr alive = weak.lock()) {
            QMutexLocker lock(&alive->mutex);
            alive->target = nullptr;
            alive->cancelled = true;
        }
    });
    return guard;
}

void deliver(const GuardPtr& guard, const VideoMovieUtils::SheetCallback& callback, SpriteSheetVo* result)
{
    // The closure posted below has to be copyable, which a captured unique_ptr would prevent; the
    // shared holder allows copies and still frees the sheet if release() is never reached.
    auto sheet = std::make_shared<std::unique_ptr<SpriteSheetVo>>(result);
    if (!guard->hasParent) {
        if (callback)
            callback(sheet->release());
        return;
    }
    // The lock is held until the call is posted. A parent being destroyed waits for it in the
    // destroyed handler, so target cannot vanish between the check and invokeMethod().
    QMutexLocker lock(&guard->mutex);
    if (!guard->target)
        return;
    // Posted to the parent's thread; when the parent goes first, Qt drops the
    // call and the captured sheet is freed with it.
    QMetaObject::invokeMethod(
        guard->target,
        [guard, sheet, callback]() {
            QObject::disconnect(guard->connection);
            if (callback)
                callback(sheet->release());
        },
        Qt::QueuedConnection);
}

SpriteSheetVo* convert(const QString& kind, const QString& filePath, const QString& saveFolder, bool trimmed,
                       const std::atomic<bool>& cancelled)
{
    if (kind != kWebpKind && kind != kMp4Kind) {
        qWarning().noquote() << "VideoMovieUtils: unknown conversion" << kind;
        return nullptr;
    }
    // Checked before begin(), which deletes the earlier sheet: a wrong path leaves that sheet
    // untouched.
    if (!QFileInfo(filePath).isFile()) {
        qWarning().noquote() << "VideoMovieUtils: no movie file" << filePath;
        return nullptr;
    }
    VSpriteSheetWriter writer(saveFolder, trimmed);
    if (!writer.begin()) {
        qWarning().noquote() << "VideoMovieUtils: cannot prepare folder" << saveFolder;
        return nullptr;
    }
    // The frame that reaches kMaxFrames is stored first and only then answered with false, so the
    // limit itself is included.
    const auto onFrame = [&](const QImage& frame, int delayMs) {
        return !cancelled && writer.addFrame(frame, delayMs) && writer.frameCount() < VideoMovieUtils::kMaxFrames;
    };
    QString error;
    const int count = kind == kMp4Kind ? VMp4FrameSource::decode(filePath, onFrame, &error)
                                       : VAnimatedImageFrameSource::decode(filePath, onFrame, &error);
    // failed() is asked separately because onFrame also returns false at the frame limit, which is
    // not an error.
    if (cancelled || count <= 0 || writer.failed()) {
        if (!cancelled)
            qWarning().noquote() << "VideoMovieUtils: conversion failed" << filePath << error;
        writer.abort();
        return nullptr;
    }
    SpriteSheetVo* sheet = writer.finish();
    if (!sheet) {
        qWarning().noquote() << "VideoMovieUtils: cannot write sheet" << saveFolder;
        writer.abort();
    }
    return sheet;
}
} // namespace

QString VideoMovieUtils::getSaveFolderFromFilePath(const QString& filePath)
{
    if (filePath.isEmpty())
        return QString();
    const QFileInfo info(filePath);
    return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral("_frames"));
}

bool VideoMovieUtils::getSpriteSheet(const QString& spriteFolder, SpriteSheetVo*& sheet, bool trimmed)
{
    sheet = VSpriteSheetIndex::read(spriteFolder, trimmed);
    return sheet != nullptr;
}

void VideoMovieUtils::convertMovieFileToPngs(QObject* parent, const QString& kind, const QString& filePath,
                                             const QString& saveFolder, bool trimmed, SheetCallback callback)
{
    // Made on the calling thread before the job is queued, so a parent destroyed while the job
    // still waits for a thread also cancels it.
    const GuardPtr guard = makeGuard(parent);
    QThreadPool::globalInstance()->start([guard, kind, filePath, saveFolder, trimmed, callback]() {
        SpriteSheetVo* sheet = convert(kind, filePath, saveFolder, trimmed, guard->cancelled);
        // A cancel that comes after the index was written drops only the object; the finished
        // folder stays on disk.
        if (guard->cancelled) {
            delete sheet;
            return;
        }
        deliver(guard, callback, sheet);
    });
}
