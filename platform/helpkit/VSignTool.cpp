/*
 * Joins fields into a query text and appends an MD5 signature made with the key.
 */
#include "VSignTool.h"

#include <QCryptographicHash>
#include <QUrl>

QString VSignTool::signUrlField(const QList<QPair<QString, QString>>& fields, const QString& key)
{
    QStringList parts;
    parts.reserve(fields.size());
    for (const auto& field : fields)
        parts << field.first + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(field.second));
    const QString query = parts.join(QLatin1Char('&'));
    // The digest covers the encoded query in the given order, so reordering the fields changes the
    // signature. The key enters the digest only.
    const QByteArray digest = QCryptographicHash::hash((query + key).toUtf8(), QCryptographicHash::Md5).toHex();
    const QString sign = QStringLiteral("sign=") + QString::fromLatin1(digest);
    return query.isEmpty() ? sign : query + QLatin1Char('&') + sign;
}
