// Fuzz target: the script parser of `holdout run`. A script either parses into commands whose
// lines rise and lie within the text, with the forms each command promises (frames of a wait
// never negative, a drag at least one frame, a screen positive, a field expectation with its
// field and comparison, a seed first), or fails with "line N: ..."
// naming a line of the text.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzWorld.hpp"
#include "frontends/headless/Script.hpp"

using holdout::fuzz::fail;
using holdout::headless::Script;
using holdout::headless::ScriptCommand;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    Script script;
    std::string error;
    if (!Script::parse(text, script, error)) {
        if (!error.starts_with("line ")) fail("a parse error without its line: " + error);
        int line = std::atoi(error.c_str() + 5);
        if (line < 1 || line > lines)
            fail("a parse error on a line the script does not have: " + error);
        return 0;
    }
    int previous = 0;
    for (const ScriptCommand& c : script.commands()) {
        if (c.line <= previous || c.line > lines)
            fail("a command on line " + std::to_string(c.line) + " out of order");
        previous = c.line;
        using Kind = ScriptCommand::Kind;
        if (c.kind == Kind::Wait && c.frames < 0) fail("a wait of negative frames");
        if (c.kind == Kind::Drag && c.frames < 1) fail("a drag without a frame");
        if (c.kind == Kind::Screen && (c.width <= 0 || c.height <= 0))
            fail("a screen without a size");
        if ((c.kind == Kind::Pointer || c.kind == Kind::Drag || c.kind == Kind::Wheel) &&
            !(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.toX) &&
              std::isfinite(c.toY)))
            fail("an input command with a position that is not a number");
        if ((c.kind == Kind::Call || c.kind == Kind::Inspect) && !c.target.starts_with("/"))
            fail("a call or inspect without an object path");
        if (c.kind == Kind::Expect && c.expect == ScriptCommand::Expect::Field &&
            (!c.target.starts_with("/") || c.target.find('#') == std::string::npos || c.op.empty()))
            fail("a field expectation without a field or a comparison");
        if (c.kind == Kind::Seed && &c != &script.commands().front())
            fail("a seed after the first command");
    }
    return 0;
}
