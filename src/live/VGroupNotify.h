#pragma once

#include <QObject>
#include <QSharedPointer>

class VInstanceOwner;
class VProtoBufMessage;
using VProtoMsgPtr = QSharedPointer<VProtoBufMessage>;

// The data-table sync: on "CommonResult.SyncDataBroadcast" records the
// announced version, fetches the table and reloads it into its manager.
// A fetch that fails leaves the loaded table; the next sync fetches again.
class VGroupNotify : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static VGroupNotify* getInstance();
    // Listens to the push channel; a second call adds nothing.
    void start();

private slots:
    void sltUpdateTable(int key, VProtoMsgPtr message);

private:
    VGroupNotify() = default;
};
