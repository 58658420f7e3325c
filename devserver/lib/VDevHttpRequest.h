#pragma once

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QUrlQuery>

// One HTTP request as the local server parsed it.
struct VDevHttpRequest
{
    QString method;
    // Percent-decoded path, without the query.
    QString path;
    // The query exactly as sent (no leading '?').
    QString rawQuery;
    QUrlQuery query;
    // Header names in lower case.
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
};

Q_DECLARE_METATYPE(VDevHttpRequest)
