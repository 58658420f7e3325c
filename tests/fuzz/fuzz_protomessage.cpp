// One schema's message parse and its getters: the first two bytes pick the
// type (FuzzSchemas.h), the rest is the body. A body that parses must
// serialise into bytes that parse again; then every field is read through
// every getter (kinds that do not fit included), nested and repeated
// messages too, and the message printed as JSON.

#include "FuzzSchemas.h"
#include "FuzzSupport.h"
#include "VProtoBufMessage.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace {
// The message from the input is depth 0. A message field met at depth 4 still goes through the
// getters but is not entered, which bounds the recursion when a schema contains itself.
constexpr int kMaxDepth = 4;

// Results are dropped: no value is compared, the calls only have to return for a field of whatever
// kind.
void readScalars(const VProtoBufMessage& msg, const QString& name)
{
    msg.stringValue(name);
    msg.bytesValue(name);
    msg.intValue(name, -1);
    msg.uintValue(name, 1);
    msg.boolValue(name, true);
    msg.doubleValue(name, 0.5);
    QString text;
    msg.getString(name, &text);
    msg.getString(name, text, QStringLiteral("-"));
    int small = 0;
    msg.getInt32(name, &small, 3);
    qint64 large = 0;
    msg.getInt64(name, large, 4);
    bool flag = false;
    msg.getBool(name, &flag);
    double real = 0;
    msg.getDouble(name, real, 1.5);
}

void readRepeated(const VProtoBufMessage& msg, const QString& name)
{
    QStringList texts;
    msg.getRepeatedString(name, texts);
    QVector<int> smalls;
    msg.getRepeatedInt32(name, smalls);
    QVector<qint64> larges;
    msg.getRepeatedInt64(name, larges);
    QVector<bool> flags;
    msg.getRepeatedBool(name, flags);
}

// Takes a mutable message because nested ones are reached through the mutable getters.
void walk(VProtoBufMessage& msg, int depth)
{
    const google::protobuf::Descriptor* type = msg.rawMessage()->GetDescriptor();
    for (int i = 0; i < type->field_count(); ++i) {
        const google::protobuf::FieldDescriptor* field = type->field(i);
        const QString name = QString::fromStdString(field->name());
        msg.hasField(name);
        msg.getFieldSize(name);
        readScalars(msg, name);
        readRepeated(msg, name);
        // Protobuf reports groups as this type too, and a map field as a repeated message, so both
        // are descended into.
        if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE || depth >= kMaxDepth)
            continue;
        if (field->is_repeated()) {
            for (const VProtoMsgPtr& entry : msg.getMutableRepeatedPtrField(name))
                walk(*entry, depth + 1);
        } else if (msg.hasField(name)) {
            // Only a field that is set is entered, since mutable access in protobuf creates an
            // absent message.
            walk(*msg.getMutableMessage(name), depth + 1);
        }
    }
    // Runs at each level, so a nested message is printed alone as well as within its parent.
    msg.ToJsonString();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app();
    const QStringList& types = CvFuzz::schemaTypes();
    if (types.isEmpty())
        CvFuzz::fail("no schema types");
    // Also keeps the size subtraction below from wrapping around.
    if (size < CvFuzz::kSchemaSelectorBytes)
        return 0;
    // The remainder makes any selector valid: with 10 types, index 23 picks type 3.
    const QString typeName = types.at(CvFuzz::schemaIndexOf(data) % types.size());
    const QByteArray body = CvFuzz::bytesOf(data + CvFuzz::kSchemaSelectorBytes, size - CvFuzz::kSchemaSelectorBytes);

    const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(typeName);
    if (!msg || !msg->isValid())
        CvFuzz::fail("a listed schema type cannot be made");
    // A refused body is an ordinary outcome, not a failure.
    if (!msg->parse(body))
        return 0;
    // Serialised before the walk, whose mutable access could alter the message. Only parsing is
    // checked, not equal bytes.
    const QByteArray written = msg->serialize();
    const VProtoMsgPtr again = VProtoBufMessage::createByTypeName(typeName);
    if (!again->parse(written))
        CvFuzz::fail("a parsed message serialises into bytes that do not parse");
    const VProtoMsgPtr copy = msg->clone();
    walk(*msg, 0);
    // Printed after the original was walked; a null clone is tolerated.
    if (copy)
        copy->ToJsonString();
    return 0;
}
