// The collider's rectangle from the object's transforms: positions add up the parent chain,
// each scaled by the scales above it.
#include "platform/world/BoxCollider2D.hpp"

#include <cmath>

#include "platform/data/FieldCodec.hpp"
#include "platform/world/ContactPass.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout::platform {

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    t.field("size", &BoxCollider2D::size)
        .field("offset", &BoxCollider2D::offset)
        .field("isTrigger", &BoxCollider2D::isTrigger);
}

void BoxCollider2D::onEnable() {
    ContactPass::of(*world()).add(*this);
}

void BoxCollider2D::onDisable() {
    ContactPass::of(*world()).remove(*this);
}

BoxCollider2D::Box BoxCollider2D::worldBox() const {
    Vector2 position{0, 0}, scale{1, 1};
    // From the object up: each level's position is scaled by the levels above it.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = gameObject(); o; o = o->parent())
        chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = (*it)->transform;
        position = position + Vector2{t.position.x * scale.x, t.position.y * scale.y};
        scale = Vector2{scale.x * t.scale.x, scale.y * t.scale.y};
    }
    const Vector2 centre = position + Vector2{offset.x * scale.x, offset.y * scale.y};
    const Vector2 half{std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2};
    return {centre - half, centre + half};
}

} // namespace holdout::platform
