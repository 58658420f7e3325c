#pragma once

#include "VDevHttpReply.h"

class VDevServer;
struct VDevHttpRequest;

// The resource server: "ResourceCmd.createLogoUploadInfo" names the cover's
// storage path, "ResourceCmd.reportNewRoomLogoUrl" takes it back, and
// "POST /resource/upload" stores a file. An upload must carry the storage
// path signed with a live session's tick token of its user and a path under
// that user's own folders; it is answered "0", a refusal with 403.
class VDevUploadRoutes
{
public:
    static constexpr const char* kPath = "/resource/upload";
    static constexpr int kBadCoverPath = 4030;

    static void install(VDevServer& server);
    static VDevHttpReply answer(VDevServer& server, const VDevHttpRequest& request);
    // True for a path under one of the user's upload folders, without "..".
    static bool isOwnPath(const QString& userId, const QString& filePath);
};
