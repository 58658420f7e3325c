#include "VCommFrame.h"

#include "VProtoSchemaPool.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <QDebug>

namespace {
const QString kFrameFile = QStringLiteral("Comlane.proto");
const QString kFrameType = QStringLiteral("Comlane.Frame");

void setReason(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}
} // namespace

bool VCommFrame::isKnownKind(int kind)
{
    return kind >= Request && kind <= Bind;
}

// Fields are set by number in one walk over the envelope's fields; those at
// their default stay absent (kind aside).
QByteArray VCommFrame::encode() const
{
    VProtoSchemaPool* pool = VProtoSchemaPool::getInstance();
    const google::protobuf::Descriptor* type = pool->findMessage(kFrameFile, kFrameType);
    const std::shared_ptr<google::protobuf::Message> frame = pool->newMessage(type);
    if (!frame) {
        qWarning() << "VCommFrame: envelope schema missing";
        return {};
    }
    google::protobuf::Message& message = *frame;
    const google::protobuf::Reflection* write = message.GetReflection();
    const auto setText = [&](const google::protobuf::FieldDescriptor* field, const QString& value) {
        if (!value.isEmpty())
            write->SetString(&message, field, value.toStdString());
    };
    for (int i = 0; i < type->field_count(); ++i) {
        const google::protobuf::FieldDescriptor* field = type->field(i);
        switch (field->number()) {
        case 1: // a kind the schema does not know stays absent
            if (field->enum_type()->FindValueByNumber(kind))
                write->SetEnumValue(&message, field, kind);
            break;
        case 2:
            if (seq != 0)
                write->SetUInt64(&message, field, seq);
            break;
        case 3:
            setText(field, name);
            break;
        case 4:
            if (!body.isEmpty())
                write->SetString(&message, field, body.toStdString());
            break;
        case 5:
            if (code != 0)
                write->SetInt32(&message, field, code);
            break;
        case 6:
            setText(field, text);
            break;
        case 7:
            setText(field, session);
            break;
        case 8:
            if (flag1)
                write->SetBool(&message, field, true);
            break;
        case 9:
            if (flag2)
                write->SetBool(&message, field, true);
            break;
        case 10:
            if (serverTimeMs != 0)
                write->SetInt64(&message, field, serverTimeMs);
            break;
        default:
            break;
        }
    }
    std::string bytes;
    message.SerializePartialToString(&bytes);
    return QByteArray(bytes.data(), int(bytes.size()));
}

// Decoding reads the envelope through reflection directly: every frame of
// both channels passes here. Fields are taken by number in one walk over the
// type's fields, without a lookup by name.
bool VCommFrame::decode(const QByteArray& bytes, VCommFrame& out, QString* reason)
{
    if (bytes.size() > kMaxBytes) {
        setReason(reason, QStringLiteral("frame of %1 bytes is too large").arg(bytes.size()));
        return false;
    }
    VProtoSchemaPool* pool = VProtoSchemaPool::getInstance();
    const google::protobuf::Descriptor* type = pool->findMessage(kFrameFile, kFrameType);
    const std::shared_ptr<google::protobuf::Message> frame = pool->newMessage(type);
    if (!frame) {
        setReason(reason, QStringLiteral("envelope schema missing"));
        return false;
    }
    if (!VProtoSchemaPool::parseIntoEmpty(*frame, bytes.constData(), bytes.size())) {
        setReason(reason, QStringLiteral("bytes are no frame"));
        return false;
    }
    const google::protobuf::Reflection* read = frame->GetReflection();
    out = VCommFrame();
    std::string scratch;
    const auto bytesOf = [&](const google::protobuf::FieldDescriptor* field) -> const std::string& {
        return read->GetStringReference(*frame, field, &scratch);
    };
    const auto text = [&](const google::protobuf::FieldDescriptor* field) {
        const std::string& value = bytesOf(field);
        return QString::fromUtf8(value.data(), int(value.size()));
    };
    for (int i = 0; i < type->field_count(); ++i) {
        const google::protobuf::FieldDescriptor* field = type->field(i);
        switch (field->number()) {
        case 1: // kind; an enum number the schema does not know leaves it absent
            out.kind = read->HasField(*frame, field) ? read->GetEnumValue(*frame, field) : 0;
            break;
        case 2:
            out.seq = read->GetUInt64(*frame, field);
            break;
        case 3:
            out.name = text(field);
            break;
        case 4: {
            const std::string& body = bytesOf(field);
            out.body = QByteArray(body.data(), int(body.size()));
            break;
        }
        case 5:
            out.code = read->GetInt32(*frame, field);
            break;
        case 6:
            out.text = text(field);
            break;
        case 7:
            out.session = text(field);
            break;
        case 8:
            out.flag1 = read->GetBool(*frame, field);
            break;
        case 9:
            out.flag2 = read->GetBool(*frame, field);
            break;
        case 10:
            out.serverTimeMs = read->GetInt64(*frame, field);
            break;
        default:
            break;
        }
    }
    if (!isKnownKind(out.kind)) {
        setReason(reason, QStringLiteral("frame of unknown kind"));
        return false;
    }
    return true;
}
