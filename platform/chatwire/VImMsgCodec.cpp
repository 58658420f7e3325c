#include "VImMsgCodec.h"

#include "TIMConvType.h"
#include "VCustomItem.h"
#include "VFaceItem.h"
#include "VGroupReportItem.h"
#include "VGroupTipsItem.h"
#include "VImageItem.h"
#include "VImErrors.h"
#include "VImMsg.h"
#include "VImNumber.h"
#include "VSoundItem.h"
#include "VTextItem.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

int num(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toInt();
}

VMsgItem* makeItem(int type, const QJsonObject& o, QObject* parent)
{
    switch (type) {
    case VMsgItem::ElemText:
        return new VTextItem(str(o, "text_elem_content"), parent);
    case VMsgItem::ElemImage: {
        auto* image = new VImageItem(parent);
        image->setPreview(QString(), str(o, "image_elem_preview_url"));
        image->setFull(QString(), str(o, "image_elem_full_url"));
        return image;
    }
    case VMsgItem::ElemSound: {
        auto* sound = new VSoundItem(parent);
        sound->setFileUrl(str(o, "sound_elem_file_url"));
        sound->setFileName(str(o, "sound_elem_file_name"));
        sound->setSeconds(num(o, "sound_elem_duration"));
        return sound;
    }
    case VMsgItem::ElemCustom:
        return new VCustomItem(str(o, "custom_elem_data"), str(o, "custom_elem_desc"), str(o, "custom_elem_ext"),
                               parent);
    case VMsgItem::ElemGroupTips:
        return new VGroupTipsItem(num(o, "group_tips_elem_tip_type"), parent);
    case VMsgItem::ElemFace:
        return new VFaceItem(num(o, "face_elem_index"), str(o, "face_elem_buf"), parent);
    case VMsgItem::ElemGroupReport:
        return new VGroupReportItem(num(o, "group_report_elem_report_type"), parent);
    default:
        return new VMsgItem(type, parent);
    }
}

bool attachPicture(const VImageItem& image, qint64 maxBytes, QJsonObject& o, VImMsgCodec::SendError& error)
{
    const QString path = image.getFullPath().isEmpty() ? image.getPreviewPath() : image.getFullPath();
    const QFileInfo info(path);
    if (!info.isFile()) {
        error = { VImErrors::kRefused, QStringLiteral("图片文件不存在") };
        return false;
    }
    if (info.size() > maxBytes) {
        error = { VImErrors::kTooLarge, QStringLiteral("图片超过大小限制") };
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = { VImErrors::kRefused, QStringLiteral("图片文件无法读取") };
        return false;
    }
    o.insert(QStringLiteral("image_elem_data"), QString::fromLatin1(file.readAll().toBase64()));
    o.insert(QStringLiteral("image_elem_file_name"), info.fileName());
    return true;
}
} // namespace

QJsonArray VImMsgCodec::itemsToJson(const QVector<VMsgItem*>& items)
{
    QJsonArray array;
    for (const VMsgItem* item : items)
        array.append(item->toJson());
    return array;
}

VMsgItem* VImMsgCodec::itemFromJson(const QJsonObject& object, QObject* parent)
{
    const QJsonValue type = object.value(QStringLiteral("elem_type"));
    if (!type.isDouble())
        return nullptr;
    VMsgItem* item = makeItem(type.toInt(), object, parent);
    item->setRawJson(object);
    return item;
}

void VImMsgCodec::appendItems(const QJsonArray& elems, VImMsg& msg)
{
    for (const QJsonValue& value : elems) {
        if (VMsgItem* item = itemFromJson(value.toObject(), &msg))
            msg.appendItem(item);
    }
}

bool VImMsgCodec::wireKey(const QJsonObject& object, const QString& name, quint64& out)
{
    return VImNumber::optionalUInt64(object.value(name), out);
}

bool VImMsgCodec::isRoomMessage(const QJsonObject& wire)
{
    return wire.value(QStringLiteral("room")).toBool();
}

QSharedPointer<VImMsg> VImMsgCodec::fromWire(const QJsonObject& wire, const QString& myUserId)
{
    const int convType = wire.value(QStringLiteral("convType")).toInt();
    const QString from = str(wire, "from");
    const QString to = str(wire, "to");
    if ((convType != TIMConvC2C && convType != TIMConvGroup) || from.isEmpty() || to.isEmpty())
        return {};
    quint64 key = 0;
    qint64 time = 0;
    if (!wireKey(wire, QStringLiteral("key"), key)
        || !VImNumber::optionalInt64(wire.value(QStringLiteral("time")), time)) {
        qWarning().noquote() << "chatwire: refused a message whose \"key\" or \"time\" is out of range";
        return {};
    }
    QSharedPointer<VImMsg> msg(new VImMsg);
    const bool own = !myUserId.isEmpty() && from == myUserId;
    msg->setOwn(own);
    msg->setSenderId(from);
    msg->setConvType(convType);
    // A C2C conversation is named after the peer.
    msg->setConvId(convType == TIMConvC2C && !own ? from : to);
    msg->setTime(time);
    msg->setUniqueId(key);
    msg->setStatus(VImMsg::StatusSent);
    appendItems(wire.value(QStringLiteral("elems")).toArray(), *msg);
    return msg;
}

QJsonArray VImMsgCodec::outgoingElems(const VImMsg& msg, qint64 maxImageBytes, SendError& error)
{
    QJsonArray array;
    for (const VMsgItem* item : msg.getMsgList()) {
        QJsonObject o = item->toJson();
        if (auto* image = qobject_cast<const VImageItem*>(item); image && image->getFullUrl().isEmpty()) {
            if (!attachPicture(*image, maxImageBytes, o, error))
                return {};
        }
        array.append(o);
    }
    return array;
}
