// The push path: a frame on the push channel, decoded by VWsComm, queued to
// the live manager and dispatched to the handler registered for its name;
// against a parse of the same frame and body by protoc-generated classes plus
// one queued call, and against the same with dynamic messages.

#include "BenchRounds.h"
#include "Comlane.h"
#include "VCommFrame.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "VProtoSchemaPool.h"
#include "VWsChannel.h"
#include "VWsComm.h"

#include "Comlane.pb.h"
#include "RoomResult.pb.h"

#include <QApplication>
#include <QLoggingCategory>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>

namespace {
const QString kPushName = QStringLiteral("RoomResult.EnterRoomBroadcast");

// The push is serialized first and then carried as the body of an outer frame, so a reader has to
// parse twice: the frame, then its body.
QByteArray pushFrame()
{
    VProtoMsgPtr push = VProtoBufMessage::createByTypeName(kPushName);
    push->setString(QStringLiteral("userId"), QStringLiteral("10001"));
    push->setString(QStringLiteral("roomId"), QStringLiteral("LP10002"));
    push->setString(QStringLiteral("nickName"), QStringLiteral("观众一号"));
    push->setInt32(QStringLiteral("funLevel"), 12);
    push->setInt32(QStringLiteral("vipLv"), 3);
    VCommFrame frame;
    frame.kind = VCommFrame::Push;
    frame.name = kPushName;
    frame.body = push->serialize();
    return frame.encode();
}

// The factory keeps ownership of the prototype; New() makes a separate mutable message, which the
// caller owns. That message still relies on the pool's descriptors and factory, so they must
// outlive it.
std::unique_ptr<google::protobuf::Message> prototypeOf(const QString& typeName)
{
    VProtoSchemaPool* pool = VProtoSchemaPool::getInstance();
    const google::protobuf::Descriptor* type = pool->findMessageByTypeName(typeName);
    return std::unique_ptr<google::protobuf::Message>(pool->factory()->GetPrototype(type)->New());
}
} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Keeps info and debug output on the push path out of the timing; warnings still print.
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));
    initComlane();
    VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(QStringLiteral(CV_BENCH_PROTOKEY_FILE));

    int handled = 0;
    VLiveMgr* live = VLiveMgr::getInstance();
    // Counts a push only if its userId decodes to a non-empty string: "10001" adds 1, an empty one
    // adds 0. The timed loop waits on this count, so a frame without a userId would keep it
    // spinning forever.
    live->registerBroadcastHandler(kPushName, [&handled](VLiveMgr*, int, VProtoMsgPtr msg) {
        QString userId;
        msg->getString(QStringLiteral("userId"), &userId);
        handled += !userId.isEmpty();
    });
    VWsChannel* channel = VWsComm::getInstance()->findChild<VWsChannel*>();
    const QByteArray bytes = pushFrame();

    // Both messages are reused for every iteration; parsing clears the old contents first, so
    // repeated fields do not pile up.
    auto frameType = prototypeOf(QStringLiteral("Comlane.Frame"));
    auto pushType = prototypeOf(kPushName);
    const google::protobuf::FieldDescriptor* bodyField = frameType->GetDescriptor()->FindFieldByName("body");
    QObject receiver;
    int baselineHandled = 0;
    const auto queueOne = [&] {
        const int before = baselineHandled;
        // The queued type is explicit because receiver lives in this thread, where an automatic
        // connection would call the lambda directly and skip the event loop.
        QMetaObject::invokeMethod(
            &receiver, [&baselineHandled] { ++baselineHandled; }, Qt::QueuedConnection);
        while (baselineHandled == before)
            QCoreApplication::processEvents();
    };

    const auto ours = [&] {
        const int before = handled;
        emit channel->sigBinary(bytes);
        // One processEvents() pass need not reach the handler, so it repeats until the count
        // moves, say from 41 to 42.
        while (handled == before)
            QCoreApplication::processEvents();
    };
    const auto dynamicBaseline = [&] {
        frameType->ParseFromArray(bytes.constData(), bytes.size());
        // GetString returns a string of its own, so this baseline also pays for a copy of the
        // body.
        const std::string body = frameType->GetReflection()->GetString(*frameType, bodyField);
        pushType->ParseFromString(body);
        queueOne();
    };
    Comlane::Frame generatedFrame;
    RoomResult::EnterRoomBroadcast generatedPush;
    const auto generatedBaseline = [&] {
        generatedFrame.ParseFromArray(bytes.constData(), bytes.size());
        generatedPush.ParseFromString(generatedFrame.body());
        queueOne();
    };
    const BenchRounds rounds(9, 20000);
    // Both rows time the same closure and differ only in the baseline.
    rounds.run("push vs generated parse", ours, generatedBaseline);
    rounds.run("push vs dynamic parse", ours, dynamicBaseline);
    return 0;
}
