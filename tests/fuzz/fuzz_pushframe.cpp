// A received frame of the push channel, handed to VWsComm exactly as its
// channel delivers one (VWsChannel::sigBinary), then dispatched. The push
// names are those of the shipped config/ProtoKey.json plus every schema type
// (FuzzSchemas.h), so pushes reach their schemas; a push that comes out must
// carry the key of its type.

#include "FuzzSchemas.h"
#include "FuzzSupport.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "VWsChannel.h"
#include "VWsComm.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
constexpr int kFirstSchemaKey = 50001;

void registerPushNames()
{
    QFile shipped(QStringLiteral(CV_FUZZ_PROTOKEY_FILE));
    if (!shipped.open(QIODevice::ReadOnly))
        CvFuzz::fail("cannot read the shipped push names");
    QJsonObject keys = QJsonDocument::fromJson(shipped.readAll()).object();
    const QStringList& types = CvFuzz::schemaTypes();
    for (int i = 0; i < types.size(); ++i)
        keys.insert(types.at(i), kFirstSchemaKey + i);
    const QString file = CvFuzz::scratchPath(QStringLiteral("ProtoKey.json"));
    CvFuzz::writeFile(file, QJsonDocument(keys).toJson());
    if (!VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(file))
        CvFuzz::fail("cannot load the push names");
}

VWsChannel* setUp()
{
    static VWsChannel* channel = nullptr;
    if (channel)
        return channel;
    registerPushNames();
    VWsComm* comm = VWsComm::getInstance();
    channel = comm->findChild<VWsChannel*>();
    if (!channel)
        CvFuzz::fail("VWsComm has no channel");
    QObject::connect(comm, &VWsComm::sigRecvBroadCast, comm, [](int key, const VProtoMsgPtr& msg) {
        if (!msg || !msg->isValid() || VProtoKeyMgr::getInstance()->value(msg->typeName()).toInt() != key)
            CvFuzz::fail("a push came out without the key of its type");
        msg->ToJsonString();
    });
    return channel;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvFuzz::app();
    VWsChannel* channel = setUp();
    emit channel->sigBinary(CvFuzz::bytesOf(data, size));
    // The dispatch is queued behind the frame.
    QCoreApplication::processEvents();
    return 0;
}
