// The reign's first log line, named after the leader whose full name the "Values" object's
// CountryNameGenerator last wrote.
#include "records/AddGameLogGameStart.hpp"

#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "progression/CountryNameGenerator.hpp"
#include "records/GameLogger.hpp"

namespace holdout {

void AddGameLogGameStart::describe(platform::TypeBuilder<AddGameLogGameStart>& t) {
    t.op("addGameLogStartGameText", &AddGameLogGameStart::addGameLogStartGameText);
}

void AddGameLogGameStart::awake() {
    // The lookup by path happens once; the handle is kept and readPlayerName fetches the component
    // through it on each call.
    values_.reset(world()->find("/Values"));
    playerName_ = readPlayerName();
}

std::string AddGameLogGameStart::readPlayerName() {
    platform::GameObject* values = values_.get();
    const CountryNameGenerator* names =
        values ? values->getComponent<CountryNameGenerator>() : nullptr;
    // Covers both a missing object and an object without the component, since names is null either
    // way.
    if (!names) {
        log::warning("AddGameLogGameStart: no CountryNameGenerator on a scene object 'Values'; the "
                     "story begins without the leader's name.");
        return {};
    }
    return names->fullPlayerName;
}

void AddGameLogGameStart::addGameLogStartGameText() {
    // Read again because the name may have been written after awake; the copy taken there would
    // then be out of date. An empty name still gives a line, "The story of .".
    playerName_ = readPlayerName();
    // In a scene without a game log no line is written, and nothing is reported about that here.
    if (GameLogger* logger = GameLogger::instance())
        logger->addGameLog("The story of " + playerName_ + ".");
}

} // namespace holdout
