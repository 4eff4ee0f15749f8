// The collider's rectangle from the object's transforms: positions add up the parent chain,
// each scaled by the scales above it; found in one walk up, without a list of the parents.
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
    // From the object up: its position is scaled by every level above it, so the walk up
    // scales what is gathered so far by each parent before adding the parent's own position.
    Vector2 position{0, 0}, scale{1, 1};
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        const Transform& t = o->transform;
        position =
            Vector2{position.x * t.scale.x + t.position.x, position.y * t.scale.y + t.position.y};
        scale = Vector2{scale.x * t.scale.x, scale.y * t.scale.y};
    }
    const Vector2 centre = position + Vector2{offset.x * scale.x, offset.y * scale.y};
    const Vector2 half{std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2};
    return {centre - half, centre + half};
}

} // namespace holdout::platform
