// The replay driver: runs a fuzz target's LLVMFuzzerTestOneInput over every file of the folders
// (or files) named on the command line, so the tests replay the seed corpus and the regression
// inputs without libFuzzer (any compiler, any sanitizer). Folders are read recursively in name
// order; a folder named "pending" holds inputs of faults not mended yet and is skipped.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

namespace {

struct Inputs {
    std::vector<fs::path> files;
    std::size_t pending = 0;
};

void collect(const fs::path& root, Inputs& out) {
    std::error_code ec;
    if (fs::is_regular_file(root, ec)) {
        out.files.push_back(root);
        return;
    }
    if (!fs::is_directory(root, ec)) return; // a target without regression inputs has no folder
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->is_directory() && it->path().filename() == "pending") {
            for (auto& p : fs::recursive_directory_iterator(it->path(), ec))
                if (p.is_regular_file()) ++out.pending;
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file() && it->path().filename().string().front() != '.')
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    out.files.insert(out.files.end(), found.begin(), found.end());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER|FILE...\n", argv[0]);
        return 2;
    }
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    Inputs inputs;
    for (int i = 1; i < argc; ++i)
        collect(argv[i], inputs);
    if (inputs.files.empty()) {
        std::fprintf(stderr, "replay: no inputs found (a seed corpus is expected)\n");
        return 1;
    }
    for (const fs::path& file : inputs.files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "replay: %s cannot be read\n", file.string().c_str());
            return 1;
        }
        // Named before it runs: a crash then points at its input.
        std::fprintf(stderr, "replay: %s\n", file.string().c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replay: %zu input(s) passed, %zu pending input(s) skipped\n", inputs.files.size(),
                inputs.pending);
    return 0;
}
