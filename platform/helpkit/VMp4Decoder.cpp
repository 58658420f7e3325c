// The FFmpeg side of VMp4FrameSource, in a module of its own: the program
// loads FFmpeg and the many libraries it needs only when a movie is decoded.
#include "VMp4Decoder.h"

#include "VideoMovieUtils.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <cmath>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {
// The deleters below let unique_ptr free FFmpeg objects. The functions that take a pointer to a
// pointer get the address of the parameter, so they null that copy and not the owner's pointer.
struct FormatCloser
{
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer
{
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer
{
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer
{
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer
{
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;

// FFmpeg's text for a negative return code; av_strerror writes a generic text for a code it does
// not know.
QString ffmpegError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return QString::fromUtf8(text);
}

// Returns -1 so that cvMp4DecodeFile can set the cause and leave in one statement; the functions
// that return a pointer ignore the value.
int setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return -1;
}

// Opens only a local file with the MP4 demuxer: the content cannot redirect
// the reader to other files or protocols.
FormatPtr openMp4(const QString& path, QString* error)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The explicit prefix keeps a path with a colon from being parsed as a protocol: "a:b.mp4"
    // would otherwise name a protocol "a".
    const QByteArray url = QByteArrayLiteral("file:") + QFile::encodeName(path);
    AVFormatContext* raw = nullptr;
    const int rc = avformat_open_input(&raw, url.constData(), av_find_input_format("mp4"), &options);
    // avformat_open_input leaves the options it did not use in the dictionary, so it is freed on
    // success and on failure. After a failure raw is null and there is no context to close.
    av_dict_free(&options);
    if (rc < 0) {
        setError(error, QStringLiteral("open failed: ") + ffmpegError(rc));
        return FormatPtr();
    }
    return FormatPtr(raw);
}

// One display time in ms for the whole track, from the guessed frame rate; the frames' own
// timestamps are not used. 25/1 gives 40, and 30000/1001 gives 33.37, rounded to 33. An unknown
// rate, or a time outside 1 to 10000 ms, gives the default interval.
int frameDelay(AVFormatContext* format, AVStream* stream)
{
    const AVRational rate = av_guess_frame_rate(format, stream, nullptr);
    if (rate.num <= 0 || rate.den <= 0)
        return VideoMovieUtils::kDefaultInterval;
    const double ms = 1000.0 * rate.den / rate.num;
    return ms >= 1.0 && ms <= 10000.0 ? int(std::lround(ms)) : VideoMovieUtils::kDefaultInterval;
}

// Turns packets into RGBA images for onFrame and counts them. It borrows the codec context and the
// callback, so both must outlive it.
class FrameConverter
{
public:
    FrameConverter(AVCodecContext* codec, int delay, const std::function<bool(const QImage&, int)>& onFrame)
        : m_codec(codec)
        , m_delay(delay)
        , m_onFrame(onFrame)
        , m_frame(av_frame_alloc())
    {
    }

    // Sends one packet (nullptr drains the decoder). False once onFrame asked to stop.
    bool feed(const AVPacket* packet)
    {
        if (avcodec_send_packet(m_codec, packet) < 0 && packet)
            return true; // a damaged packet is skipped
        // One packet may yield no frame or several. Taking out all that are ready also makes room
        // in the decoder for the next packet.
        while (avcodec_receive_frame(m_codec, m_frame.get()) == 0) {
            const bool more = emitFrame();
            av_frame_unref(m_frame.get());
            if (!more)
                return false;
        }
        return true;
    }

    int count() const { return m_count; }

private:
    bool emitFrame()
    {
        // The source is the decoded frame's own size and pixel format, the target the codec
        // context's size; a frame that differs from it is scaled.
        const int width = m_codec->width;
        const int height = m_codec->height;
        // sws_getCachedContext reuses the context it gets, or frees it and makes another.
        // Ownership is therefore released first; otherwise reset would free the old context a
        // second time.
        m_scaler.reset(sws_getCachedContext(m_scaler.release(), m_frame->width, m_frame->height,
                                            static_cast<AVPixelFormat>(m_frame->format), width, height, AV_PIX_FMT_RGBA,
                                            SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!m_scaler)
            return true;
        // RGBA8888 has the byte order R, G, B, A in memory, the same as AV_PIX_FMT_RGBA, so the
        // scaler writes straight into the image. A frame without a scaler or an image is skipped
        // and not counted.
        QImage image(width, height, QImage::Format_RGBA8888);
        if (image.isNull())
            return true;
        uint8_t* planes[4] = { image.bits(), nullptr, nullptr, nullptr };
        // Packed RGBA uses the first plane only; its stride comes from the image, as its lines may
        // be padded.
        int strides[4] = { int(image.bytesPerLine()), 0, 0, 0 };
        sws_scale(m_scaler.get(), m_frame->data, m_frame->linesize, 0, m_frame->height, planes, strides);
        // Counted before the callback, so the frame at which onFrame asks to stop is included.
        ++m_count;
        return m_onFrame(image, m_delay);
    }

    AVCodecContext* m_codec;
    int m_delay;
    const std::function<bool(const QImage&, int)>& m_onFrame;
    FramePtr m_frame;
    std::unique_ptr<SwsContext, ScalerFreer> m_scaler;
    int m_count = 0;
};

// Picks the video stream and opens its decoder. streamIndex is valid only when the result is not
// null.
CodecPtr openDecoder(AVFormatContext* format, int& streamIndex, QString* error)
{
    const AVCodec* decoder = nullptr;
    streamIndex = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (streamIndex < 0 || !decoder) {
        setError(error, QStringLiteral("no video track"));
        return CodecPtr();
    }
    CodecPtr codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), format->streams[streamIndex]->codecpar) < 0) {
        setError(error, QStringLiteral("no decoder context"));
        return CodecPtr();
    }
    // Checked before the decoder opens, so a size beyond the canvas limit fails before any frame
    // is decoded.
    if (codec->width <= 0 || codec->height <= 0 || codec->width > VideoMovieUtils::kMaxCanvasSide
        || codec->height > VideoMovieUtils::kMaxCanvasSide) {
        setError(error, QStringLiteral("unsupported video size"));
        return CodecPtr();
    }
    const int rc = avcodec_open2(codec.get(), decoder, nullptr);
    if (rc < 0) {
        setError(error, QStringLiteral("decoder failed: ") + ffmpegError(rc));
        return CodecPtr();
    }
    return codec;
}
} // namespace

