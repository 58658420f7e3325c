#pragma once

#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class kxElem;

// The elements of one chat message and their JSON form:
// {"message_desc": preview, "message_elem_array": [elements]}.
class kxMessageParser : public QObject
{
    Q_OBJECT
public:
    explicit kxMessageParser(QObject* parent = nullptr);
    ~kxMessageParser() override;

    // Appends a text element; an empty text is ignored.
    void addTextElem(const QString& text);
    void addFaceElem(int index, const QString& buf = QString());
    // Appends the elements of a message JSON; malformed parts are skipped.
    void parseMessage(const QString& json);
    const QVector<QSharedPointer<kxElem>>& elements() const { return m_elements; }
    bool isEmpty() const;
    // The texts of the text elements, in order.
    QString plainText() const;
    // Lays a checked text of the same length back over the text elements.
    void applyFilteredText(const QString& filtered);
    QJsonObject toJson() const;
    // Indented JSON text.
    QString toJsonString() const;

    static QJsonObject textElemToJson(const QSharedPointer<kxElem>& elem);
    static QJsonObject faceElemToJson(const QSharedPointer<kxElem>& elem);
    static QSharedPointer<kxElem> textElemFromJson(const QJsonObject& json);
    static QSharedPointer<kxElem> faceElemFromJson(const QJsonObject& json);

private:
    QVector<QSharedPointer<kxElem>> m_elements;
};
