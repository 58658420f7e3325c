/*
 * Keeps a message as a JSON array of elements, in the order they were added or read. Text and
 * emoticons are appended one by one, or parseMessage replaces the whole array; the output methods
 * wrap that array without changing it. Elements of other types pass through untouched.
 */
#include "kxMessageParser.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr int kTextElemType = 0;
constexpr int kFaceElemType = 6;
const char kElemArrayKey[] = "message_elem_array";
const char kElemTypeKey[] = "elem_type";
const char kTextKey[] = "text_elem_content";

QJsonObject textElement(const QString& text)
{
    return QJsonObject{{QLatin1String(kElemTypeKey), kTextElemType}, {QLatin1String(kTextKey), text}};
}

bool isTextElement(const QJsonValue& value)
{
    // Text is type 0, which is also toInt's usual fallback. The -1 keeps an element without a
    // numeric type from passing as text.
    return value.toObject().value(QLatin1String(kElemTypeKey)).toInt(-1) == kTextElemType;
}
} // namespace

kxMessageParser::kxMessageParser(QObject* parent) : QObject(parent) {}

kxMessageParser::~kxMessageParser() = default;

void kxMessageParser::addTextElem(const QString& text)
{
    if (text.isEmpty())
        return;
    m_elements.append(textElement(text));
}

void kxMessageParser::addFaceElem(int index)
{
    m_elements.append(QJsonObject{{QLatin1String(kElemTypeKey), kFaceElemType},
                                  {QStringLiteral("face_elem_index"), index}});
}

bool kxMessageParser::isEmpty() const
{
    return m_elements.isEmpty();
}

QString kxMessageParser::plainText() const
{
    QString text;
    for (const QJsonValue& value : m_elements) {
        if (isTextElement(value))
            text += value.toObject().value(QLatin1String(kTextKey)).toString();
    }
    return text;
}

bool kxMessageParser::parseMessage(const QString& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // Broken JSON gives an empty object and a missing key an undefined value, so both fail the
    // array test before m_elements is touched.
    const QJsonValue elements = document.object().value(QLatin1String(kElemArrayKey));
    if (!elements.isArray())
        return false;
    m_elements = elements.toArray();
    return true;
}

// Text "a", a face and text "b", filtered to "x", become "x" and the face. An empty result drops
// all the texts and keeps the rest.
void kxMessageParser::applyFilteredText(const QString& text)
{
    QJsonArray elements;
    bool placed = false;
    for (const QJsonValue& value : m_elements) {
        if (!isTextElement(value)) {
            elements.append(value);
        } else if (!placed) {
            // Set even when the text is empty, so later text elements are dropped in either case.
            placed = true;
            if (!text.isEmpty())
                elements.append(textElement(text));
        }
    }
    m_elements = elements;
}

QJsonObject kxMessageParser::toJson() const
{
    return QJsonObject{{QLatin1String(kElemArrayKey), m_elements}};
}

QString kxMessageParser::toJsonString() const
{
    return QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
}
