// Script parsing.
#include "frontends/headless/Script.hpp"

#include <charconv>

#include "platform/data/Json.hpp"

namespace holdout::headless {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

} // namespace

bool Script::parse(std::string_view text, Script& out, std::string& error) {
    out.commands_.clear();
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        auto nl = text.find('\n');
        std::string_view line = trim(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        if (line.empty() || line.front() == '#') {
            if (text.empty()) break;
            continue;
        }
        auto space = line.find(' ');
        std::string_view verb = line.substr(0, space);
        std::string_view rest = space == std::string_view::npos ? "" : trim(line.substr(space + 1));
        ScriptCommand cmd;
        cmd.line = lineNo;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (verb == "wait") {
            cmd.kind = ScriptCommand::Kind::Wait;
            auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), cmd.frames);
            if (ec != std::errc() || p != rest.data() + rest.size() || cmd.frames < 0)
                return fail("expected 'wait N' with a frame count, got '" + std::string(line) + "'");
        } else if (verb == "call") {
            cmd.kind = ScriptCommand::Kind::Call;
            auto hash = rest.find('#');
            if (rest.empty() || rest.front() != '/' || hash == std::string_view::npos)
                return fail("expected 'call /Path#Type.operation [argument]'");
            auto argSpace = rest.find(' ', hash);
            cmd.target = std::string(rest.substr(0, argSpace));
            if (cmd.target.find('.', hash) == std::string::npos)
                return fail("expected 'call /Path#Type.operation [argument]'");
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
        } else if (verb == "restart") {
            cmd.kind = ScriptCommand::Kind::Restart;
        } else if (verb == "quit") {
            cmd.kind = ScriptCommand::Kind::Quit;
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
    return true;
}

} // namespace holdout::headless
