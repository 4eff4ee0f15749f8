// The game dictionary's change record, as card answers carry it in their extra changes. The
// process-wide dictionary that applies it is not built yet; this class only holds the record.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/FieldCodec.hpp"

namespace holdout {

class GameDictionary {
public:
    enum class E_DictionaryAction : int { set = 0 };

    // Sets the text of one key.
    struct C_DictionaryChange {
        E_DictionaryAction dictionaryAction = E_DictionaryAction::set;
        std::string key;
        std::string value;

        static void describe(platform::Fields<C_DictionaryChange>& f) {
            f.field("dictionaryAction", &C_DictionaryChange::dictionaryAction)
                .field("key", &C_DictionaryChange::key)
                .field("value", &C_DictionaryChange::value);
        }
    };
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::GameDictionary::E_DictionaryAction> {
    static std::string_view typeName() { return "GameDictionary.E_DictionaryAction"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "set"}};
        return e;
    }
};
