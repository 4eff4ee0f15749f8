// The stored given-name index into the fixed leader list; an index outside the list is told
// and shows nothing.
#include "progression/DisplayPlayerName.hpp"

#include "platform/log/Log.hpp"
#include "platform/math/Math.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "progression/PlayerData.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

void DisplayPlayerName::describe(platform::TypeBuilder<DisplayPlayerName>& t) {
    t.field("playerDataObject", &DisplayPlayerName::playerDataObject)
        .field("playerNameText", &DisplayPlayerName::playerNameText)
        .field("numPlayer", &DisplayPlayerName::numPlayer);
}

// Runs once on waking. Unlike the survivor numbers of DisplayCharacterName, this index counts from
// 0, so 0 is the first leader and not an empty choice.
void DisplayPlayerName::awake() {
    // The index is stored as a float and rounded, halves to the even neighbour. It is kept in
    // numPlayer before the checks, so the field is set even without a bound text.
    numPlayer =
        static_cast<int>(platform::math::roundHalfEven(SecurePlayerPrefs::GetFloat("name")));
    platform::Text* text = playerNameText.get();
    if (!text) return;
    platform::GameObject* holder = playerDataObject.get();
    const PlayerData* data = holder ? holder->getComponent<PlayerData>() : nullptr;
    if (!data) {
        log::warning("DisplayPlayerName: '" + gameObject()->path() +
                     "' names no object with PlayerData; the leader's name is not shown.");
        return;
    }
    // An index equal to the size is already outside: with 5 names, 0 to 4 are valid. The negative
    // test must come before the cast to an unsigned size. On failure the text keeps its earlier
    // content.
    if (numPlayer < 0 || static_cast<std::size_t>(numPlayer) >= data->playerNames.size()) {
        log::warning("DisplayPlayerName: the stored leader " + std::to_string(numPlayer) +
                     " is not in the list of " + std::to_string(data->playerNames.size()) +
                     " leader names; the name is not shown.");
        return;
    }
    text->text = data->playerNames[static_cast<std::size_t>(numPlayer)];
}

} // namespace holdout
