// One wrapped result (values, items, quests, timeline, dictionary, game log) that an event list
// applies outside a card: the result's group is chosen and applied, no follow-up card is
// written. Its texts are listed for translation.
#pragma once

#include <string>
#include <vector>

#include "records/TranslatableContent.hpp"
#include "rules/ConditionsAndEffects.hpp"

namespace holdout {

class MakeChanges final : public TranslatableContent {
public:
    // --- designer fields
    ConditionsAndEffects::C_Changes effect;

    static void describe(platform::TypeBuilder<MakeChanges>& t);

    // --- bindable operations
    void ExecuteEffect();

    // --- translation terms: the texts of `effect`
    std::vector<std::string> GetTranslatableContent() const;
    std::vector<std::string> getTranslatableTerms() const override {
        return GetTranslatableContent();
    }
};

} // namespace holdout
