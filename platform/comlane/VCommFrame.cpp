/*
 * Translates envelope frames between VCommFrame and protobuf wire bytes. encode() writes the
 * fields by hand into one buffer sized beforehand. decode() first tries a hand-written reader for
 * the usual shape and falls back to decodeBySchema(), which parses through the pool's descriptor
 * and reflection. Both directions refuse to work when the schema pool lacks the envelope type,
 * although the hand-written paths don't read the descriptor. Field numbers and wire types are
 * therefore repeated in the writer, the reader and the reflection switch, and the three must
 * change together with the schema.
 */
#include "VCommFrame.h"

#include "VProtoSchemaPool.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>

#include <QDebug>

#include <cstdint>

namespace {
// These two names are the pool lookup for both the presence check and the reflection path, so the
// fast and slow readers depend on the same schema entry.
const QString kFrameFile = QStringLiteral("Comlane.proto");
const QString kFrameType = QStringLiteral("Comlane.Frame");

// Callers may pass a null reason when they need only the result.
void setReason(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}
} // namespace

// Relies on the kinds being contiguous from Request to Bind. A kind added after Bind needs the
// upper bound moved, or encode() omits it and decode() rejects it. The default kind 0 is outside
// the range.
bool VCommFrame::isKnownKind(int kind)
{
    return kind >= Request && kind <= Bind;
}

namespace {
using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;

// The envelope's wire types (proto/Comlane.proto).
constexpr quint32 kVarint = 0;
constexpr quint32 kLengthDelimited = 2;
// The one-byte tag holds only for field numbers up to 15: number 10 gives 10 << 3 = 80, still
// below 128. A field numbered 16 or higher needs a two-byte tag and a larger bound.
constexpr int kFieldBound = 1 + 10; // a one-byte tag and the longest varint

// The field number sits above three bits of wire type: number 3, length-delimited, gives (3 << 3)
// | 2 = 26.
quint32 tagOf(int number, quint32 wireType)
{
    return (quint32(number) << 3) | wireType;
}

// Returns the position after what it wrote, or the same position for zero. It does no bounds
// check, so the caller must have reserved kFieldBound bytes. Field 2 with value 300 becomes the
// bytes 10 AC 02 in hex.
quint8* putNumber(quint8* at, int number, quint64 value)
{
    if (value == 0)
        return at;
    at = CodedOutputStream::WriteTagToArray(tagOf(number, kVarint), at);
    return CodedOutputStream::WriteVarint64ToArray(value, at);
}

// Needs room for the tag, the length and the content. Field 3 holding "ab" becomes 1A 02 61 62 in
// hex; an empty value writes nothing and reads back as empty.
quint8* putBytes(quint8* at, int number, const QByteArray& value)
{
    if (value.isEmpty())
        return at;
    at = CodedOutputStream::WriteTagToArray(tagOf(number, kLengthDelimited), at);
    at = CodedOutputStream::WriteVarint32ToArray(quint32(value.size()), at);
    return CodedOutputStream::WriteRawToArray(value.constData(), value.size(), at);
}

bool envelopeKnown()
{
    return VProtoSchemaPool::getInstance()->findMessage(kFrameFile, kFrameType) != nullptr;
}
} // namespace

// Written in field-number order, as the schema serialises it; fields at their
// default stay absent (a kind the schema does not know too).
QByteArray VCommFrame::encode() const
{
    if (!envelopeKnown()) {
        qWarning() << "VCommFrame: envelope schema missing";
        return {};
    }
    // The strings are converted before the buffer is sized, because the length prefix and the
    // bound count UTF-8 bytes, not QString characters.
    const QByteArray nameBytes = name.toUtf8();
    const QByteArray textBytes = text.toUtf8();
    const QByteArray sessionBytes = session.toUtf8();
    // An upper bound for ten fields: 110 bytes for tags and numbers or lengths, plus the four
    // contents. The put functions rely on it, so an eleventh field must raise the factor.
    QByteArray out(10 * kFieldBound + nameBytes.size() + body.size() + textBytes.size() + sessionBytes.size(),
                   Qt::Uninitialized);
    auto* const begin = reinterpret_cast<quint8*>(out.data());
    quint8* at = begin;
    if (isKnownKind(kind))
        at = putNumber(at, 1, quint64(kind));
    at = putNumber(at, 2, seq);
    at = putBytes(at, 3, nameBytes);
    at = putBytes(at, 4, body);
    at = putNumber(at, 5, quint64(qint64(code))); // negative: ten bytes, sign-extended
    at = putBytes(at, 6, textBytes);
    at = putBytes(at, 7, sessionBytes);
    at = putNumber(at, 8, flag1 ? 1 : 0);
    at = putNumber(at, 9, flag2 ? 1 : 0);
    at = putNumber(at, 10, quint64(serverTimeMs));
    // Cuts the unused tail of the bound, whose bytes were never initialised.
    out.resize(int(at - begin));
    return out;
}

