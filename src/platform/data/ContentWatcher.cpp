// Content watching by listing: every poll walks the watched folders (a few hundred files for a
// large game, stat calls only) and compares the listing with the previous one. Errors of the
// file system (a folder removed while it is walked) leave that part out of the listing; they
// never throw.
#include "platform/data/ContentWatcher.hpp"

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace holdout::platform {

const std::vector<std::string>& ContentWatcher::watchedFolders() {
    static const std::vector<std::string> folders{"scenes", "templates", "lang"};
    return folders;
}

ContentWatcher::ContentWatcher(std::string contentDir, double interval)
    : contentDir_(std::move(contentDir)), interval_(interval) {
    reported_ = lastSeen_ = scan();
}

bool ContentWatcher::poll(double now) {
    if (now < nextPoll_) return false;
    nextPoll_ = now + interval_;
    Listing seen = scan();
    if (seen != lastSeen_) { // still being written: wait for the next poll to see it settled
        lastSeen_ = std::move(seen);
        settling_ = lastSeen_ != reported_;
        return false;
    }
    if (!settling_) return false;
    settling_ = false;
    changed_ = difference(reported_, lastSeen_);
    reported_ = lastSeen_;
    return true;
}

ContentWatcher::Listing ContentWatcher::scan() const {
    Listing listing;
    std::error_code ec;
    for (const std::string& folder : watchedFolders()) {
        const fs::path root = fs::path(contentDir_) / folder;
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied,
                                            ec),
            end;
        for (; !ec && it != end; it.increment(ec)) {
            std::error_code fileError;
            if (!it->is_regular_file(fileError)) continue;
            Stamp stamp;
            stamp.size = it->file_size(fileError);
            auto modified = it->last_write_time(fileError);
            if (fileError) continue; // gone since it was listed
            stamp.modified =
                std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch())
                    .count();
            listing.emplace(fs::path(it->path()).lexically_relative(contentDir_).generic_string(),
                            stamp);
        }
        ec.clear();
    }
    return listing;
}

std::vector<std::string> ContentWatcher::difference(const Listing& a, const Listing& b) {
    std::vector<std::string> out;
    auto i = a.begin();
    auto j = b.begin();
    while (i != a.end() || j != b.end()) {
        if (j == b.end() || (i != a.end() && i->first < j->first)) {
            out.push_back((i++)->first); // removed
        } else if (i == a.end() || j->first < i->first) {
            out.push_back((j++)->first); // added
        } else {
            if (!(i->second == j->second)) out.push_back(i->first);
            ++i, ++j;
        }
    }
    return out;
}

} // namespace holdout::platform
