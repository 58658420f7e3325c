// Writes the schema-made seeds of the harnesses into <folder>/seeds:
//  protomessage/ one sample message of every schema type (selector + body),
//  commframe/    replies to the waiting request, heartbeat acknowledgement and
//                the other frames of the command channel,
//  pushframe/    pushes of a spread of the schema types, one of a shipped push name,
//                and the notice frames of the push channel,
//  roompush/     one message of every push name of the room window (selector +
//                body): the first case of tests/live/pushcases where it has one
//                (that one also by the push channel), else a schema sample; and
//                the horn's own shapes.
// Run once by hand (cvfuzz_seedgen <tests/fuzz> <config/ProtoKey.json>);
// its output is committed.

#include "FuzzSchemas.h"
#include "FuzzSupport.h"
#include "RoomPushNames.h"
#include "VCommFrame.h"
#include "VProtoBufMessage.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/util/json_util.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Fills protobuf messages with fixed sample values through reflection and writes them as seed
// files, either behind a selector or inside a channel frame. The four writers run one after
// another and share the sorted type list, whose positions become the selectors of the message
// seeds. Room pushes prefer a recorded case over a sample. All values are constants, so the same
// schemas, push names and cases give the same messages again.
constexpr int kSampleDepth = 2;
// Cuts the reply types off after the first 48 in name order.
constexpr int kMaxReplySeeds = 48;
// Sets the stride through the type list; it is not a strict limit on the seeds written.
constexpr int kMaxPushSeeds = 64;

// Needed ahead of its body because the three functions call each other in a ring: fillSample,
// fillField, fillOne, and back to fillSample for a nested message.
void fillField(Message* msg, const FieldDescriptor* field, int depth);

// The depth is 0 for the outermost message and grows by one with each nesting.
void fillSample(Message* msg, int depth)
{
    const auto* type = msg->GetDescriptor();
    for (int i = 0; i < type->field_count(); ++i)
        fillField(msg, type->field(i), depth);
}

// Writes one value into the field. Reflection treats a Set call on a repeated field, or an Add
// call on a single one, as a fatal error, so each case has to choose by rep.
void fillOne(Message* msg, const Reflection* r, const FieldDescriptor* f, int depth)
{
    const bool rep = f->is_repeated();
    switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        rep ? r->AddInt32(msg, f, 7) : r->SetInt32(msg, f, 7);
        break;
    case FieldDescriptor::CPPTYPE_INT64:
        rep ? r->AddInt64(msg, f, 1700000000001) : r->SetInt64(msg, f, 1700000000001);
        break;
    case FieldDescriptor::CPPTYPE_UINT32:
        rep ? r->AddUInt32(msg, f, 9) : r->SetUInt32(msg, f, 9);
        break;
    case FieldDescriptor::CPPTYPE_UINT64:
        rep ? r->AddUInt64(msg, f, 4096) : r->SetUInt64(msg, f, 4096);
        break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
        rep ? r->AddDouble(msg, f, 1.5) : r->SetDouble(msg, f, 1.5);
        break;
    case FieldDescriptor::CPPTYPE_FLOAT:
        rep ? r->AddFloat(msg, f, 0.25f) : r->SetFloat(msg, f, 0.25f);
        break;
    case FieldDescriptor::CPPTYPE_BOOL:
        rep ? r->AddBool(msg, f, true) : r->SetBool(msg, f, true);
        break;
    case FieldDescriptor::CPPTYPE_ENUM: {
        // Takes the last declared value. In proto3 the first one is zero, the default, and a
        // single field at its default is not written to the wire. An enum has at least one value,
        // so the index is valid.
        const auto* value = f->enum_type()->value(f->enum_type()->value_count() - 1);
        rep ? r->AddEnum(msg, f, value) : r->SetEnum(msg, f, value);
        break;
    }
    case FieldDescriptor::CPPTYPE_STRING: {
        // Bytes and string fields share this C++ type. A proto3 string must be valid UTF-8, so raw
        // bytes go only into bytes fields.
        const std::string text = f->type() == FieldDescriptor::TYPE_BYTES ? std::string("\x01\x02", 2) : "样本";
        rep ? r->AddString(msg, f, text) : r->SetString(msg, f, text);
        break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
        // Stops types that contain themselves. The root is filled at depth 0, its children at 1
        // and their children at 2; a message field found at depth 2 is left alone.
        if (depth < kSampleDepth)
            fillSample(rep ? r->AddMessage(msg, f) : r->MutableMessage(msg, f), depth + 1);
        break;
    }
}

// Setting one member of a oneof clears the others, so once a member is set the rest are skipped
// and the earliest stays. A message member left out at the depth limit does not count as set, so
// the next member gets its turn.
void fillField(Message* msg, const FieldDescriptor* field, int depth)
{
    if (field->containing_oneof() && msg->GetReflection()->HasOneof(*msg, field->containing_oneof()))
        return;
    fillOne(msg, msg->GetReflection(), field, depth);
    // A second call gives repeated fields two elements, which covers more than a list of one.
    if (field->is_repeated())
        fillOne(msg, msg->GetReflection(), field, depth);
}

