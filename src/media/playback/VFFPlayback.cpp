// The FFmpeg side of FFPlayer: one decode run, built as a module of its own
// (libcv_ffplayback.so) so that FFmpeg's libraries load with the first run.

#include "VPlaybackHost.h"

#include <QDebug>
#include <QImage>
#include <QString>
#include <QThread>

#include <cmath>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {
// Starting size of m_pcm, and the least free space waitForAudioRoom asks of the output.
constexpr int kPcmBufferBytes = 10000;
// Counts calls of interruptCallback during one read; it is not a time.
constexpr int kReadInterruptLimit = 1000;
constexpr int kNoAudioPacketSleepMs = 20;
// Pause after a video packet that directly follows another one while sound is playing; see
// pauseAfter.
constexpr int kVideoRunSleepMs = 47;
constexpr int kDecodeErrorSleepMs = 20;

// Log lines of the three seek attempts, video then audio.
const char* const kSeekFailures[2][3] = {
    { "av_seek_frame video fail 1", "av_seek_frame video fail 2", "av_seek_frame video fail 3" },
    { "av_seek_frame audio fail 1", "av_seek_frame audio fail 2", "av_seek_frame audio fail 3" },
};

// Owns every FFmpeg object of one playback, while the host and the audio output are borrowed and
// must outlive it. Copying is deleted because two copies would free the same pointers.
class VFFPlaybackRun
{
public:
    explicit VFFPlaybackRun(VPlaybackHost& host)
        : m_host(host)
        , m_url(host.url())
        , m_audio(host.output())
    {
    }
    // Runs after run() has already released; the second pass then finds null pointers and has
    // nothing to free.
    ~VFFPlaybackRun() { releaseRun(); }
    VFFPlaybackRun(const VFFPlaybackRun&) = delete;
    VFFPlaybackRun& operator=(const VFFPlaybackRun&) = delete;

    void run();

private:
    // Static because FFmpeg takes a plain function pointer; the run itself arrives through opaque.
    static int interruptCallback(void* opaque);

    bool openSource();
    bool openVideo();
    void openAudio();
    void decodeLoop();
    bool waitForAudioRoom();
    int pauseAfter(bool video, bool afterVideo) const;
    void readPacket(AVPacket* packet, bool& lastWasVideo);
    void decodeVideo(AVPacket* packet);
    void decodeAudio(AVPacket* packet);
    void emitPicture(AVFrame* frame);
    qint64 frameTimeMs(const AVFrame* frame, int streamIndex) const;
    void applySeek();
    void seekTo(int pos, int base);
    bool seekStream(int streamIndex, int pos, int base, double fraction, const char* const* failureLines);
    void flushDecoder(int streamIndex);
    void releaseRun();

    VPlaybackHost& m_host;
    const QString m_url;
    VPlaybackOutput& m_audio;
    AVFormatContext* m_formatContext = nullptr;
    int m_videoIndex = -1;
    int m_audioIndex = -1;
    // True only inside av_read_frame, so that the call limit applies to reading and not to opening
    // or seeking.
    bool m_reading = false;
    int m_interruptCount = 0;
    AVCodecContext* m_videoCodec = nullptr;
    AVCodecContext* m_audioCodec = nullptr;
    // Shared by both decoders. Each loop unreferences it before the next frame is received.
    AVFrame* m_frame = nullptr;
    SwsContext* m_scaler = nullptr;
    SwrContext* m_resampler = nullptr;
    QImage m_picture; // the reused BGRA target
    // Grows to the largest audio frame met and does not shrink; its size also raises the free
    // space waitForAudioRoom demands.
    std::vector<char> m_pcm = std::vector<char>(kPcmBufferBytes, 0);
    // Set as the last step of openAudio, so true means that decoder, resampler and output have
    // been set up.
    bool m_withAudio = false;
};

// FFmpeg calls this during blocking input, and a nonzero result aborts the operation. A stop
// request therefore also ends a hanging open or seek. In a read, call 1001 aborts, which
// av_read_frame reports as an error.
int VFFPlaybackRun::interruptCallback(void* opaque)
{
    auto* run = static_cast<VFFPlaybackRun*>(opaque);
    if (run->m_host.stopRequested())
        return 1;
    if (!run->m_reading)
        return 0;
    return ++run->m_interruptCount > kReadInterruptLimit ? 1 : 0;
}

