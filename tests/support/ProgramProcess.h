#pragma once

#include <QProcess>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

// A started program in a process group of its own; the group is killed when
// the object goes (also when a check fails), the program itself also when
// the test process dies first.
class ProgramProcess : public QProcess
{
public:
    ProgramProcess()
    {
        setProcessChannelMode(QProcess::MergedChannels);
        connect(this, &QProcess::started, this, [this] { m_group = processId(); });
    }
    ~ProgramProcess() override
    {
        if (m_group > 0)
            ::kill(-static_cast<pid_t>(m_group), SIGKILL);
        if (state() != QProcess::NotRunning)
            waitForFinished(5000);
    }

protected:
    void setupChildProcess() override
    {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    }

private:
    qint64 m_group = 0;
};