// An unknown type yields an empty array; the seed made from it then holds just its selector or
// frame.
QByteArray sampleOf(const QString& typeName)
{
    const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(typeName);
    if (!msg || !msg->isValid())
        return {};
    fillSample(msg->rawMessage(), 0);
    return msg->serialize();
}

// Creates the folder on demand. A failed write is reported on stderr and the run goes on to the
// next seed.
bool put(const QString& folder, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(folder);
    if (CvFuzz::writeFile(folder + QLatin1Char('/') + name, bytes))
        return true;
    std::fprintf(stderr, "cannot write %s/%s\n", qPrintable(folder), qPrintable(name));
    return false;
}

QByteArray frameBytes(int kind, quint64 seq, const QString& name, const QByteArray& body, const QString& text = {})
{
    VCommFrame frame;
    frame.kind = kind;
    frame.seq = seq;
    frame.name = name;
    frame.body = body;
    frame.text = text;
    // The server time is filled in for a heartbeat acknowledgement and stays 0 in the other
    // frames.
    frame.serverTimeMs = kind == VCommFrame::HeartBeatAck ? 1700000000000 : 0;
    return frame.encode();
}

void writeProtoSeeds(const QString& root)
{
    const QStringList& types = CvFuzz::schemaTypes();
    for (int i = 0; i < types.size(); ++i) {
        QByteArray bytes;
        // High byte first, as schemaIndexOf reads it: type 300 becomes 0x01 0x2C, and (1 << 8) |
        // 44 is 300 again. A type added to the schemas shifts the positions behind it, so these
        // seeds must then be generated anew.
        bytes.append(static_cast<char>(i >> 8));
        bytes.append(static_cast<char>(i & 0xff));
        bytes.append(sampleOf(types.at(i)));
        put(root + QStringLiteral("/protomessage"), types.at(i), bytes);
    }
}

void writeCommSeeds(const QString& root)
{
    const QString folder = root + QStringLiteral("/commframe");
    int replies = 0;
    for (const QString& type : CvFuzz::schemaTypes()) {
        // The counter moves only for names ending in Reply, because the left side of the test
        // decides first.
        if (!type.endsWith(QLatin1String("Reply")) || replies++ >= kMaxReplySeeds)
            continue;
        put(folder, QStringLiteral("reply-") + type, frameBytes(VCommFrame::Reply, 1, type, sampleOf(type), "ok"));
    }
    put(folder, QStringLiteral("reply-without-body"), frameBytes(VCommFrame::Reply, 1, QString(), {}, "失败"));
    put(folder, QStringLiteral("reply-unknown-type"), frameBytes(VCommFrame::Reply, 1, "NoCmd.none", "\x08\x01"));
    // Sequence 2, where the replies above carry 1, so this one answers a different request.
    put(folder, QStringLiteral("reply-other-seq"), frameBytes(VCommFrame::Reply, 2, QString(), {}));
    put(folder, QStringLiteral("heartbeat-ack"), frameBytes(VCommFrame::HeartBeatAck, 2, QString(), {}));
    put(folder, QStringLiteral("session-expired"), frameBytes(VCommFrame::SessionExpired, 0, QString(), {}));
    put(folder, QStringLiteral("proto-error"), frameBytes(VCommFrame::ProtoError, 0, QString(), {}, "坏帧"));
    put(folder, QStringLiteral("push-on-command-channel"), frameBytes(VCommFrame::Push, 0, "UserCmd.login", {}));
}

