#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Starts the client again, detached, at most once per interval. The interval
// is remembered in a stamp file so that a client that keeps failing at start
// does not become a restart loop. A secret never goes on the command line:
// it reaches the child's standard input.
class VRestartGuard
{
public:
    static constexpr qint64 kDefaultMinIntervalMs = 5 * 60 * 1000;

    explicit VRestartGuard(const QString& stampFile = QStringLiteral("restart.stamp"));

    void setMinIntervalMs(qint64 ms);
    bool mayRestart(qint64 nowMs) const;
    // False when refused (logged) or when the program did not start.
    bool start(const QString& program, const QStringList& arguments, const QByteArray& secret);

private:
    qint64 lastRestartMs() const;
    void recordRestart(qint64 nowMs) const;

    QString m_stampFile;
    qint64 m_minIntervalMs = kDefaultMinIntervalMs;
};
