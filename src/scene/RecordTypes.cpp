// Registration of the component types of what the camp keeps: the inventory, the quest book, the timeline and their views.
#include "scene/RecordTypes.hpp"

#include "platform/data/TypeRegistry.hpp"
#include "records/Inventory.hpp"
#include "records/Inventory_ChangeItem.hpp"
#include "records/Inventory_UIItem.hpp"
#include "records/Inventory_UIItemList.hpp"
#include "records/Quest_UIItem.hpp"
#include "records/Quest_UIList.hpp"
#include "records/Quests.hpp"
#include "records/Timeline.hpp"
#include "records/Timeline_UIEventList.hpp"
#include "records/Timeline_UIItem.hpp"

namespace holdout {

void RecordTypes::registerIn(platform::TypeRegistry& r) {
    r.add<Inventory>("Inventory");
    r.add<Inventory_ChangeItem>("Inventory_ChangeItem");
    r.add<Inventory_UIItem>("Inventory_UIItem");
    r.add<Inventory_UIItemList>("Inventory_UIItemList");
    r.add<Quests>("Quests");
    r.add<Quest_UIItem>("Quest_UIItem");
    r.add<Quest_UIList>("Quest_UIList");
    r.add<Timeline>("Timeline");
    r.add<Timeline_UIItem>("Timeline_UIItem");
    r.add<Timeline_UIEventList>("Timeline_UIEventList");
}

} // namespace holdout
