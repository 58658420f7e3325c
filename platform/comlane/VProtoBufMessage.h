#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace google {
namespace protobuf {
class FieldDescriptor;
class Message;
} // namespace protobuf
} // namespace google

class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// A server message built at run time from its schema and addressed by field
// names. It either owns its message (make by name, create, parse) or is a view
// of a nested/repeated entry; views made by this class keep their root alive,
// a view made from a raw entry (make(raw)) lives as long as that entry's owner.
//
// Setters on an unknown field, or a field of another kind, log and change
// nothing. Getters on an unknown field or one of another kind log once per
// type and field and give the default. Integer getters read every integer
// kind and enums; the string getter also gives the text of numbers and bools.
class VProtoBufMessage : public QObject
{
    Q_OBJECT

public:
    // Told of every refused access, also of those the log shows only once:
    // field "Type.name", operation "read" or the setter's name, the problem.
    using FieldProblemHook = void (*)(const QString& field, const char* operation, const char* problem);
    // Returns the hook it replaces; null for none. Called on the accessing thread.
    static FieldProblemHook setFieldProblemHook(FieldProblemHook hook);

    explicit VProtoBufMessage(QObject* parent = nullptr);
    ~VProtoBufMessage() override;

    // protoFile "BagCmd.proto", messageName "BagCmd.sendGiftNew".
    bool make(const QString& protoFile, const QString& messageName);
    // Wraps a raw nested or repeated entry; writes go to that entry. The
    // current root stays held, since the entry may belong to it.
    bool make(google::protobuf::Message* raw);

    static VProtoMsgPtr create(const QString& protoFile, const QString& messageName);
    // The file comes from the family: "UserCmd.loginReply" -> "UserCmd.proto".
    static VProtoMsgPtr createByTypeName(const QString& fullTypeName);

    bool isValid() const;
    QString typeName() const;
    google::protobuf::Message* rawMessage() const;

    // Setters. Integer setters fill any integer field that can hold the value;
    // enum fields take a number the enum defines.
    void setString(const QString& name, const QString& value);
    void setBytes(const QString& name, const QByteArray& value);
    void setInt32(const QString& name, int value);
    void setInt64(const QString& name, qint64 value);
    void setUInt32(const QString& name, quint32 value);
    void setUInt64(const QString& name, quint64 value);
    void setBool(const QString& name, bool value);
    void setDouble(const QString& name, double value);

    void addString(const QString& name, const QStringList& values);
    void addString(const QString& name, const QString& value);
    void addInt32(const QString& name, const QVector<int>& values);
    void addInt64(const QString& name, const QVector<qint64>& values);
    void addBool(const QString& name, bool value);

    // Nested message view (created when absent) and new repeated element view;
    // never null: a not-made message when the field is not a message field.
    VProtoMsgPtr getMutableMessage(const QString& name);
    VProtoMsgPtr addRepeatedMessage(const QString& name);

    // Getters: pointer form keeps *out when absent; the pointer + default form
    // writes the default when absent; the reference form writes the default
    // when absent and returns presence.
    void getString(const QString& name, QString* out) const;
    void getString(const QString& name, QString* out, const QString& defaultValue) const;
    bool getString(const QString& name, QString& out, const QString& defaultValue) const;
    void getInt32(const QString& name, int* out) const;
    void getInt32(const QString& name, int* out, const int& defaultValue) const;
    bool getInt32(const QString& name, int& out, const int& defaultValue) const;
    void getInt64(const QString& name, qint64* out) const;
    void getInt64(const QString& name, qint64* out, const qint64& defaultValue) const;
    bool getInt64(const QString& name, qint64& out, const qint64& defaultValue) const;
    void getBool(const QString& name, bool* out) const;
    void getBool(const QString& name, bool* out, const bool& defaultValue) const;
    bool getBool(const QString& name, bool& out, const bool& defaultValue) const;
    void getDouble(const QString& name, double* out) const;
    void getDouble(const QString& name, double* out, const double& defaultValue) const;
    bool getDouble(const QString& name, double& out, const double& defaultValue) const;

    QString stringValue(const QString& name, const QString& def = {}) const;
    QByteArray bytesValue(const QString& name, const QByteArray& def = {}) const;
    qint64 intValue(const QString& name, qint64 def = 0) const;
    quint64 uintValue(const QString& name, quint64 def = 0) const;
    bool boolValue(const QString& name, bool def = false) const;
    double doubleValue(const QString& name, double def = 0) const;

    // Presence of a singular field; non-empty for a repeated one.
    bool hasField(const QString& name) const;
    // Whether the schema has the field, and has it as a text (string or bytes)
    // field, singular or repeated; no log, no hook. For code that serves
    // message types of which only some have a field, or that fills fields
    // from loosely typed values.
    bool definesField(const QString& name) const;
    bool definesTextField(const QString& name) const;
    // Element count of a repeated field (0 or 1 for a singular one).
    int getFiledSize(const QString& name) const;
    int getFieldSize(const QString& name) const;

    void getRepeatedString(const QString& name, QStringList& out) const;
    QStringList getRepeatedString(const QString& name) const;
    void getRepeatedInt32(const QString& name, QVector<int>& out) const;
    void getRepeatedInt64(const QString& name, QVector<qint64>& out) const;
    void getRepeatedBool(const QString& name, QVector<bool>& out) const;

    // Raw access to nested and repeated messages (owned by this message).
    bool MutableRepeatedMessage(const QString& name, int index, google::protobuf::Message*& out);
    QList<google::protobuf::Message*> MutableRepeatedPtrField(const QString& name);
    bool mutableMessage(const QString& name, google::protobuf::Message*& out);
    bool getMutableMessage(const QString& name, google::protobuf::Message*& out);
    QList<VProtoMsgPtr> getMutableRepeatedPtrField(const QString& name);

    // Protobuf JSON with the schema's field names; secrets print as "***".
    QString ToJsonString() const;

    QByteArray serialize() const;
    // Bytes that do not parse leave the message as it was; unknown fields are kept.
    bool parse(const QByteArray& bytes);
    VProtoMsgPtr clone() const;

private:
    const google::protobuf::FieldDescriptor* writableField(const QString& name, const char* operation) const;
    const google::protobuf::FieldDescriptor* readableField(const QString& name) const;
    void logWrite(const char* operation, const QString& name, const char* problem) const;
    void logReadOnce(const QString& name, const char* problem) const;
    // Value of a present singular field of a fitting kind.
    bool readText(const QString& name, QString* value) const;
    bool readBytes(const QString& name, QByteArray* value) const;
    bool readInteger(const QString& name, qint64* value) const;
    bool readInt32(const QString& name, int* value) const;
    bool readUnsigned(const QString& name, quint64* value) const;
    bool readBool(const QString& name, bool* value) const;
    bool readDouble(const QString& name, double* value) const;
    const google::protobuf::FieldDescriptor*
    repeatedField(const QString& name, bool (*fits)(const google::protobuf::FieldDescriptor*)) const;
    void storeText(const char* operation, const QString& name, const QByteArray& value);
    void storeInteger(const char* operation, const QString& name, bool isUnsigned, qint64 signedValue,
                      quint64 unsignedValue, bool append);
    VProtoMsgPtr viewOf(google::protobuf::Message* entry) const;

    std::shared_ptr<google::protobuf::Message> m_root; // keeps the addressed message alive
    google::protobuf::Message* m_message = nullptr;
};

Q_DECLARE_METATYPE(VProtoMsgPtr)
