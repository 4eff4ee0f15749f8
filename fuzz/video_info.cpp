// Fuzz target: video containers read for their length and picture size. The input is read as an
// MP4 file: a clip found playable must have a finite, positive length and a picture inside the
// sizes the game plays, a refused one no length and size claimed together; reading the
// same bytes again must give the same answer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzWorld.hpp"
#include "platform/media/VideoInfo.hpp"

using holdout::fuzz::fail;
using holdout::platform::VideoInfo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    VideoInfo info = VideoInfo::ofBytes(bytes);
    if (info.playable()) {
        if (!std::isfinite(info.durationSeconds) || info.durationSeconds <= 0)
            fail("a playable clip has a finite, positive length");
        if (info.width < 1 || info.height < 1 || info.width > VideoInfo::maxSide ||
            info.height > VideoInfo::maxSide)
            fail("a playable clip has a picture size the game plays");
    } else if (info.durationSeconds != 0 && info.width != 0) {
        fail("a refused clip claims no length and size together");
    }
    VideoInfo again = VideoInfo::ofBytes(bytes);
    if (again.problem != info.problem || again.durationSeconds != info.durationSeconds ||
        again.width != info.width || again.height != info.height)
        fail("reading the same bytes twice gives the same answer");
    return 0;
}
