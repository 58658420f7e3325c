#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class VDevServer;
struct VDevModuleRows;

// The room's red-envelope rains for the explanation list beside the rain
// box: "HongBaoRainCmd.getRoomHongBaoList" (`roomId`, `before`) answers
// the room record's "hongBaoList" of rooms.json, newest first, at most
// `before` entries (all for 0 or less), each {"hongbaoId", "texts" (the
// user, the anchor, the title), "level"}; an unknown room is refused. Tests
// make the answers refused, without a message, or slow in reverse order
// (the first of two overlapping requests is answered last).
// The rains a corner push sent by hand announces ("HongBaoRainResult.
// RoomCornerRainInfo" or "ActivityRainResult.RoomRainInfo" to a room) are
// kept: the room's "getRoomRainInfo" of that kind then answers the rains
// still to come by the clock, the next one leftTime after the push and the
// others a minute apart, with the push's other fields.
class VDevRainBoxCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRefused = 2351;
    static constexpr int kSlowMs = 1500;

    enum class Mode
    {
        Normal,
        Refused,
        WithoutMessage,
        ReverseOrder
    };

    explicit VDevRainBoxCommands(QObject* parent = nullptr);
    static VDevModuleRows rows(VDevServer& server);
    static VDevRainBoxCommands& of(VDevServer& server);
    // Runs on any thread.
    static void setMode(VDevServer& server, Mode mode);

    // Notes a corner push sent to a room; runs on any thread.
    static void notePush(VDevServer& server, const QString& roomId, const QString& pushName, const QVariantMap& fields);
    // The announced rains of the room still to come as reply fields ("rainNum"
    // or "hongBaoNum" and "leftTime" now); empty when the room has none.
    static QVariantMap announcedRains(VDevServer& server, const QString& roomId, bool activityRain);

    // The rain box's animation "bxll_fjjb": a cloud letting red envelopes
    // fall, frame i (from 0) of kAnimationFrames, 128 pixels square.
    static constexpr int kAnimationFrames = 8;
    static QStringList animationNames();
    static bool isRainBoxAnimation(const QString& name);
    static QImage rainBoxFrame(int i);

    struct Announced
    {
        int count = 0;
        qint64 nextAtMs = 0; // when the first of them starts
        QVariantMap fields;
    };

    Mode mode = Mode::Normal;
    int answered = 0; // answers given since the mode was set
    QHash<QString, Announced> hongBaoRains;
    QHash<QString, Announced> activityRains;
};
