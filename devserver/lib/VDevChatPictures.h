#pragma once

#include <QByteArray>

class VDevServer;
struct VDevModuleRows;
struct VDevHttpReply;
struct VDevHttpRequest;

// The friend chat's pictures: the demo users' avatars under
// "/res/app/logo/user/" (a figure on a disc in the user's colour), the chat
// bubbles' nine-patch pictures "/res/app/images/bubble/<name>_chat.png"
// (other bubble pictures answer as VDevPictures draws them), and kGiantRoute:
// a PNG whose header claims 20000 x 20000 pixels in a few hundred bytes (a
// client must refuse it before decoding).
class VDevChatPictures
{
public:
    static constexpr const char* kGiantRoute = "/res/test/giant.png";
    static constexpr int kGiantSide = 20000;

    static VDevModuleRows rows(VDevServer& server);
    static VDevHttpReply answer(const VDevHttpRequest& request);
    static QByteArray giantPng();
};
