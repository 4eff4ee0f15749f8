// The delayed load of LoadScene; the World replaces the scene at the end of the frame the wait
// ends in. The wait ends with the component (a scene change before it cancels it).
#include "scene/LoadScene.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void LoadScene::describe(platform::TypeBuilder<LoadScene>& t) {
    t.field("LevelToLoad", &LoadScene::LevelToLoad).field("timeToLoad", &LoadScene::timeToLoad);
    t.op("levelload", &LoadScene::levelload);
}

void LoadScene::levelload() {
    startTask(loadLater());
}

platform::Task LoadScene::loadLater() {
    co_await platform::seconds(timeToLoad);
    world()->requestSceneLoad(LevelToLoad);
}

} // namespace holdout
