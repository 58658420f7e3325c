/*
 * Turns a pushed animation name and version into a local folder and a download address. folderOf
 * does the checking for both: it tests the parts, builds the path and tests the cleaned result
 * again. activityFlashUrl calls it only for that check.
 */
#include "VFlashExtFolder.h"

#include "VGlobalConfig.h"

#include <QDebug>
#include <QDir>
#include <QRegularExpression>

QString VFlashExtFolder::root()
{
    return QStringLiteral("res/flashext");
}

bool VFlashExtFolder::isPlainPart(const QString& part, bool allowEmpty)
{
    if (part.isEmpty())
        return allowEmpty;
    // The pattern has no slash, and ".." is refused separately because dots are allowed.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.\\-]+$"));
    return plain.match(part).hasMatch() && !part.contains(QLatin1String(".."));
}

QString VFlashExtFolder::folderOf(const QString& name, const QString& version)
{
    if (!isPlainPart(name) || !isPlainPart(version, true)) {
        qInfo() << "动画目录不合法,已拒绝:" << name << version;
        return QString();
    }
    // "boat" with version "3" gives res/flashext/boat_3; with an empty version the underscore
    // stays, as in res/flashext/boat_.
    const QString folder = QStringLiteral("%1/%2_%3").arg(root(), name, version);
    const QString cleaned = QDir::cleanPath(folder);
    if (!cleaned.startsWith(root() + QLatin1Char('/')) || cleaned.size() <= root().size() + 1) {
        qInfo() << "动画目录不合法,已拒绝:" << name << version;
        return QString();
    }
    return folder;
}

QString VFlashExtFolder::activityFlashPath(const QString& name)
{
    if (name.isEmpty())
        return QString();
    return folderOf(name, QString());
}

QString VFlashExtFolder::activityFlashUrl(const QString& name)
{
    if (name.isEmpty() || folderOf(name, QString()).isEmpty())
        return QString();
    return QStringLiteral("%1/app/logo/flash/%2")
        .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), name);
}
