// The destruction of Destroy; an object already gone is skipped. The object and its children go
// at the end of the frame, after their destroy steps.
#include "scene/Destroy.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout {

void Destroy::describe(platform::TypeBuilder<Destroy>& t) {
    t.field("go", &Destroy::go);
    t.op("DestroyObject", &Destroy::DestroyObject);
}

void Destroy::DestroyObject() {
    if (platform::GameObject* o = go.get()) o->destroy();
}

} // namespace holdout
