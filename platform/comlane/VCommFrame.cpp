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

namespace {
// The envelope's wire types (proto/Comlane.proto).
constexpr quint32 kVarint = 0;
constexpr quint32 kLengthDelimited = 2;

void putVarint(QByteArray& out, quint64 value)
{
    while (value >= 0x80) {
        out.append(char(quint8(value) | 0x80));
        value >>= 7;
    }
    out.append(char(value));
}

void putTag(QByteArray& out, int number, quint32 wireType)
{
    putVarint(out, (quint64(number) << 3) | wireType);
}

void putBytes(QByteArray& out, int number, const char* data, int size)
{
    putTag(out, number, kLengthDelimited);
    putVarint(out, quint64(size));
    out.append(data, size);
}

void putText(QByteArray& out, int number, const QString& value)
{
    if (value.isEmpty())
        return;
    const QByteArray utf8 = value.toUtf8();
    putBytes(out, number, utf8.constData(), utf8.size());
}

void putNumber(QByteArray& out, int number, quint64 value)
{
    if (value == 0)
        return;
    putTag(out, number, kVarint);
    putVarint(out, value);
}

bool envelopeKnown()
{
    return VProtoSchemaPool::getInstance()->findMessage(kFrameFile, kFrameType) != nullptr;
}
} // namespace

// Written by hand in field-number order, as the schema serialises it; fields
// at their default stay absent (a kind the schema does not know too).
QByteArray VCommFrame::encode() const
{
    if (!envelopeKnown()) {
        qWarning() << "VCommFrame: envelope schema missing";
        return {};
    }
    QByteArray out;
    out.reserve(32 + name.size() * 3 + body.size() + text.size() * 3 + session.size() * 3);
    if (isKnownKind(kind))
        putNumber(out, 1, quint64(kind));
    putNumber(out, 2, seq);
    putText(out, 3, name);
    if (!body.isEmpty())
        putBytes(out, 4, body.constData(), body.size());
    putNumber(out, 5, quint64(qint64(code))); // negative: ten bytes, sign-extended
    putText(out, 6, text);
    putText(out, 7, session);
    putNumber(out, 8, flag1 ? 1 : 0);
    putNumber(out, 9, flag2 ? 1 : 0);
    putNumber(out, 10, quint64(serverTimeMs));
    return out;
}

namespace {
// Reads the common shape of a frame straight off the wire: known fields of
// their own wire type, well-formed, a known kind. Anything else (unknown or
// mistyped fields, odd varints, truncation) returns false and is left to the
// schema, which decides as it always did.
class FrameReader
{
public:
    FrameReader(const QByteArray& bytes)
        : m_at(reinterpret_cast<const quint8*>(bytes.constData())), m_end(m_at + bytes.size()) {}

    bool read(VCommFrame& out)
    {
        out = VCommFrame();
        while (m_at < m_end) {
            quint64 tag = 0;
            if (!varint(tag) || tag > 0xff)
                return false;
            if (!field(int(tag >> 3), quint32(tag & 7), out))
                return false;
        }
        return VCommFrame::isKnownKind(out.kind);
    }

private:
    bool varint(quint64& value)
    {
        value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (m_at >= m_end)
                return false;
            const quint8 byte = *m_at++;
            // The tenth byte holds the top bit only; more goes to the schema.
            if (shift == 63 && byte > 1)
                return false;
            value |= quint64(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }

    bool span(const char*& data, int& size)
    {
        quint64 length = 0;
        if (!varint(length) || length > quint64(m_end - m_at))
            return false;
        data = reinterpret_cast<const char*>(m_at);
        size = int(length);
        m_at += length;
        return true;
    }

    bool text(QString& out)
    {
        const char* data = nullptr;
        int size = 0;
        if (!span(data, size))
            return false;
        out = QString::fromUtf8(data, size);
        return true;
    }

    bool field(int number, quint32 wireType, VCommFrame& out)
    {
        const bool lengthDelimited = number == 3 || number == 4 || number == 6 || number == 7;
        if (number < 1 || number > 10 || wireType != (lengthDelimited ? kLengthDelimited : kVarint))
            return false;
        if (lengthDelimited) {
            if (number != 4)
                return text(number == 3 ? out.name : number == 6 ? out.text : out.session);
            const char* data = nullptr;
            int size = 0;
            if (!span(data, size))
                return false;
            out.body = QByteArray(data, size);
            return true;
        }
        quint64 value = 0;
        if (!varint(value))
            return false;
        switch (number) {
        case 1:
            if (!VCommFrame::isKnownKind(int(value)) || value > 0xff)
                return false;
            out.kind = int(value);
            break;
        case 2:
            out.seq = value;
            break;
        case 5:
            out.code = qint32(quint32(value));
            break;
        case 8:
            out.flag1 = value != 0;
            break;
        case 9:
            out.flag2 = value != 0;
            break;
        default: // 10
            out.serverTimeMs = qint64(value);
            break;
        }
        return true;
    }

    const quint8* m_at;
    const quint8* m_end;
};
} // namespace

bool VCommFrame::decode(const QByteArray& bytes, VCommFrame& out, QString* reason)
{
    if (bytes.size() > kMaxBytes) {
        setReason(reason, QStringLiteral("frame of %1 bytes is too large").arg(bytes.size()));
        return false;
    }
    if (!envelopeKnown()) {
        setReason(reason, QStringLiteral("envelope schema missing"));
        return false;
    }
    if (FrameReader(bytes).read(out))
        return true;
    return decodeBySchema(bytes, out, reason);
}

// The schema's own reading through reflection, for frames the reader above
// leaves to it. Fields are taken by number in one walk over the type's fields.
bool VCommFrame::decodeBySchema(const QByteArray& bytes, VCommFrame& out, QString* reason)
{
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
