#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

class VInstanceOwner;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The friend chat's contacts: the sender description of outgoing IM messages
// and the contact cards' intimacy.
class vContactManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vContactManager* getInstance();

    // Compact JSON of the current user ("_id", "isAnimtedFace", "thirdIconurl",
    // "name", "viplv"); empty while the own record is not loaded.
    QString buildSenderJson(bool animatedFace) const;

    // "InteractiveResult.IntimateBroadcast": the new intimacy of two users.
    void onIntimateBroadcast(VProtoMsgPtr pbMsg);

signals:
    void sigIntimateUpdated(QString userId, QString receiveId, int intimateNum);

private:
    vContactManager();
    ~vContactManager() override;
};
