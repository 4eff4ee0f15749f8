// Commented-JSON parsing (through JsonReader) and compact output.
#include "platform/data/Json.hpp"

#include "platform/data/JsonReader.hpp"

#include <cerrno>
#include <fcntl.h>    // open: one call to open and check a content file, read in one piece
#include <sys/stat.h> // fstat: a regular file, and its size
#include <unistd.h>   // read, close

namespace holdout::platform {

std::optional<Json> parseJson(std::string_view text, std::string* error,
                              std::vector<std::string>* duplicateKeys) {
    JsonReader reader;
    auto json = reader.read(text);
    if (!json && error) *error = reader.error();
    if (duplicateKeys) *duplicateKeys = reader.duplicateKeys();
    return json;
}

std::string compactJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool readTextFile(const std::string& path, std::string& out) {
    // A large deck reads thousands of small files: one open, one fstat and a read of the whole
    // size, rather than a stream per file. Opened without waiting, so a named pipe is refused
    // like a folder (only a regular file is content) instead of blocking.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string text;
    if (ok) {
        // The size is a hint: a file that grows or shrinks meanwhile is read to its end.
        text.resize(static_cast<std::size_t>(st.st_size) + 1);
        std::size_t filled = 0;
        while (true) {
            if (filled == text.size()) text.resize(text.size() * 2);
            ssize_t n = ::read(fd, text.data() + filled, text.size() - filled);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) ok = false;
            if (n <= 0) break;
            filled += static_cast<std::size_t>(n);
        }
        text.resize(filled);
    }
    ::close(fd);
    if (ok) out = std::move(text);
    return ok;
}

} // namespace holdout::platform
