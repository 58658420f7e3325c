#pragma once

#include "VDevHttpReply.h"

#include <QByteArray>
#include <QString>

class VDevServer;
struct VDevModuleRows;
struct VDevHttpRequest;

// The resource server: "ResourceCmd.createLogoUploadInfo" names the cover's
// storage path, "ResourceCmd.reportNewRoomLogoUrl" takes it back, and
// "POST /resource/upload" stores a file. An upload must carry the storage
// path signed with a live session's tick token of its user and a path under
// that user's own folders; a path under "upload/<user>/" only when it was
// issued to the signing session (an upload channel or the cover). At most
// kMaxUploadBytes; answered "0", a refusal with 403 (413 when too large).
class VDevUploadRoutes
{
public:
    static constexpr const char* kPath = "/resource/upload";
    static constexpr int kBadCoverPath = 4030;
    static constexpr qint64 kMaxUploadBytes = 10 * 1024 * 1024;

    // A new path of an upload channel of that type, issued to the session;
    // every call gives another one. Called on the server thread.
    static QString issueChannelPath(VDevServer& server, const QString& sessionId, const QString& userId, int type);
    // The channel type the path was issued with to the session; -1 when it was not.
    static int issuedType(VDevServer& server, const QString& sessionId, const QString& filePath);
    // The bytes last stored under the path (empty: none).
    static QByteArray uploadedBytes(VDevServer& server, const QString& filePath);

    static VDevModuleRows rows(VDevServer& server);
    static VDevHttpReply answer(VDevServer& server, const VDevHttpRequest& request);
    // True for a path under one of the user's upload folders, without "..".
    static bool isOwnPath(const QString& userId, const QString& filePath);
};
