#pragma once

#include "ProgramProcess.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// The built cvdevserver as a child with its output kept; killed with its
// group when it goes.
class CvServerProgram
{
public:
    static QString path() { return qEnvironmentVariable("CV_BINARY_DIR") + QStringLiteral("/bin/cvdevserver"); }
    // The longest one of its answers may take (ms; CV_ROUTE_BOUND_MS sets
    // another): generous, the suite may run on two loaded cores.
    static int answerBoundMs()
    {
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("CV_ROUTE_BOUND_MS", &ok);
        return ok && ms > 0 ? ms : 30000;
    }

    // Starts it and waits up to waitMs for its ready line; its port, 0 when
    // the line does not come. Without a --state its state is a file of its
    // own, gone with the object.
    quint16 start(const QStringList& arguments, int waitMs)
    {
        QStringList options = arguments;
        if (!options.contains(QStringLiteral("--state")))
            options << QStringLiteral("--state") << m_stateFolder.filePath(QStringLiteral("state.sqlite"));
        m_process.start(path(), options);
        if (!m_process.waitForStarted(waitMs))
            return 0;
        static const QRegularExpression ready(QStringLiteral("cvdevserver ready http://127\\.0\\.0\\.1:(\\d+)"));
        QRegularExpressionMatch match;
        const bool settled = QTest::qWaitFor(
            [&] {
                match = ready.match(output());
                return match.hasMatch() || m_process.state() == QProcess::NotRunning;
            },
            waitMs);
        return settled && match.hasMatch() ? match.captured(1).toUShort() : 0;
    }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    qint64 processId() const { return m_process.processId(); }
    // Everything it printed so far.
    QString output()
    {
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output;
    }
    // How it ended ("running" while it runs).
    QString ending() const
    {
        if (isRunning())
            return QStringLiteral("running");
        return m_process.exitStatus() == QProcess::CrashExit
            ? QStringLiteral("crashed (signal %1)").arg(m_process.exitCode())
            : QStringLiteral("exited with %1").arg(m_process.exitCode());
    }

private:
    QTemporaryDir m_stateFolder;
    ProgramProcess m_process;
    QString m_output;
};
