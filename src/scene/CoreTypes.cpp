// Registration of the component types of the rules and the deck: values, cards, the reign state,
// the swipe, and the value arithmetic and rule lists that scenes wire with event lists.
#include "scene/CoreTypes.hpp"

#include "flow/CardStack.hpp"
#include "flow/GameStateManager.hpp"
#include "flow/Swipe.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "rules/ConditionsAndEffects.hpp"
#include "rules/EventScript.hpp"
#include "rules/InfoDisplay.hpp"
#include "rules/MakeChanges.hpp"
#include "rules/ResultCheat.hpp"
#include "rules/ValueChangePreview.hpp"
#include "rules/ValueDisplay.hpp"
#include "rules/ValueMath.hpp"
#include "rules/ValueScript.hpp"
#include "rules/addValue.hpp"
#include "rules/addValueToValue.hpp"
#include "rules/changeValue.hpp"
#include "rules/conditionalActionList.hpp"
#include "rules/setValue.hpp"
#include "rules/setValueToValue.hpp"
#include "rules/valueDefinitions.hpp"
#include "rules/valueManager.hpp"

namespace holdout {

// Fills the registry it is given with one add per type, pairing a C++ class with the name scenes
// and templates use for it. GameTypes::registerAll calls it once, after the platform's types and
// before the story, record, scene and service parts; the once-guard is there, not here.
void CoreTypes::registerIn(platform::TypeRegistry& r) {
    // The string is separate from the class name: renaming the class alone leaves scene data
    // valid, while changing the string orphans scenes that use the old one.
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
    // changeValue, addValue and setValue here are component classes from rules/, not the
    // valueManager methods of the same names.
    r.add<changeValue>("changeValue");
    r.add<addValue>("addValue");
    r.add<setValue>("setValue");
    r.add<addValueToValue>("addValueToValue");
    r.add<setValueToValue>("setValueToValue");
    r.add<ValueMath>("ValueMath");
    r.add<MakeChanges>("MakeChanges");
    r.add<ResultCheat>("ResultCheat");
    // Twentieth entry of this part; a type added after it moves the listing of the four later
    // parts down by one.
    r.add<conditionalActionList>("conditionalActionList");
}

} // namespace holdout
