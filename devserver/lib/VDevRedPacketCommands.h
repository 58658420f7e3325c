#pragma once

class VDevServer;

// Room red envelopes of the local server: "RedPacketCmd.getRedPacketConfig"
// answers the demo's envelope kinds and grab delays with the anchor of the
// room the caller is in (none outside a room).
class VDevRedPacketCommands
{
public:
    static void install(VDevServer& server);
};
