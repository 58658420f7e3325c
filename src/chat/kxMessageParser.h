#pragma once

#include <QJsonArray>
#include <QObject>
#include <QString>

class QJsonObject;

// The elements of one IM message, as the chat windows build and read them.
class kxMessageParser : public QObject
{
    Q_OBJECT
public:
    explicit kxMessageParser(QObject* parent = nullptr);
    ~kxMessageParser() override;

    // Appends a text element; an empty text is ignored.
    void addTextElem(const QString& text);
    // Appends an emoticon element by its index.
    void addFaceElem(int index);
    bool isEmpty() const;
    // The texts of the text elements, in order.
    QString plainText() const;
    // Reads {"message_elem_array":[...]}; false (elements kept) when it is no such object.
    bool parseMessage(const QString& json);
    QJsonArray elements() const { return m_elements; }
    // The text elements become one element holding the filtered text, where the first one was.
    void applyFilteredText(const QString& text);
    // {"message_elem_array":[...]}.
    QJsonObject toJson() const;
    // The same as compact JSON text.
    QString toJsonString() const;

private:
    QJsonArray m_elements;
};
