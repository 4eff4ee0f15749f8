// The immediate scene change of GoToScene.
#include "scene/GoToScene.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/World.hpp"

namespace holdout {

void GoToScene::describe(platform::TypeBuilder<GoToScene>& t) {
    t.field("sceneName", &GoToScene::sceneName);
    t.op("LoadScene", &GoToScene::LoadScene);
}

void GoToScene::LoadScene() {
    world()->requestSceneLoad(sceneName);
}

} // namespace holdout
