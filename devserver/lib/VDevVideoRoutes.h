#pragma once

#include <QByteArray>

class VDevServer;

// Movies for the local player: "/res/video/demo.mp4" (a few seconds of
// MPEG-4 video and AAC sound, made on first request) and
// "/res/video/stall.mp4", which takes the request and never answers.
class VDevVideoRoutes
{
public:
    static void install(VDevServer& server);
    static QByteArray demoMovie();

    static constexpr const char* kDemoPath = "/res/video/demo.mp4";
    static constexpr const char* kStallPath = "/res/video/stall.mp4";
};
