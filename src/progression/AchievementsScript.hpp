// The game's own achievements: per achievement a counter that outlives every reign in the
// secure store ("achievement_" + the type's name), stages with a target count, a scene object
// shown while the stage is the highest reached, a title, a description and a picture; an
// animation when a counter hits a stage target exactly, and the progress text (started out of
// all). One per scene; builds on SecurePlayerPrefs, TranslationManager and TranslatableContent.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/Fields.hpp"
#include "platform/data/Sprite.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Handle.hpp"
#include "records/TranslatableContent.hpp"

namespace holdout {

namespace platform {
class Animator;
class GameObject;
class Image;
class Text;
} // namespace platform

class AchievementsScript final : public TranslatableContent {
public:
    // Every achievement the designers can count; the name is the store key's suffix.
    enum class achievementTyp : int {
        marry = 0,
        ruleDays = 1,
        bestFriend = 2,
        lover = 3,
        totalKills = 4,
        totalZombieKills = 5,
        totalHumanKills = 6,
        threeWay = 7,
        bitten = 8,
        runAway = 9,
        deathEldersHigh = 10,
        deathEldersLow = 11,
        deathFollowersHigh = 12,
        deathFollowersLow = 13,
        deathResourcesHigh = 14,
        deathResourcesLow = 15,
        deathSoldiersHigh = 16,
        deathSoldiersLow = 17,
        deathBestFriendHigh = 18,
        deathBestFriendLow = 19,
        deathLoverHigh = 20,
        deathLoverLow = 21,
        deathSpouseHigh = 22,
        deathSpouseLow = 23,
        placeholder25 = 24,
        placeholder26 = 25,
        placeholder27 = 26,
        placeholder28 = 27,
        placeholder29 = 28,
        placeholder30 = 29,
        char1Join = 30,
        char1Dies = 31,
        char1BestFriend = 32,
        char1Lover = 33,
        char1Spouse = 34,
        char2Join = 35,
        char2Dies = 36,
        char2BestFriend = 37,
        char2Lover = 38,
        char2Spouse = 39,
        char3Join = 40,
        char3Dies = 41,
        char3BestFriend = 42,
        char3Lover = 43,
        char3Spouse = 44,
        char4Join = 45,
        char4Dies = 46,
        char4BestFriend = 47,
        char4Lover = 48,
        char4Spouse = 49,
        char5Join = 50,
        char5Dies = 51,
        char5BestFriend = 52,
        char5Lover = 53,
        char5Spouse = 54,
        char6Join = 55,
        char6Dies = 56,
        char6BestFriend = 57,
        char6Lover = 58,
        char6Spouse = 59,
        char7Join = 60,
        char7Dies = 61,
        char7BestFriend = 62,
        char7Lover = 63,
        char7Spouse = 64,
        char8Join = 65,
        char8Dies = 66,
        char8BestFriend = 67,
        char8Lover = 68,
        char8Spouse = 69,
        char9Join = 70,
        char9Dies = 71,
        char9BestFriend = 72,
        char9Lover = 73,
        char9Spouse = 74,
        char10Join = 75,
        char10Dies = 76,
        char10BestFriend = 77,
        char10Lover = 78,
        char10Spouse = 79,
        deathZombieAttack = 80,
        deathBittenTurns = 81,
        deathBittenEndsLife = 82,
        deathBittenEndsLifeBFF = 83,
        deathBittenEndsLifeLover = 84,
        deathBittenEndsLifeSpouse = 85,
        deathBittenFailedAmputation = 86,
        amputatesArm = 87,
        amputatesLeg = 88,
        TEMP90 = 89,
        char11Join = 90,
        char11Dies = 91,
        char11BestFriend = 92,
        char11Lover = 93,
        char11Spouse = 94,
        char12Join = 95,
        char12Dies = 96,
        char12BestFriend = 97,
        char12Lover = 98,
        char12Spouse = 99,
        char13Join = 100,
        char13Dies = 101,
        char13BestFriend = 102,
        char13Lover = 103,
        char13Spouse = 104,
        char14Join = 105,
        char14Dies = 106,
        char14BestFriend = 107,
        char14Lover = 108,
        char14Spouse = 109,
        char15Join = 110,
        char15Dies = 111,
        char15BestFriend = 112,
        char15Lover = 113,
        char15Spouse = 114,
        char16Join = 115,
        char16Dies = 116,
        char16BestFriend = 117,
        char16Lover = 118,
        char16Spouse = 119,
        char17Join = 120,
        char17Dies = 121,
        char17BestFriend = 122,
        char17Lover = 123,
        char17Spouse = 124,
        char18Join = 125,
        char18Dies = 126,
        char18BestFriend = 127,
        char18Lover = 128,
        char18Spouse = 129,
        char19Join = 130,
        char19Dies = 131,
        char19BestFriend = 132,
        char19Lover = 133,
        char19Spouse = 134,
        char20Join = 135,
        char20Dies = 136,
        char20BestFriend = 137,
        char20Lover = 138,
        char20Spouse = 139,
    };
    static constexpr int achievementTypCount = 140;

