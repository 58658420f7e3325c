/*
 * Encodes short synthetic clips with libavcodec and libavformat and returns the finished file as
 * bytes. mp4() and webp() choose a MovieKind; movieBytes() has encodeMovie() write it into a
 * temporary folder and reads it back. Within encodeMovie() each painted frame goes through
 * sendToMuxer(), and a final null frame drains the encoder before the trailer is written.
 */
#include "VDevEffectMovies.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// What differs between the movies. encoder is null when the linked libavcodec lacks it, which
// encodeMovie() turns into a failure.
struct MovieKind
{
    const char* container;
    const AVCodec* encoder;
    const char* suffix;
};

// A null frame starts the flush. The loop ends when the encoder wants more input or has nothing
// left.
bool sendToMuxer(AVCodecContext* codec, const AVFrame* frame, AVFormatContext* format, AVStream* stream)
{
    if (avcodec_send_frame(codec, frame) < 0)
        return false;
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(codec, packet) == 0) {
        // Set before the rescale, which converts duration along with the timestamps: in a 1/12800
        // stream, pts 3 becomes 1536 and duration 1 becomes 512.
        packet->duration = 1;
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        av_interleaved_write_frame(format, packet);
    }
    av_packet_free(&packet);
    return true;
}

// Frame i: luma and both chroma planes step with i, so every frame differs.
void paintEffectFrame(AVFrame* frame, int i)
{
    // Rows are linesize apart, which may exceed the width. Luma stays within 40 to 219: frame 8
    // gives 40 + 184 % 180 = 44.
    for (int y = 0; y < frame->height; ++y)
        memset(frame->data[0] + y * frame->linesize[0], 40 + (i * 23) % 180, frame->width);
    for (int y = 0; y < frame->height / 2; ++y) {
        memset(frame->data[1] + y * frame->linesize[1], (i * 37) % 256, frame->width / 2);
        memset(frame->data[2] + y * frame->linesize[2], 255 - (i * 29) % 256, frame->width / 2);
    }
}

bool openEncoder(AVCodecContext* codec, const MovieKind& kind, AVFormatContext* format, int width, int height)
{
    codec->width = width;
    codec->height = height;
    codec->time_base = AVRational { 1, 25 };
    codec->framerate = AVRational { 25, 1 };
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    codec->gop_size = 5;
    codec->max_b_frames = 0;
    codec->bit_rate = 400000;
    // Must be set before avcodec_open2(), which then puts the codec headers in extradata for the
    // container header.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return avcodec_open2(codec, kind.encoder, nullptr) >= 0;
}

bool encodeMovie(const QString& path, const MovieKind& kind, int frames, int width, int height)
{
    const QByteArray name = QFile::encodeName(path);
    AVFormatContext* format = nullptr;
    if (!kind.encoder || avformat_alloc_output_context2(&format, nullptr, kind.container, name.constData()) < 0)
        return false;
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* codec = avcodec_alloc_context3(kind.encoder);
    bool ok = stream && codec && openEncoder(codec, kind, format, width, height)
        && avcodec_parameters_from_context(stream->codecpar, codec) >= 0;
    // Only a wish: avformat_write_header() may replace it, so sendToMuxer() reads the stream's
    // value for each packet.
    if (ok)
        stream->time_base = codec->time_base;
    ok = ok && avio_open(&format->pb, name.constData(), AVIO_FLAG_WRITE) >= 0
        && avformat_write_header(format, nullptr) >= 0;
    AVFrame* frame = av_frame_alloc();
    if (ok) {
        frame->format = codec->pix_fmt;
        frame->width = width;
        frame->height = height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    for (int i = 0; ok && i < frames; ++i) {
        // The encoder may still hold a reference to the last picture; painting over it would
        // change a frame already sent.
        ok = av_frame_make_writable(frame) >= 0;
        paintEffectFrame(frame, i);
        frame->pts = i;
        ok = ok && sendToMuxer(codec, frame, format, stream);
    }
    ok = ok && sendToMuxer(codec, nullptr, format, stream) && av_write_trailer(format) >= 0;
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (format->pb)
        avio_closep(&format->pb);
    avformat_free_context(format);
    return ok;
}

QByteArray movieBytes(const MovieKind& kind, int frames, int width, int height)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("effect.") + QLatin1String(kind.suffix));
    if (!dir.isValid() || !encodeMovie(path, kind, frames, width, height))
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QByteArray VDevEffectMovies::mp4(int frames, int width, int height)
{
    return movieBytes({ "mp4", avcodec_find_encoder(AV_CODEC_ID_MPEG4), "mp4" }, frames, width, height);
}

QByteArray VDevEffectMovies::webp(int frames, int width, int height)
{
    // Asked for by name because the WebP codec id is shared with the still-image encoder.
    return movieBytes({ "webp", avcodec_find_encoder_by_name("libwebp_anim"), "webp" }, frames, width, height);
}
