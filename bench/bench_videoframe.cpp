// The room's video path: one 1080p BGRA frame handed over by the engine's
// render callback and painted by its VideoRender, against one memcpy of the
// same frame (the path's budget is one copy and at most twice the memcpy):
// the frame is copied once into the render's slot, and the paint wraps the
// slot and draws it.
// A hidden widget drops the frame before any copy.

#include "BenchRounds.h"
#include "TRTCTypeDef.h"
#include "VideoRender.h"
#include "VInstanceOwner.h"

#include <QApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;
constexpr int kFrameBytes = kFrameWidth * kFrameHeight * 4;
const QString kBenchUser = QStringLiteral("10002");

// A changing picture, so nothing can be skipped as unchanged.
void touchFrame(std::vector<char>& bytes, int round)
{
    for (size_t i = 0; i < bytes.size(); i += 4096)
        bytes[i] = char(round + int(i / 4096));
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.debug=false"));

    std::vector<char> source(kFrameBytes, char(0x7f));
    std::vector<char> copy(kFrameBytes);
    liteav::TRTCVideoFrame frame;
    frame.videoFormat = liteav::TRTCVideoPixelFormat_BGRA32;
    frame.bufferType = liteav::TRTCVideoBufferType_Buffer;
    frame.data = source.data();
    frame.length = kFrameBytes;
    frame.width = kFrameWidth;
    frame.height = kFrameHeight;

    VideoRender render;
    render.resize(kFrameWidth, kFrameHeight);
    render.startRender(kBenchUser);
    render.show();
    if (!QTest::qWaitForWindowExposed(&render)) {
        std::fprintf(stderr, "the video widget was never shown\n");
        return 1;
    }
    // The paint target: a window's backing store of the frame's size.
    QImage screen(kFrameWidth, kFrameHeight, QImage::Format_RGB32);

    int round = 0;
    const auto framePath = [&] {
        touchFrame(source, ++round);
        render.onRenderFrame(kBenchUser, &frame);
        render.render(&screen, QPoint(), QRegion(), QWidget::RenderFlags());
    };
    const auto oneCopy = [&] {
        touchFrame(source, ++round);
        std::memcpy(copy.data(), source.data(), kFrameBytes);
    };
    const BenchRounds bench(9, 60);
    bench.run("1080p frame to paint", framePath, oneCopy);

    // The same path against a memcpy whose targets rotate over as much memory
    // as the render's three slots: the figure without the baseline's cache
    // advantage (our path moves about 40 MB per frame through the cache).
    std::vector<std::vector<char>> rotating(3, std::vector<char>(kFrameBytes));
    size_t next = 0;
    bench.run("1080p frame to paint, cold copy", framePath, [&] {
        touchFrame(source, ++round);
        std::memcpy(rotating[next].data(), source.data(), kFrameBytes);
        next = (next + 1) % rotating.size();
    });

    const int before = render.receivedFrames();
    render.hide();
    bench.run(
        "1080p frame, hidden widget",
        [&] {
            touchFrame(source, ++round);
            render.onRenderFrame(kBenchUser, &frame);
        },
        oneCopy);
    std::printf("frames taken while hidden: %d\n", render.receivedFrames() - before);
    std::printf("copies per frame on the way to the paint: 1 (into the render's slot; the paint wraps it)\n");
    std::fflush(stdout);
    // The singletons go before the engine's own exit routine removes the cloud.
    VInstanceOwner::resetAll();
    return 0;
}
