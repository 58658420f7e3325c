/*
 * Draws a numbered test picture and reads the number back. nextFrame prepares single rows for the
 * stripe and the bar and a band for the label, then copies one of them into each line of the full
 * buffer. The parts that depend on the size are rebuilt only when the size changes, while the
 * stripe and bar follow m_count on each frame. counterOf reverses the stripe, so it has to agree
 * with the drawing side on canDraw, stripeHeight, the cell width and the bit order.
 */
#include "VTrtcVideoSource.h"

#include <algorithm>
#include <cstring>

using namespace liteav;

namespace {

// One cell for each bit of the 32-bit counter. A larger value would make fillStripeRow shift by
// more than the type allows.
constexpr uint32_t kCells = 32;
// Bounds the buffer: 4096 x 4096 pixels of 4 bytes are 64 MiB, which fits the 32-bit frame length.
constexpr uint32_t kMaxSide = 4096;

// Stores blue, green, red and an opaque alpha byte by byte, so the result does not depend on the
// machine's byte order: 0x302010 becomes 10 20 30 ff.
void putPixel(char* at, uint32_t bgr)
{
    at[0] = static_cast<char>(bgr & 0xff);
    at[1] = static_cast<char>((bgr >> 8) & 0xff);
    at[2] = static_cast<char>((bgr >> 16) & 0xff);
    at[3] = static_cast<char>(0xff);
}

// The range excludes its end, and an empty range draws nothing; fillBarRow relies on that when the
// bar does not wrap.
void fillPixels(char* row, uint32_t from, uint32_t to, uint32_t bgr)
{
    for (uint32_t x = from; x < to; ++x)
        putPixel(row + x * 4, bgr);
}

// Muted colour from the name (FNV-1a), never close to white or black.
uint32_t colourOf(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    // Seven bits of the hash plus 48 keep each channel between 48 and 175.
    const uint32_t b = 48 + (hash & 0x7f);
    const uint32_t g = 48 + ((hash >> 8) & 0x7f);
    const uint32_t r = 48 + ((hash >> 16) & 0x7f);
    return b | (g << 8) | (r << 16);
}

constexpr uint32_t kGlyphWidth = 5;
constexpr uint32_t kGlyphHeight = 7;

// 5x7 block letters, one byte per row (bit 4 is the left column).
const uint8_t* glyphOf(char c)
{
    static const uint8_t digits[10][kGlyphHeight] = {
        { 0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e }, { 0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e },
        { 0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f }, { 0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e },
        { 0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02 }, { 0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e },
        { 0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e }, { 0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08 },
        { 0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e }, { 0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c },
    };
    static const uint8_t letters[26][kGlyphHeight] = {
        { 0x0e, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11 }, { 0x1e, 0x11, 0x11, 0x1e, 0x11, 0x11, 0x1e },
        { 0x0e, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0e }, { 0x1c, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1c },
        { 0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x1f }, { 0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x10 },
        { 0x0e, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0f }, { 0x11, 0x11, 0x11, 0x1f, 0x11, 0x11, 0x11 },
        { 0x0e, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0e }, { 0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0c },
        { 0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11 }, { 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1f },
        { 0x11, 0x1b, 0x15, 0x15, 0x11, 0x11, 0x11 }, { 0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11 },
        { 0x0e, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e }, { 0x1e, 0x11, 0x11, 0x1e, 0x10, 0x10, 0x10 },
        { 0x0e, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0d }, { 0x1e, 0x11, 0x11, 0x1e, 0x14, 0x12, 0x11 },
        { 0x0f, 0x10, 0x10, 0x0e, 0x01, 0x01, 0x1e }, { 0x1f, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04 },
        { 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0e }, { 0x11, 0x11, 0x11, 0x11, 0x11, 0x0a, 0x04 },
        { 0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0a }, { 0x11, 0x11, 0x0a, 0x04, 0x0a, 0x11, 0x11 },
        { 0x11, 0x11, 0x0a, 0x04, 0x04, 0x04, 0x04 }, { 0x1f, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1f },
    };
    static const uint8_t dash[kGlyphHeight] = { 0, 0, 0, 0x1f, 0, 0, 0 };
    static const uint8_t underscore[kGlyphHeight] = { 0, 0, 0, 0, 0, 0, 0x1f };
    static const uint8_t dot[kGlyphHeight] = { 0, 0, 0, 0, 0, 0x0c, 0x0c };
    static const uint8_t unknown[kGlyphHeight] = { 0x1f, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1f };
    if (c >= '0' && c <= '9')
        return digits[c - '0'];
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return letters[c - 'A'];
    if (c == '-')
        return dash;
    if (c == '_')
        return underscore;
    if (c == '.')
        return dot;
    // Works on bytes: a UTF-8 character of several bytes shows one box per byte, which matches the
    // label width taken from m_label.size().
    return unknown;
}

} // namespace

