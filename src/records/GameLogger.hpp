// The game log's target choice and the log entry record that card answers carry in their extra
// changes. The game log that applies it is not built yet; this class only holds the records.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/FieldCodec.hpp"

namespace holdout {

class GameLogger {
public:
    // `_default` is the main log; subLogN the sub log of number N.
    enum class E_SubLogTarget : int {
        _default = 0,
        subLog1 = 1,
        subLog2 = 2,
        subLog3 = 3,
        subLog4 = 4,
        subLog5 = 5,
        subLog6 = 6,
        subLog7 = 7,
        subLog8 = 8,
        subLog9 = 9,
        subLog10 = 10
    };

    struct C_InspectorGameLogEntry {
        E_SubLogTarget subLogSelection = E_SubLogTarget::_default;
        std::string text;

        static void describe(platform::Fields<C_InspectorGameLogEntry>& f) {
            f.field("subLogSelection", &C_InspectorGameLogEntry::subLogSelection)
                .field("text", &C_InspectorGameLogEntry::text);
        }
    };
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::GameLogger::E_SubLogTarget> {
    static std::string_view typeName() { return "GameLogger.E_SubLogTarget"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "_default"}, {1, "subLog1"},  {2, "subLog2"},
                                          {3, "subLog3"},  {4, "subLog4"},  {5, "subLog5"},
                                          {6, "subLog6"},  {7, "subLog7"},  {8, "subLog8"},
                                          {9, "subLog9"},  {10, "subLog10"}};
        return e;
    }
};
