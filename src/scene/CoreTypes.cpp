// Registration of the component types of the rules and the deck: values, cards, the reign state, the swipe and card styles.
#include "scene/CoreTypes.hpp"

#include "platform/data/TypeRegistry.hpp"
#include "flow/CardStack.hpp"
#include "flow/CardStyle.hpp"
#include "flow/GameStateManager.hpp"
#include "flow/Swipe.hpp"
#include "rules/ConditionsAndEffects.hpp"
#include "rules/EventScript.hpp"
#include "rules/InfoDisplay.hpp"
#include "rules/ValueChangePreview.hpp"
#include "rules/ValueDisplay.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDefinitions.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

void CoreTypes::registerIn(platform::TypeRegistry& r) {
    r.add<valueDefinitions>("valueDefinitions");
    r.add<ValueScript>("ValueScript");
    r.add<valueManager>("valueManager");
    r.add<ValueDisplay>("ValueDisplay");
    r.add<ValueChangePreview>("ValueChangePreview");
    r.add<InfoDisplay>("InfoDisplay");
    r.add<ConditionsAndEffects>("ConditionsAndEffects");
    r.add<EventScript>("EventScript");
    r.add<GameStateManager>("GameStateManager");
    r.add<CardStack>("CardStack");
    r.add<Swipe>("Swipe");
    r.add<CardStyle>("CardStyle");
}

} // namespace holdout
