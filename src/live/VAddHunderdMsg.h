#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

class VInstanceOwner;

// The room's earlier messages from the reception server, turned into the
// objects of the room's chat pages: chat lines (type 10), gift lines (2) and
// the prank notices (23, 24), each to be put above the lines shown.
class VAddHunderdMsg : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static VAddHunderdMsg* instance();

    // GET "<receptionServer>/reception/getMessage?roomId=<roomId>"; only the
    // latest call's reply is read, and only for the room it asked for.
    void getHunderdMsg(const QString& roomId);

signals:
    // One chat-page object, the room's latest message first.
    void sigInsertWebPublic(const QJsonObject& jsonObj);

private:
    VAddHunderdMsg();
    ~VAddHunderdMsg() override;

    void parseJson(const QByteArray& body);
    // A type 1 content: a chat line or a prank notice.
    void insertChatInfoToWebPublic(const QJsonObject& content);
    // True when msgContent held a prank marker and its notice went out.
    bool insertPrankInfoToWebPublic(const QJsonObject& msgContent);
    void insertGiftInfoToWebPublic(const QJsonObject& content);
    // The number under key, -1 when it is missing or no number.
    static int jsonIntValue(const QJsonObject& object, const QString& key);
    // The string under key, empty when it is missing or no string.
    static QString jsonStringValue(const QJsonObject& object, const QString& key);

    QString latestRoomId;
    quint64 latestCall = 0;
};
