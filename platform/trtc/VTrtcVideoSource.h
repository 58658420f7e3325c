#pragma once

#include "TRTCTypeDef.h"

#include <cstdint>
#include <string>
#include <vector>

// Synthetic BGRA test picture of one stream: a background colour taken from
// the stream's name, a white bar that moves to the right by a step each frame,
// and a top stripe with the frame counter in 32 black/white cells (most
// significant bit on the left), so motion and dropped frames can be seen.
// A label (the user of a remote stream) stands in a band below the stripe,
// in white block letters (digits, Latin letters, "-", "_", ".").
class VTrtcVideoSource
{
public:
    explicit VTrtcVideoSource(const std::string& name, const std::string& label = std::string());

    // Draws the next picture; the frame and its data stay valid until the
    // next call.
    liteav::TRTCVideoFrame* nextFrame(uint32_t width, uint32_t height, uint64_t timestampMs);
    uint64_t frameCount() const;

    // The counter drawn by nextFrame, or -1 when the buffer cannot hold one.
    static int64_t counterOf(const char* data, uint32_t length, uint32_t width, uint32_t height);

private:
    static uint32_t stripeHeight(uint32_t height);
    static bool canDraw(uint32_t width, uint32_t height);
    void prepare(uint32_t width, uint32_t height);
    void fillStripeRow(uint32_t counter);
    void fillBarRow();
    void drawLabel();
    uint32_t labelScale() const;

    std::string m_label;
    uint32_t m_colour = 0;
    uint64_t m_count = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<char> m_buffer;
    std::vector<char> m_background; // one row
    std::vector<char> m_stripe; // one row
    std::vector<char> m_bar; // one row
    std::vector<char> m_labelRows; // the label band, drawn once per size
    liteav::TRTCVideoFrame m_frame;
};