void writePushSeeds(const QString& root, const QString& protoKeyFile)
{
    const QString folder = root + QStringLiteral("/pushframe");
    // A spread of the schema types (the harness registers them all as pushes).
    const QStringList& types = CvFuzz::schemaTypes();
    // With 200 types the stride is 200 / 64 = 3, which gives 67 seeds. qMax keeps it at 1 when
    // there are fewer than 64 types, since a stride of 0 would never end the loop.
    const int step = qMax(1, int(types.size()) / kMaxPushSeeds);
    for (int i = 0; i < types.size(); i += step) {
        const QString& type = types.at(i);
        put(folder, QStringLiteral("push-") + type, frameBytes(VCommFrame::Push, 0, type, sampleOf(type)));
    }
    QFile in(protoKeyFile);
    if (in.open(QIODevice::ReadOnly)) {
        const QJsonObject shipped = QJsonDocument::fromJson(in.readAll()).object();
        // The first key may be read only from a non-empty object. Qt keeps the keys sorted, so
        // this is the lowest name, whatever the order in the file.
        if (!shipped.isEmpty())
            put(folder, QStringLiteral("push-shipped-name"),
                frameBytes(VCommFrame::Push, 0, shipped.constBegin().key(), "\x08\x01"));
    }
    put(folder, QStringLiteral("push-unregistered"), frameBytes(VCommFrame::Push, 0, "NoCmd.none", {}));
    put(folder, QStringLiteral("force-offline"), frameBytes(VCommFrame::ForceOffline, 0, QString(), {}, "下线"));
    put(folder, QStringLiteral("popup-notice"), frameBytes(VCommFrame::PopupNotice, 0, QString(), {}, "通知"));
}
// The fields of the first case of a push in tests/live/pushcases, as a
// message; false when the push has no case.
bool pushCaseOf(const QString& caseFolder, const QString& name, QByteArray* body)
{
    QFile in(caseFolder + QLatin1Char('/') + name + QStringLiteral(".json"));
    const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(name);
    if (!msg || !msg->isValid() || !in.open(QIODevice::ReadOnly))
        return false;
    const QJsonArray cases = QJsonDocument::fromJson(in.readAll()).object().value(QStringLiteral("cases")).toArray();
    // On an empty array first() gives an undefined value, which turns into an empty object here;
    // the isEmpty test below then rejects the push.
    const QJsonObject fields = cases.first().toObject().value(QStringLiteral("fields")).toObject();
    google::protobuf::util::JsonParseOptions options;
    // Keys that the schema does not know are passed over instead of failing the whole case.
    options.ignore_unknown_fields = true;
    const std::string json = QJsonDocument(fields).toJson(QJsonDocument::Compact).toStdString();
    if (cases.isEmpty() || !google::protobuf::util::JsonStringToMessage(json, msg->rawMessage(), options).ok())
        return false;
    *body = msg->serialize();
    return true;
}

void writeRoomPushSeeds(const QString& root, const QString& caseFolder)
{
    const QString folder = root + QStringLiteral("/roompush");
    // Filled by the loop over the names and read again for the horns, which need the selector of
    // their push.
    QHash<QString, int> indexOf;
    for (int i = 0; i < kRoomPushCount; ++i) {
        const QString name = QString::fromLatin1(kRoomPushes[i]);
        indexOf.insert(name, i);
        QByteArray body;
        // When this is false, body is still empty and the schema sample takes its place.
        const bool real = pushCaseOf(caseFolder, name, &body);
        // The selector over the name count sends the push by the push channel.
        if (real)
            put(folder, QStringLiteral("channel-") + name, char(i + kRoomPushCount) + body);
        // One selector byte goes in front of the message. With 40 names, push 3 gets selector 3
        // here and 43 in its channel seed. Both ranges have to fit into one byte, so the name list
        // can hold at most 128 entries.
        put(folder, name, char(i) + (real ? body : sampleOf(name)));
    }
    // Horns carry their text percent-encoded; one gift id selects the confession look.
    const struct
    {
        const char* file;
        const char* name;
        // A null pointer leaves the field unset in the message.
        const char* giftId;
        const char* content;
    } horns[] = {
        { "horn-confession", "ActivityResult.HornBroadcast", "ConfessionsHorn", "%E4%BD%A0%E5%A5%BD%3Cb%3E" },
        { "horn-thousand", "ActivityResult.AnnualCeremonyHornVo", nullptr, "100%25%20%E5%B9%B4%E5%BA%A6" },
    };
    // The name must be one of kRoomPushes: the index lookup returns 0 for a missing one, which is
    // the selector of the first push.
    for (const auto& horn : horns) {
        const VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(QString::fromLatin1(horn.name));
        msg->setString(QStringLiteral("userId"), QStringLiteral("20001"));
        msg->setString(QStringLiteral("nickName"), QStringLiteral("听众"));
        msg->setString(QStringLiteral("content"), QString::fromLatin1(horn.content));
        msg->setString(QStringLiteral("roomId"), QStringLiteral("LP10002"));
        if (horn.giftId)
            msg->setString(QStringLiteral("giftId"), QString::fromLatin1(horn.giftId));
        put(folder, QString::fromLatin1(horn.file),
            char(indexOf.value(QString::fromLatin1(horn.name))) + msg->serialize());
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <tests/fuzz folder> <ProtoKey.json>\n", argv[0]);
        return 2;
    }
    CvFuzz::app();
    // Seeds go below the given folder, while the push cases are read from its sibling,
    // live/pushcases.
    const QString root = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/seeds");
    writeProtoSeeds(root);
    writeCommSeeds(root);
    writePushSeeds(root, QString::fromLocal8Bit(argv[2]));
    writeRoomPushSeeds(root, QString::fromLocal8Bit(argv[1]) + QStringLiteral("/../live/pushcases"));
    // Reports how many types the schemas hold, not how many files were written.
    std::fprintf(stderr, "%d schema types\n", int(CvFuzz::schemaTypes().size()));
    return 0;
}
