// The MP4 box tree: a file of boxes (size, four-letter type, contents; a size of 1 gives a 64-bit
// size after the type, 0 runs to the end of the file), 'ftyp' first, 'moov' with the movie
// header ('mvhd': time scale and duration) and one 'trak' per track ('tkhd' with the picture
// size, 'mdia/hdlr' naming the track's kind), and 'mdat' with the coded media. Every read is
// bounds-checked; sizes are summed in 64 bits.
#include "platform/media/VideoInfo.hpp"

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text/TextFile.hpp"

namespace holdout::platform {
namespace {

using Bytes = std::string_view;

std::uint64_t be(Bytes b, std::size_t at, int count) {
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i)
        v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

struct Box {
    Bytes type;
    Bytes body; // the contents after the header
};

// The boxes of `area` (the file, or the body of a box when `nested`) in order; a box that runs
// past the area's end sets `problem` and ends the list.
std::vector<Box> boxesOf(Bytes area, std::string& problem, bool nested = true) {
    std::vector<Box> boxes;
    std::size_t at = 0;
    while (at < area.size()) {
        if (area.size() - at < 8) {
            problem = "is truncated: a box header is cut off at the end of the file";
            break;
        }
        std::uint64_t size = be(area, at, 4);
        Bytes type = area.substr(at + 4, 4);
        std::uint64_t header = 8;
        if (size == 1) {
            if (area.size() - at < 16) {
                problem = "is truncated: the '" + std::string(type) + "' box header is cut off";
                break;
            }
            size = be(area, at + 8, 8);
            header = 16;
        } else if (size == 0) {
            size = area.size() - at;
        }
        if (size < header) {
            problem = "is damaged: the '" + std::string(type) + "' box is " + std::to_string(size) +
                      " bytes, shorter than its own header";
            break;
        }
        if (size > area.size() - at) {
            problem = nested ? "is damaged: its '" + std::string(type) +
                                   "' box ends past the end of the box that holds it"
                             : "is truncated: its '" + std::string(type) +
                                   "' box ends past the end of the file";
            break;
        }
        boxes.push_back({type, area.substr(at + header, size - header)});
        at += size;
    }
    return boxes;
}

std::optional<Box> child(const std::vector<Box>& boxes, Bytes type) {
    for (const Box& b : boxes)
        if (b.type == type) return b;
    return std::nullopt;
}

bool printable(Bytes type) {
    for (char c : type)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// Time scale and duration of the movie header (version 0: 32-bit times, 1: 64-bit).
void readMovieHeader(Bytes mvhd, VideoInfo& info) {
    if (mvhd.size() < 4) return void(info.problem = "is damaged: its movie header is cut short");
    const int version = static_cast<int>(be(mvhd, 0, 1));
    const std::size_t need = version == 1 ? 32 : 20;
    if (mvhd.size() < need) return void(info.problem = "is damaged: its movie header is cut short");
    const std::uint64_t scale = version == 1 ? be(mvhd, 20, 4) : be(mvhd, 12, 4);
    const std::uint64_t duration = version == 1 ? be(mvhd, 24, 8) : be(mvhd, 16, 4);
    if (scale == 0)
        return void(info.problem = "is damaged: its movie header has a time scale of 0");
    if (duration == 0 || (version == 0 && duration == 0xffffffffu) ||
        (version == 1 && duration == ~std::uint64_t{0}))
        return void(info.problem = "gives no length (its movie header has no duration)");
    info.durationSeconds = static_cast<double>(duration) / static_cast<double>(scale);
}

// The picture size of a video track: the last two 16.16 fixed-point fields of its header.
bool readTrackSize(Bytes tkhd, VideoInfo& info) {
    if (tkhd.size() < 4) return false;
    const std::size_t end = be(tkhd, 0, 1) == 1 ? 96 : 84;
    if (tkhd.size() < end) return false;
    const std::uint64_t width = be(tkhd, end - 8, 4) >> 16, height = be(tkhd, end - 4, 4) >> 16;
    if (width == 0 || height == 0 || width > VideoInfo::maxSide || height > VideoInfo::maxSide) {
        info.problem = "has a video track of " + std::to_string(width) + "x" +
                       std::to_string(height) + " pixels, outside the 1x1 to " +
                       std::to_string(VideoInfo::maxSide) + "x" +
                       std::to_string(VideoInfo::maxSide) + " the game plays";
        return true;
    }
    info.width = static_cast<int>(width);
    info.height = static_cast<int>(height);
    return true;
}

// Whether a track is a video track: its media handler ('mdia/hdlr') is 'vide'.
bool isVideoTrack(Bytes trak, std::string& problem) {
    auto mdia = child(boxesOf(trak, problem), "mdia");
    if (!mdia) return false;
    auto hdlr = child(boxesOf(mdia->body, problem), "hdlr");
    return hdlr && hdlr->body.size() >= 12 && hdlr->body.substr(8, 4) == "vide";
}

} // namespace

VideoInfo VideoInfo::ofBytes(Bytes bytes) {
    VideoInfo info;
    if (bytes.size() < 8 || bytes.substr(4, 4) != "ftyp")
        return info.problem = "is not an MP4 video (it does not begin with an 'ftyp' box)", info;
    std::vector<Box> top = boxesOf(bytes, info.problem, false);
    if (!info.problem.empty()) return info;
    for (const Box& b : top)
        if (!printable(b.type))
            return info.problem = "is damaged: it holds a box of no known kind", info;
    auto moov = child(top, "moov");
    if (!moov) return info.problem = "has no 'moov' box (the index of its tracks)", info;
    auto mdat = child(top, "mdat");
    if (!mdat || mdat->body.empty()) return info.problem = "holds no media data ('mdat' box)", info;
    std::vector<Box> movie = boxesOf(moov->body, info.problem);
    if (!info.problem.empty()) return info;
    auto mvhd = child(movie, "mvhd");
    if (!mvhd) return info.problem = "has no movie header ('mvhd' box)", info;
    readMovieHeader(mvhd->body, info);
    if (!info.problem.empty()) return info;
    for (const Box& trak : movie) {
        if (trak.type != "trak") continue;
        std::string nested;
        if (!isVideoTrack(trak.body, nested)) {
            if (!nested.empty()) return info.problem = nested, info;
            continue;
        }
        auto tkhd = child(boxesOf(trak.body, nested), "tkhd");
        if (!tkhd || !readTrackSize(tkhd->body, info))
            return info.problem = "is damaged: its video track has no track header", info;
        return info;
    }
    info.problem = "holds no video track";
    return info;
}

VideoInfo VideoInfo::ofFile(const std::string& path) {
    std::string bytes;
    if (readTextFile(path, bytes)) return ofBytes(bytes);
    VideoInfo info;
    info.problem = "cannot be read";
    return info;
}

} // namespace holdout::platform
