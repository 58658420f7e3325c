// Writes the seeds of the live-push harness into <folder>/seeds/livepush:
// every case of tests/live/pushcases as one input (the push's number in the
// live manager's table, the case's room state, the case's fields as the
// body), so each push name the live manager handles has a real message.
// Run once by hand (cvfuzz_livepushseeds <tests/fuzz> <tests/live/pushcases>
// <config/ProtoKey.json>); its output is committed.

#include "FuzzLivePushes.h"
#include "VDevPushBuilder.h"
#include "VLiveMgr.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>

#include <cstdio>

namespace {
using namespace CvFuzz;

// Folds a case's state object into the bit flags of the input's second byte. A missing key reads
// as an empty string, false or 0, so a case without a state gives 0, and an id counts as present
// as soon as its string is not empty.
unsigned stateByte(const QJsonObject& state)
{
    unsigned bits = 0;
    if (!state.value(QStringLiteral("roomId")).toString().isEmpty())
        bits |= kStateInRoom;
    if (state.value(QStringLiteral("playback")).toBool())
        bits |= kStatePlayback;
    // The mask keeps the room type to two bits, so that a larger number cannot spill into the
    // neighbouring flags: 3 stays 3, while 5 is packed as 1.
    bits |= unsigned(state.value(QStringLiteral("roomType")).toInt() & 0x3) << kStateRoomTypeShift;
    if (!state.value(QStringLiteral("liveRoomId")).toString().isEmpty())
        bits |= kStateLiveRoom;
    if (!state.value(QStringLiteral("liveUserId")).toString().isEmpty())
        bits |= kStateLiveUser;
    if (state.value(QStringLiteral("roomState")).toInt() == 1)
        bits |= kStateRoomOpen;
    return bits;
}

// A file that cannot be opened, text that is not JSON and an object without a "cases" array all
// end as an empty list, which main reports as a push without a case.
QJsonArray casesOf(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(in.readAll()).object().value(QStringLiteral("cases")).toArray();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <tests/fuzz folder> <pushcases folder> <ProtoKey.json>\n", argv[0]);
        return 2;
    }
    // Set before the QApplication is constructed, because Qt chooses its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(appArgc(), appArgv());
    VLiveMgr::install();
    const QString keyFile = QString::fromLocal8Bit(argv[3]);
    if (!VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(keyFile))
        fail("cannot load the push names");
    const LivePushes pushes = handledLivePushes(VLiveMgr::getInstance(), keyFile);
    const QString out = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/seeds/livepush");
    QDir().mkpath(out);
    const QDir cases(QString::fromLocal8Bit(argv[2]));
    int written = 0;
    for (int index = 0; index < pushes.names.size(); ++index) {
        const QString& name = pushes.names.at(index);
        const QJsonArray list = casesOf(cases.filePath(name + QStringLiteral(".json")));
        if (list.isEmpty())
            std::fprintf(stderr, "no case for %s\n", qPrintable(name));
        for (int n = 0; n < list.size(); ++n) {
            const QJsonObject pushCase = list.at(n).toObject();
            QString error;
            const VProtoMsgPtr body = VDevPushBuilder::build(
                name, pushCase.value(QStringLiteral("fields")).toObject().toVariantMap(), &error);
            // A case that cannot be built is reported with its number counted from 1 and skipped;
            // the remaining cases still become seeds.
            if (!body) {
                std::fprintf(stderr, "%s case %d: %s\n", qPrintable(name), n + 1, qPrintable(error));
                continue;
            }
            QByteArray bytes;
            // The position in pushes.names is stored as a single byte, so the seeds fit only a
            // table in the same order: when names move, the seeds must be written again.
            bytes.append(char(index));
            bytes.append(char(stateByte(pushCase.value(QStringLiteral("state")).toObject())));
            bytes.append(body->serialize());
            // The first case takes the bare push name and later ones a suffix from 2 on, so three
            // cases give name, name-2 and name-3. A skipped case leaves its number unused.
            const QString file = n == 0 ? name : QStringLiteral("%1-%2").arg(name).arg(n + 1);
            if (writeFile(out + QLatin1Char('/') + file, bytes))
                ++written;
        }
    }
    std::fprintf(stderr, "%d seeds for %d pushes\n", written, int(pushes.names.size()));
    return 0;
}
