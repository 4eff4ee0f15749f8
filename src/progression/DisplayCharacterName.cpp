// The relationship's survivor number, rounded, into the survivor list. Number 0 means nobody is
// in that relationship yet: the text is left empty. A number past the list is told.
#include "progression/DisplayCharacterName.hpp"

#include <string>

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/math/Math.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "progression/SurvivorData.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Pairs each designer field with its text name; the three numbers are listed too, although awake
// overwrites the one that belongs to the chosen relationship.
void DisplayCharacterName::describe(platform::TypeBuilder<DisplayCharacterName>& t) {
    t.field("survivorDataObject", &DisplayCharacterName::survivorDataObject)
        .field("survivorNameText", &DisplayCharacterName::survivorNameText)
        .field("numBestFriend", &DisplayCharacterName::numBestFriend)
        .field("numLover", &DisplayCharacterName::numLover)
        .field("numSpouse", &DisplayCharacterName::numSpouse)
        .field("relationshipType", &DisplayCharacterName::relationshipType);
}

// Reads the store once, so a number stored later does not change the shown name. The number goes
// into its field before the checks below, which keeps the field filled even when no text is bound.
void DisplayCharacterName::awake() {
    // The store holds the number as a float; halves round to the even neighbour, so 2.5 gives 2
    // and 3.5 gives 4.
    auto stored = [](const char* key) {
        return static_cast<int>(platform::math::roundHalfEven(SecurePlayerPrefs::GetFloat(key)));
    };
    int k = 0;
    switch (relationshipType) {
    case RelationshipTypeEnum::Spouse:
        log::info("Spouse");
        k = numSpouse = stored("hasSpouse");
        break;
    case RelationshipTypeEnum::Lover:
        log::info("Lover");
        k = numLover = stored("hasLover");
        break;
    // Takes BestFriend and also a configured number outside the enum.
    default:
        log::info("Best Friend");
        k = numBestFriend = stored("hasBestFriend");
        break;
    }
    platform::Text* text = survivorNameText.get();
    if (!text) return;
    const platform::GameObject* holder = survivorDataObject.get();
    const SurvivorData* data = holder ? holder->getComponent<SurvivorData>() : nullptr;
    // Without a list the text keeps whatever it held; only the two cases below empty it.
    if (!data) {
        log::warning("DisplayCharacterName: '" + gameObject()->path() +
                     "' names no object with SurvivorData; the survivor's name is not shown.");
        return;
    }
    if (k == 0) {
        text->setText("");
        return;
    }
    // The sign is tested first because a negative number cast to size_t would become huge. A
    // number equal to the size is valid, since counting starts at 1: with 5 names, 5 is the last
    // one and 6 is reported.
    if (k < 0 || static_cast<std::size_t>(k) > data->survivorNames.size()) {
        log::warning("DisplayCharacterName: survivor " + std::to_string(k) +
                     " is not in the list of " + std::to_string(data->survivorNames.size()) +
                     " survivor names; the name is not shown.");
        text->setText("");
        return;
    }
    // Number 1 is entry 0; 0 has already returned above, so the subtraction cannot go below the
    // first entry.
    text->setText(data->survivorNames[static_cast<std::size_t>(k - 1)]);
}

} // namespace holdout
