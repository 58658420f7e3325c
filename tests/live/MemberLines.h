#pragma once

#include <QString>
#include <QStringList>
#include <QtPromise>

class VLiveMgr;

// One request member of a failure table: its name, its command and a call of it.
struct LiveRequestMember
{
    const char* name;
    const char* command;
    QtPromise::QPromise<void> (*call)(VLiveMgr*);
};

// A request member's own log lines, without the channel's, the server's and
// the IM traces; onlyFailures keeps the failure and missing-message lines
// alone (a teardown of the instances, a login's late work write their own).
inline QStringList memberLinesOf(const QStringList& lines, bool onlyFailures)
{
    QStringList own;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("KxServerComm")) || line.startsWith(QLatin1String("devserver:"))
            || line.startsWith(QLatin1String("chatwire:")))
            continue;
        if (!onlyFailures || line.contains(QLatin1String("fail")) || line.contains(QStringLiteral("失败"))
            || line.contains(QLatin1String("ProtoMessage")))
            own << line;
    }
    return own;
}