// The C linkage keeps the name unmangled, so that kMp4DecodeSymbol finds it. The locals are
// declared in the order of their dependence and go in reverse: the converter before the codec it
// borrows.
extern "C" Q_DECL_EXPORT int cvMp4DecodeFile(const QString& path,
                                             const std::function<bool(const QImage&, int)>& onFrame, QString* error)
{
    FormatPtr format = openMp4(path, error);
    if (!format)
        return -1;
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return setError(error, QStringLiteral("no stream information"));
    int streamIndex = -1;
    CodecPtr codec = openDecoder(format.get(), streamIndex, error);
    if (!codec)
        return -1;

    FrameConverter converter(codec.get(), frameDelay(format.get(), format->streams[streamIndex]), onFrame);
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        return setError(error, QStringLiteral("out of memory"));
    bool more = true;
    // A read error ends the loop just as the end of the file does; the frames decoded until then
    // still count.
    while (more && av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == streamIndex)
            more = converter.feed(packet.get());
        // Each successful read hands over a reference to packet data, also for streams that are
        // not decoded, so it is dropped on both paths.
        av_packet_unref(packet.get());
    }
    // Decoders may hold back frames to reorder them; the null packet brings these out. After a
    // stop they are not wanted.
    if (more)
        converter.feed(nullptr);
    if (converter.count() == 0)
        return setError(error, QStringLiteral("no frame decoded"));
    return converter.count();
}
