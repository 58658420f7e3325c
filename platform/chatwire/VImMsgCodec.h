#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class QObject;
class VImMsg;
class VMsgItem;

// Element and message forms of the IM JSON: the element objects of
// "message_elem_array" and the message objects of our IM endpoint
// ({"key", "convType", "from", "to", "time", "elems"[, "room"]}).
class VImMsgCodec
{
public:
    struct SendError
    {
        int code = 0;
        QString text;
    };

    static QJsonArray itemsToJson(const QVector<VMsgItem*>& items);
    // A new element with parent; null when "elem_type" is not a number.
    static VMsgItem* itemFromJson(const QJsonObject& object, QObject* parent);
    // Appends the elements read from the array (entries that are no
    // element are skipped).
    static void appendItems(const QJsonArray& elems, VImMsg& msg);

    // A received message; myUserId decides the own flag and, for C2C, the
    // conversation id (the peer). Null when the object is no message or its
    // key or time is refused (logged).
    static QSharedPointer<VImMsg> fromWire(const QJsonObject& wire, const QString& myUserId);
    static bool isRoomMessage(const QJsonObject& wire);
    // A key or count: a decimal string or a whole number; absent reads as 0.
    // False when refused (VImNumber).
    static bool wireKey(const QJsonObject& object, const QString& name, quint64& out);

    // The elements of an outgoing message, pictures carried as base64
    // ("image_elem_data", "image_elem_file_name"). Empty with error set when
    // a picture cannot be read or exceeds maxImageBytes.
    static QJsonArray outgoingElems(const VImMsg& msg, qint64 maxImageBytes, SendError& error);
};