// The buffers stay empty here, because the size is known only when nextFrame is called.
VTrtcVideoSource::VTrtcVideoSource(const std::string& name, const std::string& label)
    : m_label(label)
    , m_colour(colourOf(name))
{
    m_frame.videoFormat = TRTCVideoPixelFormat_BGRA32;
    m_frame.bufferType = TRTCVideoBufferType_Buffer;
}

uint64_t VTrtcVideoSource::frameCount() const
{
    return m_count;
}

// A width of 32 gives each cell one pixel, and a height of 8 leaves four rows below the smallest
// stripe.
bool VTrtcVideoSource::canDraw(uint32_t width, uint32_t height)
{
    return width >= kCells && height >= 8 && width <= kMaxSide && height <= kMaxSide;
}

uint32_t VTrtcVideoSource::stripeHeight(uint32_t height)
{
    // A twentieth of the height, but no less than 4 rows: 720 gives 36, while 60 gives 4 instead
    // of 3.
    return std::max<uint32_t>(4, height / 20);
}

void VTrtcVideoSource::prepare(uint32_t width, uint32_t height)
{
    // The old contents may stay, since nextFrame overwrites every line of the buffer.
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    const size_t rowBytes = size_t(width) * 4;
    m_buffer.assign(rowBytes * height, 0);
    m_background.assign(rowBytes, 0);
    m_stripe.assign(rowBytes, 0);
    m_bar.assign(rowBytes, 0);
    fillPixels(m_background.data(), 0, width, m_colour);
    // Has to come after the background row is filled, because the label band starts as copies of
    // it.
    drawLabel();
}

// Pixels per glyph dot: letters a sixth of the picture's height at most, and
// the label within the middle third of the width (a render that fills its
// place crops the sides).
uint32_t VTrtcVideoSource::labelScale() const
{
    if (m_label.empty())
        return 0;
    // Each glyph takes 5 columns and a gap of 1, plus one column of margin for the whole label.
    const uint32_t columns = uint32_t(m_label.size()) * (kGlyphWidth + 1) + 1;
    // Three characters at 640 x 360 need 19 columns, so the scale is min(360 / 42, 640 / 57) =
    // min(8, 11) = 8. The division can also give 0, and then no label is drawn.
    return std::min<uint32_t>(m_height / (12 * kGlyphHeight / 2), m_width / (3 * columns));
}

void VTrtcVideoSource::drawLabel()
{
    // Cleared before the scale is tested, so a size too small for the label does not keep the band
    // of the former size.
    m_labelRows.clear();
    const uint32_t scale = labelScale();
    if (scale == 0)
        return;
    const size_t rowBytes = size_t(m_width) * 4;
    // One dot of margin above and one below the glyphs; the glyph rows therefore start at gy + 1.
    const uint32_t rows = (kGlyphHeight + 2) * scale;
    m_labelRows.resize(rowBytes * rows);
    for (uint32_t y = 0; y < rows; ++y)
        std::memcpy(m_labelRows.data() + y * rowBytes, m_background.data(), rowBytes);
    // The gap after the last letter is left out to centre the text: three characters at scale 8
    // are 17 * 8 = 136 pixels wide, so in a width of 640 they start at 252.
    const uint32_t textWidth = (uint32_t(m_label.size()) * (kGlyphWidth + 1) - 1) * scale;
    uint32_t left = (m_width - textWidth) / 2;
    for (char c : m_label) {
        const uint8_t* glyph = glyphOf(c);
        for (uint32_t gy = 0; gy < kGlyphHeight; ++gy) {
            for (uint32_t gx = 0; gx < kGlyphWidth; ++gx) {
                if (!(glyph[gy] & (0x10 >> gx)))
                    continue;
                for (uint32_t dy = 0; dy < scale; ++dy) {
                    char* row = m_labelRows.data() + size_t((gy + 1) * scale + dy) * rowBytes;
                    fillPixels(row, left + gx * scale, left + (gx + 1) * scale, 0xffffff);
                }
            }
        }
        left += (kGlyphWidth + 1) * scale;
    }
}

