#include "VPushRules.h"

#include "VGlobalConfig.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

QString serverPictureUrl(const char* baseKey, const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QUrl base(VGlobalConfig::getInstance()->getConfig(QLatin1String(baseKey)));
    QUrl given(path);
    if (given.isRelative()) {
        QString relative = path;
        while (relative.startsWith(QLatin1Char('/')))
            relative.remove(0, 1);
        given = QUrl(relative);
    }
    if (given.isRelative() && base.host().isEmpty())
        return QString();
    const QUrl url = given.isRelative() ? base.resolved(given) : given;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return url.toString();
}

QString conditionalDecoded(const QString& text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    // A name beyond Latin-1 is not an encoded one: its bytes would be lost.
    const bool latin1 = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (!latin1)
        return text;
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toLatin1()));
}

QString utf8Decoded(const QString& text)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
}

QString checkedColour(const QString& colour, const QString& fallback)
{
    static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    return rgb.match(colour).hasMatch() ? colour : fallback;
}

QStringList splitByMarkers(const QString& text, const QStringList& markers, const QMap<QString, QString>& values)
{
    QStringList segments { text };
    for (const QString& marker : markers) {
        if (marker.isEmpty())
            continue;
        QStringList next;
        for (const QString& segment : qAsConst(segments)) {
            if (markers.contains(segment)) {
                next << segment;
                continue;
            }
            int from = 0;
            for (int at = segment.indexOf(marker); at >= 0; at = segment.indexOf(marker, from)) {
                if (at > from)
                    next << segment.mid(from, at - from);
                next << marker;
                from = at + marker.size();
            }
            if (from < segment.size())
                next << segment.mid(from);
        }
        segments = next;
    }
    for (QString& segment : segments) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            segment.replace(it.key(), it.value());
    }
    return segments;
}