// Runs the whole playback on the calling thread and returns when the host asks for a stop or
// opening fails. Missing sound does not end the run, so openAudio has no result to test.
void VFFPlaybackRun::run()
{
    avformat_network_init();
    if (m_url.isEmpty()) {
        qInfo().noquote() << "ffplayer url is empty";
        return;
    }
    qInfo().noquote() << "ffplayer start" << m_url;
    if (!openSource() || !openVideo()) {
        releaseRun();
        return;
    }
    openAudio();
    decodeLoop();
    // A null picture tells the host that no frame follows.
    m_host.showPicture(QImage());
    m_audio.stop();
    releaseRun();
    qInfo().noquote() << "ffplayer end" << m_url;
}

bool VFFPlaybackRun::openSource()
{
    const QString whitelist = m_host.protocols();
    // The host's protocol list also limits what FFmpeg may open from within the source; an empty
    // list means the scheme is refused before any input is touched.
    if (whitelist.isEmpty()) {
        qInfo().noquote() << "ffplayer refuses the url's scheme";
        return false;
    }
    // Allocated by hand so that the interrupt callback is already in place while
    // avformat_open_input blocks. If that call fails it frees the context and nulls the pointer,
    // so releaseRun has nothing left to close.
    m_formatContext = avformat_alloc_context();
    m_formatContext->interrupt_callback.callback = &VFFPlaybackRun::interruptCallback;
    m_formatContext->interrupt_callback.opaque = this;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "buffer_size", "102400", 0);
    av_dict_set(&options, "rtsp_transport", "udp", 0);
    av_dict_set(&options, "stimeout", "2000000", 0);
    av_dict_set(&options, "max_delay", "500000", 0);
    av_dict_set(&options, "protocol_whitelist", whitelist.toLatin1().constData(), 0);
    const QByteArray url = m_url.toUtf8();
    const int opened = avformat_open_input(&m_formatContext, url.constData(), nullptr, &options);
    // Opening leaves the options it did not use in the dictionary, so it must be freed on success
    // and failure.
    av_dict_free(&options);
    if (opened < 0) {
        qInfo().noquote() << "can't open the file. \n";
        return false;
    }
    if (avformat_find_stream_info(m_formatContext, nullptr) < 0) {
        qInfo().noquote() << "Could't find stream infomation.\n";
        return false;
    }
    const qint64 duration = m_formatContext->duration;
    // FFmpeg gives microseconds; the integer division drops the part second before the change to
    // milliseconds: 12345678 becomes 12000. An unknown length is reported as -1.
    m_host.reportTotalTime(duration == AV_NOPTS_VALUE ? -1 : duration / 1000000 * 1000);
    return true;
}

// Finds both streams but opens the video decoder alone; a source without video is refused. If a
// type occurs more than once, the last stream of that type is used. Whatever is allocated before a
// failure is left to releaseRun.
bool VFFPlaybackRun::openVideo()
{
    for (unsigned i = 0; i < m_formatContext->nb_streams; ++i) {
        const AVMediaType type = m_formatContext->streams[i]->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO)
            m_videoIndex = int(i);
        else if (type == AVMEDIA_TYPE_AUDIO)
            m_audioIndex = int(i);
    }
    if (m_videoIndex < 0) {
        qInfo().noquote() << "Didn't find a video stream.\n";
        return false;
    }
    const AVCodecParameters* parameters = m_formatContext->streams[m_videoIndex]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) {
        qInfo().noquote() << "Codec not found.\n";
        return false;
    }
    m_videoCodec = avcodec_alloc_context3(codec);
    if (avcodec_parameters_to_context(m_videoCodec, parameters) < 0
        || avcodec_open2(m_videoCodec, codec, nullptr) < 0) {
        qInfo().noquote() << "Could not open codec.\n";
        return false;
    }
    m_frame = av_frame_alloc();
    return true;
}

