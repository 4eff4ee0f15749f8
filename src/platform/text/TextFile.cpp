// Whole-file reads with one open, one fstat and reads of the whole size: a large deck reads
// thousands of small files. Only a regular file is read; anything else is refused at once.
#include "platform/text/TextFile.hpp"

#include <cerrno>
#include <fcntl.h>    // open: a file opened without waiting, so a named pipe never blocks
#include <sys/stat.h> // fstat: a regular file, and its size
#include <unistd.h>   // read, close

namespace holdout::platform {

bool readTextFile(const std::string& path, std::string& out) {
    // Opened without waiting, so a named pipe is refused like a folder instead of blocking
    // until something writes to it.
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
