#include "VRestartGuard.h"

#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A pipe whose read end holds the secret (an empty line for none); the child opens that end as stdin.
class VSecretPipe
{
public:
    explicit VSecretPipe(const QByteArray& secret)
    {
        if (::pipe2(m_fds, O_CLOEXEC) != 0)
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

bool VRestartGuard::start(const QString& program, const QStringList& arguments, const QByteArray& secret)
{
    VSecretPipe pipe(secret);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (pipe.isOpen())
        process.setStandardInputFile(pipe.readPath());
    return process.startDetached();
}
