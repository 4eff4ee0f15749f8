// Image and font files read without decoding: size and format from the header, truncated and
// damaged files found from their structure, oversized images refused before any pixel exists.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/data/Json.hpp"
#include "platform/media/FontInfo.hpp"
#include "platform/media/ImageInfo.hpp"
#include "platform/text/TextFile.hpp"

using namespace holdout::platform;
using Format = ImageInfo::Format;

namespace {

// The conversion to char keeps the low eight bits of each shift, so 0x10000 becomes the bytes 00
// 01 00 00.
std::string be32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
std::string be16(std::uint32_t v) {
    return {char(v >> 8), char(v)};
}
std::string le16(std::uint32_t v) {
    return {char(v), char(v >> 8)};
}
// le16 drops everything above its low 16 bits, so the low half can be passed unmasked; 40 becomes
// 28 00 00 00.
std::string le32(std::uint32_t v) {
    return le16(v) + le16(v >> 16);
}

// The length counts the data alone, without the type or the four closing bytes. Those closing
// bytes are a fixed text and no real checksum, yet the intact cases expect no problem, so these
// tests depend on the reader not verifying it.
std::string pngChunk(const std::string& type, const std::string& data) {
    return be32(static_cast<std::uint32_t>(data.size())) + type + data + "CRC!";
}
// The signature takes 8 bytes and the IHDR chunk 25, so the header ends at byte 33. Cutting at 40
// therefore keeps the size readable while breaking the next chunk. The five bytes after the size
// contain zeros, so they need an explicit length; a plain literal would end at the first zero.
std::string png(std::uint32_t width, std::uint32_t height, bool data = true, bool end = true) {
    std::string out = "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", be32(width) + be32(height) +
                                                                 std::string("\x08\x06\0\0\0", 5));
    if (data) out += pngChunk("IDAT", "pixels");
    if (end) out += pngChunk("IEND", "");
    return out;
}

// Unlike a PNG length, this one counts its own two bytes, though not the marker: "JFIF" has 4
// bytes and gets length 6.
std::string jpegSegment(unsigned char marker, const std::string& data) {
    return std::string("\xFF") + char(marker) + be16(static_cast<std::uint32_t>(data.size() + 2)) +
           data;
}
// The start marker and the JFIF segment fill the first 10 bytes, so a cut at 12 keeps the frame's
// marker but none of its size. With frameFirst false the scan precedes the frame, which the reader
// must report as damage.
std::string jpeg(std::uint32_t width, std::uint32_t height, bool frameFirst = true,
                 bool end = true) {
    // Height comes before width here, the reverse of the other formats built in this file.
    std::string frame =
        jpegSegment(0xC0, "\x08" + be16(height) + be16(width) + std::string("\x01\x01\x11\x00", 4));
    std::string scan =
        jpegSegment(0xDA, std::string("\x01\x01\x00\x00\x3F\x00", 6)) + "coded\xFF\x00data";
    std::string out =
        "\xFF\xD8" + jpegSegment(0xE0, "JFIF") + (frameFirst ? frame + scan : scan + frame);
    if (end) out += "\xFF\xD9";
    return out;
}

// The signature, width and height fill exactly 10 bytes, so the cut at 10 loses the rest of the
// header and must count as truncated even though both numbers are there.
std::string gif(std::uint32_t width, std::uint32_t height, bool trailer = true) {
    std::string out =
        "GIF89a" + le16(width) + le16(height) + std::string("\x80\0\0", 3) + std::string(6, '\x7F');
    out += std::string("\x21\xF9\x04", 3) + std::string(4, '\0') +
           std::string(1, '\0'); // control extension
    out += "\x2C" + le16(0) + le16(0) + le16(width) + le16(height) +
           std::string(1, '\0');                                      // image descriptor
    out += std::string("\x02\x02\x4C\x01", 4) + std::string(1, '\0'); // code size, data
    if (trailer) out += "\x3B";
    return out;
}

