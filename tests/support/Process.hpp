// Test helpers for end-to-end runs of the `holdout` binary: temporary folders, reading a file,
// running a command line to completion, reading JSON-lines transcripts.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/Json.hpp"

namespace holdout::test {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("holdout-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name), std::ios::binary) << text;
        return file(name);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file's bytes; empty when it cannot be read.
inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RunResult {
    int status = -1;
    std::string output; // stdout and stderr together
};

// Runs a shell command line, collecting standard output and error together.
inline RunResult runShell(const std::string& command) {
    RunResult r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.output.append(buffer, n);
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs `holdout` with the given argument text (already quoted as needed).
inline RunResult runHoldout(const std::string& args) {
    return runShell(std::string("'") + HOLDOUT_BINARY + "' " + args);
}

inline std::vector<platform::Json> readTranscript(const std::string& path) {
    std::vector<platform::Json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (auto j = platform::parseJson(line)) lines.push_back(std::move(*j));
    return lines;
}

inline std::vector<platform::Json> ofType(const std::vector<platform::Json>& lines, const std::string& type) {
    std::vector<platform::Json> out;
    for (auto& l : lines)
        if (l.value("type", "") == type) out.push_back(l);
    return out;
}

// `holdout run -q OPTIONS` with `script` (written to NAME.txt in `dir`) and its transcript
// (NAME.jsonl), which is returned; the run is expected to end with status 0.
inline std::vector<platform::Json> runScript(const TempDir& dir, const std::string& name,
                                             const std::string& script,
                                             const std::string& options = "") {
    auto r = runHoldout("run -q " + options + " --script '" + dir.write(name + ".txt", script) +
                        "' --transcript '" + dir.file(name + ".jsonl") + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return readTranscript(dir.file(name + ".jsonl"));
}

// The `nth` inspect line of `path` in a transcript, or null.
inline const platform::Json* inspected(const std::vector<platform::Json>& lines,
                                       const std::string& path, int nth = 0) {
    for (const platform::Json& e : lines)
        if (e["type"] == "inspect" && e["path"] == path && nth-- == 0) return &e;
    return nullptr;
}

} // namespace holdout::test
