#pragma once

struct VDevHttpReply;
struct VDevHttpRequest;

// Pictures under "/res/" (avatars, logos, the pictures the data tables name):
// the local server has no artwork, so it draws one for each address: a PNG
// (also for .jpg/.jpeg/.webp) in a colour taken from the path, or a small
// GIF for .gif. Other suffixes get 404.
class VDevPictures
{
public:
    static VDevHttpReply answer(const VDevHttpRequest& request);
};
