// Image headers and structure, per format: PNG chunks up to IEND, JPEG segments up to the scan
// and its end marker, GIF blocks up to the trailer, the BMP pixel array, the WebP RIFF size and
// first chunk. Every read is bounds-checked; sizes are summed in 64 bits.
#include "platform/media/ImageInfo.hpp"

#include <climits>
#include <cstdint>

#include "platform/text/TextFile.hpp"

namespace holdout::platform {
namespace {

using Bytes = std::string_view;

// The cast stops a signed char from turning 0xFF into 0xFFFFFFFF. Neither this nor the helpers
// built on it check bounds, so the callers compare with the size first.
std::uint32_t byteAt(Bytes b, std::size_t at) {
    return static_cast<unsigned char>(b[at]);
}
std::uint32_t be16(Bytes b, std::size_t at) {
    return byteAt(b, at) << 8 | byteAt(b, at + 1);
}
std::uint32_t be32(Bytes b, std::size_t at) {
    return be16(b, at) << 16 | be16(b, at + 2);
}
std::uint32_t le16(Bytes b, std::size_t at) {
    return byteAt(b, at) | byteAt(b, at + 1) << 8;
}
std::uint32_t le24(Bytes b, std::size_t at) {
    return le16(b, at) | byteAt(b, at + 2) << 16;
}
std::uint32_t le32(Bytes b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

constexpr const char* truncated = "is truncated";

// Takes 64-bit values so that a size beyond int is caught before the casts. On failure width and
// height are left as they were and `problem` is set, which callers test before going on.
void setSize(ImageInfo& info, std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) {
        info.problem =
            "is damaged: its size is " + std::to_string(width) + "x" + std::to_string(height);
        return;
    }
    info.width = static_cast<int>(width);
    info.height = static_cast<int>(height);
}

// Chunks of length, type, data and CRC: IHDR first, image data, and IEND at the end.
void readPng(Bytes b, ImageInfo& info) {
    std::size_t at = 8;
    bool header = false, data = false;
    while (true) {
        if (at + 8 > b.size()) return void(info.problem = truncated);
        std::uint64_t length = be32(b, at);
        Bytes type = b.substr(at + 4, 4);
        // 12 bytes surround the contents: length, type and CRC. A 13-byte IHDR at 8 thus puts the
        // next chunk at 33. Passing this test is also what makes the size fields below readable.
        if (at + 12 + length > b.size()) return void(info.problem = truncated);
        if (!header) {
            if (type != "IHDR" || length != 13)
                return void(info.problem = "is damaged: it does not begin with IHDR");
            setSize(info, be32(b, at + 8), be32(b, at + 12));
            if (!info.problem.empty()) return;
            header = true;
        }
        if (type == "IDAT") data = true;
        // The other ways out of the loop set a problem, so a file without IEND runs to its end and
        // is truncated.
        if (type == "IEND") break;
        at += 12 + length;
    }
    if (!data) info.problem = "is damaged: it holds no image data";
}

// C4, C8 and CC lie in the range of the frame headers but mark Huffman tables, a reserved code and
// arithmetic coding conditions.
bool isFrameMarker(std::uint32_t m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Segments of marker and length: a frame header with the size, then a scan whose coded data
// runs to the end-of-image marker.
void readJpeg(Bytes b, ImageInfo& info) {
    std::size_t at = 2;
    bool frame = false;
    while (true) {
        if (at >= b.size()) return void(info.problem = truncated);
        if (byteAt(b, at) != 0xFF)
            return void(info.problem = "is damaged: a segment has no marker");
        while (at < b.size() && byteAt(b, at) == 0xFF)
            ++at; // fill bytes
        if (at >= b.size()) return void(info.problem = truncated);
        std::uint32_t marker = byteAt(b, at++);
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length
        if (marker == 0xD9) return void(info.problem = "is damaged: it ends before its image data");
        if (at + 2 > b.size()) return void(info.problem = truncated);
        std::size_t length = be16(b, at);
        // The length counts its own two bytes but not the marker. A smaller value would leave `at`
        // inside the length field.
        if (length < 2)
            return void(info.problem = "is damaged: a segment is shorter than its header");
        if (at + length > b.size()) return void(info.problem = truncated);
        if (isFrameMarker(marker)) {
            if (length < 8) return void(info.problem = "is damaged: its frame header is too short");
            // Height is stored before width, after the length and one byte of precision.
            setSize(info, be16(b, at + 5), be16(b, at + 3));
            if (!info.problem.empty()) return;
            frame = true;
        }
        if (marker == 0xDA) {
            if (!frame)
                return void(info.problem =
                                "is damaged: its image data comes before its frame header");
            // Coded data writes a real 0xFF byte as FF 00, so the pair FF D9 in it can only be the
            // end marker. The search also passes over later scans of a progressive image.
            if (b.find("\xFF\xD9", at + length) == Bytes::npos) info.problem = truncated;
            return;
        }
        at += length;
    }
}

// A header, an optional colour table, then extension and image blocks (each a chain of
// sub-blocks) up to the trailer.
void readGif(Bytes b, ImageInfo& info) {
    if (b.size() < 13) return void(info.problem = truncated);
    setSize(info, le16(b, 6), le16(b, 8));
    if (!info.problem.empty()) return;
    std::size_t at = 13;
    // A size field of 7 means 3 << 8 = 768 bytes, 256 colours of three bytes. A table running past
    // the end is caught by the loop's first test.
    if (std::uint32_t flags = byteAt(b, 10); flags & 0x80)
        at += std::size_t{3} << ((flags & 7) + 1);
    // Leaves `at` after the zero byte that closes the chain. A sub-block reaching past the end
    // takes `at` out of range, which ends the loop with false.
    auto subBlocks = [&] {
        while (at < b.size()) {
            std::size_t n = byteAt(b, at++);
            if (n == 0) return true;
            at += n;
        }
        return false;
    };
    bool image = false;
    while (true) {
        if (at >= b.size()) return void(info.problem = truncated);
        std::uint32_t introducer = byteAt(b, at++);
        if (introducer == 0x3B) break;
        if (introducer == 0x21) {
            if (++at > b.size() || !subBlocks()) return void(info.problem = truncated);
        } else if (introducer == 0x2C) {
            if (at + 10 > b.size()) return void(info.problem = truncated);
            std::uint32_t flags = byteAt(b, at + 8);
            at += 9;
            if (flags & 0x80) at += std::size_t{3} << ((flags & 7) + 1);
            // Tested again because the local colour table may have moved `at` past the end.
            if (++at > b.size() || !subBlocks())
                return void(info.problem = truncated); // code size, data
            image = true;
        } else {
            return void(info.problem = "is damaged: it holds a block of unknown kind");
        }
    }
    if (!image) info.problem = "is damaged: it holds no image";
}

// A file header with the pixel array's offset, an information header with the size, and for
// uncompressed images the whole pixel array.
void readBmp(Bytes b, ImageInfo& info) {
    // 14 bytes of file header and the 12 of the smallest information header.
    if (b.size() < 26) return void(info.problem = truncated);
    std::uint64_t offset = le32(b, 10);
    std::uint32_t header = le32(b, 14);
    std::int64_t width, height;
    std::uint32_t bits, compression = 0;
    if (header == 12) {
        width = le16(b, 18);
        height = le16(b, 20);
        bits = le16(b, 24);
    } else if (header >= 40) {
        if (b.size() < 54) return void(info.problem = truncated);
        // Read as signed 32-bit and widened, so that negating a height of -2147483648 does not
        // overflow; setSize() then refuses it as larger than INT_MAX.
        width = static_cast<std::int32_t>(le32(b, 18));
        height = static_cast<std::int32_t>(le32(b, 22)); // negative: rows run top-down
        bits = le16(b, 28);
        compression = le32(b, 30);
    } else {
        return void(info.problem = "is damaged: its header is of unknown kind");
    }
    // Tested before the cast to unsigned, which would turn a negative width into a huge one.
    if (width <= 0) return void(info.problem = "is damaged: its width is " + std::to_string(width));
    setSize(info, static_cast<std::uint64_t>(width),
            static_cast<std::uint64_t>(height < 0 ? -height : height));
    if (!info.problem.empty()) return;
    if (offset > b.size()) return void(info.problem = truncated);
    // 0 is plain pixels, 3 and 6 are plain pixels with colour masks. For other kinds the picture
    // size does not tell how long the data is, so only its offset is checked.
    bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (!uncompressed) return;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return void(info.problem = "is damaged: it has " + std::to_string(bits) + " bits a pixel");
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4 gives
    // 16 bytes for 15 of colour.
    std::uint64_t stride = (static_cast<std::uint64_t>(info.width) * bits + 31) / 32 * 4;
    if (offset + stride * static_cast<std::uint64_t>(info.height) > b.size())
        info.problem = truncated;
}

// A RIFF container whose size covers the file, and a first chunk telling the size: lossy
// (VP8), lossless (VP8L) or extended (VP8X).
void readWebp(Bytes b, ImageInfo& info) {
    if (b.size() < 20) return void(info.problem = truncated);
    // The RIFF size leaves out the 8 bytes of its tag and itself. Bytes after the container are
    // allowed.
    if (std::uint64_t{le32(b, 4)} + 8 > b.size()) return void(info.problem = truncated);
    Bytes chunk = b.substr(12, 4);
    if (20 + std::uint64_t{le32(b, 16)} > b.size()) return void(info.problem = truncated);
    if (chunk == "VP8 ") {
        if (b.size() < 30) return void(info.problem = truncated);
        if (b.substr(23, 3) != "\x9D\x01\x2A")
            return void(info.problem = "is damaged: its frame has no start code");
        // The low 14 bits are the size; the top two hold a scaling hint.
        setSize(info, le16(b, 26) & 0x3FFF, le16(b, 28) & 0x3FFF);
    } else if (chunk == "VP8L") {
        if (b.size() < 25) return void(info.problem = truncated);
        if (byteAt(b, 20) != 0x2F)
            return void(info.problem = "is damaged: its lossless frame has no signature");
        std::uint32_t bits = le32(b, 21);
        // Both sides are stored less one, 14 bits each: 0xFC03F holds 63 and 63, a 64x64 image.
        setSize(info, (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    } else if (chunk == "VP8X") {
        if (b.size() < 30) return void(info.problem = truncated);
        setSize(info, le24(b, 24) + std::uint64_t{1}, le24(b, 27) + std::uint64_t{1});
    } else {
        info.problem = "is damaged: it begins with an unknown chunk";
    }
}

} // namespace

// Picks the reader by signature and sets the format before calling it, so a damaged file still
// tells its format. The readers count on the signature having been matched: PNG and JPEG start
// right behind it without testing it again.
ImageInfo ImageInfo::ofBytes(std::string_view b) {
    ImageInfo info;
    if (b.empty()) {
        info.problem = "is empty";
        return info;
    }
    if (b.starts_with("\x89PNG\r\n\x1a\n")) {
        info.format = Format::png;
        readPng(b, info);
    } else if (b.starts_with("\xFF\xD8")) {
        info.format = Format::jpeg;
        readJpeg(b, info);
    } else if (b.starts_with("GIF87a") || b.starts_with("GIF89a")) {
        info.format = Format::gif;
        readGif(b, info);
    } else if (b.starts_with("BM")) {
        info.format = Format::bmp;
        readBmp(b, info);
    } else if (b.starts_with("RIFF") && b.size() >= 12 && b.substr(8, 4) == "WEBP") {
        info.format = Format::webp;
        readWebp(b, info);
    } else {
        info.problem = "is not a PNG, JPEG, GIF, BMP or WebP image";
        return info;
    }
    // Told before any damage found further on: the size alone keeps the image out.
    if (info.width > maxSide || info.height > maxSide)
        info.problem = "is " + std::to_string(info.width) + "x" + std::to_string(info.height) +
                       " pixels, larger than the " + std::to_string(maxSide) + "x" +
                       std::to_string(maxSide) + " the game loads";
    return info;
}

// The result owns its strings, so nothing in it refers to `bytes` after the return.
ImageInfo ImageInfo::ofFile(const std::string& path) {
    std::string bytes;
    if (readTextFile(path, bytes)) return ofBytes(bytes);
    ImageInfo info;
    info.problem = "cannot be read";
    return info;
}

} // namespace holdout::platform
