// Registration of the component types of the story: score, level, score tables, translations and
// text displays, the game dictionary, the game log, the leader, the archive of fallen leaders, the
// achievements, the recruits, and the story, relationship and map components.
#include "scene/StoryTypes.hpp"

#include "platform/data/TypeRegistry.hpp"
#include "progression/AchievementsScript.hpp"
#include "progression/CampDisplayImage.hpp"
#include "progression/ChooseLeaderText.hpp"
#include "progression/CountryNameDisplay.hpp"
#include "progression/CountryNameGenerator.hpp"
#include "progression/DisplayCharacterName.hpp"
#include "progression/DisplayPlayerName.hpp"
#include "progression/DovelLevelUp.hpp"
#include "progression/DynamicPlayerScrollScript.hpp"
#include "progression/GenRandomPlayer.hpp"
#include "progression/GenRandomPremiumPlayer.hpp"
#include "progression/GenderGenerator.hpp"
#include "progression/HighScoreNameLinker.hpp"
#include "progression/HighScoreNameLinkerGroup.hpp"
#include "progression/HistoryPlayerInfo.hpp"
#include "progression/LevelUpDisplay.hpp"
#include "progression/LevelUpRewards.hpp"
#include "progression/LevelGate.hpp"
#include "progression/MapButton.hpp"
#include "progression/MapGoalCards.hpp"
#include "progression/PlayerData.hpp"
#include "progression/SavePlayerOnGameOver.hpp"
#include "progression/SetStoryChoices.hpp"
#include "progression/ShopCheckForCoins.hpp"
#include "progression/SurvivorData.hpp"
#include "progression/TutorialAnimation.hpp"
#include "progression/addAchievement.hpp"
#include "progression/scoreCalculator.hpp"
#include "progression/scoreCounter.hpp"
#include "records/AddGameLog.hpp"
#include "records/AddGameLogGameStart.hpp"
#include "records/GameDictionary.hpp"
#include "records/GameDictionary_InputField.hpp"
#include "records/GameLogger.hpp"
#include "records/ShowCurrentGameLog.hpp"
#include "records/ShowGameLog.hpp"
#include "records/TextReplacementDisplay.hpp"
#include "records/LanguageSwitch.hpp"
#include "records/TranslationManager.hpp"

namespace holdout {

// Fills the given registry with the story's components in one straight run of calls, without
// conditions or state of its own. Each call ties a class to the text name it is registered under,
// and the sequence of calls becomes the order of the registry's list. A further type needs two
// edits here: the include that declares its class, and a line at the place where it should be
// listed.
void StoryTypes::registerIn(platform::TypeRegistry& r) {
    r.add<scoreCounter>("scoreCounter");
    // The ten types from here to ShowCurrentGameLog are declared under records/, the others in
    // this list under progression/. Inventory, Quests and Timeline are declared under records/ too
    // but are registered by RecordTypes, so the folder alone does not tell which list holds a
    // type.
    r.add<TranslationManager>("TranslationManager");
    r.add<LanguageSwitch>("LanguageSwitch");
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
    r.add<AchievementsScript>("AchievementsScript");
    // This name and the next, like scoreCounter at the top, start in lower case because the string
    // repeats the class name exactly. A capital letter in the string would still compile and would
    // register the type under another name.
    r.add<addAchievement>("addAchievement");
    r.add<scoreCalculator>("scoreCalculator");
    // This name and the next differ only by their ending, as do a few other neighbours here.
    // Swapped strings would compile as well, so compare class and text on each line after an edit.
    r.add<HighScoreNameLinker>("HighScoreNameLinker");
    r.add<HighScoreNameLinkerGroup>("HighScoreNameLinkerGroup");
    r.add<DovelLevelUp>("DovelLevelUp");
    r.add<LevelUpDisplay>("LevelUpDisplay");
    r.add<LevelUpRewards>("LevelUpRewards");
    r.add<GenRandomPlayer>("GenRandomPlayer");
    r.add<GenRandomPremiumPlayer>("GenRandomPremiumPlayer");
    r.add<DisplayCharacterName>("DisplayCharacterName");
    r.add<SetStoryChoices>("SetStoryChoices");
    r.add<MapButton>("MapButton");
    r.add<MapGoalCards>("MapGoalCards");
    r.add<CampDisplayImage>("CampDisplayImage");
    r.add<ChooseLeaderText>("ChooseLeaderText");
    r.add<TutorialAnimation>("TutorialAnimation");
    r.add<ShopCheckForCoins>("ShopCheckForCoins");
    // A type added after this one leaves the positions above it unchanged; one inserted higher up
    // moves each later type down by one.
    r.add<LevelGate>("LevelGate");
}

} // namespace holdout
