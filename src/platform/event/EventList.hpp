// An event list: designer bindings invoked in list order (the `mEvent` fields and every field
// whose name begins with On...). Code may add runtime listeners as well.
#pragma once

#include <functional>
#include <vector>

#include "platform/data/FieldCodec.hpp"
#include "platform/event/Binding.hpp"

namespace holdout::platform {

class EventList {
public:
    // --- invoking
    void invoke() const;
    // Dynamic bindings receive `value` (a widget's new value); the others their own argument.
    void invoke(const Argument& value) const;

    // --- editing
    void add(Binding binding) { bindings_.push_back(std::move(binding)); }
    void addListener(std::function<void()> callback) { bindings_.emplace_back(std::move(callback)); }
    void clear() { bindings_.clear(); }
    void set(std::size_t index, Binding binding) { bindings_.at(index) = std::move(binding); }

    // --- queries
    const std::vector<Binding>& bindings() const { return bindings_; }
    std::size_t size() const { return bindings_.size(); }
    bool empty() const { return bindings_.empty(); }

private:
    std::vector<Binding> bindings_;
};

template <> struct FieldCodec<EventList> {
    static std::string typeName() { return "event list"; }
    static void read(EventList& v, const Json& j, LoadContext& ctx);
    static Json write(const EventList& v);
    // For compiled scenes and templates (see compileValue).
    static Setter<EventList> compile(const EventList& sample, const Json& j, LoadContext& ctx);
};

} // namespace holdout::platform
