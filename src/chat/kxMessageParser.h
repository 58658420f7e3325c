#pragma once

#include <QJsonArray>
#include <QObject>
#include <QString>

// The elements of one IM message, as the chat windows build and read them.
class kxMessageParser : public QObject
{
    Q_OBJECT
public:
    explicit kxMessageParser(QObject* parent = nullptr);
    ~kxMessageParser() override;

    // Appends a text element; an empty text is ignored.
    void addTextElem(const QString& text);
    // {"message_elem_array":[...]} as compact JSON text.
    QString toJsonString() const;

private:
    QJsonArray m_elements;
};
