#include "VRestartGuard.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A pipe whose read end holds the secret; the child opens that end as stdin.
class VSecretPipe
{
public:
    explicit VSecretPipe(const QByteArray& secret)
    {
        if (secret.isEmpty() || ::pipe2(m_fds, O_CLOEXEC) != 0)
            return;
        const QByteArray line = secret + '\n';
        const bool written = ::write(m_fds[1], line.constData(), size_t(line.size())) == line.size();
        ::close(m_fds[1]);
        m_fds[1] = -1;
        if (!written) {
            ::close(m_fds[0]);
            m_fds[0] = -1;
        }
    }
    ~VSecretPipe()
    {
        if (m_fds[0] >= 0)
            ::close(m_fds[0]);
    }
    VSecretPipe(const VSecretPipe&) = delete;
    VSecretPipe& operator=(const VSecretPipe&) = delete;

    bool isOpen() const { return m_fds[0] >= 0; }
    QString readPath() const { return QStringLiteral("/proc/self/fd/%1").arg(m_fds[0]); }

private:
    int m_fds[2] = { -1, -1 };
};

} // namespace

VRestartGuard::VRestartGuard(const QString& stampFile)
    : m_stampFile(stampFile)
{
}

void VRestartGuard::setMinIntervalMs(qint64 ms)
{
    m_minIntervalMs = ms;
}

qint64 VRestartGuard::lastRestartMs() const
{
    QFile file(m_stampFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 value = file.read(32).trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

void VRestartGuard::recordRestart(qint64 nowMs) const
{
    QSaveFile file(m_stampFile);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArray::number(nowMs));
    file.commit();
}

bool VRestartGuard::mayRestart(qint64 nowMs) const
{
    const qint64 last = lastRestartMs();
    // A stamp from the future (clock set back) does not block for ever.
    return last <= 0 || last > nowMs || nowMs - last >= m_minIntervalMs;
}

bool VRestartGuard::start(const QString& program, const QStringList& arguments, const QByteArray& secret)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!mayRestart(now)) {
        qInfo() << "restart refused: last restart less than" << m_minIntervalMs / 1000 << "s ago";
        return false;
    }
    recordRestart(now);
    VSecretPipe pipe(secret);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (pipe.isOpen())
        process.setStandardInputFile(pipe.readPath());
    return process.startDetached();
}
