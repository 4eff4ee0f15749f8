// The list of game component types by designer name.
#include "scene/GameTypes.hpp"

#include <mutex>

#include "flow/CardStack.hpp"
#include "flow/GameStateManager.hpp"
#include "flow/Swipe.hpp"
#include "platform/PlatformTypes.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "progression/CountryNameDisplay.hpp"
#include "progression/CountryNameGenerator.hpp"
#include "progression/DisplayPlayerName.hpp"
#include "progression/GenderGenerator.hpp"
#include "progression/DynamicPlayerScrollScript.hpp"
#include "progression/HistoryPlayerInfo.hpp"
#include "progression/PlayerData.hpp"
#include "progression/SavePlayerOnGameOver.hpp"
#include "progression/SurvivorData.hpp"
#include "progression/scoreCounter.hpp"
#include "records/AddGameLog.hpp"
#include "records/AddGameLogGameStart.hpp"
#include "records/GameDictionary.hpp"
#include "records/GameDictionary_InputField.hpp"
#include "records/GameLogger.hpp"
#include "records/Inventory.hpp"
#include "records/Inventory_ChangeItem.hpp"
#include "records/Inventory_UIItem.hpp"
#include "records/Inventory_UIItemList.hpp"
#include "records/Quest_UIItem.hpp"
#include "records/Quest_UIList.hpp"
#include "records/Quests.hpp"
#include "records/ShowCurrentGameLog.hpp"
#include "records/ShowGameLog.hpp"
#include "records/TextReplacementDisplay.hpp"
#include "records/Timeline.hpp"
#include "records/Timeline_UIEventList.hpp"
#include "records/Timeline_UIItem.hpp"
#include "records/TranslationManager.hpp"
#include "rules/ConditionsAndEffects.hpp"
#include "rules/EventScript.hpp"
#include "rules/InfoDisplay.hpp"
#include "rules/ValueChangePreview.hpp"
#include "rules/ValueDisplay.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDefinitions.hpp"
#include "rules/valueManager.hpp"
#include "scene/BackActivate.hpp"
#include "scene/BackDeActivate.hpp"
#include "scene/DelayedEvent.hpp"
#include "scene/ExitScript.hpp"
#include "scene/KeyboardToEvent.hpp"
#include "scene/ObjectSwitch.hpp"

namespace holdout {

void GameTypes::registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::registerPlatformTypes();
        auto& r = platform::TypeRegistry::global();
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
        r.add<scoreCounter>("scoreCounter");
        r.add<TranslationManager>("TranslationManager");
        r.add<TextReplacementDisplay>("TextReplacementDisplay");
        r.add<GameDictionary>("GameDictionary");
        r.add<GameDictionary_InputField>("GameDictionary_InputField");
        r.add<GameLogger>("GameLogger");
        r.add<AddGameLog>("AddGameLog");
        r.add<AddGameLogGameStart>("AddGameLogGameStart");
        r.add<ShowGameLog>("ShowGameLog");
        r.add<ShowCurrentGameLog>("ShowCurrentGameLog");
        r.add<CountryNameGenerator>("CountryNameGenerator");
        r.add<GenderGenerator>("GenderGenerator");
        r.add<CountryNameDisplay>("CountryNameDisplay");
        r.add<PlayerData>("PlayerData");
        r.add<DisplayPlayerName>("DisplayPlayerName");
        r.add<SurvivorData>("SurvivorData");
        r.add<SavePlayerOnGameOver>("SavePlayerOnGameOver");
        r.add<DynamicPlayerScrollScript>("DynamicPlayerScrollScript");
        r.add<HistoryPlayerInfo>("HistoryPlayerInfo");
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
        r.add<DelayedEvent>("DelayedEvent");
        r.add<ExitScript>("ExitScript");
        r.add<BackActivate>("BackActivate");
        r.add<BackDeActivate>("BackDeActivate");
        r.add<ObjectSwitch>("ObjectSwitch");
        r.add<KeyboardToEvent>("KeyboardToEvent");
    });
}

} // namespace holdout
