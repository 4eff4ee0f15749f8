// Script parsing.
#include "frontends/headless/Script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <type_traits>
#include <vector>

#include "platform/data/Json.hpp"
#include "platform/text/TextFile.hpp"

namespace holdout::headless {
namespace {

// Turns script text into a list of commands, one for each line that is neither blank nor a
// comment, and stops at the first line it can't read. Script::parse cuts off a line, trims it,
// splits the verb from the rest and fills one ScriptCommand, handing input verbs to
// parseInputCommand and tests to parseExpect. Those helpers return false with the expected form in
// `why`, and parse adds the offending line and its number. Only the form is checked: whether a
// path, key or card exists is left to whoever runs the commands. Script::load puts file reading
// and the path in front of parse.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits at runs of spaces and tabs. Trimming before each cut means no word is ever empty, so
// callers may use front() on one without a test. The views point into the caller's text and must
// not outlive it.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    while (!(s = trim(s)).empty()) {
        auto end = s.find_first_of(" \t");
        out.push_back(s.substr(0, end));
        s = end == std::string_view::npos ? std::string_view() : s.substr(end);
    }
    return out;
}

// The whole word has to be the number: "12px" stops at 'p', short of the end, and is refused, as
// are an empty word and a value too large for N. For an unsigned N such as the seed, a minus sign
// is refused too.
template <class N> bool parseNumber(std::string_view s, N& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    // from_chars accepts "inf" and "nan" for floating point; neither can be a position or a
    // distance.
    if constexpr (std::is_floating_point_v<N>) return std::isfinite(out);
    return true;
}

// Shared by 'pointer' and 'touch', which differ only in the kind the caller has already set.
// Coordinates may be negative or fractional and aren't held to the screen size.
bool parsePointer(const std::vector<std::string_view>& w, ScriptCommand& cmd) {
    using Action = ScriptCommand::Action;
    if (w.size() != 3) return false;
    if (w[0] == "down") cmd.action = Action::Down;
    else if (w[0] == "move") cmd.action = Action::Move;
    else if (w[0] == "up") cmd.action = Action::Up;
    else return false;
    return parseNumber(w[1], cmd.x) && parseNumber(w[2], cmd.y);
}

// The && chain tests the word count first, so the indexes are in range. At least one frame is
// required because the driver divides by the frame count to place each step of the move.
bool parseDrag(const std::vector<std::string_view>& w, ScriptCommand& cmd) {
    return w.size() == 5 && parseNumber(w[0], cmd.x) && parseNumber(w[1], cmd.y) &&
           parseNumber(w[2], cmd.toX) && parseNumber(w[3], cmd.toY) && parseNumber(w[4], cmd.frames) &&
           cmd.frames >= 1;
}

// Exactly two words, so a key name can't contain a space. The name itself is passed on unchecked.
bool parseKey(const std::vector<std::string_view>& w, ScriptCommand& cmd) {
    using Action = ScriptCommand::Action;
    if (w.size() != 2) return false;
    if (w[0] == "down") cmd.action = Action::Down;
    else if (w[0] == "up") cmd.action = Action::Up;
    else if (w[0] == "press") cmd.action = Action::Press;
    else return false;
    cmd.text = std::string(w[1]);
    return true;
}

bool parseScreen(const std::vector<std::string_view>& w, ScriptCommand& cmd) {
    return w.size() == 2 && parseNumber(w[0], cmd.width) && parseNumber(w[1], cmd.height) &&
           cmd.width > 0 && cmd.height > 0;
}

