// Notices edits to the content files that a live reload reads again (scene files, templates,
// the term sheet) by comparing their modification times and sizes, polled from the frame loop
// at a fixed interval of real time: no thread of its own and no busy waiting. A change is
// reported once the files have stayed as they are for one interval, so an editor that writes a
// file in several steps (or a designer saving three files at once) causes one reload.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace holdout::platform {

class ContentWatcher {
public:
    // The folders under `contentDir` that are watched, with everything below them.
    static const std::vector<std::string>& watchedFolders();

    // Takes the first listing of the files now; `interval` is in seconds of real time.
    explicit ContentWatcher(std::string contentDir, double interval = 0.25);

    // Called every frame with the real time in seconds. True once the files differ from the
    // listing last reported (or first taken) and have not changed since the previous poll.
    bool poll(double now);
    // The files that changed in the change poll() reported (added, removed or rewritten),
    // relative to the content folder, in name order.
    const std::vector<std::string>& changed() const { return changed_; }
    double interval() const { return interval_; }

private:
    struct Stamp {
        std::int64_t modified = 0; // nanoseconds of the file's modification time
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    using Listing = std::map<std::string, Stamp>;
    Listing scan() const;
    static std::vector<std::string> difference(const Listing& a, const Listing& b);

    std::string contentDir_;
    double interval_;
    double nextPoll_ = 0;
    Listing reported_;      // what the game runs on
    Listing lastSeen_;      // the previous poll's listing
    bool settling_ = false; // lastSeen_ differs from reported_ and may still be changing
    std::vector<std::string> changed_;
};

} // namespace holdout::platform
