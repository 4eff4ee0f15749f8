// Check findings: content messages read back into their parts ("<file>: <json path>: <message>",
// as LoadContext writes them), repeats of one problem dropped, and the two output forms.
#include "tools/CheckReport.hpp"

#include <algorithm>
#include <tuple>

#include "platform/data/AssetDatabase.hpp"
#include "platform/data/Json.hpp"
#include "tools/TermSheetCheck.hpp"

namespace holdout::tools {
namespace {

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// Whether the text before a line's first ": " names a file: content files are named by their
// path, which has no blank and ends in a file suffix or is a folder path.
bool looksLikeFile(std::string_view text) {
    if (text.empty() || text.find(' ') != std::string_view::npos) return false;
    return text.find('/') != std::string_view::npos || endsWith(text, ".json") ||
           endsWith(text, ".csv") || endsWith(text, ".txt");
}

// The warning every game has that uses some of the value types rather than all of them.
const std::string_view unassignedStart = "Value type '";
const std::string_view unassignedEnd = "' is not assigned to any 'valueScript'.";
const std::string_view unassignedKind = "value types are not assigned to any 'valueScript' (usual: "
                                        "a game uses some of them";
// Names and sentences written in place of a term, which show as written.
const std::string_view literalKind = "texts are written in place, with no row in the sheet, and "
                                     "show as written (usual for names";
// The game log's component lists no terms of its own: its lines are written by the content.
const std::string_view gameLogText = "Strings of 'GameLogger' are not directly listed";
const std::string_view gameLogKind = "component lists its texts for the term list only through "
                                     "the content (GameLogger; usual";
// valueManager's own count of those lines, which the summary replaces.
const std::string_view unlinkedEnd = " value types are not linked to value scripts.";

std::string_view severityName(platform::LogLevel level) {
    return platform::logLevelName(level);
}

// The JSON path's steps ("/objects/3/Card/components" -> objects, 3, Card, components).
std::vector<std::string_view> stepsOf(std::string_view path) {
    std::vector<std::string_view> steps;
    std::size_t at = 0;
    while (at < path.size()) {
        if (path[at] == '/') ++at;
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        if (end > at) steps.push_back(path.substr(at, end - at));
        at = end;
    }
    return steps;
}

} // namespace

CheckReport::CheckReport(const platform::AssetDatabase& assets) : assets_(assets) {
    for (std::string& name : assets.templateNames())
        templates_.insert(std::move(name));
}

CheckFinding CheckReport::parse(const platform::LogEntry& entry) {
    CheckFinding f;
    f.level = entry.level;
    f.text = entry.text;
    f.message = entry.text;
    std::string_view text = entry.text;
    if (auto colon = text.find(": ");
        colon != std::string_view::npos && looksLikeFile(text.substr(0, colon))) {
        f.file = std::string(text.substr(0, colon));
        std::string_view rest = text.substr(colon + 2);
        if (startsWith(rest, "/")) {
            if (auto end = rest.find(": "); end != std::string_view::npos) {
                f.path = std::string(rest.substr(0, end));
                rest = rest.substr(end + 2);
            }
        }
        f.message = std::string(rest);
    }
    if (f.level == platform::LogLevel::warning) {
        if (startsWith(text, unassignedStart) && endsWith(text, unassignedEnd))
            f.usual = std::string(unassignedKind);
        else if (endsWith(text, TermSheetCheck::literalEnd))
            f.usual = std::string(literalKind);
        else if (startsWith(text, gameLogText))
            f.usual = std::string(gameLogKind);
    }
    return f;
}

void CheckReport::add(const platform::LogEntry& entry) {
    if (!seen_.emplace(static_cast<int>(entry.level), entry.text).second) return;
    findings_.push_back(parse(entry));
}

void CheckReport::add(const std::vector<platform::LogEntry>& entries) {
    for (const platform::LogEntry& e : entries)
        add(e);
}

std::string CheckReport::templateOfFile(const std::string& file) const {
    const std::string folder = assets_.resolve("templates") + "/";
    if (!startsWith(file, folder) || !endsWith(file, ".json")) return {};
    std::string name = file.substr(folder.size(), file.size() - folder.size() - 5);
    return templates_.count(name) ? name : std::string();
}

// The templates `name` extends, nearest first, as their files say ("extends").
std::vector<std::string> CheckReport::basesOf(const std::string& name) const {
    std::vector<std::string> bases;
    std::string current = name;
    while (bases.size() < 64) {
        std::string text;
        if (!assets_.readFile("templates/" + current + ".json", text)) break;
        auto json = platform::parseJson(text);
        if (!json || !json->is_object()) break;
        auto it = json->find("extends");
        if (it == json->end() || !it->is_string()) break;
        current = it->get<std::string>();
        if (current == name || std::find(bases.begin(), bases.end(), current) != bases.end()) break;
        bases.push_back(current);
    }
    return bases;
}

void CheckReport::finish() {
    // Where each message was found in a template's own file: (template, path, message).
    std::set<std::tuple<std::string, std::string, std::string>> inTemplates;
    for (const CheckFinding& f : findings_)
        if (std::string name = templateOfFile(f.file); !name.empty())
            inTemplates.emplace(name, f.path, f.message);
    const bool listsUnassigned = std::any_of(findings_.begin(), findings_.end(),
                                             [](auto& f) { return f.usual == unassignedKind; });

    std::map<std::string, std::vector<std::string>> bases;
    auto foundIn = [&](const std::string& name, const std::string& path, const std::string& message,
                       bool itself) {
        if (itself && inTemplates.count({name, path, message})) return true;
        auto [it, fresh] = bases.try_emplace(name);
        if (fresh) it->second = basesOf(name);
        for (const std::string& base : it->second)
            if (inTemplates.count({base, path, message})) return true;
        return false;
    };
    auto repeat = [&](const CheckFinding& f) {
        if (f.level == platform::LogLevel::info) return false;
        if (listsUnassigned && f.level == platform::LogLevel::warning &&
            endsWith(f.message, unlinkedEnd) && f.file.empty())
            return true; // the summary line says it
        if (f.path.empty()) return false;
        // A template's own problem, found again in a template that extends it.
        if (std::string name = templateOfFile(f.file); !name.empty())
            return foundIn(name, f.path, f.message, false);
        // A problem inside a scene's instance of a template, found in the template itself:
        // the path runs through the template's name ("/objects/3/Card/components/0/...").
        std::vector<std::string_view> steps = stepsOf(f.path);
        for (std::size_t i = steps.size(); i-- > 0;) {
            std::string step(steps[i]);
            if (!templates_.count(step)) continue;
            std::string inner;
            for (std::size_t k = i + 1; k < steps.size(); ++k)
                inner += "/" + std::string(steps[k]);
            if (inner.empty()) inner = "/";
            return foundIn(step, inner, f.message, true);
        }
        return false;
    };
    std::vector<CheckFinding> kept;
    for (CheckFinding& f : findings_)
        if (!repeat(f)) kept.push_back(std::move(f));
    findings_ = std::move(kept);
}

std::size_t CheckReport::errors() const {
    return static_cast<std::size_t>(std::count_if(findings_.begin(), findings_.end(), [](auto& f) {
        return f.level == platform::LogLevel::error;
    }));
}

std::size_t CheckReport::warnings() const {
    return static_cast<std::size_t>(std::count_if(findings_.begin(), findings_.end(), [](auto& f) {
        return f.level == platform::LogLevel::warning && f.usual.empty();
    }));
}

std::size_t CheckReport::usualWarnings() const {
    return static_cast<std::size_t>(std::count_if(findings_.begin(), findings_.end(),
                                                  [](auto& f) { return !f.usual.empty(); }));
}

std::map<std::string, std::size_t> CheckReport::usualKinds() const {
    std::map<std::string, std::size_t> kinds;
    for (const CheckFinding& f : findings_)
        if (!f.usual.empty()) ++kinds[f.usual];
    return kinds;
}

namespace {
std::string noteText(const std::string& kind, std::size_t count) {
    return std::to_string(count) + " " + kind + "; --verbose lists them)";
}
} // namespace

void CheckReport::printText(std::ostream& out, bool verbose) const {
    for (const CheckFinding& f : findings_) {
        if (!verbose && (f.level == platform::LogLevel::info || !f.usual.empty())) continue;
        out << '[' << severityName(f.level) << "] " << f.text << '\n';
    }
    if (!verbose)
        for (const auto& [kind, count] : usualKinds())
            out << "[note] " << noteText(kind, count) << '\n';
}

void CheckReport::printJson(std::ostream& out, bool verbose, std::size_t scenes,
                            std::size_t templates) const {
    platform::Json doc = platform::Json::object();
    doc["scenes"] = scenes;
    doc["templates"] = templates;
    doc["errors"] = errors();
    doc["warnings"] = warnings();
    doc["usualWarnings"] = usualWarnings();
    platform::Json list = platform::Json::array();
    auto entry = [](std::string_view severity, const std::string& file, const std::string& path,
                    const std::string& message) {
        platform::Json j = platform::Json::object();
        j["severity"] = severity;
        j["file"] = file;
        j["path"] = path;
        j["message"] = message;
        return j;
    };
    for (const CheckFinding& f : findings_) {
        if (!verbose && (f.level == platform::LogLevel::info || !f.usual.empty())) continue;
        list.push_back(entry(severityName(f.level), f.file, f.path, f.message));
    }
    if (!verbose)
        for (const auto& [kind, count] : usualKinds())
            list.push_back(entry("note", "", "", noteText(kind, count)));
    doc["findings"] = std::move(list);
    out << doc.dump(2) << '\n';
}

} // namespace holdout::tools