void VTrtcVideoSource::fillStripeRow(uint32_t counter)
{
    // Rounded down, so pixels may remain on the right and stay black: a width of 100 gives cells
    // of 3 pixels and 4 left over.
    const uint32_t cell = m_width / kCells;
    fillPixels(m_stripe.data(), 0, m_width, 0x000000);
    for (uint32_t i = 0; i < kCells; ++i) {
        // The highest bit goes to cell 0: a counter of 5 turns cells 29 and 31 white.
        if (counter & (1u << (kCells - 1 - i)))
            fillPixels(m_stripe.data(), i * cell, (i + 1) * cell, 0xffffff);
    }
}

void VTrtcVideoSource::fillBarRow()
{
    const uint32_t barWidth = std::max<uint32_t>(4, m_width / 32);
    const uint32_t step = std::max<uint32_t>(2, m_width / 64);
    // The position follows from the frame count alone. At width 640 the step is 10 and the bar 20
    // wide, so frame 63 starts at 630 and covers 630 to 640 and, wrapped, 0 to 10.
    const uint32_t left = static_cast<uint32_t>((m_count * step) % m_width);
    std::memcpy(m_bar.data(), m_background.data(), m_bar.size());
    const uint32_t right = std::min(m_width, left + barWidth);
    fillPixels(m_bar.data(), left, right, 0xffffff);
    // the bar wraps around the right edge
    fillPixels(m_bar.data(), 0, left + barWidth - right, 0xffffff);
}

TRTCVideoFrame* VTrtcVideoSource::nextFrame(uint32_t width, uint32_t height, uint64_t timestampMs)
{
    if (!canDraw(width, height))
        return nullptr;
    prepare(width, height);
    // The stripe carries the low 32 bits of the count. As m_count is raised only after drawing,
    // the first picture shows 0.
    fillStripeRow(static_cast<uint32_t>(m_count));
    fillBarRow();
    const size_t rowBytes = size_t(width) * 4;
    const uint32_t stripe = stripeHeight(height);
    const uint32_t labelRows = uint32_t(m_labelRows.size() / rowBytes);
    const uint32_t labelTop = stripe + labelRows / 2;
    for (uint32_t y = 0; y < height; ++y) {
        // The first comparison keeps the unsigned subtraction from wrapping. Without a label
        // labelRows is 0 and no line falls into the band.
        const bool inLabel = y >= labelTop && y - labelTop < labelRows;
        const char* row = y < stripe ? m_stripe.data()
            : inLabel                ? m_labelRows.data() + (y - labelTop) * rowBytes
                                     : m_bar.data();
        std::memcpy(m_buffer.data() + y * rowBytes, row, rowBytes);
    }
    ++m_count;
    // Set again on each call, because prepare may have moved the buffer.
    m_frame.data = m_buffer.data();
    m_frame.length = static_cast<uint32_t>(m_buffer.size());
    m_frame.width = width;
    m_frame.height = height;
    m_frame.timestamp = timestampMs;
    return &m_frame;
}

int64_t VTrtcVideoSource::counterOf(const char* data, uint32_t length, uint32_t width, uint32_t height)
{
    // Only the size is checked: a large enough picture from elsewhere still yields some number.
    if (!data || !canDraw(width, height) || uint64_t(length) < uint64_t(width) * height * 4)
        return -1;
    const uint32_t cell = width / kCells;
    // Samples the middle row of the stripe and the middle pixel of each cell, the points farthest
    // from the neighbouring areas.
    const char* row = data + size_t(stripeHeight(height) / 2) * width * 4;
    uint32_t counter = 0;
    for (uint32_t i = 0; i < kCells; ++i) {
        // Byte 1 of a pixel is green. Black and white differ in every channel, so one is enough,
        // and the threshold tolerates slightly altered values.
        const unsigned char green = static_cast<unsigned char>(row[(i * cell + cell / 2) * 4 + 1]);
        counter = (counter << 1) | (green > 127 ? 1u : 0u);
    }
    return counter;
}
