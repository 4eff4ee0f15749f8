// Weighted chooser of card templates: elements with weights, one drawn with probability
// proportional to its weight; list order breaks ties and absorbs rounding.
#pragma once

#include <vector>

#include "platform/data/Fields.hpp"
#include "platform/data/TemplateRef.hpp"

namespace holdout {

class RandomElementWithPropability {
public:
    struct propElement {
        platform::TemplateRef go;
        float propability = 0;
        static void describe(platform::Fields<propElement>& f);
    };

    float overallPropability = 0;
    std::vector<propElement> elements;
    static void describe(platform::Fields<RandomElementWithPropability>& f);

    // Empties the list, keeping its storage: a draw refills it with every candidate.
    void resetElements() { elements.clear(); }
    void addElement(const platform::TemplateRef& go, float propability) {
        elements.push_back({go, propability});
    }
    void calculateOverallPropability();
    // A weighted pick with the World's random source; an empty template when the list is empty.
    platform::TemplateRef getRandomElement();
    // The same pick when the sum of the weights in list order is known already.
    platform::TemplateRef getRandomElement(float weightSum);
};

} // namespace holdout
