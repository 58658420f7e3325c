// A received frame of the command channel, handed to KxServerComm exactly as
// its channel delivers one (VWsChannel::sigBinary), while a request with
// sequence number 1 waits for its reply and the heartbeat waits for its
// acknowledgement. The channel stays open to a loopback server throughout.

#include "FuzzSupport.h"
#include "FuzzWsServer.h"
#include "KxServerComm.h"
#include "VGlobalConfig.h"
#include "VProtoBufMessage.h"
#include "VWsChannel.h"

#include <QEventLoop>

// Befriended by KxServerComm: restarts its sequence numbers and answers what
// an input left waiting, so that every input meets the same state.
class VFuzzAccess
{
public:
    static void restartSequence(KxServerComm& comm) { comm.m_lastSeq = 0; }
    static void finishWaiting(KxServerComm& comm)
    {
        const QList<quint64> waiting = comm.m_pending.keys();
        for (quint64 seq : waiting)
            comm.finishWithCode(seq, -200);
    }
};

namespace {
const QString kCommand = QStringLiteral("UserCmd.login");

VWsChannel* channelOf(KxServerComm* comm)
{
    VWsChannel* channel = comm->findChild<VWsChannel*>();
    if (!channel)
        CvFuzz::fail("KxServerComm has no channel");
    return channel;
}

void waitUntilOpen(VWsChannel* channel)
{
    while (!channel->isOpen())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

KxServerComm* openComm()
{
    static CvFuzz::VFuzzWsServer* server = nullptr;
    if (!server) {
        server = new CvFuzz::VFuzzWsServer(CvFuzz::app());
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("KxServer"), server->url(QStringLiteral("/cmd")));
        // No heartbeat ticks and no request time-outs while fuzzing: inputs decide.
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("HeartBeatIntervalMs"), QStringLiteral("86400000"));
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("86400000"));
        KxServerComm::getInstance()->startHeartBeat();
    }
    KxServerComm* comm = KxServerComm::getInstance();
    waitUntilOpen(channelOf(comm));
    return comm;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app();
    KxServerComm* comm = openComm();
    VFuzzAccess::restartSequence(*comm);
    const VProtoMsgPtr request = VProtoBufMessage::createByTypeName(kCommand);
    comm->requestKxServer(kCommand, *request, false, false);
    emit channelOf(comm)->sigBinary(CvFuzz::bytesOf(data, size));
    VFuzzAccess::finishWaiting(*comm);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
