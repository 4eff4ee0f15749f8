// The window's video decoder: a clip's video stream decoded with FFmpeg (libavformat reads the
// container, libavcodec decodes, libswscale turns the picture shown into RGBA), one picture
// ahead of the clock, so a picture is shown from its own time until the next one is due. Plugged
// into the World's VideoPlayers by the window runner.
#pragma once

#include <cstdint>
#include <string>

#include "platform/media/VideoDecoder.hpp"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace holdout::sdl {

class FfmpegVideoDecoder final : public platform::VideoDecoder {
public:
    FfmpegVideoDecoder();
    ~FfmpegVideoDecoder() override;
    FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
    FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

    bool open(const std::string& file, std::string& error) override;
    bool advanceTo(double seconds, std::string& error) override;
    bool seek(double seconds, std::string& error) override;
    const Frame* frame() const override { return shown_ ? &frame_ : nullptr; }

private:
    // Decodes the next picture of the stream into decoded_ (pending_), or notes the stream's
    // end; false with `error` when the file cannot be read or decoded further.
    bool decodeNext(std::string& error);
    // Turns `picture`, shown from `time`, into frame_ (RGBA, a new serial).
    void convert(const AVFrame& picture, double time);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwsContext* scaler_ = nullptr;
    AVFrame* decoded_ = nullptr; // the next picture, once pending_
    AVFrame* due_ = nullptr;     // the last picture found due, before it is converted
    AVPacket* packet_ = nullptr;
    int stream_ = -1;
    double timeBase_ = 0; // seconds per timestamp unit of the stream
    bool pending_ = false, drained_ = false, flushing_ = false, shown_ = false;
    double pendingTime_ = 0;
    Frame frame_;
};

} // namespace holdout::sdl
