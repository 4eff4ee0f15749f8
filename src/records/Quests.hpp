// The quest change record that card answers carry in their extra changes. The quest book that
// applies it is not built yet; this class only holds the record, and the quest is the quest
// definition's asset name until the quest catalog exists.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/FieldCodec.hpp"

namespace holdout {

class Quests {
public:
    enum class E_QuestChangeAction : int { fullfill_if_active = 0 };

    struct C_QuestChange {
        E_QuestChangeAction questAction = E_QuestChangeAction::fullfill_if_active;
        std::string quest; // asset name of the quest definition

        static void describe(platform::Fields<C_QuestChange>& f) {
            f.field("questAction", &C_QuestChange::questAction)
                .field("quest", &C_QuestChange::quest);
        }
    };
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::Quests::E_QuestChangeAction> {
    static std::string_view typeName() { return "Quests.E_QuestChangeAction"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "fullfill_if_active"}};
        return e;
    }
};
