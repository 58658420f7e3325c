#pragma once

// The frames of an animation zip the local server answers: "<name>/*.png".

#include "ZipUtils.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QTemporaryDir>

namespace CvDevTest {

// The pictures under name/ in the zip body, by file name; empty when it does not unpack.
inline QList<QImage> zipFrames(const QByteArray& body, const QString& name)
{
    QTemporaryDir dir;
    QFile zip(dir.filePath(QStringLiteral("animation.zip")));
    if (!dir.isValid() || !zip.open(QIODevice::WriteOnly) || zip.write(body) != body.size())
        return {};
    zip.close();
    const QString folder = dir.filePath(QStringLiteral("out"));
    if (!ZipUtils::unzipToFolder(zip.fileName(), folder))
        return {};
    QList<QImage> frames;
    const QDir frameDir(folder + QLatin1Char('/') + name);
    for (const QString& file : frameDir.entryList({ QStringLiteral("*.png") }))
        frames.append(QImage(frameDir.filePath(file)));
    return frames;
}

} // namespace CvDevTest
