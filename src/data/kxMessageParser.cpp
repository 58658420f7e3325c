/*
 * Holds a chat message as an ordered list of text and face elements and converts it to and from
 * JSON. The add methods and parseMessage append to the same list, and parsing does not clear it
 * first. plainText joins the text parts for filtering and applyFilteredText spreads the result
 * back over them, so the elements must not change between the two calls. toJson writes the
 * elements in list order, together with a readable description.
 */
#include "kxMessageParser.h"

#include "kxFaceElem.h"
#include "kxTextElem.h"
#include "SharedTables.h"
#include "UrlCodec.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
const char kElemArray[] = "message_elem_array";
const char kDesc[] = "message_desc";
const char kElemType[] = "elem_type";
const char kTextContent[] = "text_elem_content";
const char kFaceIndex[] = "face_elem_index";
const char kFaceBuf[] = "face_elem_buf";

// Returns null for a null element or another kind, so callers use it both as type test and as
// cast; the shared pointer keeps ownership.
kxTextElem* asText(const QSharedPointer<kxElem>& elem)
{
    return elem && elem->elemType == 0 ? qobject_cast<kxTextElem*>(elem.data()) : nullptr;
}

kxFaceElem* asFace(const QSharedPointer<kxElem>& elem)
{
    return elem && elem->elemType == 1 ? qobject_cast<kxFaceElem*>(elem.data()) : nullptr;
}
} // namespace

kxMessageParser::kxMessageParser(QObject* parent)
    : QObject(parent)
{
}

kxMessageParser::~kxMessageParser() = default;

void kxMessageParser::addTextElem(const QString& text)
{
    // Empty text adds no element, whereas parseMessage does keep an empty text element it reads.
    if (!text.isEmpty())
        m_elements.append(QSharedPointer<kxElem>(new kxTextElem(text)));
}

void kxMessageParser::addFaceElem(int index, const QString& buf)
{
    m_elements.append(QSharedPointer<kxElem>(new kxFaceElem(index, buf)));
}

bool kxMessageParser::isEmpty() const
{
    return m_elements.isEmpty();
}

QString kxMessageParser::plainText() const
{
    QString text;
    for (const QSharedPointer<kxElem>& elem : m_elements) {
        if (const kxTextElem* textElem = asText(elem))
            text += textElem->text;
    }
    return text;
}

void kxMessageParser::applyFilteredText(const QString& filtered)
{
    QString rest = filtered;
    for (const QSharedPointer<kxElem>& elem : m_elements) {
        kxTextElem* textElem = asText(elem);
        if (!textElem)
            continue;
        // Cuts by the old length of each text, so it relies on a filter that keeps the length.
        // With texts "hello" and "you", the filtered "*****you" gives "*****" and "you"; a shorter
        // "abcd" would give "abcd" and an empty text. Faces in between stay where they are.
        const int n = textElem->text.size();
        textElem->text = rest.left(n);
        rest.remove(0, n);
    }
}

QJsonObject kxMessageParser::textElemToJson(const QSharedPointer<kxElem>& elem)
{
    const kxTextElem* textElem = asText(elem);
    if (!textElem)
        return QJsonObject();
    return QJsonObject { { QLatin1String(kElemType), 0 }, { QLatin1String(kTextContent), urlEncode(textElem->text) } };
}

QJsonObject kxMessageParser::faceElemToJson(const QSharedPointer<kxElem>& elem)
{
    const kxFaceElem* face = asFace(elem);
    if (!face)
        return QJsonObject();
    return QJsonObject { { QLatin1String(kElemType), 1 },
                         { QLatin1String(kFaceIndex), face->faceIndex },
                         { QLatin1String(kFaceBuf), face->faceBuf } };
}

QSharedPointer<kxElem> kxMessageParser::textElemFromJson(const QJsonObject& json)
{
    const QJsonValue type = json.value(QLatin1String(kElemType));
    const QJsonValue content = json.value(QLatin1String(kTextContent));
    // The isDouble test matters because toInt() returns 0 for a missing type, which would pass as
    // text.
    if (!type.isDouble() || type.toInt() != 0 || !content.isString())
        return nullptr;
    return QSharedPointer<kxElem>(new kxTextElem(content.toString()));
}

QSharedPointer<kxElem> kxMessageParser::faceElemFromJson(const QJsonObject& json)
{
    const QJsonValue type = json.value(QLatin1String(kElemType));
    const QJsonValue index = json.value(QLatin1String(kFaceIndex));
    if (!type.isDouble() || type.toInt() != 1 || !index.isDouble())
        return nullptr;
    const QJsonValue buf = json.value(QLatin1String(kFaceBuf));
    // The index is required, but a missing or non-string buffer just becomes an empty one.
    return QSharedPointer<kxElem>(new kxFaceElem(index.toInt(), buf.isString() ? buf.toString() : QString()));
}

void kxMessageParser::parseMessage(const QString& json)
{
    // Marks where this message's elements begin, as the list may already hold others that the log
    // counts must leave out.
    const int before = m_elements.size();
    // Malformed JSON, or a missing array, ends up as an empty array here, so nothing is appended
    // and the log line reports zero elements.
    const QJsonValue array = QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String(kElemArray));
    const QJsonArray entries = array.toArray();
    for (const QJsonValue& entry : entries) {
        const QJsonObject object = entry.toObject();
        if (!object.value(QLatin1String(kElemType)).isDouble())
            continue;
        // Each reader returns null for a type that is not its own, so an entry of unknown kind
        // fails both and is skipped.
        QSharedPointer<kxElem> elem = textElemFromJson(object);
        if (!elem)
            elem = faceElemFromJson(object);
        if (elem)
            m_elements.append(elem);
    }
    // A person's message stays out of the log: its size and element kinds only.
    int texts = 0;
    for (int i = before; i < m_elements.size(); ++i)
        texts += asText(m_elements.at(i)) ? 1 : 0;
    qInfo() << "private message:" << json.size() << "chars," << texts << "text and"
            << m_elements.size() - before - texts << "face elements of" << entries.size();
}

QJsonObject kxMessageParser::toJson() const
{
    QJsonArray array;
    QString desc;
    for (const QSharedPointer<kxElem>& elem : m_elements) {
        if (const kxTextElem* textElem = asText(elem)) {
            array.append(textElemToJson(elem));
            // The description takes the text as it is, while the element itself carries it
            // URL-encoded.
            desc += textElem->text;
        } else if (const kxFaceElem* face = asFace(elem)) {
            array.append(faceElemToJson(elem));
            desc += emotionNameMap.value(face->faceIndex);
        }
    }
    return QJsonObject { { QLatin1String(kDesc), desc }, { QLatin1String(kElemArray), array } };
}

QString kxMessageParser::toJsonString() const
{
    return QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Indented));
}
