// A screen's back key: the objects switched in order, off then on. The pointer router hands the
// key to the topmost open screen at the start of the frame, so a screen opened by a press in
// this frame is not closed by it too.
#include "scene/BackDeActivate.hpp"

#include "platform/world/GameObject.hpp"

namespace holdout {

void BackDeActivate::describe(platform::TypeBuilder<BackDeActivate>& t) {
    t.field("deactivateGO", &BackDeActivate::deactivateGO)
        .field("activateGO", &BackDeActivate::activateGO);
    t.op("deactivate", &BackDeActivate::deactivate);
}

void BackDeActivate::deactivate() {
    if (platform::GameObject* off = deactivateGO.get()) off->setActive(false);
    if (platform::GameObject* on = activateGO.get()) on->setActive(true);
}

bool BackDeActivate::isOpen() const {
    if (!isActiveAndEnabled()) return false;
    const platform::GameObject* closes = deactivateGO.get();
    return !closes || closes->activeInHierarchy();
}

} // namespace holdout