// The input commands; false with the expected form in `why`.
bool parseInputCommand(std::string_view verb, std::string_view rest, ScriptCommand& cmd, std::string& why) {
    using Kind = ScriptCommand::Kind;
    auto w = words(rest);
    // Each branch sets `why` before it parses, so `why` is filled on success as well and means
    // something only when the result is false.
    if (verb == "pointer") {
        cmd.kind = Kind::Pointer;
        why = "expected 'pointer down|move|up X Y' with pixel coordinates";
        return parsePointer(w, cmd);
    }
    if (verb == "touch") {
        cmd.kind = Kind::Touch;
        why = "expected 'touch down|move|up X Y' with pixel coordinates";
        return parsePointer(w, cmd);
    }
    if (verb == "drag" || verb == "swipe") {
        cmd.kind = verb == "drag" ? Kind::Drag : Kind::Swipe;
        why = "expected '" + std::string(verb) +
              " X1 Y1 X2 Y2 N' with pixel coordinates and at least one frame";
        return parseDrag(w, cmd);
    }
    if (verb == "key") {
        cmd.kind = Kind::Key;
        why = "expected 'key down|up|press NAME'";
        return parseKey(w, cmd);
    }
    if (verb == "wheel") {
        cmd.kind = Kind::Wheel;
        why = "expected 'wheel DX DY' in wheel steps (DY positive scrolls up)";
        return w.size() == 2 && parseNumber(w[0], cmd.x) && parseNumber(w[1], cmd.y);
    }
    if (verb == "type") {
        // The rest of the line as it stands, spaces included.
        cmd.kind = Kind::Type;
        why = "expected 'type TEXT'";
        // parse has already trimmed both ends of the line, so spaces between words are kept while
        // leading and trailing ones are gone.
        cmd.text = std::string(rest);
        return !rest.empty();
    }
    // No test of the verb here: 'screen' is what remains of the verbs isInputVerb lets through. A
    // verb added there without a branch above would be read as a screen size.
    cmd.kind = Kind::Screen;
    why = "expected 'screen W H' with a positive width and height in pixels";
    return parseScreen(w, cmd);
}

// "expect /Path#Type.field OP VALUE", "expect card NAME", "expect gameOver".
bool parseExpect(std::string_view rest, ScriptCommand& cmd, std::string& why) {
    using Expect = ScriptCommand::Expect;
    cmd.kind = ScriptCommand::Kind::Expect;
    cmd.source = std::string(rest);
    why = "expected 'expect /Path#Type.field OP VALUE' (OP one of == != < <= > >= contains), "
          "'expect card NAME' or 'expect gameOver'";
    auto w = words(rest);
    // The two fixed forms are tried first; whatever doesn't match them has to be a field test,
    // whose first word starts with '/'.
    if (w.size() == 1 && w[0] == "gameOver") {
        cmd.expect = Expect::GameOver;
        return true;
    }
    if (w.size() == 2 && w[0] == "card") {
        cmd.expect = Expect::Card;
        cmd.text = std::string(w[1]);
        return true;
    }
    if (w.size() < 3 || w[0].front() != '/') return false;
    // The dot is looked for after the '#', so a dot within the object path doesn't pass for the
    // start of a field name.
    auto hash = w[0].find('#');
    if (hash == std::string_view::npos || w[0].find('.', hash) == std::string_view::npos) {
        why = "expected a field as '/Path#Type.field', got '" + std::string(w[0]) + "'";
        return false;
    }
    static constexpr std::string_view ops[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};
    // Compares whole words, so "<" and "<=" can't be confused and the order of the list doesn't
    // matter.
    if (std::find(std::begin(ops), std::end(ops), w[1]) == std::end(ops)) {
        why = "unknown comparison '" + std::string(w[1]) + "'; use == != < <= > >= or contains";
        return false;
    }
    cmd.expect = Expect::Field;
    cmd.target = std::string(w[0]);
    cmd.op = std::string(w[1]);
    // The value is the rest of the line, spaces included.
    std::string_view value = trim(rest.substr(rest.find(w[1], w[0].size()) + w[1].size()));
    // With "/A#T.name contains Old King" the search for the operator starts behind the first word,
    // so an operator's text inside the path isn't taken for it, and the value becomes "Old King".
    cmd.text = std::string(value);
    return true;
}

// Has to name the same verbs as the branches of parseInputCommand, whose last branch takes any
// verb left over.
bool isInputVerb(std::string_view verb) {
    return verb == "pointer" || verb == "drag" || verb == "key" || verb == "screen" || verb == "wheel" ||
           verb == "type" || verb == "touch" || verb == "swipe";
}

} // namespace

