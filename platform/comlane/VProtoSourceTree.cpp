/*
 * Serves schema files by plain name to the protobuf importer. Open() checks the name, then tries
 * the embedded resource folder and after it the folders registered through addSearchPath(), and
 * the first file that opens wins. The file is read whole into a stream object that carries its own
 * bytes. The folder list is shared by all source trees under one mutex, while the error text
 * belongs to one tree.
 */
#include "VProtoSourceTree.h"

#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace {

// Array stream that owns the bytes it streams.
class OwnedArrayStream : public google::protobuf::io::ZeroCopyInputStream
{
public:
    // Order matters: m_stream keeps a pointer into m_data, so m_data is declared, and thus built,
    // first and destroyed last.
    explicit OwnedArrayStream(const QByteArray& bytes)
        : m_data(bytes.constData(), static_cast<size_t>(bytes.size()))
        , m_stream(m_data.data(), static_cast<int>(m_data.size()))
    {
    }

    bool Next(const void** data, int* size) override { return m_stream.Next(data, size); }
    void BackUp(int count) override { m_stream.BackUp(count); }
    bool Skip(int count) override { return m_stream.Skip(count); }
    int64_t ByteCount() const override { return m_stream.ByteCount(); }

private:
    std::string m_data;
    google::protobuf::io::ArrayInputStream m_stream;
};

QMutex& searchPathMutex()
{
    static QMutex mutex;
    return mutex;
}

QStringList& searchPathList()
{
    static QStringList list;
    return list;
}

} // namespace

void VProtoSourceTree::addSearchPath(const QString& dir)
{
    QMutexLocker locker(&searchPathMutex());
    const QString clean = QDir::cleanPath(dir);
    // Compared after cleanPath, so "schemas/" and "./schemas" both become "schemas" and are stored
    // once.
    if (!searchPathList().contains(clean))
        searchPathList().append(clean);
}

QStringList VProtoSourceTree::searchPaths()
{
    // Returns a copy, so Open() touches the disk without holding the lock.
    QMutexLocker locker(&searchPathMutex());
    return searchPathList();
}

bool VProtoSourceTree::isValidFileName(const QString& fileName)
{
    // "UserCmd.proto" matches; "sub/UserCmd.proto" does not, because a slash is outside the
    // allowed characters.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.proto$"));
    return pattern.match(fileName).hasMatch();
}

google::protobuf::io::ZeroCopyInputStream* VProtoSourceTree::Open(const std::string& filename)
{
    const QString name = QString::fromStdString(filename);
    if (!isValidFileName(name)) {
        m_lastError = "not a schema file name";
        return nullptr;
    }
    QStringList candidates { QStringLiteral(":/proto/") + name };
    for (const QString& dir : searchPaths())
        candidates.append(dir + QLatin1Char('/') + name);
    for (const QString& path : qAsConst(candidates)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return new OwnedArrayStream(file.readAll()); // protobuf: the importer takes ownership
    }
    m_lastError = "file not found";
    return nullptr;
}

std::string VProtoSourceTree::GetLastErrorMessage()
{
    return m_lastError;
}
