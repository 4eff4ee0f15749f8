// Compiled values: what reading a designer JSON value would do to a freshly made value, prepared
// once and applied at every build. `ValueSetter` applies to the value at an address (the field
// machinery works on addresses, so its code is shared by every field type); `Setter<M>` is its
// typed face for codecs and builders.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace holdout::platform {

class LoadContext;

class ValueSetter {
public:
    using Apply = void (*)(const void* state, void* target, LoadContext& ctx);
    using Drop = void (*)(void* state);

    ValueSetter() = default;
    // Takes `state` (made with new, freed by `drop`), which `apply` reads at each call. A setter
    // that `reports` may log or defer references, so it is applied under its JSON path.
    ValueSetter(Apply apply, void* state, Drop drop, bool reports) noexcept
        : apply_(apply), state_(state), drop_(drop), reports_(reports) {}
    ValueSetter(ValueSetter&& other) noexcept { take(other); }
    ValueSetter& operator=(ValueSetter&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ValueSetter(const ValueSetter&) = delete;
    ValueSetter& operator=(const ValueSetter&) = delete;
    ~ValueSetter() { release(); }

    // A setter that keeps `state` and applies `apply` with it.
    template <class State> static ValueSetter owning(State* state, Apply apply, bool reports) {
        return ValueSetter(
            apply, state, [](void* s) { delete static_cast<State*>(s); }, reports);
    }

    // Empty: nothing was compiled (the value is read from its JSON at each build instead).
    explicit operator bool() const { return apply_ != nullptr; }
    bool reports() const { return reports_; }
    // `base` is the address of a value of the type the setter was compiled for, or of an owner
    // holding that value `offset()` bytes further on (the setter of a member).
    void operator()(void* base, LoadContext& ctx) const {
        apply_(state_, static_cast<char*>(base) + offset_, ctx);
    }

    // --- for the field machinery, which combines setters
    std::ptrdiff_t offset() const { return offset_; }
    void shift(std::ptrdiff_t bytes) { offset_ += bytes; }
    bool appliesWith(Apply apply) const { return apply_ == apply; }
    template <class State> State& state() const { return *static_cast<State*>(state_); }

private:
    void take(ValueSetter& other) noexcept {
        apply_ = std::exchange(other.apply_, nullptr);
        state_ = std::exchange(other.state_, nullptr);
        drop_ = std::exchange(other.drop_, nullptr);
        offset_ = std::exchange(other.offset_, 0);
        reports_ = std::exchange(other.reports_, false);
    }
    void release() noexcept {
        if (drop_) drop_(state_);
        state_ = nullptr;
        drop_ = nullptr;
    }

    Apply apply_ = nullptr;
    void* state_ = nullptr;
    Drop drop_ = nullptr;
    std::ptrdiff_t offset_ = 0;
    bool reports_ = false;
};

template <class M> class Setter {
public:
    Setter() = default;
    explicit Setter(ValueSetter erased) noexcept : erased_(std::move(erased)) {}
    // Any callable f(M&, LoadContext&), kept by the setter (codecs that compile their own
    // values); it is taken to report, so it runs under its JSON path.
    template <class F,
              std::enable_if_t<!std::is_same_v<std::decay_t<F>, Setter> &&
                                   std::is_invocable_v<const std::decay_t<F>&, M&, LoadContext&>,
                               int> = 0>
    Setter(F&& f) // converts like a std::function
        : erased_(ValueSetter::owning(
              new std::decay_t<F>(std::forward<F>(f)),
              [](const void* state, void* target, LoadContext& ctx) {
                  (*static_cast<const std::decay_t<F>*>(state))(*static_cast<M*>(target), ctx);
              },
              true)) {}

    explicit operator bool() const { return static_cast<bool>(erased_); }
    bool reports() const { return erased_.reports(); }
    void operator()(M& target, LoadContext& ctx) const {
        erased_(static_cast<void*>(&target), ctx);
    }

    // The untyped setter, for the field machinery.
    ValueSetter release() && { return std::move(erased_); }

private:
    ValueSetter erased_;
};

} // namespace holdout::platform
