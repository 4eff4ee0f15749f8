// Field declaration of the project settings.
#include "platform/data/Project.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout::platform {

// The strings are the keys of the project file, separate from the member names: a member can be
// renamed freely, but changing a string breaks files that use the old key.
void Project::SecureStore::describe(Fields<SecureStore>& f) {
    f.field("key", &SecureStore::key).field("checkSuffix", &SecureStore::checkSuffix);
}

void Project::RewardedVideo::describe(Fields<RewardedVideo>& f) {
    f.field("readyAfter", &RewardedVideo::readyAfter)
        .field("readyFor", &RewardedVideo::readyFor)
        .field("cooldown", &RewardedVideo::cooldown)
        .field("forcedResult", &RewardedVideo::forcedResult);
}

void Project::GameService::describe(Fields<GameService>& f) {
    f.field("signInSucceeds", &GameService::signInSucceeds)
        .field("reportsFail", &GameService::reportsFail)
        .field("answerFrames", &GameService::answerFrames)
        .field("playerName", &GameService::playerName);
}

// A new setting needs both a member in Project and an entry here, since a key without an entry has
// no member to go to. The last three entries are nested objects, whose own keys are declared by
// the describe functions above.
void Project::describe(Fields<Project>& f) {
    f.field("gameId", &Project::gameId)
        .field("title", &Project::title)
        .field("scenes", &Project::scenes)
        .field("firstScene", &Project::firstScene)
        .field("intro", &Project::intro)
        .field("menu", &Project::menu)
        .field("referenceResolution", &Project::referenceResolution)
        .field("languages", &Project::languages)
        .field("defaultLanguage", &Project::defaultLanguage)
        .field("secureStore", &Project::secureStore)
        .field("rewardedVideo", &Project::rewardedVideo)
        .field("gameService", &Project::gameService);
}

} // namespace holdout::platform
