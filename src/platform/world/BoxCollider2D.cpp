// The collider's rectangle from the object's transforms: positions add up the parent chain,
// each scaled by the scales above it; found in one walk up, without a list of the parents. On a
// widget the rectangle is the widget's own, as laid out.
#include "platform/world/BoxCollider2D.hpp"

#include <cmath>

#include "platform/data/FieldCodec.hpp"
#include "platform/world/ContactBounds.hpp"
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
    // A widget: its laid-out rectangle, `size` as factors of it around its centre and `offset`
    // in the rectangle's units.
    for (const auto& c : gameObject()->components()) {
        const auto* bounds = dynamic_cast<const ContactBounds*>(c.get());
        if (!bounds) continue;
        Vector2 min, max;
        bounds->contactRect(min, max);
        const Vector2 centre = (min + max) * 0.5f + offset;
        const Vector2 half{std::abs((max.x - min.x) * size.x) / 2,
                           std::abs((max.y - min.y) * size.y) / 2};
        return {centre - half, centre + half};
    }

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
