/*
 * Writes a short generated MP4 movie with FFmpeg: MPEG-4 pictures of a moving bar and, if audio
 * channels are asked for, an AAC tone. write() opens the tracks, writes the header, lets
 * writeTracks produce pictures and sound in time order, then writes the trailer. Each track counts
 * its own position in next, which serves both as timestamp and as input for the generated content.
 * One ok flag carries a failure past the remaining steps to the cleanup.
 */
#include "VDevMovieWriter.h"

#include <QFile>

#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace {

// Also the denominator of the video time base, so a picture's pts is its index: picture 50 is
// shown at 2 s.
constexpr int kMovieFps = 25;

// The encoder side of one stream. It owns codec and frame; stream belongs to the format context
// and is freed with it.
struct MovieTrack
{
    AVStream* stream = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    // Counts pictures for video and samples per channel for audio.
    qint64 next = 0; // pts of the next frame in codec time base

    // Both calls accept null pointers, so a track that was never opened, or only in part, is
    // released the same way.
    ~MovieTrack()
    {
        av_frame_free(&frame);
        avcodec_free_context(&codec);
    }
};

// Sends one frame to the encoder and writes every packet that is ready; a null frame flushes what
// the encoder still holds. One frame need not yield exactly one packet.
bool drainTrack(MovieTrack& track, AVFormatContext* format, const AVFrame* frame)
{
    if (avcodec_send_frame(track.codec, frame) < 0)
        return false;
    AVPacket* packet = av_packet_alloc();
    bool ok = true;
    // Ends when the encoder wants another frame or, after a flush, has nothing left; neither is a
    // failure.
    while (ok && avcodec_receive_packet(track.codec, packet) == 0) {
        // The muxer may choose another stream time base when the header is written. With a codec
        // base of 1/25 and a stream base of 1/12800, pts 1 becomes 512.
        av_packet_rescale_ts(packet, track.codec->time_base, track.stream->time_base);
        packet->stream_index = track.stream->index;
        ok = av_interleaved_write_frame(format, packet) >= 0;
    }
    av_packet_free(&packet);
    return ok;
}

// Shared second half of opening a track. The caller has allocated the codec context and set its
// format; the caller also describes the frame afterwards and allocates its buffer.
bool openTrack(MovieTrack& track, AVFormatContext* format, const AVCodec* encoder)
{
    // Has to be set before avcodec_open2: containers such as MP4 keep the codec headers once in
    // the file header instead of in the packets.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        track.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(track.codec, encoder, nullptr) < 0)
        return false;
    track.stream = avformat_new_stream(format, nullptr);
    // Copied after the encoder is open, since opening it fills in the extradata that the muxer
    // needs.
    if (!track.stream || avcodec_parameters_from_context(track.stream->codecpar, track.codec) < 0)
        return false;
    track.stream->time_base = track.codec->time_base;
    track.frame = av_frame_alloc();
    return track.frame != nullptr;
}

bool openVideoTrack(MovieTrack& track, AVFormatContext* format, const VDevMovieWriter::Options& options)
{
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    track.codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    if (!track.codec)
        return false;
    track.codec->width = options.width;
    track.codec->height = options.height;
    track.codec->time_base = AVRational { 1, kMovieFps };
    track.codec->framerate = AVRational { kMovieFps, 1 };
    track.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame at least every 12 pictures, about half a second at 25 a second, keeps seeking
    // quick.
    track.codec->gop_size = 12;
    // Without B-frames the packets leave the encoder in display order.
    track.codec->max_b_frames = 0;
    track.codec->bit_rate = 400000;
    if (!openTrack(track, format, encoder))
        return false;
    // av_frame_get_buffer works out the plane sizes from format, width and height, so these come
    // first.
    track.frame->format = track.codec->pix_fmt;
    track.frame->width = options.width;
    track.frame->height = options.height;
    return av_frame_get_buffer(track.frame, 0) >= 0;
}

bool openAudioTrack(MovieTrack& track, AVFormatContext* format, const VDevMovieWriter::Options& options)
{
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_AAC);
    track.codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    if (!track.codec)
        return false;
    track.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    track.codec->sample_rate = options.sampleRate;
    // 64 kbit/s for each channel, so stereo gets 128000.
    track.codec->bit_rate = 64000 * options.audioChannels;
    // One tick is one sample, which lets writeSound use its sample count as pts.
    track.codec->time_base = AVRational { 1, options.sampleRate };
    av_channel_layout_default(&track.codec->ch_layout, options.audioChannels);
    if (!openTrack(track, format, encoder))
        return false;
    track.frame->format = track.codec->sample_fmt;
    track.frame->sample_rate = options.sampleRate;
    // frame_size is known once the encoder is open, so this has to follow openTrack. The AAC
    // encoder takes frames of this many samples.
    track.frame->nb_samples = track.codec->frame_size;
    av_channel_layout_copy(&track.frame->ch_layout, &track.codec->ch_layout);
    return av_frame_get_buffer(track.frame, 0) >= 0;
}

