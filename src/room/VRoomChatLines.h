#pragma once

#include <QJsonObject>
#include <QString>

class VImMsg;

// The chat-page lines of room chat: the public line of a room message's
// custom element (type 10) and the private line (type 11). The sender is
// the one the IM server named; names, levels, roles, VIP and avatar come
// from the client's records of that user, never from what the message
// claims. Addresses taken from a message are kept only when they lead to
// the configured image or resource server.
class VRoomChatLines
{
public:
    // data: the element's decorations, description: its text.
    static QJsonObject publicLine(const VImMsg& msg, const QJsonObject& data, const QString& description);
    // message: IM element JSON; userId: the other party.
    static QJsonObject privateLine(const QString& userId, const QString& message, bool bReceive);
    // The shown text of IM element JSON: decoded texts and the bracketed
    // names of faces, in element order.
    static QString privateText(const QString& message);
    // The escaped text with the mentioned names of data "extAt" in red: all
    // of them for the sender, the own name for a mentioned user.
    static QString mentionText(const QString& text, const QJsonObject& data, const QString& senderId, bool* isAt);
};
