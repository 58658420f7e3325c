#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <string>

class VMsgItem;

// One IM message: conversation, sender, time, send state and its elements
// in order. Created without parent and held in a QSharedPointer.
class VImMsg : public QObject
{
    Q_OBJECT

public:
    enum SendStatus
    {
        StatusNone = 0, // built locally, not sent
        StatusSending = 1,
        StatusSent = 2, // sent successfully (also every received message)
        StatusFailed = 3, // see getErrorCode / getErrorText
    };

    explicit VImMsg(QObject* parent = nullptr);
    ~VImMsg() override;

    // Sent by the current user.
    bool isOwn() const;
    void setOwn(bool own);
    // C2C: the peer's user id; group: the group id.
    QString getConvId() const;
    void setConvId(const QString& convId);
    QString getSenderId() const;
    void setSenderId(const QString& senderId);
    // TIMConvType: 1 C2C, 2 group.
    int getConvType() const;
    void setConvType(int convType);
    // Unix seconds from the server's clock; 0 when unset.
    qint64 getTime() const;
    void setTime(qint64 secs);
    int getStatus() const;
    void setStatus(int status);
    // 0 when the send did not fail.
    int getErrorCode() const;
    QString getErrorText() const;
    void setError(int code, const QString& text);
    // The message key; its decimal text is the message id the server knows.
    quint64 getUniqueId() const;
    void setUniqueId(quint64 id);

    // {"message_elem_array":[...]} as UTF-8 JSON.
    std::string getJsonText() const;
    // Replaces the elements with those of such a text; false (elements
    // kept) when it is no JSON object with that array.
    bool setJsonText(const std::string& json);

    // The elements in order; the message owns them.
    QVector<VMsgItem*> getMsgList() const;
    // Takes ownership of the element and appends it.
    void appendItem(VMsgItem* item);
    void clearItems();

    void addTextItem(const QString& text);
    void addFaceItem(int index);
    void addImageItem(const QString& path);
    void addCustomItem(const QString& data, const QString& description, const QString& extension);

    // The typed text: text elements and "type:text" custom descriptions.
    QString getPureText() const;
    // Spreads a replacement over those elements, each keeping its length;
    // the last one takes the rest. Without such elements a text element
    // is appended.
    void setPureText(const QString& text);

    // One line describing the elements; empty exactly when nothing of the
    // message is displayable.
    QString imMsgToBriefMsg() const;

private:
    QVector<VMsgItem*> textCarriers() const;

    bool m_own = false;
    QString m_convId;
    QString m_senderId;
    int m_convType = 0;
    qint64 m_time = 0;
    int m_status = StatusNone;
    int m_errorCode = 0;
    QString m_errorText;
    quint64 m_uniqueId = 0;
    QVector<VMsgItem*> m_items;
};

using VImMsgPtr = QSharedPointer<VImMsg>;
