// Code-level notification list: callbacks subscribe and unsubscribe by id, and may do so while
// a notification is being delivered (the delivery walks a snapshot of the ids, skipping any
// callback removed in the meantime).
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace holdout::platform {

template <class... Args> class Notifier {
public:
    using Callback = std::function<void(Args...)>;

    int subscribe(Callback callback) {
        int id = nextId_++;
        slots_.push_back({id, std::move(callback)});
        return id;
    }
    void unsubscribe(int id) {
        std::erase_if(slots_, [id](const Slot& s) { return s.id == id; });
    }
    void clear() { slots_.clear(); }
    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }

    void notify(Args... args) {
        if (slots_.empty()) return;
        std::vector<int> ids;
        ids.reserve(slots_.size());
        for (auto& s : slots_) ids.push_back(s.id);
        for (int id : ids) {
            auto it = std::find_if(slots_.begin(), slots_.end(),
                                   [id](const Slot& s) { return s.id == id; });
            if (it == slots_.end()) continue;
            Callback callback = it->callback; // the slot may be removed during the call
            callback(args...);
        }
    }

private:
    struct Slot {
        int id;
        Callback callback;
    };
    std::vector<Slot> slots_;
    int nextId_ = 1;
};

} // namespace holdout::platform
