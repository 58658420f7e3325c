#include "VCfgPaths.h"

#include "VGlobalConfig.h"

#include <QRegularExpression>

QString VCfgPaths::tableDir()
{
    return QStringLiteral("res/dataTable/");
}

QString VCfgPaths::cacheDir()
{
    return QStringLiteral("res/cfg/");
}

QString VCfgPaths::flashDir()
{
    return QStringLiteral("res/flashext/");
}

bool VCfgPaths::isSafeName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_\\-][A-Za-z0-9_.\\-]{0,127}$"));
    return pattern.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

QString VCfgPaths::cacheFile(const QString& folder, const QString& name)
{
    if (!isSafeName(name))
        return QString();
    return cacheDir() + folder + QLatin1Char('/') + name;
}

QString VCfgPaths::flashFolder(const QString& name, int version)
{
    if (!isSafeName(name))
        return QString();
    if (version > 0)
        return flashDir() + name + QLatin1Char('_') + QString::number(version);
    return flashDir() + name;
}

bool VCfgPaths::isWebUrl(const QString& text)
{
    return text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString VCfgPaths::joinUrl(const QString& base, const QString& relative)
{
    if (base.isEmpty())
        return relative;
    if (relative.isEmpty())
        return base;
    const bool baseSlash = base.endsWith(QLatin1Char('/'));
    const bool relSlash = relative.startsWith(QLatin1Char('/'));
    if (baseSlash && relSlash)
        return base + relative.mid(1);
    if (!baseSlash && !relSlash)
        return base + QLatin1Char('/') + relative;
    return base + relative;
}

QString VCfgPaths::serverUrl(const QString& serverKey, const QString& address)
{
    if (address.isEmpty())
        return QString();
    if (isWebUrl(address))
        return address;
    const QString base = VGlobalConfig::getInstance()->getConfig(serverKey);
    if (base.isEmpty())
        return QString();
    return joinUrl(base, address);
}

QString VCfgPaths::imageUrl(const QString& folder, const QString& name)
{
    if (!isSafeName(name))
        return QString();
    return serverUrl(QStringLiteral("ImageResServer"), folder + name);
}
