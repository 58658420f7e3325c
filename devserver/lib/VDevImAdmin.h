#pragma once

#include "VDevHttpReply.h"

class VDevServer;
struct VDevModuleRows;
struct VDevHttpRequest;

// "POST /admin/im": an IM message as if a user had sent it, for demos and
// tools. Body {"from", "to", "convType" (2, the default: a public-chat line
// to a group such as a joined room; 1: a text to a user), "text"}; guarded by
// the admin token ("X-Admin-Token", 403 otherwise), 400 for what does not
// deliver. Sends from the system account "10004" make message-centre notices.
class VDevImAdmin
{
public:
    static constexpr const char* kPath = "/admin/im";

    static VDevModuleRows rows(VDevServer& server);
    static VDevHttpReply answer(VDevServer& server, const VDevHttpRequest& request);
};
