#include "VCommFrame.h"

#include "VProtoBufMessage.h"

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

bool VCommFrame::decode(const QByteArray& bytes, VCommFrame& out, QString* reason)
{
    if (bytes.size() > kMaxBytes) {
        setReason(reason, QStringLiteral("frame of %1 bytes is too large").arg(bytes.size()));
        return false;
    }
    const VProtoMsgPtr frame = VProtoBufMessage::create(kFrameFile, kFrameType);
    if (!frame) {
        setReason(reason, QStringLiteral("envelope schema missing"));
        return false;
    }
    if (!frame->parse(bytes)) {
        setReason(reason, QStringLiteral("bytes are no frame"));
        return false;
    }
    // An enum number the schema does not know leaves "kind" absent.
    out.kind = static_cast<int>(frame->intValue(QStringLiteral("kind")));
    if (!frame->hasField(QStringLiteral("kind")) || !isKnownKind(out.kind)) {
        setReason(reason, QStringLiteral("frame of unknown kind"));
        return false;
    }
    out.seq = frame->uintValue(QStringLiteral("seq"));
    out.name = frame->stringValue(QStringLiteral("name"));
    out.body = frame->bytesValue(QStringLiteral("body"));
    out.code = static_cast<int>(frame->intValue(QStringLiteral("code")));
    out.text = frame->stringValue(QStringLiteral("text"));
    out.session = frame->stringValue(QStringLiteral("session"));
    out.flag1 = frame->boolValue(QStringLiteral("flag1"));
    out.flag2 = frame->boolValue(QStringLiteral("flag2"));
    out.serverTimeMs = frame->intValue(QStringLiteral("serverTimeMs"));
    return true;
}