// Empties `out` first, path included. After a failure `out` still holds the commands read before
// the bad line, so the result counts only when true is returned.
bool Script::parse(std::string_view text, Script& out, std::string& error) {
    out.commands_.clear();
    out.path_.clear();
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        auto nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // Skipped lines have already been counted, so reported numbers match the file. A '#'
        // starts a comment only at the front of a line; in "mark #1" it belongs to the text.
        if (line.empty() || line.front() == '#') {
            if (text.empty()) break;
            continue;
        }
        auto space = line.find(' ');
        std::string_view verb = line.substr(0, space);
        std::string_view rest = space == std::string_view::npos ? "" : trim(line.substr(space + 1));
        ScriptCommand cmd;
        cmd.line = lineNo;
        // Always returns false, so a branch can report and leave in a single return statement.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (verb == "wait" && rest == "change") {
            cmd.kind = ScriptCommand::Kind::WaitChange;
        } else if (verb == "wait") {
            cmd.kind = ScriptCommand::Kind::Wait;
            // A bare 'wait' leaves an empty range, which from_chars refuses, so it ends in the
            // same message. Zero frames is accepted.
            auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), cmd.frames);
            if (ec != std::errc() || p != rest.data() + rest.size() || cmd.frames < 0)
                return fail("expected 'wait N' with a frame count or 'wait change', got '" + std::string(line) + "'");
        } else if (verb == "call") {
            cmd.kind = ScriptCommand::Kind::Call;
            auto hash = rest.find('#');
            if (rest.empty() || rest.front() != '/' || hash == std::string_view::npos)
                return fail("expected 'call /Path#Type.operation [argument]'");
            // The search starts at the '#', so the object path may contain spaces: "/My Deck#T.op
            // two words" gives the target "/My Deck#T.op" and the argument "two words".
            auto argSpace = rest.find(' ', hash);
            cmd.target = std::string(rest.substr(0, argSpace));
            if (cmd.target.find('.', hash) == std::string::npos)
                return fail("expected 'call /Path#Type.operation [argument]'");
            // Records that an argument was written at all, which lets the driver refuse a call
            // whose operation needs one.
            if (argSpace != std::string_view::npos) {
                cmd.text = std::string(trim(rest.substr(argSpace + 1)));
                cmd.hasArgument = true;
            }
        } else if (verb == "inspect") {
            cmd.kind = ScriptCommand::Kind::Inspect;
            if (rest.empty() || rest.front() != '/') return fail("expected 'inspect /Path[#Type]'");
            cmd.target = std::string(rest);
        } else if (verb == "mark") {
            cmd.kind = ScriptCommand::Kind::Mark;
            cmd.text = std::string(rest);
        } else if (verb == "expect") {
            std::string why;
            if (!parseExpect(rest, cmd, why))
                return fail(why + ", got '" + std::string(line) + "'");
        } else if (verb == "explain") {
            if (!rest.empty())
                return fail("expected 'explain' alone, got '" + std::string(line) + "'");
            cmd.kind = ScriptCommand::Kind::Explain;
        } else if (verb == "deal") {
            cmd.kind = ScriptCommand::Kind::Deal;
            if (rest.empty() || words(rest).size() != 1)
                return fail("expected 'deal TEMPLATE' with the template name of a card of the deck, got '" +
                            std::string(line) + "'");
            cmd.text = std::string(rest);
        } else if (verb == "seed") {
            cmd.kind = ScriptCommand::Kind::Seed;
            // Tests commands already stored, so comments and blank lines may stand above the seed,
            // while a second seed is refused.
            if (!out.commands_.empty())
                return fail("'seed N' must be the first command of the script");
            if (!parseNumber(rest, cmd.seed))
                return fail("expected 'seed N' with a whole number, got '" + std::string(line) +
                            "'");
        } else if (verb == "restart") {
            cmd.kind = ScriptCommand::Kind::Restart;
        } else if (verb == "quit") {
            cmd.kind = ScriptCommand::Kind::Quit;
        } else if (isInputVerb(verb)) {
            std::string why;
            if (!parseInputCommand(verb, rest, cmd, why)) return fail(why + ", got '" + std::string(line) + "'");
        } else {
            return fail("unknown command '" + std::string(verb) + "'");
        }
        out.commands_.push_back(std::move(cmd));
        if (text.empty()) break;
    }
    return true;
}

bool Script::load(const std::string& path, Script& out, std::string& error) {
    std::string text;
    if (!platform::readTextFile(path, text)) {
        error = path + ": cannot be read";
        return false;
    }
    if (!parse(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    // Set last because parse clears the path; a script that failed to load has none.
    out.path_ = path;
    return true;
}

std::optional<std::uint64_t> Script::seed() const {
    // Looking at the front is enough for parsed text, since parse refuses a seed anywhere else. A
    // seed appended later through add() behind other commands isn't found.
    if (commands_.empty() || commands_.front().kind != ScriptCommand::Kind::Seed)
        return std::nullopt;
    return commands_.front().seed;
}

} // namespace holdout::headless
