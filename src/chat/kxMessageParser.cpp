#include "kxMessageParser.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr int kTextElemType = 0;
} // namespace

kxMessageParser::kxMessageParser(QObject* parent) : QObject(parent) {}

kxMessageParser::~kxMessageParser() = default;

void kxMessageParser::addTextElem(const QString& text)
{
    if (text.isEmpty())
        return;
    QJsonObject element;
    element.insert(QStringLiteral("elem_type"), kTextElemType);
    element.insert(QStringLiteral("text_elem_content"), text);
    m_elements.append(element);
}

QString kxMessageParser::toJsonString() const
{
    QJsonObject message;
    message.insert(QStringLiteral("message_elem_array"), m_elements);
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}
