// Test sound files: a WAV of silence of a chosen length (16-bit mono at 8000 Hz, so a second is
// 16 KB), and the bytes of a minimal Ogg Vorbis stream's pages with a chosen sample count.
#pragma once

#include <cstdint>
#include <string>

namespace holdout::test {

inline std::string le16s(std::uint32_t v) { return {char(v), char(v >> 8)}; }
inline std::string le32s(std::uint32_t v) { return le16s(v) + le16s(v >> 16); }

inline std::string wavOfSeconds(double seconds, int rate = 8000) {
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t data = samples * 2;
    std::string fmt = le16s(1) + le16s(1) + le32s(rate) + le32s(rate * 2) + le16s(2) + le16s(16);
    return "RIFF" + le32s(36 + data) + "WAVE" + "fmt " + le32s(16) + fmt + "data" + le32s(data) +
           std::string(data, '\0');
}

// One Ogg page: header type flags (2 first, 4 last), granule position, one packet of `body`.
inline std::string oggPage(unsigned flags, std::uint64_t granule, const std::string& body) {
    std::string page = "OggS";
    page += '\0';
    page += static_cast<char>(flags);
    for (int i = 0; i < 8; ++i) page += static_cast<char>(granule >> (8 * i));
    page += le32s(1) + le32s(0) + le32s(0); // serial, sequence, checksum (not checked)
    page += static_cast<char>(1);
    page += static_cast<char>(body.size());
    return page + body;
}

inline std::string oggVorbis(std::uint64_t samples, int rate, bool lastPage = true) {
    std::string id = std::string("\x01vorbis", 7) + le32s(0) + static_cast<char>(2) + le32s(rate) +
                     le32s(0) + le32s(128000) + le32s(0) + static_cast<char>(0xB8) + static_cast<char>(1);
    std::string out = oggPage(2, 0, id);
    out += oggPage(0, samples / 2, std::string(40, 'a'));
    out += oggPage(lastPage ? 4 : 0, samples, std::string(40, 'b'));
    return out;
}

} // namespace holdout::test