// A negative height means rows stored from the top down, so -3 is expected back as 3. With a
// compression other than 0 only four pixel bytes are written; otherwise the 60000x60000 case would
// have to build about 10.8 GB. The cut takes bytes off the end of the finished file.
std::string bmp(std::int32_t width, std::int32_t height, std::uint32_t compression = 0,
                std::size_t cut = 0) {
    std::string header = le32(40) + le32(static_cast<std::uint32_t>(width)) +
                         le32(static_cast<std::uint32_t>(height)) + le16(1) + le16(24) +
                         le32(compression) + std::string(20, '\0');
    // Rows are padded to a multiple of four bytes: width 2 gives (48 + 31) / 32 * 4 = 8 bytes, of
    // which 6 are pixels. A negative width counts as 0, which avoids a huge unsigned value.
    std::size_t stride = (static_cast<std::size_t>(width > 0 ? width : 0) * 24 + 31) / 32 * 4;
    std::size_t rows = static_cast<std::size_t>(height < 0 ? -height : height);
    std::string pixels(compression == 0 ? stride * rows : 4, '\x55');
    std::string out = "BM" + le32(0) + le32(0) + le32(54) + header + pixels;
    return out.substr(0, out.size() - cut);
}

// The container size covers "WEBP" and the chunk with its header. A nonzero extra makes it claim
// more bytes than follow, which is how the truncated case is made.
std::string riff(const std::string& chunk, const std::string& data, std::uint32_t extra = 0) {
    std::string body = "WEBP" + chunk + le32(static_cast<std::uint32_t>(data.size())) + data;
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size()) + extra) + body;
}
// Lossy files store the size as it is. The lossless and extended cases in the table store it less
// one, so 29 and 19 stand for 30x20 and 59999 for 60000.
std::string webpLossy(std::uint32_t width, std::uint32_t height) {
    return riff("VP8 ", std::string("\0\0\0\x9D\x01\x2A", 6) + le16(width) + le16(height));
}

// The result of the read is dropped, so callers that need the content have to check it themselves,
// as the font test does with its size.
std::string fileOf(const std::string& path) {
    std::string bytes;
    readTextFile(path, bytes);
    return bytes;
}

} // namespace

TEST(ImageInfo, ReadsSizeAndFindsBrokenOrOversizedImagesWithoutDecoding) {
    const std::string big = "is 60000x60000 pixels, larger than the 8192x8192 the game loads";
    std::string whole = png(16, 8);
    // The table also fixes which fault wins: a PNG that is both oversized and cut short must
    // report its size. The limit itself is allowed, so 8192x8192 passes while 8193x1 is refused
    // for one side alone.
    struct Case {
        const char* what;
        std::string bytes;
        Format format;
        int width, height;
        std::string problem;
    } cases[] = {
        {"png", whole, Format::png, 16, 8, ""},
        {"png of the game", fileOf(HOLDOUT_DEFAULT_CONTENT "/art/ui/card.png"), Format::png, -1, -1,
         ""},
        {"png at the limit", png(8192, 8192), Format::png, 8192, 8192, ""},
        {"png claiming 60000x60000", png(60000, 60000), Format::png, 60000, 60000, big},
        {"png one pixel too wide", png(8193, 1), Format::png, 8193, 1,
         "is 8193x1 pixels, larger than the 8192x8192 the game loads"},
        {"png cut in a chunk", whole.substr(0, whole.size() - 5), Format::png, 16, 8,
         "is truncated"},
        {"png claiming 60000x60000, cut short", png(60000, 60000).substr(0, 40), Format::png, 60000,
         60000, big},
        {"png without its end", png(16, 8, true, false), Format::png, 16, 8, "is truncated"},
        {"png without pixels", png(16, 8, false), Format::png, 16, 8,
         "is damaged: it holds no image data"},
        {"png without a header", "\x89PNG\r\n\x1a\n" + pngChunk("IDAT", "x"), Format::png, 0, 0,
         "is damaged: it does not begin with IHDR"},
        {"png of no width", png(0, 8), Format::png, 0, 0, "is damaged: its size is 0x8"},
        {"jpeg", jpeg(20, 10), Format::jpeg, 20, 10, ""},
        {"jpeg claiming 60000x60000", jpeg(60000, 60000), Format::jpeg, 60000, 60000, big},
        {"jpeg without its end", jpeg(20, 10, true, false), Format::jpeg, 20, 10, "is truncated"},
        {"jpeg cut in its header", jpeg(20, 10).substr(0, 12), Format::jpeg, 0, 0, "is truncated"},
        {"jpeg scan before frame", jpeg(20, 10, false), Format::jpeg, 0, 0,
         "is damaged: its image data comes before its frame header"},
        {"gif", gif(5, 7), Format::gif, 5, 7, ""},
        {"gif claiming 60000x60000", gif(60000, 60000), Format::gif, 60000, 60000, big},
        {"gif without its trailer", gif(5, 7, false), Format::gif, 5, 7, "is truncated"},
        {"gif cut in its header", gif(5, 7).substr(0, 10), Format::gif, 0, 0, "is truncated"},
        {"bmp", bmp(2, -3), Format::bmp, 2, 3, ""},
        {"bmp cut in its pixels", bmp(2, 3, 0, 1), Format::bmp, 2, 3, "is truncated"},
        {"bmp claiming 60000x60000", bmp(60000, 60000, 1), Format::bmp, 60000, 60000, big},
        {"bmp of negative width", bmp(-2, 3), Format::bmp, 0, 0, "is damaged: its width is -2"},
        {"webp", webpLossy(30, 20), Format::webp, 30, 20, ""},
        {"webp lossless", riff("VP8L", "\x2F" + le32((19u << 14) | 29u)), Format::webp, 30, 20, ""},
        {"webp extended claiming 60000x60000",
         riff("VP8X", std::string(4, '\0') + le32(59999).substr(0, 3) + le32(59999).substr(0, 3)),
         Format::webp, 60000, 60000, big},
        {"webp shorter than its container says",
         riff("VP8 ", std::string("\0\0\0\x9D\x01\x2A", 6) + le16(30) + le16(20), 100),
         Format::webp, 0, 0, "is truncated"},
        {"empty", "", Format::unknown, 0, 0, "is empty"},
        {"text", "not an image at all", Format::unknown, 0, 0,
         "is not a PNG, JPEG, GIF, BMP or WebP image"},
    };
    for (const Case& c : cases) {
        ImageInfo info = ImageInfo::ofBytes(c.bytes);
        EXPECT_EQ(info.problem, c.problem) << c.what;
        EXPECT_EQ(info.format, c.format) << c.what;
        // A width of 0 or -1 in the table means that the size is not compared, either because none
        // can be read or because the picture is a real one whose size may change.
        if (c.width > 0) {
            EXPECT_EQ(info.width, c.width) << c.what;
            EXPECT_EQ(info.height, c.height) << c.what;
        }
    }
    EXPECT_EQ(ImageInfo::ofFile(HOLDOUT_DEFAULT_CONTENT "/art/ui/missing.png").problem,
              "cannot be read");
    // The path exists but is a folder, and it has to end in the same message as a missing file.
    EXPECT_EQ(ImageInfo::ofFile(HOLDOUT_DEFAULT_CONTENT "/art").problem, "cannot be read");
}

