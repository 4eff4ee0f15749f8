// The shared steps of a recruit: the shuffle that assigns stats to roles, the low base of every
// stat, the nine set amounts, the slot's display and the choice.
#include "progression/RecruitCandidate.hpp"

#include <string>

#include "platform/log/Log.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "progression/PlayerData.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Supplies the steps from which a generator builds, shows and applies a candidate, all working on
// the same stat and index members. SetValuesToChange copies those members into the value changes
// and SaveCharacter executes them, so a reroll reaches SaveCharacter only after SetValuesToChange
// has run again. UpdateUI reads the members directly and does not depend on that copy. Absent
// widgets are passed over, and absent leader data or lists of an unexpected size are logged while
// the step carries on.
int RecruitCandidate::storedLevel() {
    return SecurePlayerPrefs::GetInt("levelUp_actualLevel");
}

int RecruitCandidate::draw(int min, int maxExclusive) {
    return world()->random().range(min, maxExclusive);
}

// Hands back a reference to the member itself, so SetAllStatsToLowValue can assign through it.
int& RecruitCandidate::statByNumber(int stat) {
    switch (stat) {
    case leadership:
        return statLeadership;
    case smarts:
        return statSmarts;
    case charisma:
        return statCharisma;
    case luck:
        return statLuck;
    case appeal:
        return statAppeal;
    default:
        return statHealth;
    }
}

std::array<int, 6> RecruitCandidate::ShuffleStatOrder(std::vector<int>& a) {
    std::array<int, 6> byPosition{1, 2, 3, 4, 5, 6};
    // The loop below indexes positions 0 to 5 without further checks, so any other size must leave
    // here. The list stays untouched and nothing is drawn.
    if (a.size() != 6) {
        log::warning(std::string(generatorName()) + ": '" + gameObject()->path() +
                     "' has statNumbersList of " + std::to_string(a.size()) +
                     " entries, not 6; the stats keep their order.");
        return byPosition;
    }
    // Position i swaps with a random position from 0 to i; the bound is i + 1 because draw
    // excludes its maximum. Later rounds touch only lower positions, so the entry at i is final
    // and can be recorded at once. From 0 1 2 3 4 5, a first draw of 2 puts entry 2 last, and
    // byPosition[5] becomes 3. The list is not reset, so the next call shuffles the order left by
    // this one.
    for (int i = 5; i >= 0; --i) {
        int j = draw(0, i + 1);
        std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
        byPosition[static_cast<std::size_t>(i)] = a[static_cast<std::size_t>(i)] + 1;
    }
    return byPosition;
}

// Draws once per stat, in the order 1 to 6. The maximum is excluded: a range of 10 and 20 gives 10
// to 19.
void RecruitCandidate::SetAllStatsToLowValue() {
    for (int stat = leadership; stat <= health; ++stat)
        statByNumber(stat) = draw(lowStatValueMin, lowStatValueMax);
}

void RecruitCandidate::SetValuesToChange() {
    // The order here must match the order of the entries in valuesToChange, since amounts are
    // paired with entries by index alone.
    const float amounts[9] = {float(statLeadership), float(statSmarts),    float(statCharisma),
                              float(statLuck),       float(statAppeal),    float(statHealth),
                              float(playerName),     float(playerSurname), float(playerGender)};
    if (valuesToChange.size() != 9)
        log::warning(std::string(generatorName()) + ": '" + gameObject()->path() + "' has " +
                     std::to_string(valuesToChange.size()) +
                     " entries in valuesToChange, not 9 (six stats, name, surname, gender); "
                     "only the first of them are set.");
    // Stops at the shorter of the two lengths. With eleven entries, the last two keep the valueSet
    // they already had.
    for (std::size_t i = 0; i < valuesToChange.size() && i < 9; ++i)
        valuesToChange[i].valueSet = amounts[i];
}

const PlayerData* RecruitCandidate::playerData() const {
    const platform::GameObject* holder = playerDataObject.get();
    return holder ? holder->getComponent<PlayerData>() : nullptr;
}

void RecruitCandidate::showNewPlayerMarker(bool shown) {
    if (platform::GameObject* marker = newPlayerObject.get()) marker->setActive(shown);
}

void RecruitCandidate::UpdateUI() {
    const PlayerData* data = playerData();
    if (!data) {
        log::warning(std::string(generatorName()) + ": '" + gameObject()->path() +
                     "' names no object with PlayerData; the candidate's name is not shown.");
    } else {
        // Returns a pointer into the leader list rather than a copy, or null when the index is
        // negative or past the end.
        auto nameAt = [](const std::vector<std::string>& list, int i) -> const std::string* {
            return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[std::size_t(i)]
                                                                       : nullptr;
        };
        const std::string* name = nameAt(data->playerNames, playerName);
        const std::string* surname = nameAt(data->playerSurnames, playerSurname);
        if (!name || !surname)
            log::warning(std::string(generatorName()) + ": the candidate's name " +
                         std::to_string(playerName) + " or surname " +
                         std::to_string(playerSurname) + " is not in the leader lists (" +
                         std::to_string(data->playerNames.size()) + " names, " +
                         std::to_string(data->playerSurnames.size()) + " surnames).");
        // A missing part becomes an empty string but the space between the two stays, so the other
        // part is still shown.
        if (platform::Text* text = textPlayerFullName.get())
            text->setText((name ? *name : std::string()) + " " + (surname ? *surname : ""));
        if (platform::Image* portrait = playerPortrait.get()) {
            // The portrait shares the name's index. If the portrait list is shorter than that, the
            // image keeps its earlier sprite.
            if (playerName >= 0 &&
                static_cast<std::size_t>(playerName) < data->playerPortraits.size())
                portrait->setSprite(data->playerPortraits[std::size_t(playerName)]);
        }
    }
    // Both arrays follow the Stat numbering, because the loop pairs index i with stat number i +
    // 1.
    const platform::Handle<platform::Text>* texts[6] = {&textLeadership, &textSmarts, &textCharisma,
                                                        &textLuck,       &textAppeal, &textHealth};
    const platform::Handle<platform::Slider>* sliders[6] = {&sliderLeadership, &sliderSmarts,
                                                            &sliderCharisma,   &sliderLuck,
                                                            &sliderAppeal,     &sliderHealth};
    for (int i = 0; i < 6; ++i) {
        int stat = statByNumber(i + 1);
        if (platform::Text* text = texts[i]->get()) text->setText(std::to_string(stat));
        // The slider gets the stat as a fraction of 100, so 45 sets 0.45; the value is not clamped
        // here.
        if (platform::Slider* slider = sliders[i]->get())
            slider->setValue(static_cast<float>(stat) / 100.0f);
    }
}

// Executes every entry in list order, including entries past the ninth that SetValuesToChange does
// not fill.
void RecruitCandidate::SaveCharacter() {
    for (const auto& change : valuesToChange)
        EventScript::executeValueChange(change);
}

} // namespace holdout
