#include "VCommFrame.h"

#include "VProtoBufMessage.h"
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

QByteArray VCommFrame::encode() const
{
    const VProtoMsgPtr frame = VProtoBufMessage::create(kFrameFile, kFrameType);
    if (!frame) {
        qWarning() << "VCommFrame: envelope schema missing";
        return {};
    }
    frame->setInt32(QStringLiteral("kind"), kind);
    if (seq != 0)
        frame->setUInt64(QStringLiteral("seq"), seq);
    if (!name.isEmpty())
        frame->setString(QStringLiteral("name"), name);
    if (!body.isEmpty())
        frame->setBytes(QStringLiteral("body"), body);
    if (code != 0)
        frame->setInt32(QStringLiteral("code"), code);
    if (!text.isEmpty())
        frame->setString(QStringLiteral("text"), text);
    if (!session.isEmpty())
        frame->setString(QStringLiteral("session"), session);
    if (flag1)
        frame->setBool(QStringLiteral("flag1"), true);
    if (flag2)
        frame->setBool(QStringLiteral("flag2"), true);
    if (serverTimeMs != 0)
        frame->setInt64(QStringLiteral("serverTimeMs"), serverTimeMs);
    return frame->serialize();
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