    // One stage: reached once the counter is at least the target.
    struct achievementStage {
        int achievementTarget = 0;
        platform::Handle<platform::GameObject> achievementObject; // active while highest reached
        std::string title;                                        // a translation term
        std::string description;                                  // a translation term
        platform::Sprite sprite;
        static void describe(platform::Fields<achievementStage>& f);
    };

    // One configured achievement: its type, its counter and its stages (rising targets).
    struct achievementConfig {
        achievementTyp typ = achievementTyp::marry;
        int achievementCnt = 0;
        std::vector<achievementStage> achievementStages;
        static void describe(platform::Fields<achievementConfig>& f);

        // --- persistence: one int under storeKey(typ); a missing key reads 0
        void save() const;
        void load();
    };

    // --- designer fields, in declaration order
    platform::Handle<platform::Animator> achievementAnimator;
    std::string triggerOnAchievement = "show";
    platform::Handle<platform::Text> anim_titleText;
    platform::Handle<platform::Text> anim_descriptionText;
    platform::Handle<platform::Image> anim_achievementImage;
    platform::Handle<platform::Text> achievementProgressText;
    std::vector<achievementConfig> achievements;
    // Invoked each time the popup shows a stage reached (its sound, a message on the bus).
    platform::EventList OnStageShown;

    static AchievementsScript* instance();
    static void describe(platform::TypeBuilder<AchievementsScript>& t);

    // --- lifecycle
    void awake() override;
    // Loads the counters, shows the stage objects and registers the terms.
    void start() override;

    // --- bindable operations
    // Adds 1 to every configured achievement of the type.
    void addAchievement(achievementTyp typ);
    // Raises every configured achievement of the type to the number; never lowers one.
    void setAchievementCounter(achievementTyp typ, int newAchievementCounter);
    // Shows started + "/" + total in the progress text.
    void countAndShowAchieventProgesss();
    // Activates the object of each achievement's highest stage reached, deactivates the others.
    void activateStageObjects();

    // --- queries
    // The index of the last stage whose target is at most the counter; -1 when there is none.
    static int getAchievementStageReached(const achievementConfig& ac);
    // "achievement_" + the type's name.
    static std::string storeKey(achievementTyp typ);
    static std::string_view nameOf(achievementTyp typ);

    // --- translation terms: per achievement and stage, its description then its title
    std::vector<std::string> getTranslatableTerms() const override;

private:
    // Re-reads every counter from the store and refreshes the progress text.
    void load();
    void showAchievementAnimation(const achievementConfig& ac);
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::AchievementsScript::achievementTyp> {
    static std::string_view typeName() { return "AchievementsScript.achievementTyp"; }
    static std::span<const EnumEntry> entries();
};