namespace {
// Reads the common shape of a frame: known fields of their own wire type,
// well-formed, a known kind. Anything else (unknown or mistyped fields, odd
// varints, truncation) returns false and is left to the schema, which decides
// as it always did.
bool readCommonFrame(const QByteArray& bytes, VCommFrame& out)
{
    // Clears values left by an earlier use of out, since absent fields are not touched below. If a
    // field occurs twice, the later one wins.
    out = VCommFrame();
    const auto* data = reinterpret_cast<const quint8*>(bytes.constData());
    CodedInputStream in(data, bytes.size());
    while (in.CurrentPosition() < bytes.size()) {
        const quint32 tag = in.ReadTag();
        const int number = int(tag >> 3);
        const bool lengthDelimited = number == 3 || number == 4 || number == 6 || number == 7;
        // A malformed or truncated tag reads as 0, giving number 0, and leaves here too. The wire
        // type must match the field: tag 24 (number 3 as a varint) is refused, tag 26 goes on.
        if (number < 1 || number > 10 || (tag & 7) != (lengthDelimited ? kLengthDelimited : kVarint))
            return false;
        if (lengthDelimited) {
            std::uint32_t size = 0;
            if (!in.ReadVarint32(&size))
                return false;
            // The content's address is taken before Skip() moves the position past it.
            const char* value = bytes.constData() + in.CurrentPosition();
            // Comparing as unsigned first keeps a huge length from turning negative in the int
            // cast. Skip() then fails when the content would run past the end.
            if (size > quint32(bytes.size()) || !in.Skip(int(size)))
                return false;
            if (number == 4)
                out.body = QByteArray(value, int(size));
            else
                (number == 3 ? out.name : number == 6 ? out.text : out.session) = QString::fromUtf8(value, int(size));
            continue;
        }
        std::uint64_t value = 0;
        if (!in.ReadVarint64(&value))
            return false;
        switch (number) {
        case 1:
            // The range is checked on the 64-bit value before narrowing. Otherwise 0x100000001
            // would be cut to 1 and pass as a Request.
            if (value > 0xff || !VCommFrame::isKnownKind(int(value)))
                return false;
            out.kind = int(value);
            break;
        case 2:
            out.seq = value;
            break;
        case 5:
            // Keeps the low 32 bits, which undoes the sign extension in encode(): -200 travels as
            // 0xFFFFFFFFFFFFFF38 and its low half 0xFFFFFF38 is -200 again.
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
    }
    // Empty input never enters the loop, so kind is still 0 and the result is false.
    return VCommFrame::isKnownKind(out.kind);
}
} // namespace

// The size limit comes before any parsing, and a frame of exactly kMaxBytes passes. When the quick
// reader returns false, out may be partly filled; decodeBySchema() resets it before storing its
// own values.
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
    if (readCommonFrame(bytes, out))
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
    // GetStringReference() may return either the message's own string or scratch, so each result
    // has to be copied out before the next call.
    std::string scratch;
    const auto bytesOf = [&](const google::protobuf::FieldDescriptor* field) -> const std::string& {
        return read->GetStringReference(*frame, field, &scratch);
    };
    const auto text = [&](const google::protobuf::FieldDescriptor* field) {
        const std::string& value = bytesOf(field);
        return QString::fromUtf8(value.data(), int(value.size()));
    };
    // Absent fields yield their schema defaults, so the walk needs no presence test except for
    // kind.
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
    // Parsing can succeed without a usable kind, for instance on empty bytes, so the range is
    // tested here as well.
    if (!isKnownKind(out.kind)) {
        setReason(reason, QStringLiteral("frame of unknown kind"));
        return false;
    }
    return true;
}
