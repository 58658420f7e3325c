// Writes the seeds of the local server's command harness into
// <folder>/seeds/devcommand: request frames as the client sends them (the
// login and re-logon, room entry, gift, stamp, red envelope, exchange and
// purchase commands with the demo data's ids), a heartbeat, a request of an
// unknown command, a body of another message and a frame of a kind the
// server does not take. The session of 32 '0' stands for the harness's
// logged-in session. Run once by hand (cvfuzz_devcommandseeds <tests/fuzz>);
// its output is committed.

#include "FuzzSupport.h"
#include "VCommFrame.h"
#include "VDevAccounts.h"
#include "VDevPushBuilder.h"
#include "VProtoBufMessage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QVariantMap>

#include <cstdio>

namespace {
// Turns a table of commands and their fields into encoded request frames, one file per entry, then
// adds four frames made by hand for the odd cases. Each entry's fields are built into the message
// of its command, serialized and wrapped in a frame with the shared session and the next sequence
// number. A table entry that cannot be built ends the run with an error, so a renamed field or
// command shows up at once.
const QString kSession(32, QLatin1Char('0'));

// The command does two jobs: it selects the message type that the fields are built into, and it
// becomes the name of the frame.
struct Seed
{
    const char* file;
    QString command;
    QVariantMap fields;
};

// Login parameters travel as two parallel lists, where value i belongs to key i. Every key
// therefore has to add exactly one value, and the order comes from the key list passed in.
QVariantMap loginFields(const QStringList& keys, const QString& user, bool again)
{
    // The password goes out as the upper-case hex text of its MD5 digest, 32 characters long.
    const QString md5
        = QString::fromLatin1(QCryptographicHash::hash("demo1234", QCryptographicHash::Md5).toHex().toUpper());
    QStringList values;
    for (const QString& key : keys) {
        if (key == QLatin1String("phoneNumber") || key == QLatin1String("userId"))
            values << user;
        else if (key == QLatin1String("password"))
            values << md5;
        else if (key == QLatin1String("reLogon"))
            values << QStringLiteral("true");
        else if (key == QLatin1String("tickToken"))
            values << (again ? kSession : QString());
        else
            values << QStringLiteral("1");
    }
    return { { QStringLiteral("paramKey"), keys }, { QStringLiteral("paramValue"), values } };
}

QList<Seed> seeds()
{
    const QVariantMap gift {
        { "userId", "10002" }, { "giftId", "G01" }, { "giftNum", 1 }, { "roomId", "LP10002" }, { "groupNum", 1 }
    };
    // Field names must match the schema of the command's message. A list value, such as the two
    // user ids of gifts-whole-mic, fills a repeated field.
    return {
        { "login", QStringLiteral("UserCmd.login"), loginFields(VDevAccounts::loginParamKeys(), "10001", false) },
        { "logon", QStringLiteral("UserCmd.logon"), loginFields(VDevAccounts::logonParamKeys(), "10001", true) },
        { "enter", QStringLiteral("RoomCmd.enter"), { { "roomId", "LP10002" } } },
        { "gift", QStringLiteral("BagCmd.sendGiftNew"), gift },
        { "gifts-whole-mic",
          QStringLiteral("BagCmd.sendGifts"),
          { { "userId", QStringList { "10002", "10006" } },
            { "giftId", "G02" },
            { "giftNum", 2 },
            { "roomId", "LP10002" },
            { "groupNum", 3 } } },
        { "package-gift",
          QStringLiteral("BagCmd.sendPackageGift"),
          { { "userId", "10002" }, { "giftId", "G05" }, { "num", 1 }, { "roomId", "LP10002" }, { "groupNum", 1 } } },
        { "chat-gift",
          QStringLiteral("BagCmd.sendGiftByChat"),
          { { "receiverId", "10002" }, { "giftId", "G01" }, { "giftNum", 1 } } },
        { "stamp",
          QStringLiteral("MyCmd.sendStamp"),
          { { "userId", "10002" }, { "stampId", 4 }, { "roomId", "LP10002" } } },
        { "head-stamp",
          QStringLiteral("HeadStampCmd.sendHeadStamp"),
          { { "stampId", "fs1" }, { "beStampUserId", "10002" } } },
        { "room-packet",
          QStringLiteral("RedPacketCmd.sendRedPacket"),
          { { "id", "1" }, { "needFocus", false }, { "after", 0 }, { "anchorId", "10002" } } },
        { "room-packet-open", QStringLiteral("RedPacketCmd.openRedPacket"), { { "redPacketId", "1" } } },
        { "room-packet-info", QStringLiteral("RedPacketCmd.getRoomRedPacketInfo"), { { "roomId", "LP10002" } } },
        { "envelope",
          QStringLiteral("BroGroupCmd.sendRedEnvelope"),
          { { "broGroupId", "B4001" }, { "bagId", "1" }, { "moneyAmount", 10 }, { "count", 2 }, { "moral", "恭喜" } } },
        { "envelope-open", QStringLiteral("BroGroupCmd.openRedEnvelope"), { { "redEnvelopeId", "1" } } },
        { "exchange", QStringLiteral("RechargeCmd.exchangeDiamond"), { { "diamond", 100 }, { "rechargeId", "0" } } },
        { "recharge-data",
          QStringLiteral("RechargeCmd.getRechargeData"),
          { { "os", 1 }, { "type", 2 }, { "appId", "PC004" } } },
        { "noble", QStringLiteral("NobleCmd.buyNoble"), { { "nobleId", 1 }, { "anchorId", "10002" } } },
        { "guard", QStringLiteral("ShopCmd.buyFansGroup"), { { "id", "1" }, { "anchorId", "10002" } } },
        { "room-action",
          QStringLiteral("RoomCmd.action"),
          { { "roomId", "LP10002" }, { "actType", 3 }, { "targetId", "10001" }, { "position", 0 } } },
        { "user-info", QStringLiteral("LiveRoomCmd.getLiveUserInfo"), { { "userId", "10002" } } },
    };
}

// A frame that encodes to nothing fails before the file is opened, so no empty seed is left
// behind. Opening for writing truncates, so a second run replaces the old seeds. A short write
// also counts as failure.
bool writeFrame(const QString& folder, const QString& name, const VCommFrame& frame)
{
    QFile out(QDir(folder).filePath(name));
    const QByteArray bytes = frame.encode();
    return !bytes.isEmpty() && out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// Fills in what the seeds share; a caller that needs another kind changes it on the returned
// frame.
VCommFrame requestFrame(const QString& command, const QByteArray& body, quint64 seq)
{
    VCommFrame frame;
    frame.kind = VCommFrame::Request;
    frame.seq = seq;
    frame.name = command;
    frame.session = kSession;
    frame.body = body;
    return frame;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        // Wrong usage exits with 2, a seed that cannot be built with 1.
        std::fprintf(stderr, "usage: %s <tests/fuzz folder>\n", argv[0]);
        return 2;
    }
    CvFuzz::app();
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/seeds/devcommand");
    QDir().mkpath(folder);
    // Adds up the true results of writeFrame. The 20 table entries and four extra frames make 24
    // when every write succeeds, so a lower number printed at the end means that files are
    // missing.
    int written = 0;
    quint64 seq = 1;
    for (const Seed& seed : seeds()) {
        QString error;
        // A null body means that the command or one of its fields did not fit; error then says
        // why. Seeds written before that point stay on disk.
        const VProtoMsgPtr body = VDevPushBuilder::build(seed.command, seed.fields, &error);
        if (!body) {
            std::fprintf(stderr, "%s: %s\n", seed.file, qPrintable(error));
            return 1;
        }
        // Numbers rise by one per frame: the table takes 1 to 20, the frames below 21 to 24.
        written += writeFrame(folder, QLatin1String(seed.file), requestFrame(seed.command, body->serialize(), seq++));
    }
    // A heartbeat carries neither name nor body, so it is filled in here instead of through
    // requestFrame.
    VCommFrame beat;
    beat.kind = VCommFrame::HeartBeat;
    beat.seq = seq++;
    beat.session = kSession;
    written += writeFrame(folder, QStringLiteral("heartbeat"), beat);
    // No message type goes with this name, so the body is given as raw bytes with their length.
    written += writeFrame(folder, QStringLiteral("unknown-command"),
                          requestFrame(QStringLiteral("NoSuchCmd.nothing"), QByteArray("\x08\x01", 2), seq++));
    // The body is a well-formed room entry, but the frame below announces a gift, so name and
    // content disagree.
    const VProtoMsgPtr other = VDevPushBuilder::build(QStringLiteral("RoomCmd.enter"), { { "roomId", "LP10002" } });
    written += writeFrame(folder, QStringLiteral("other-body"),
                          requestFrame(QStringLiteral("BagCmd.sendGiftNew"), other->serialize(), seq++));
    // Built as a request and then switched, so that it differs from the accepted frames in its
    // kind while still carrying the session.
    VCommFrame push = requestFrame(QStringLiteral("UserResult.UpdateAttributes"), QByteArray(), seq++);
    push.kind = VCommFrame::Push;
    written += writeFrame(folder, QStringLiteral("push-kind"), push);
    std::fprintf(stderr, "%d seeds\n", written);
    return 0;
}
