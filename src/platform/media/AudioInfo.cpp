// WAV: the RIFF chunks up to "data", with the format chunk before it; the length is the data's
// bytes over the bytes per second. Ogg Vorbis: the first page carries the identification header
// (channels, sample rate); the last whole page's granule position is the number of samples per
// channel played by the end of the stream.
#include "platform/media/AudioInfo.hpp"

#include <cstdint>
#include <cstring>

#include "platform/text/TextFile.hpp"

namespace holdout::platform {

namespace {

std::uint32_t le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t le16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

AudioInfo fail(AudioInfo info, std::string problem) {
    info.problem = std::move(problem);
    return info;
}

AudioInfo readWav(std::string_view b) {
    AudioInfo info;
    info.format = AudioInfo::Format::wav;
    std::size_t at = 12;
    std::uint32_t byteRate = 0;
    bool haveFormat = false;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const std::uint64_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return fail(info, "is truncated");
            const std::uint16_t encoding = le16(b, body);
            info.channels = le16(b, body + 2);
            info.sampleRate = static_cast<int>(le32(b, body + 4));
            byteRate = le32(b, body + 8);
            // 1 integer PCM, 3 float, 0xFFFE the extensible form that names either inside.
            if (encoding != 1 && encoding != 3 && encoding != 0xFFFE)
                return fail(info, "is a WAV file with compressed samples (only PCM and float play)");
            if (info.channels <= 0 || info.sampleRate <= 0 || byteRate == 0)
                return fail(info, "is a WAV file with an impossible format (no channels, rate or bytes per second)");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return fail(info, "is a WAV file whose samples come before their format");
            if (body + size > b.size()) return fail(info, "is truncated");
            info.seconds = static_cast<double>(size) / byteRate;
            return info;
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return fail(info, haveFormat ? "is a WAV file without samples" : "is truncated");
}

// The size of the Ogg page at `at`, header and body, or 0 when it does not fit in the bytes.
std::size_t oggPageSize(std::string_view b, std::size_t at) {
    if (at + 27 > b.size() || b.substr(at, 4) != "OggS") return 0;
    const std::size_t segments = static_cast<unsigned char>(b[at + 26]);
    if (at + 27 + segments > b.size()) return 0;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(b[at + 27 + i]);
    const std::size_t total = 27 + segments + body;
    return at + total <= b.size() ? total : 0;
}

AudioInfo readOgg(std::string_view b) {
    AudioInfo info;
    info.format = AudioInfo::Format::oggVorbis;
    const std::size_t first = oggPageSize(b, 0);
    if (first == 0) return fail(info, "is truncated");
    const std::size_t packet = 27 + static_cast<unsigned char>(b[26]);
    if (packet + 16 > first || b.substr(packet, 7) != std::string_view("\x01vorbis", 7))
        return fail(info, "is an Ogg file without a Vorbis stream");
    info.channels = static_cast<unsigned char>(b[packet + 11]);
    info.sampleRate = static_cast<int>(le32(b, packet + 12));
    if (info.channels <= 0 || info.sampleRate <= 0)
        return fail(info, "is an Ogg Vorbis file with an impossible format (no channels or rate)");
    // Walk the pages from the start: a torn last page is a truncated file, not a shorter clip.
    std::size_t at = 0;
    std::uint64_t granule = 0;
    bool ended = false;
    while (at < b.size()) {
        const std::size_t size = oggPageSize(b, at);
        if (size == 0) return fail(info, "is truncated");
        std::uint64_t g = 0;
        std::memcpy(&g, b.data() + at + 6, 8); // little-endian on every platform we build for
        if (g != ~std::uint64_t{0}) granule = g; // -1: no packet ends on this page
        ended = (static_cast<unsigned char>(b[at + 5]) & 0x04) != 0;
        at += size;
    }
    if (!ended) return fail(info, "is truncated");
    info.seconds = static_cast<double>(granule) / info.sampleRate;
    return info;
}

} // namespace

AudioInfo AudioInfo::ofBytes(std::string_view bytes) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return readWav(bytes);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return readOgg(bytes);
    AudioInfo info;
    info.problem = "is not a WAV or Ogg Vorbis file";
    return info;
}

AudioInfo AudioInfo::ofFile(const std::string& path) {
    std::string bytes;
    if (readTextFile(path, bytes)) return ofBytes(bytes);
    AudioInfo info;
    info.problem = "cannot be read";
    return info;
}

} // namespace holdout::platform
