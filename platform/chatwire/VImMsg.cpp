#include "VImMsg.h"

#include "VCustomItem.h"
#include "VFaceItem.h"
#include "VImageItem.h"
#include "VImMsgCodec.h"
#include "VTextItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kTextExt = QStringLiteral("type:text");
} // namespace

VImMsg::VImMsg(QObject* parent)
    : QObject(parent)
{
}

VImMsg::~VImMsg() = default;

bool VImMsg::isOwn() const
{
    return m_own;
}

void VImMsg::setOwn(bool own)
{
    m_own = own;
}

QString VImMsg::getConvId() const
{
    return m_convId;
}

void VImMsg::setConvId(const QString& convId)
{
    m_convId = convId;
}

QString VImMsg::getSenderId() const
{
    return m_senderId;
}

void VImMsg::setSenderId(const QString& senderId)
{
    m_senderId = senderId;
}

int VImMsg::getConvType() const
{
    return m_convType;
}

void VImMsg::setConvType(int convType)
{
    m_convType = convType;
}

qint64 VImMsg::getTime() const
{
    return m_time;
}

void VImMsg::setTime(qint64 secs)
{
    m_time = secs;
}

int VImMsg::getStatus() const
{
    return m_status;
}

void VImMsg::setStatus(int status)
{
    m_status = status;
}

int VImMsg::getErrorCode() const
{
    return m_errorCode;
}

QString VImMsg::getErrorText() const
{
    return m_errorText;
}

void VImMsg::setError(int code, const QString& text)
{
    m_errorCode = code;
    m_errorText = text;
}

quint64 VImMsg::getUniqueId() const
{
    return m_uniqueId;
}

void VImMsg::setUniqueId(quint64 id)
{
    m_uniqueId = id;
}

std::string VImMsg::getJsonText() const
{
    QJsonObject top;
    top.insert(QStringLiteral("message_elem_array"), VImMsgCodec::itemsToJson(m_items));
    return QJsonDocument(top).toJson(QJsonDocument::Compact).toStdString();
}

bool VImMsg::setJsonText(const std::string& json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    const QJsonValue elems = doc.object().value(QStringLiteral("message_elem_array"));
    if (!doc.isObject() || !elems.isArray())
        return false;
    clearItems();
    VImMsgCodec::appendItems(elems.toArray(), *this);
    return true;
}

QVector<VMsgItem*> VImMsg::getMsgList() const
{
    return m_items;
}

void VImMsg::appendItem(VMsgItem* item)
{
    if (!item || m_items.contains(item))
        return;
    item->setParent(this);
    m_items.append(item);
}

void VImMsg::clearItems()
{
    const QVector<VMsgItem*> items = m_items;
    m_items.clear();
    qDeleteAll(items);
}

void VImMsg::addTextItem(const QString& text)
{
    appendItem(new VTextItem(text, this));
}

void VImMsg::addFaceItem(int index)
{
    appendItem(new VFaceItem(index, QString(), this));
}

void VImMsg::addImageItem(const QString& path)
{
    auto* item = new VImageItem(this);
    item->setPreviewPath(path);
    item->setFullPath(path);
    item->setState(VMsgItem::FileReady);
    appendItem(item);
}

void VImMsg::addCustomItem(const QString& data, const QString& description, const QString& extension)
{
    appendItem(new VCustomItem(data, description, extension, this));
}

QVector<VMsgItem*> VImMsg::textCarriers() const
{
    QVector<VMsgItem*> carriers;
    for (VMsgItem* item : m_items) {
        if (qobject_cast<VTextItem*>(item))
            carriers.append(item);
        else if (auto* custom = qobject_cast<VCustomItem*>(item); custom && custom->getExt() == kTextExt)
            carriers.append(item);
    }
    return carriers;
}

QString VImMsg::getPureText() const
{
    QString text;
    for (VMsgItem* item : textCarriers()) {
        if (auto* t = qobject_cast<VTextItem*>(item))
            text += t->getText();
        else if (auto* c = qobject_cast<VCustomItem*>(item))
            text += c->getDesc();
    }
    return text;
}

void VImMsg::setPureText(const QString& text)
{
    const QVector<VMsgItem*> carriers = textCarriers();
    if (carriers.isEmpty()) {
        if (!text.isEmpty())
            addTextItem(text);
        return;
    }
    QString rest = text;
    for (int i = 0; i < carriers.size(); ++i) {
        auto* t = qobject_cast<VTextItem*>(carriers[i]);
        auto* c = qobject_cast<VCustomItem*>(carriers[i]);
        const int length = t ? t->getText().size() : c->getDesc().size();
        const QString part = i + 1 == carriers.size() ? rest : rest.left(length);
        rest = rest.mid(part.size());
        if (t)
            t->setText(part);
        else
            c->setDesc(part);
    }
}

QString VImMsg::imMsgToBriefMsg() const
{
    QString brief;
    for (VMsgItem* item : m_items) {
        switch (item->getType()) {
        case VMsgItem::ElemText:
            if (auto* t = qobject_cast<VTextItem*>(item))
                brief += t->getText();
            break;
        case VMsgItem::ElemImage:
            brief += QStringLiteral("[图片]");
            break;
        case VMsgItem::ElemSound:
            brief += QStringLiteral("[语音]");
            break;
        case VMsgItem::ElemFace:
            brief += QStringLiteral("[表情]");
            break;
        case VMsgItem::ElemCustom:
            if (auto* c = qobject_cast<VCustomItem*>(item))
                brief += c->getExt().isEmpty() ? c->getData() : c->getDesc();
            break;
        default:
            break;
        }
    }
    return brief.simplified();
}
