#pragma once

#include <QByteArray>

class VDevServer;
struct VDevModuleRows;
struct VDevHttpReply;

// Movies for the local player: "/res/video/demo.mp4" (a few seconds of
// MPEG-4 video and AAC sound, made on first request; byte ranges answered
// for seeking) and
// "/res/video/stall.mp4", which takes the request and never answers.
class VDevVideoRoutes
{
public:
    static VDevModuleRows rows(VDevServer& server);
    static QByteArray demoMovie();
    // A movie's answer to a request with the given Range header (may be empty).
    static VDevHttpReply movieReply(const QByteArray& movie, const QByteArray& range);

    static constexpr const char* kDemoPath = "/res/video/demo.mp4";
    static constexpr const char* kStallPath = "/res/video/stall.mp4";
};