// Each failure here leaves m_withAudio false, and the picture plays on without sound. The
// half-built decoder is freed at once, so flushDecoder later finds a null pointer.
void VFFPlaybackRun::openAudio()
{
    m_withAudio = false;
    if (m_audioIndex < 0) {
        qInfo().noquote() << "Didn't find a audio stream";
        return;
    }
    const AVCodecParameters* parameters = m_formatContext->streams[m_audioIndex]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec) {
        qInfo().noquote() << "Codec audio not found";
        return;
    }
    m_audioCodec = avcodec_alloc_context3(codec);
    if (avcodec_parameters_to_context(m_audioCodec, parameters) < 0
        || avcodec_open2(m_audioCodec, codec, nullptr) < 0) {
        qInfo().noquote() << "Could not open audio codec";
        avcodec_free_context(&m_audioCodec);
        return;
    }
    AVChannelLayout layout;
    if (m_audioCodec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&layout, m_audioCodec->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&layout, &m_audioCodec->ch_layout);
    // Rate and layout are the same on both sides; the resampler just turns the decoder's sample
    // format into interleaved 16-bit samples.
    const int rate = m_audioCodec->sample_rate;
    const bool resampling = swr_alloc_set_opts2(&m_resampler, &layout, AV_SAMPLE_FMT_S16, rate, &layout,
                                                m_audioCodec->sample_fmt, rate, 0, nullptr)
            >= 0
        && swr_init(m_resampler) >= 0;
    // Read before the uninit below, which clears the layout.
    const int channels = layout.nb_channels;
    av_channel_layout_uninit(&layout);
    if (!resampling) {
        qInfo().noquote() << "Could not open audio codec";
        swr_free(&m_resampler);
        avcodec_free_context(&m_audioCodec);
        return;
    }
    m_audio.init(rate, channels);
    m_audio.start();
    m_withAudio = true;
}

// Each round applies a seek, checks for audio room and pause, then handles one packet. The seek
// comes first so that it also takes effect while paused or while the output is full.
void VFFPlaybackRun::decodeLoop()
{
    AVPacket* packet = av_packet_alloc();
    bool lastWasVideo = false;
    while (!m_host.stopRequested()) {
        applySeek();
        if (!waitForAudioRoom()) {
            QThread::msleep(1);
            continue;
        }
        if (m_host.paused()) {
            // The first video packet after a pause must not count as following another one, or
            // pauseAfter would add a needless wait.
            lastWasVideo = false;
            QThread::msleep(1);
            continue;
        }
        readPacket(packet, lastWasVideo);
    }
    av_packet_free(&packet);
}

// Despite the name it returns at once; decodeLoop sleeps 1 ms and asks again. The output's filling
// level is what holds decoding to playing speed when there is sound.
bool VFFPlaybackRun::waitForAudioRoom()
{
    if (!m_withAudio)
        return true;
    // Without an output (no device) nothing waits: only the sound is lost.
    if (!m_audio.isOpen())
        return true;
    // Room for a whole frame of samples (m_pcm grows to the largest), or an
    // empty output whose buffer is smaller than that.
    bool idle = false;
    const int free = m_audio.bytesFree(idle);
    // With m_pcm at 10000 bytes, 8000 free means wait, unless the output is idle. If m_pcm has
    // grown to 16384, that much must be free. The output is asked again because it may have closed
    // since the first test.
    return free >= qMax(kPcmBufferBytes, int(m_pcm.size())) || idle || !m_audio.isOpen();
}

// Without sound, 20 ms after each packet is the only pacing. With sound, other packets and a video
// packet after one of them cost nothing, and the second video packet in a row waits 47 ms. If the
// output is closed, each video packet waits 20 ms.
int VFFPlaybackRun::pauseAfter(bool video, bool afterVideo) const
{
    if (!m_withAudio)
        return kNoAudioPacketSleepMs;
    if (!video)
        return 0;
    if (!m_audio.isOpen())
        return kNoAudioPacketSleepMs;
    return afterVideo ? kVideoRunSleepMs : 0;
}

void VFFPlaybackRun::readPacket(AVPacket* packet, bool& lastWasVideo)
{
    m_reading = true;
    // Reset for each read, so the limit applies to one packet and does not add up over the run.
    m_interruptCount = 0;
    const int read = av_read_frame(m_formatContext, packet);
    m_reading = false;
    // End of file and read errors are treated alike: playback starts again from the beginning,
    // since 0 of 1 is fraction 0. A stop request skips the seek.
    if (read < 0) {
        qInfo().noquote() << "av_read_frame < 0";
        if (!m_host.stopRequested()) {
            lastWasVideo = false;
            seekTo(0, 1);
        }
        QThread::msleep(kNoAudioPacketSleepMs); // a broken source must not spin
        return;
    }
    const bool video = packet->stream_index == m_videoIndex;
    // Saved before lastWasVideo is overwritten, because pauseAfter needs the kind of the previous
    // packet.
    const bool afterVideo = lastWasVideo;
    lastWasVideo = video;
    if (video)
        decodeVideo(packet);
    else if (m_withAudio && packet->stream_index == m_audioIndex)
        decodeAudio(packet);
    // The decoders keep their own reference to the data if they need it, so the packet is released
    // here for every stream, including those that are not decoded.
    av_packet_unref(packet);
    const int pauseMs = pauseAfter(video, afterVideo);
    if (pauseMs > 0)
        QThread::msleep(pauseMs);
}