// Grey picture with a white bar that moves right by 4 pixels a frame.
bool writePicture(MovieTrack& track, AVFormatContext* format)
{
    AVFrame* frame = track.frame;
    // The encoder may still hold a reference to the buffer of the previous picture; this gives the
    // frame a buffer of its own before it is drawn over.
    if (av_frame_make_writable(frame) < 0)
        return false;
    // The bar starts again at the left edge: at a width of 320, picture 79 has it at 316 and
    // picture 80 at 0.
    const int bar = int((track.next * 4) % frame->width);
    for (int y = 0; y < frame->height; ++y) {
        // Rows are linesize bytes apart, which can be more than the width because of padding.
        uint8_t* row = frame->data[0] + y * frame->linesize[0];
        std::memset(row, 80, size_t(frame->width));
        // Cut at the right edge so the row is not overrun: at 316 of 320, 4 pixels are drawn
        // instead of 16.
        std::memset(row + bar, 235, size_t(qMin(16, frame->width - bar)));
    }
    // The two chroma planes have half the width and height in YUV420P; 128 is neutral, which
    // leaves the picture grey.
    for (int plane = 1; plane < 3; ++plane) {
        for (int y = 0; y < frame->height / 2; ++y)
            std::memset(frame->data[plane] + y * frame->linesize[plane], 128, size_t(frame->width / 2));
    }
    frame->pts = track.next++;
    return drainTrack(track, format, frame);
}

// A 440 Hz tone on every channel.
bool writeSound(MovieTrack& track, AVFormatContext* format)
{
    AVFrame* frame = track.frame;
    if (av_frame_make_writable(frame) < 0)
        return false;
    for (int channel = 0; channel < frame->ch_layout.nb_channels; ++channel) {
        // The sample format is planar float, so each channel has a plane of its own.
        auto* samples = reinterpret_cast<float*>(frame->data[channel]);
        for (int i = 0; i < frame->nb_samples; ++i)
            samples[i] = 0.2f * float(std::sin(2.0 * M_PI * 440.0 * double(track.next + i) / frame->sample_rate));
    }
    // The phase above is computed from next + i, so the tone runs on without a jump between
    // frames; next may therefore move on only after the samples are filled.
    frame->pts = track.next;
    track.next += frame->nb_samples;
    return drainTrack(track, format, frame);
}

// Keeps sound just ahead of the pictures. The times are compared by cross-multiplying, without
// rounding: at 44100 Hz the first picture needs next * 25 >= 44100, which frames of 1024 samples
// reach after two (51200).
bool writeTracks(AVFormatContext* format, MovieTrack& video, MovieTrack* audio, int seconds)
{
    const qint64 videoFrames = qint64(seconds) * kMovieFps;
    bool ok = true;
    while (ok && video.next < videoFrames) {
        // Audio up to the time of the next picture, so the tracks interleave.
        while (ok && audio && audio->next * kMovieFps < (video.next + 1) * audio->codec->sample_rate)
            ok = writeSound(*audio, format);
        ok = ok && writePicture(video, format);
    }
    // Flushes both encoders; frames they still hold would otherwise be missing from the end of the
    // movie. This has to happen before the trailer is written.
    ok = ok && drainTrack(video, format, nullptr);
    if (audio)
        ok = ok && drainTrack(*audio, format, nullptr);
    return ok;
}

} // namespace

// Returns true when every step up to the trailer succeeded. After the format context exists, no
// step returns early, so the cleanup at the end runs in each case.
bool VDevMovieWriter::write(const QString& path, const Options& options)
{
    const QByteArray name = QFile::encodeName(path);
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", name.constData()) < 0)
        return false;
    MovieTrack video;
    MovieTrack audio;
    const bool withAudio = options.audioChannels > 0;
    // All streams have to be added before the header is written; an audio track is opened when at
    // least one channel is asked for.
    bool ok = openVideoTrack(video, format, options) && (!withAudio || openAudioTrack(audio, format, options));
    ok = ok && avio_open(&format->pb, name.constData(), AVIO_FLAG_WRITE) >= 0;
    AVDictionary* muxerOptions = nullptr;
    // Has the muxer move the index to the front of the file at the end, so a player can start
    // before it has the whole file.
    av_dict_set(&muxerOptions, "movflags", "+faststart", 0);
    ok = ok && avformat_write_header(format, &muxerOptions) >= 0;
    // avformat_write_header leaves the options it did not use in the dictionary, so it is freed
    // whether or not the header was written.
    av_dict_free(&muxerOptions);
    ok = ok && writeTracks(format, video, withAudio ? &audio : nullptr, options.seconds);
    ok = ok && av_write_trailer(format) >= 0;
    // Null when the file was never opened, for example after a track failed to open.
    if (format->pb)
        avio_closep(&format->pb);
    // Frees the streams as well. The tracks are destroyed after this, which works because their
    // destructor touches codec and frame but not stream.
    avformat_free_context(format);
    return ok;
}
