// The immediate scene change of GoToScene: the World replaces the scene at the end of this frame,
// after the frame's writes are committed.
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