TEST(FontInfo, FindsFilesThatAreNoFontsOrAreCutShort) {
    const std::string lato = fileOf(HOLDOUT_DEFAULT_CONTENT "/fonts/Lato-Regular.ttf");
    // The cuts below assume a real font of some length; without this check a failed read would
    // show up as several misleading mismatches.
    ASSERT_GT(lato.size(), 10000u);
    // The header takes 12 bytes and the single table record 16, so the empty table at offset 28
    // ends exactly at the end of the file. Nothing is cut off, which leaves the absent character
    // map as the only fault.
    std::string noCharacterMap = std::string("\0\1\0\0", 4) + be16(1) + std::string(6, '\0') +
                                 "glyf" + be32(0) + be32(28) + be32(0);
    // The collection header is 16 bytes long, hence the offset 16. The table offsets inside the
    // font are not moved along with it, so the accepted case shows that the check concerns where
    // tables lie and not what they contain.
    struct Case {
        const char* what;
        std::string bytes;
        std::string problem;
    } cases[] = {
        {"font of the game", lato, ""},
        {"collection of it", "ttcf" + be32(0x10000) + be32(1) + be32(16) + lato, ""},
        {"collection pointing past its end",
         "ttcf" + be32(0x10000) + be32(1) + be32(1 << 20) + lato, "is truncated"},
        {"cut in its tables", lato.substr(0, lato.size() / 2), "is truncated"},
        {"cut in its directory", lato.substr(0, 40), "is truncated"},
        {"without a character map", noCharacterMap, "is damaged: it has no character map"},
        {"woff shorter than it says", "wOFF" + be32(0x10000) + be32(5000) + std::string(40, '\0'),
         "is truncated"},
        {"empty", "", "is empty"},
        {"text", "<html>not a font</html>", "is not a TrueType or OpenType font"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontInfo::ofBytes(c.bytes).problem, c.problem) << c.what;
    EXPECT_EQ(FontInfo::ofFile(HOLDOUT_DEFAULT_CONTENT "/fonts/missing.ttf").problem,
              "cannot be read");
}
