// The findings of `holdout check`: every log line of the checked Worlds split into severity,
// file, JSON path and message, each problem once (not again through a scene's template
// instances or a derived template), the warnings normal content always has summarised, and
// printed as text lines or as one JSON document for CI.
#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/log/Log.hpp"

namespace holdout::platform {
class AssetDatabase;
}

namespace holdout::tools {

struct CheckFinding {
    platform::LogLevel level = platform::LogLevel::info;
    std::string file;    // the content file, empty when the line names none
    std::string path;    // the JSON path in it ("/objects/3/components/0/valueType"), or empty
    std::string message; // what is wrong
    std::string text;    // the line as logged
    // The kind of warning normal content has (values nothing uses), or empty.
    std::string usual;
};

class CheckReport {
public:
    explicit CheckReport(const platform::AssetDatabase& assets);

    // --- collecting
    void add(const platform::LogEntry& entry);
    void add(const std::vector<platform::LogEntry>& entries);
    // Drops the repeats of one problem: the same text, and a template's problem found again
    // through a scene's instance of it or through a template that extends it.
    void finish();

    // --- results
    const std::vector<CheckFinding>& findings() const { return findings_; }
    std::size_t errors() const;
    std::size_t warnings() const; // not counting the usual ones
    std::size_t usualWarnings() const;

    // --- output
    // Errors and warnings as logged, one a line; the usual warnings as one line per kind and
    // info lines only when `verbose`.
    void printText(std::ostream& out, bool verbose) const;
    // {"scenes", "templates", "errors", "warnings", "usualWarnings", "findings": [{"severity",
    // "file", "path", "message"}]}, the usual warnings as one "note" per kind unless `verbose`.
    void printJson(std::ostream& out, bool verbose, std::size_t scenes,
                   std::size_t templates) const;

    static CheckFinding parse(const platform::LogEntry& entry);

private:
    std::string templateOfFile(const std::string& file) const;
    std::vector<std::string> basesOf(const std::string& name) const;
    std::map<std::string, std::size_t> usualKinds() const;

    const platform::AssetDatabase& assets_;
    std::set<std::string> templates_;
    std::vector<CheckFinding> findings_;
    std::set<std::pair<int, std::string>> seen_;
};

} // namespace holdout::tools
