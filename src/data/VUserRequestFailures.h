#pragma once

#include "KxPromiseError.h"

#include <QDebug>
#include <QString>
#include <QtPromise>

// The three failure continuations of the user-data requests: a
// KxPromiseError logs "<prefix>===><id> <code> <message>", a text
// "<prefix>===><id> <text>", anything else "<prefix>===><id> unknown error";
// each hands the failure to settle (which receives a KxPromiseError or a
// QString; unknownText stands in for anything else). With an empty id the
// id and its space are left out.
template<class T, class Settle>
void vUserRequestFailures(const QtPromise::QPromise<T>& chain, const QString& prefix, const QString& id,
                          Settle settle, const QString& unknownText)
{
    const QString head = prefix + QStringLiteral("===>") + (id.isEmpty() ? QString() : id + QLatin1Char(' '));
    chain
        .fail([head, settle](const KxPromiseError& error) {
            qInfo().noquote() << head + QStringLiteral("%1 %2").arg(error.code()).arg(error.message());
            settle(error);
        })
        .fail([head, settle](const QString& text) {
            qInfo().noquote() << head + text;
            settle(text);
        })
        .fail([head, settle, unknownText] {
            qInfo().noquote() << head + QStringLiteral("unknown error");
            settle(unknownText);
        });
}