// One packet can yield no frame, one or several, so frames are drawn until the decoder has none
// left. No frame is normal while the decoder still gathers input, hence the mere debug line.
void VFFPlaybackRun::decodeVideo(AVPacket* packet)
{
    if (avcodec_send_packet(m_videoCodec, packet) < 0) {
        qInfo().noquote() << "decode error.\n";
        QThread::msleep(kDecodeErrorSleepMs);
        return;
    }
    bool got = false;
    while (avcodec_receive_frame(m_videoCodec, m_frame) == 0) {
        got = true;
        emitPicture(m_frame);
        av_frame_unref(m_frame);
    }
    if (!got)
        qDebug().noquote() << "got_picture < 0";
}

void VFFPlaybackRun::emitPicture(AVFrame* frame)
{
    const QSize size(frame->width, frame->height);
    // Scaler and target are built for the first frame and again when the size changes, for example
    // from 640x480 to 1280x720.
    if (!m_scaler || m_picture.size() != size) {
        sws_freeContext(m_scaler);
        // Same size in and out: only the pixel format changes. On a little-endian machine BGRA
        // matches the byte order of Format_RGB32.
        m_scaler = sws_getContext(size.width(), size.height(), AVPixelFormat(frame->format), size.width(),
                                  size.height(), AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
        m_picture = QImage(size, QImage::Format_RGB32);
    }
    if (!m_scaler || m_picture.isNull())
        return;
    uint8_t* target[4] = { m_picture.bits(), nullptr, nullptr, nullptr };
    const int targetLines[4] = { int(m_picture.bytesPerLine()), 0, 0, 0 };
    sws_scale(m_scaler, frame->data, frame->linesize, 0, size.height(), target, targetLines);
    // The deep copy keeps m_picture unshared. If the host held the same pixels, bits() would have
    // to duplicate the old picture before the next frame is written.
    if (!m_host.stopRequested())
        m_host.showPicture(m_picture.copy());
    const qint64 time = frameTimeMs(frame, m_videoIndex);
    // frameTimeMs gives 0 for a frame without a timestamp, so the flag is false for that and for
    // the very start.
    m_host.reportCurrentTime(time, time > 0);
}

void VFFPlaybackRun::decodeAudio(AVPacket* packet)
{
    if (avcodec_send_packet(m_audioCodec, packet) < 0)
        return;
    const int channels = m_audioCodec->ch_layout.nb_channels;
    while (avcodec_receive_frame(m_audioCodec, m_frame) == 0) {
        // Unlike the video side, the flag is always true here, even for time 0.
        m_host.reportCurrentTime(frameTimeMs(m_frame, m_audioIndex), true);
        // Room for everything the resampler may give back for this frame.
        const int bound = swr_get_out_samples(m_resampler, m_frame->nb_samples);
        // Two bytes per 16-bit sample and channel: 1024 samples in stereo need 4096 bytes. A
        // negative bound, an error, counts as 0.
        const size_t needed = size_t(qMax(0, bound)) * size_t(channels) * 2;
        if (m_pcm.size() < needed)
            m_pcm.resize(needed);
        auto* out = reinterpret_cast<uint8_t*>(m_pcm.data());
        const int samples = swr_convert(m_resampler, &out, qMax(0, bound),
                                        const_cast<const uint8_t**>(m_frame->extended_data), m_frame->nb_samples);
        // swr_convert returns samples per channel, or a negative error, which becomes a write of 0
        // bytes.
        m_audio.write(m_pcm.data(), samples > 0 ? samples * channels * 2 : 0);
        av_frame_unref(m_frame);
    }
}

// Milliseconds since the stream's start: timestamp 180000, start 90000 and time base 1/90000 give
// 1000. A missing or negative start counts as 0, and a frame without a timestamp gives 0.
qint64 VFFPlaybackRun::frameTimeMs(const AVFrame* frame, int streamIndex) const
{
    const AVStream* stream = m_formatContext->streams[streamIndex];
    const qint64 pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    if (pts == AV_NOPTS_VALUE)
        return 0;
    const qint64 start = stream->start_time == AV_NOPTS_VALUE || stream->start_time < 0 ? 0 : stream->start_time;
    return qint64(double(pts - start) * av_q2d(stream->time_base) * 1000);
}

// ---- seeking ------------------------------------------------------------------

void VFFPlaybackRun::applySeek()
{
    int pos = 0;
    int base = 0;
    if (m_host.takeSeek(pos, base))
        seekTo(pos, base);
}

// The target is the fraction pos / base of the length: 30 of 120 is 0.25. 0 / 0 gives NaN and
// becomes 0; 5 / 0 gives infinity, which the bound turns into 1.
void VFFPlaybackRun::seekTo(int pos, int base)
{
    double fraction = double(pos) / double(base);
    if (std::isnan(fraction))
        fraction = 0;
    fraction = qBound(0.0, fraction, 1.0);
    if (m_videoIndex >= 0) {
        const bool sought = seekStream(m_videoIndex, pos, base, fraction, kSeekFailures[0]);
        flushDecoder(m_videoIndex);
        // When the video seek fails, the audio seek is skipped, but both decoders have been
        // flushed by then.
        if (!sought) {
            flushDecoder(m_audioIndex);
            return;
        }
    }
    if (m_audioIndex >= 0) {
        seekStream(m_audioIndex, pos, base, fraction, kSeekFailures[1]);
        flushDecoder(m_audioIndex);
    }
}

bool VFFPlaybackRun::seekStream(int streamIndex, int pos, int base, double fraction, const char* const* failureLines)
{
    const AVStream* stream = m_formatContext->streams[streamIndex];
    const AVRational timeBase = stream->time_base;
    const double ticksPerSecond = timeBase.num != 0 && timeBase.den != 0 ? double(timeBase.den) / timeBase.num : 0;
    const qint64 start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    const qint64 duration = m_formatContext->duration == AV_NOPTS_VALUE ? 0 : m_formatContext->duration;
    qint64 target = qint64(double(duration) * fraction * ticksPerSecond / 1000000 + 0.5);
    target = qMax<qint64>(0, target) + start;
    const int flags = AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_FRAME;
    // step counts from 1. The target logged is the one first computed, without the shift of the
    // later attempts.
    const auto logFailure = [&](int step, int result) {
        qInfo().noquote() << failureLines[step - 1] << pos << base << fraction << streamIndex << target << result;
    };
    int result = av_seek_frame(m_formatContext, streamIndex, target, flags);
    if (result < 0) {
        logFailure(1, result);
        // With a time base of 1/90000, adding den moves the target one second later. If that fails
        // too and the end was asked for (pos equals base), the last attempt goes to one second
        // after the start.
        result = av_seek_frame(m_formatContext, streamIndex, target + timeBase.den, flags);
        if (result < 0 && pos == base) {
            logFailure(2, result);
            result = av_seek_frame(m_formatContext, streamIndex, start + timeBase.den, flags);
        }
    }
    if (result < 0)
        logFailure(3, result);
    return result >= 0;
}

// Drops what the decoder still holds from the old position, so that it does not mix with packets
// from the new one. An index of -1 or a decoder that was not opened is skipped.
void VFFPlaybackRun::flushDecoder(int streamIndex)
{
    if (streamIndex < 0)
        return;
    AVCodecContext* codec = streamIndex == m_videoIndex ? m_videoCodec : m_audioCodec;
    if (codec)
        avcodec_flush_buffers(codec);
}

// Can be called at any stage of the run: the free functions accept null, and the pointers are null
// afterwards, so a repeated call frees nothing twice.
void VFFPlaybackRun::releaseRun()
{
    avcodec_free_context(&m_videoCodec);
    avcodec_free_context(&m_audioCodec);
    av_frame_free(&m_frame);
    sws_freeContext(m_scaler);
    m_scaler = nullptr;
    swr_free(&m_resampler);
    avformat_close_input(&m_formatContext);
    m_picture = QImage();
    m_withAudio = false;
    m_videoIndex = -1;
    m_audioIndex = -1;
}
} // namespace

// C linkage gives the module an unmangled symbol that can be looked up by name. The call blocks
// until the run ends, and the temporary's destructor then releases what is left.
extern "C" Q_DECL_EXPORT void cvPlaybackRun(VPlaybackHost& host)
{
    VFFPlaybackRun(host).run();
}
