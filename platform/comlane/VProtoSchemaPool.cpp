#include "VProtoSchemaPool.h"

#include "VInstanceOwner.h"
#include "VProtoSourceTree.h"

#include <google/protobuf/compiler/importer.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/stubs/logging.h>

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QSet>

namespace cv {
int protoResourcesAnchor(); // the library holding the ":/proto/" resources
}

using google::protobuf::Descriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;

// Named (not file-local): the pool's Impl holds one.
namespace VProtoSchemaDetail {

class SchemaErrorCollector : public google::protobuf::compiler::MultiFileErrorCollector
{
public:
    void AddError(const std::string& filename, int line, int column, const std::string& message) override
    {
        report("error", filename, line, column, message);
    }

    void AddWarning(const std::string& filename, int line, int column, const std::string& message) override
    {
        report("warning", filename, line, column, message);
    }

private:
    static void report(const char* level, const std::string& filename, int line, int column, const std::string& message)
    {
        // The importer counts lines and columns from 0; -1 means the whole file.
        if (line < 0) {
            qWarning("[Comlane] schema %s: %s: %s", level, filename.c_str(), message.c_str());
            return;
        }
        qWarning("[Comlane] schema %s: %s:%d:%d: %s", level, filename.c_str(), line + 1, column + 1, message.c_str());
    }
};

} // namespace VProtoSchemaDetail

namespace {

void protobufLogHandler(google::protobuf::LogLevel level, const char* filename, int line, const std::string& message)
{
    if (level == google::protobuf::LOGLEVEL_INFO)
        qInfo("[protobuf] %s:%d: %s", filename, line, message.c_str());
    else
        qWarning("[protobuf] %s:%d: %s", filename, line, message.c_str());
}

// True when target is file itself or one of its (indirect) imports.
bool fileProvides(const FileDescriptor* file, const FileDescriptor* target, QSet<const FileDescriptor*>& seen)
{
    if (file == target)
        return true;
    if (seen.contains(file))
        return false;
    seen.insert(file);
    for (int i = 0; i < file->dependency_count(); ++i) {
        if (fileProvides(file->dependency(i), target, seen))
            return true;
    }
    return false;
}

} // namespace

struct VProtoSchemaPool::Impl
{
    QMutex mutex;
    VProtoSourceTree sourceTree;
    VProtoSchemaDetail::SchemaErrorCollector errors;
    google::protobuf::compiler::Importer importer { &sourceTree, &errors };
    google::protobuf::DynamicMessageFactory factory { importer.pool() };
    // Types found before, by (file, name): every push and frame looks one up.
    QHash<QPair<QString, QString>, const Descriptor*> found;
    // The same by full type name ("Family.Message" in "Family.proto").
    QHash<QString, const Descriptor*> foundByTypeName;
};

VProtoSchemaPool::VProtoSchemaPool()
    : m_d(std::make_shared<Impl>())
{
    cv::protoResourcesAnchor();
    google::protobuf::SetLogHandler(&protobufLogHandler);
}

VProtoSchemaPool::~VProtoSchemaPool() = default;

VProtoSchemaPool* VProtoSchemaPool::getInstance()
{
    return VInstanceOwner::instance<VProtoSchemaPool>();
}

void VProtoSchemaPool::addSearchPath(const QString& dir)
{
    VProtoSourceTree::addSearchPath(dir);
}

QString VProtoSchemaPool::fileForTypeName(const QString& fullTypeName)
{
    const int dot = fullTypeName.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return QString();
    return fullTypeName.left(dot) + QStringLiteral(".proto");
}

const Descriptor* VProtoSchemaPool::findMessage(const QString& protoFile, const QString& messageName)
{
    QMutexLocker locker(&m_d->mutex);
    const QPair<QString, QString> lookup(protoFile, messageName);
    // Only checked names are remembered: a known one needs no check.
    if (const Descriptor* known = m_d->found.value(lookup))
        return known;
    if (!VProtoSourceTree::isValidFileName(protoFile)) {
        qWarning().noquote() << "[Comlane] not a schema file name:" << protoFile;
        return nullptr;
    }
    const FileDescriptor* file = m_d->importer.Import(protoFile.toStdString());
    if (!file) {
        qWarning().noquote() << "[Comlane] schema file not available:" << protoFile;
        return nullptr;
    }
    const google::protobuf::DescriptorPool* pool = m_d->importer.pool();
    const Descriptor* type = pool->FindMessageTypeByName(messageName.toStdString());
    if (!type && !messageName.contains(QLatin1Char('.')) && !file->package().empty())
        type = pool->FindMessageTypeByName(file->package() + '.' + messageName.toStdString());
    QSet<const FileDescriptor*> seen;
    if (!type || !fileProvides(file, type->file(), seen)) {
        qWarning().noquote() << "[Comlane] unknown message type" << messageName << "in" << protoFile;
        return nullptr;
    }
    m_d->found.insert(lookup, type);
    return type;
}

const Descriptor* VProtoSchemaPool::findMessageByTypeName(const QString& fullTypeName)
{
    {
        QMutexLocker locker(&m_d->mutex);
        if (const Descriptor* known = m_d->foundByTypeName.value(fullTypeName))
            return known;
    }
    const QString file = fileForTypeName(fullTypeName);
    if (file.isEmpty()) {
        qWarning().noquote() << "[Comlane] not a full message type name:" << fullTypeName;
        return nullptr;
    }
    const Descriptor* type = findMessage(file, fullTypeName);
    if (type) {
        QMutexLocker locker(&m_d->mutex);
        m_d->foundByTypeName.insert(fullTypeName, type);
    }
    return type;
}

std::shared_ptr<Message> VProtoSchemaPool::newMessage(const Descriptor* type)
{
    if (!type)
        return {};
    const Message* prototype = nullptr;
    {
        QMutexLocker locker(&m_d->mutex);
        prototype = m_d->factory.GetPrototype(type);
    }
    if (!prototype)
        return {};
    std::shared_ptr<Impl> keepPool = m_d;
    return std::shared_ptr<Message>(prototype->New(), [keepPool](Message* message) { delete message; });
}

std::shared_ptr<Message> VProtoSchemaPool::copyMessage(const Message& source)
{
    std::shared_ptr<Message> copy = newMessage(source.GetDescriptor());
    if (copy)
        copy->CopyFrom(source);
    return copy;
}

bool VProtoSchemaPool::parseIntoEmpty(Message& empty, const char* data, int size)
{
    google::protobuf::io::CodedInputStream input(reinterpret_cast<const quint8*>(data), size);
    return empty.MergePartialFromCodedStream(&input) && input.ConsumedEntireMessage();
}

google::protobuf::MessageFactory* VProtoSchemaPool::factory()
{
    return &m_d->factory;
}
