// Font structure: the sfnt table directory (TrueType, OpenType, the first font of a collection)
// with every table inside the file and a character map among them; WOFF and WOFF2 by the total
// length their header gives. Every read is bounds-checked; sizes are summed in 64 bits.
#include "platform/media/FontInfo.hpp"

#include <cstdint>

#include "platform/text/TextFile.hpp"

namespace holdout::platform {
namespace {

using Bytes = std::string_view;

std::uint32_t byteAt(Bytes b, std::size_t at) {
    return static_cast<unsigned char>(b[at]);
}
std::uint32_t be16(Bytes b, std::size_t at) {
    return byteAt(b, at) << 8 | byteAt(b, at + 1);
}
std::uint32_t be32(Bytes b, std::size_t at) {
    return be16(b, at) << 16 | be16(b, at + 2);
}

constexpr const char* truncated = "is truncated";

// The font whose offset table starts at `at`.
std::string sfntProblem(Bytes b, std::uint64_t at) {
    if (at + 4 > b.size()) return truncated;
    Bytes version = b.substr(at, 4);
    if (version != Bytes("\0\1\0\0", 4) && version != "true" && version != "OTTO")
        return "is not a TrueType or OpenType font";
    if (at + 12 > b.size()) return truncated;
    std::uint64_t tables = be16(b, at + 4);
    if (tables == 0) return "is damaged: it holds no tables";
    if (at + 12 + 16 * tables > b.size()) return truncated;
    bool characterMap = false;
    for (std::uint64_t i = 0; i < tables; ++i) {
        std::size_t record = at + 12 + 16 * i;
        if (std::uint64_t{be32(b, record + 8)} + be32(b, record + 12) > b.size()) return truncated;
        if (b.substr(record, 4) == "cmap") characterMap = true;
    }
    return characterMap ? "" : "is damaged: it has no character map";
}

} // namespace

FontInfo FontInfo::ofBytes(std::string_view b) {
    FontInfo info;
    if (b.empty()) {
        info.problem = "is empty";
    } else if (b.starts_with("ttcf")) {
        // A collection: its first font is the one opened.
        if (b.size() < 16)
            info.problem = truncated;
        else if (be32(b, 8) == 0)
            info.problem = "is damaged: the collection holds no font";
        else
            info.problem = sfntProblem(b, be32(b, 12));
    } else if (b.starts_with("wOFF") || b.starts_with("wOF2")) {
        if (b.size() < 12 || be32(b, 8) > b.size()) info.problem = truncated;
    } else {
        info.problem = sfntProblem(b, 0);
    }
    return info;
}

FontInfo FontInfo::ofFile(const std::string& path) {
    std::string bytes;
    if (readTextFile(path, bytes)) return ofBytes(bytes);
    FontInfo info;
    info.problem = "cannot be read";
    return info;
}

} // namespace holdout::platform
