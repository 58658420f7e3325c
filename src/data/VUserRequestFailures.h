#pragma once

#include "KxPromiseError.h"

#include <QDebug>
#include <QString>
#include <QtPromise>

// The log formats of one request's three failure kinds. With an id, each
// format takes it first; then the error format takes the code and message,
// the text format the text.
struct VUserRequestLog
{
    QString error;
    QString text;
    QString unknown;
    QString id;

    QString withId(const QString& format) const { return id.isEmpty() ? format : format.arg(id); }
};

// The failure continuations of the user-data requests: a KxPromiseError, a
// text and anything else, each logged on one line and handed to settle
// (which receives a KxPromiseError or a QString; unknownText stands in for
// anything else).
template <class Settle>
void vUserRequestFailures(const QtPromise::QPromise<void>& chain, const VUserRequestLog& log, Settle settle,
                          const QString& unknownText)
{
    chain
        .fail([log, settle](const KxPromiseError& error) {
            qInfo().noquote() << log.withId(log.error).arg(error.code()).arg(error.message());
            settle(error);
        })
        .fail([log, settle](const QString& text) {
            qInfo().noquote() << log.withId(log.text).arg(text);
            settle(text);
        })
        .fail([log, settle, unknownText] {
            qInfo().noquote() << log.withId(log.unknown);
            settle(unknownText);
        });
}
