#pragma once

// The badge tests run in a folder of their own whose "ui" is the tree's
// installed pictures, as the program's run folder has them.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

namespace CvBadgeTest {

inline bool enterBadgeFolder(QTemporaryDir& folder)
{
    if (!folder.isValid())
        return false;
    const QString pictures = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/resources/ui");
    return QFile::link(pictures, folder.filePath(QStringLiteral("ui"))) && QDir::setCurrent(folder.path());
}

// Saves the widget's picture as <name>.png under CV_SCREENSHOT_DIR (default: the temporary folder).
inline bool saveShot(QWidget* widget, const QString& name)
{
    const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(shots);
    return widget->grab().save(QDir(shots).filePath(name + QStringLiteral(".png")));
}

} // namespace CvBadgeTest
