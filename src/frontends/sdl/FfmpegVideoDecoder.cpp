// Reading, decoding and converting with FFmpeg's send/receive interface. FFmpeg's own messages
// are kept off the console (the player reports what went wrong, with the file); its error codes
// become the words of av_strerror.
#include "frontends/sdl/FfmpegVideoDecoder.hpp"

#include <atomic>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>   // decoding the video stream
#include <libavformat/avformat.h> // the container: streams, packets, seeking
#include <libavutil/log.h>        // quieting FFmpeg's console messages
#include <libswscale/swscale.h>   // the decoded picture's format to RGBA
}

#include "platform/media/VideoInfo.hpp"

namespace holdout::sdl {
namespace {

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Picture serials are unique over the process, so a texture kept for one player is never
// mistaken for the picture of another.
std::atomic<std::uint64_t> nextSerial{1};

} // namespace

FfmpegVideoDecoder::FfmpegVideoDecoder() {
    av_log_set_level(AV_LOG_QUIET);
}

FfmpegVideoDecoder::~FfmpegVideoDecoder() {
    sws_freeContext(scaler_);
    av_packet_free(&packet_);
    av_frame_free(&decoded_);
    av_frame_free(&due_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
}

bool FfmpegVideoDecoder::open(const std::string& file, std::string& error) {
    if (int rc = avformat_open_input(&format_, file.c_str(), nullptr, nullptr); rc < 0)
        return error = "cannot be opened: " + describe(rc), false;
    if (int rc = avformat_find_stream_info(format_, nullptr); rc < 0)
        return error = "cannot be read: " + describe(rc), false;
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ == AVERROR_DECODER_NOT_FOUND)
        return error = "uses a video codec this program cannot decode", false;
    if (stream_ < 0) return error = "holds no video stream", false;
    const AVStream* stream = format_->streams[stream_];
    const AVCodecParameters* parameters = stream->codecpar;
    if (parameters->width < 1 || parameters->height < 1 ||
        parameters->width > platform::VideoInfo::maxSide ||
        parameters->height > platform::VideoInfo::maxSide)
        return error = "has pictures of " + std::to_string(parameters->width) + "x" +
                       std::to_string(parameters->height) + " pixels, which the game does not play",
               false;
    codec_ = avcodec_alloc_context3(decoder);
    decoded_ = av_frame_alloc();
    due_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!codec_ || !decoded_ || !due_ || !packet_)
        return error = "cannot be decoded: out of memory", false;
    if (int rc = avcodec_parameters_to_context(codec_, parameters); rc < 0)
        return error = "cannot be decoded: " + describe(rc), false;
    if (int rc = avcodec_open2(codec_, decoder, nullptr); rc < 0)
        return error = "cannot be decoded: " + describe(rc), false;
    timeBase_ = av_q2d(stream->time_base);
    if (!(timeBase_ > 0)) return error = "is damaged: its video stream has no time base", false;
    return true;
}

bool FfmpegVideoDecoder::decodeNext(std::string& error) {
    while (true) {
        int rc = avcodec_receive_frame(codec_, decoded_);
        if (rc == 0) {
            std::int64_t stamp = decoded_->best_effort_timestamp;
            if (stamp == AV_NOPTS_VALUE) stamp = decoded_->pts;
            pendingTime_ =
                stamp == AV_NOPTS_VALUE ? pendingTime_ : static_cast<double>(stamp) * timeBase_;
            pending_ = true;
            return true;
        }
        if (rc == AVERROR_EOF) {
            drained_ = true;
            return true;
        }
        if (rc != AVERROR(EAGAIN)) return error = "cannot be decoded: " + describe(rc), false;
        if (flushing_) {
            drained_ = true; // nothing more will come
            return true;
        }
        rc = av_read_frame(format_, packet_);
        if (rc == AVERROR_EOF) {
            // The file's end: the decoder hands out the pictures it still holds.
            flushing_ = true;
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (rc < 0) return error = "cannot be read: " + describe(rc), false;
        if (packet_->stream_index == stream_) rc = avcodec_send_packet(codec_, packet_);
        av_packet_unref(packet_);
        if (rc < 0 && rc != AVERROR(EAGAIN))
            return error = "cannot be decoded: " + describe(rc), false;
    }
}

void FfmpegVideoDecoder::convert(const AVFrame& picture, double time) {
    const int w = picture.width, h = picture.height;
    scaler_ = sws_getCachedContext(scaler_, w, h, static_cast<AVPixelFormat>(picture.format), w, h,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_ || w < 1 || h < 1) return;
    frame_.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::uint8_t* planes[4] = {frame_.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(scaler_, picture.data, picture.linesize, 0, h, planes, strides);
    frame_.width = w;
    frame_.height = h;
    frame_.time = time;
    frame_.serial = nextSerial++;
    shown_ = true;
}

bool FfmpegVideoDecoder::advanceTo(double seconds, std::string& error) {
    if (!codec_) return error = "is not open", false;
    // Pictures are decoded until the next one is not due yet (a picture is due once the clock
    // reaches its time, within a microsecond of rounding); only the last due one is converted.
    // Before anything was shown, the first picture is due whatever its time.
    bool due = false;
    double dueTime = 0;
    while (true) {
        if (!pending_) {
            if (drained_) break;
            if (!decodeNext(error)) return false;
            if (!pending_) break;
        }
        if (pendingTime_ > seconds + 1e-6 && (shown_ || due)) break;
        std::swap(due_, decoded_);
        dueTime = pendingTime_;
        pending_ = false;
        due = true;
    }
    if (due) convert(*due_, dueTime);
    return true;
}

bool FfmpegVideoDecoder::seek(double seconds, std::string& error) {
    if (!codec_) return error = "is not open", false;
    const auto target = static_cast<std::int64_t>(std::floor(seconds / timeBase_));
    if (int rc = av_seek_frame(format_, stream_, target, AVSEEK_FLAG_BACKWARD); rc < 0)
        return error = "cannot be positioned at " + std::to_string(seconds) + " s: " + describe(rc),
               false;
    avcodec_flush_buffers(codec_);
    pending_ = drained_ = flushing_ = false;
    return true;
}

} // namespace holdout::sdl
