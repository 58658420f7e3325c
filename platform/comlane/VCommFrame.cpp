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
// both channels passes here.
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
    if (!frame->ParsePartialFromArray(bytes.constData(), bytes.size())) {
        setReason(reason, QStringLiteral("bytes are no frame"));
        return false;
    }
    const google::protobuf::Reflection* read = frame->GetReflection();
    const auto field = [type](const char* name) { return type->FindFieldByName(name); };
    // An enum number the schema does not know leaves "kind" absent.
    const google::protobuf::FieldDescriptor* kindField = field("kind");
    out.kind = read->HasField(*frame, kindField) ? read->GetEnumValue(*frame, kindField) : 0;
    if (!isKnownKind(out.kind)) {
        setReason(reason, QStringLiteral("frame of unknown kind"));
        return false;
    }
    const auto text = [&](const char* name) { return QString::fromStdString(read->GetString(*frame, field(name))); };
    out.seq = read->GetUInt64(*frame, field("seq"));
    out.name = text("name");
    const std::string body = read->GetString(*frame, field("body"));
    out.body = QByteArray(body.data(), int(body.size()));
    out.code = read->GetInt32(*frame, field("code"));
    out.text = text("text");
    out.session = text("session");
    out.flag1 = read->GetBool(*frame, field("flag1"));
    out.flag2 = read->GetBool(*frame, field("flag2"));
    out.serverTimeMs = read->GetInt64(*frame, field("serverTimeMs"));
    return true;
}
