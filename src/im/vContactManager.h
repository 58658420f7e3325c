#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>

class VInstanceOwner;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The friend chat cards' contact data.
class vContactManager : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static vContactManager* getInstance();

    // "InteractiveResult.IntimateBroadcast": the new intimacy of two users.
    void onIntimateBroadcast(VProtoMsgPtr pbMsg);

signals:
    void sigIntimateUpdated(QString userId, QString receiveId, int intimateNum);

private:
    vContactManager();
    ~vContactManager() override;
};
