#pragma once

#include <QByteArray>
#include <QString>

// One envelope frame of the command and push channels: a Comlane.Frame of
// proto/Comlane.proto. Every websocket binary message carries exactly one.
struct VCommFrame
{
    enum Kind
    {
        Request = 1,
        Reply = 2,
        Push = 3,
        HeartBeat = 4,
        HeartBeatAck = 5,
        SessionExpired = 6,
        ForceOffline = 7,
        PopupNotice = 8,
        ProtoError = 9,
        Bind = 10,
    };

    // Largest frame either side accepts.
    static constexpr int kMaxBytes = 16 * 1024 * 1024;

    int kind = 0;
    quint64 seq = 0;
    QString name;
    QByteArray body;
    int code = 0;
    QString text;
    QString session;
    bool flag1 = false;
    bool flag2 = false;
    qint64 serverTimeMs = 0;

    static bool isKnownKind(int kind);

    // Empty when the envelope schema is missing.
    QByteArray encode() const;
    // False (with the reason) for oversized bytes, bytes that are no Frame
    // and frames without a known kind; `out` is then left unspecified.
    static bool decode(const QByteArray& bytes, VCommFrame& out, QString* reason = nullptr);

private:
    static bool decodeBySchema(const QByteArray& bytes, VCommFrame& out, QString* reason);
};
