// Weighted pick: r uniform in [0, sum], the first element after whose weight r <= 0.
#include "flow/RandomElementWithPropability.hpp"

#include "platform/world/World.hpp"

namespace holdout {

// Picks a card template by weight. The pick without arguments sums the weights and passes the
// total to the other one, which draws a number up to that total and walks the list, subtracting
// weights. Both leave the total in overallPropability, but an empty list returns before that field
// or the random source is touched.
void RandomElementWithPropability::propElement::describe(platform::Fields<propElement>& f) {
    f.field("go", &propElement::go).field("propability", &propElement::propability);
}

void RandomElementWithPropability::describe(platform::Fields<RandomElementWithPropability>& f) {
    f.field("overallPropability", &RandomElementWithPropability::overallPropability)
        .field("elements", &RandomElementWithPropability::elements);
}

void RandomElementWithPropability::calculateOverallPropability() {
    overallPropability = 0;
    for (auto& e : elements)
        overallPropability += e.propability;
}

platform::TemplateRef RandomElementWithPropability::getRandomElement() {
    if (elements.empty()) return {};
    calculateOverallPropability();
    return getRandomElement(overallPropability);
}

platform::TemplateRef RandomElementWithPropability::getRandomElement(float weightSum) {
    if (elements.empty()) return {};
    overallPropability = weightSum;
    float r = platform::World::current()->random().range(0.0f, overallPropability);
    // With weights 1 and 3 and r at 2.5, the first leaves 1.5 and the second -1.5, so the second
    // is picked.
    for (auto& e : elements) {
        r -= e.propability;
        if (r <= 0) return e.go;
    }
    return elements.front().go; // rounding left r above 0
}

} // namespace holdout
