#pragma once

#include <QString>

#include <memory>

namespace google {
namespace protobuf {
class Descriptor;
class Message;
class MessageFactory;
} // namespace protobuf
} // namespace google

// The schemas of the server protocol, compiled at run time from the
// "<Family>.proto" files (package = family) into one descriptor pool.
// Thread-safe. Messages made here keep the pool alive.
class VProtoSchemaPool
{
public:
    static VProtoSchemaPool* getInstance();

    // Extra folder searched after the embedded ":/proto/" schemas.
    static void addSearchPath(const QString& dir);
    // "UserCmd.loginReply" -> "UserCmd.proto"; "" when the name has no family.
    static QString fileForTypeName(const QString& fullTypeName);

    // Imports protoFile (once) and finds messageName, declared in that file or
    // one it imports. A name without a package is looked up in the file's
    // package. Null, with a log line, when the file or the type is unknown.
    const google::protobuf::Descriptor* findMessage(const QString& protoFile, const QString& messageName);
    const google::protobuf::Descriptor* findMessageByTypeName(const QString& fullTypeName);

    // A new empty message of that type.
    std::shared_ptr<google::protobuf::Message> newMessage(const google::protobuf::Descriptor* type);
    // Parses bytes into a message that is still empty, without the clear that
    // a parse starts with (which walks every field of a dynamic message).
    static bool parseIntoEmpty(google::protobuf::Message& empty, const char* data, int size);
    // Deep copy of any message of this pool.
    std::shared_ptr<google::protobuf::Message> copyMessage(const google::protobuf::Message& source);

    google::protobuf::MessageFactory* factory();

    VProtoSchemaPool(const VProtoSchemaPool&) = delete;
    VProtoSchemaPool& operator=(const VProtoSchemaPool&) = delete;
    ~VProtoSchemaPool();

private:
    friend class VInstanceOwner;
    VProtoSchemaPool();

    struct Impl;
    std::shared_ptr<Impl> m_d;
};
