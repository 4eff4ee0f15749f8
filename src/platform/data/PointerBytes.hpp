// A pointer to a member (data or function) or to a function, kept as its bytes, so that the
// declared fields and operations of every owner and type share one record type. It is read back
// as the very type it was made of.
#pragma once

#include <cstddef>
#include <cstring> // std::memcpy: pointers to members are copied as bytes
#include <type_traits>

namespace holdout::platform {

class PointerBytes {
public:
    template <class P> static PointerBytes of(P pointer) {
        static_assert(std::is_member_pointer_v<P> || std::is_pointer_v<P>);
        static_assert(sizeof(P) <= sizeof(bytes_));
        PointerBytes bytes;
        std::memcpy(bytes.bytes_, &pointer, sizeof pointer);
        return bytes;
    }
    template <class P> P as() const {
        P pointer;
        std::memcpy(&pointer, bytes_, sizeof pointer);
        return pointer;
    }

private:
    alignas(std::max_align_t) unsigned char bytes_[2 * sizeof(void*)] = {};
};

} // namespace holdout::platform
