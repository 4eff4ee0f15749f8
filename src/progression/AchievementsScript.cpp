// Achievement counters and stages: the counting rules (an exact hit of a target shows the
// stage, a jump over it only reaches it), the stage objects, the progress text and the names of
// the achievement types that the store keys use.
#include "progression/AchievementsScript.hpp"

#include <limits>

#include "platform/anim/Animator.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"
#include "records/TranslationManager.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace {
// Keeps persistent counters per achievement type and turns them into stage objects, a popup and a
// progress text. A count call reloads the counters from the secure store, changes the configs of
// the requested type and saves them. It then compares the new count with the stage targets, plays
// the popup on an exact hit, and refreshes the stage objects and the progress text. The configs in
// achievements are the shared state, and the display methods read their counters, so load has to
// run before them. This table supplies the names from which the store keys are built.
constexpr holdout::platform::EnumEntry achievementNames[] = {
    {0, "marry"},
    {1, "ruleDays"},
    {2, "bestFriend"},
    {3, "lover"},
    {4, "totalKills"},
    {5, "totalZombieKills"},
    {6, "totalHumanKills"},
    {7, "threeWay"},
    {8, "bitten"},
    {9, "runAway"},
    {10, "deathEldersHigh"},
    {11, "deathEldersLow"},
    {12, "deathFollowersHigh"},
    {13, "deathFollowersLow"},
    {14, "deathResourcesHigh"},
    {15, "deathResourcesLow"},
    {16, "deathSoldiersHigh"},
    {17, "deathSoldiersLow"},
    {18, "deathBestFriendHigh"},
    {19, "deathBestFriendLow"},
    {20, "deathLoverHigh"},
    {21, "deathLoverLow"},
    {22, "deathSpouseHigh"},
    {23, "deathSpouseLow"},
    {24, "placeholder25"},
    {25, "placeholder26"},
    {26, "placeholder27"},
    {27, "placeholder28"},
    {28, "placeholder29"},
    {29, "placeholder30"},
    {30, "char1Join"},
    {31, "char1Dies"},
    {32, "char1BestFriend"},
    {33, "char1Lover"},
    {34, "char1Spouse"},
    {35, "char2Join"},
    {36, "char2Dies"},
    {37, "char2BestFriend"},
    {38, "char2Lover"},
    {39, "char2Spouse"},
    {40, "char3Join"},
    {41, "char3Dies"},
    {42, "char3BestFriend"},
    {43, "char3Lover"},
    {44, "char3Spouse"},
    {45, "char4Join"},
    {46, "char4Dies"},
    {47, "char4BestFriend"},
    {48, "char4Lover"},
    {49, "char4Spouse"},
    {50, "char5Join"},
    {51, "char5Dies"},
    {52, "char5BestFriend"},
    {53, "char5Lover"},
    {54, "char5Spouse"},
    {55, "char6Join"},
    {56, "char6Dies"},
    {57, "char6BestFriend"},
    {58, "char6Lover"},
    {59, "char6Spouse"},
    {60, "char7Join"},
    {61, "char7Dies"},
    {62, "char7BestFriend"},
    {63, "char7Lover"},
    {64, "char7Spouse"},
    {65, "char8Join"},
    {66, "char8Dies"},
    {67, "char8BestFriend"},
    {68, "char8Lover"},
    {69, "char8Spouse"},
    {70, "char9Join"},
    {71, "char9Dies"},
    {72, "char9BestFriend"},
    {73, "char9Lover"},
    {74, "char9Spouse"},
    {75, "char10Join"},
    {76, "char10Dies"},
    {77, "char10BestFriend"},
    {78, "char10Lover"},
    {79, "char10Spouse"},
    {80, "deathZombieAttack"},
    {81, "deathBittenTurns"},
    {82, "deathBittenEndsLife"},
    {83, "deathBittenEndsLifeBFF"},
    {84, "deathBittenEndsLifeLover"},
    {85, "deathBittenEndsLifeSpouse"},
    {86, "deathBittenFailedAmputation"},
    {87, "amputatesArm"},
    {88, "amputatesLeg"},
    {89, "TEMP90"},
    {90, "char11Join"},
    {91, "char11Dies"},
    {92, "char11BestFriend"},
    {93, "char11Lover"},
    {94, "char11Spouse"},
    {95, "char12Join"},
    {96, "char12Dies"},
    {97, "char12BestFriend"},
    {98, "char12Lover"},
    {99, "char12Spouse"},
    {100, "char13Join"},
    {101, "char13Dies"},
    {102, "char13BestFriend"},
    {103, "char13Lover"},
    {104, "char13Spouse"},
    {105, "char14Join"},
    {106, "char14Dies"},
    {107, "char14BestFriend"},
    {108, "char14Lover"},
    {109, "char14Spouse"},
    {110, "char15Join"},
    {111, "char15Dies"},
    {112, "char15BestFriend"},
    {113, "char15Lover"},
    {114, "char15Spouse"},
    {115, "char16Join"},
    {116, "char16Dies"},
    {117, "char16BestFriend"},
    {118, "char16Lover"},
    {119, "char16Spouse"},
    {120, "char17Join"},
    {121, "char17Dies"},
    {122, "char17BestFriend"},
    {123, "char17Lover"},
    {124, "char17Spouse"},
    {125, "char18Join"},
    {126, "char18Dies"},
    {127, "char18BestFriend"},
    {128, "char18Lover"},
    {129, "char18Spouse"},
    {130, "char19Join"},
    {131, "char19Dies"},
    {132, "char19BestFriend"},
    {133, "char19Lover"},
    {134, "char19Spouse"},
    {135, "char20Join"},
    {136, "char20Dies"},
    {137, "char20BestFriend"},
    {138, "char20Lover"},
    {139, "char20Spouse"},
};
// Compares the number of rows only. nameOf uses the enum value as a position in the table, so rows
// must also stay sorted by value without gaps: value 30 has to sit at position 30, or a counter
// would be stored under another type's name.
static_assert(std::size(achievementNames) == holdout::AchievementsScript::achievementTypCount);
} // namespace

std::span<const holdout::platform::EnumEntry>
holdout::platform::EnumTraits<holdout::AchievementsScript::achievementTyp>::entries() {
    // The table has static storage, so the returned span stays valid for the whole run.
    return achievementNames;
}

namespace holdout {

// --- designer data ----------------------------------------------------------------------------

void AchievementsScript::achievementStage::describe(platform::Fields<achievementStage>& f) {
    f.field("achievementTarget", &achievementStage::achievementTarget)
        .field("achievementObject", &achievementStage::achievementObject)
        .field("title", &achievementStage::title)
        .field("description", &achievementStage::description)
        .field("sprite", &achievementStage::sprite);
}

void AchievementsScript::achievementConfig::describe(platform::Fields<achievementConfig>& f) {
    f.field("typ", &achievementConfig::typ)
        .field("achievementCnt", &achievementConfig::achievementCnt)
        .field("achievementStages", &achievementConfig::achievementStages);
}

// The key depends on the type alone, not on the config's place in the list, so reordering
// achievements keeps the saved counts.
void AchievementsScript::achievementConfig::save() const {
    SecurePlayerPrefs::SetInt(storeKey(typ), achievementCnt);
}

void AchievementsScript::achievementConfig::load() {
    // Overwrites whatever count the config held, including one that came in with the designer
    // data; the store is the authority.
    achievementCnt = SecurePlayerPrefs::GetInt(storeKey(typ));
}

AchievementsScript* AchievementsScript::instance() {
    return platform::World::currentInstance<AchievementsScript>();
}

void AchievementsScript::describe(platform::TypeBuilder<AchievementsScript>& t) {
    t.inherit<TranslatableContent>("TranslatableContent");
    t.field("achievementAnimator", &AchievementsScript::achievementAnimator)
        .field("triggerOnAchievement", &AchievementsScript::triggerOnAchievement)
        .field("anim_titleText", &AchievementsScript::anim_titleText)
        .field("anim_descriptionText", &AchievementsScript::anim_descriptionText)
        .field("anim_achievementImage", &AchievementsScript::anim_achievementImage)
        .field("achievementProgressText", &AchievementsScript::achievementProgressText)
        .field("achievements", &AchievementsScript::achievements)
        .field("OnStageShown", &AchievementsScript::OnStageShown);
    // setAchievementCounter takes two arguments, more than a binding carries: designers reach
    // it through addAchievement.set_AchievementCounter.
    t.op("addAchievement", &AchievementsScript::addAchievement)
        .op("countAndShowAchieventProgesss", &AchievementsScript::countAndShowAchieventProgesss)
        .op("activateStageObjects", &AchievementsScript::activateStageObjects);
}

std::string_view AchievementsScript::nameOf(achievementTyp typ) {
    // The enum has int as its underlying type and can carry a number outside the listed values,
    // hence the range check before indexing. Such a number yields an empty name.
    const int i = static_cast<int>(typ);
    return i >= 0 && i < achievementTypCount ? achievementNames[i].name : std::string_view();
}

std::string AchievementsScript::storeKey(achievementTyp typ) {
    // The name is part of the saved key: renaming a table entry makes load look under a new key,
    // and the count saved under the old one is no longer found.
    return "achievement_" + std::string(nameOf(typ));
}

// --- lifecycle ----------------------------------------------------------------------------------

void AchievementsScript::awake() {
    world()->setInstance(this);
}

void AchievementsScript::start() {
    // Has to come before activateStageObjects, which picks the stages from the counters loaded
    // here.
    load();
    activateStageObjects();
    TranslatableContent::start();
}

void AchievementsScript::load() {
    for (achievementConfig& config : achievements)
        config.load();
    // Refreshed here as well as after a change, so the text follows the store even when the count
    // call that triggered the load finds no config of its type.
    countAndShowAchieventProgesss();
}

// --- counting -----------------------------------------------------------------------------------

// The "show" flag is one for the whole call: once a config of the type has hit a target, every
// later config of that type shows its stage too (two configs of one type share their key).
void AchievementsScript::addAchievement(achievementTyp typ) {
    // Reads all counters once before the loop, so two configs of one type count an event once.
    // With 5 in the store both load 5, both go to 6 and both save 6; a reload between them would
    // make the second one 7.
    load();
    bool show = false;
    for (achievementConfig& config : achievements) {
        if (config.typ != typ) continue;
        // A counter raised to the largest int stays there rather than overflow.
        if (config.achievementCnt < std::numeric_limits<int>::max()) config.achievementCnt += 1;
        // Written before the popup fires OnStageShown, so a listener that reads the store finds
        // the new count.
        config.save();
        // Tests equality rather than "at least", so passing a target does not replay the popup.
        // With a target of 10, the step from 9 to 10 shows the stage and the step from 10 to 11
        // does not.
        for (const achievementStage& stage : config.achievementStages)
            if (config.achievementCnt == stage.achievementTarget) show = true;
        // A stage hit exactly: this is where a game service would hear of the achievement.
        if (show) showAchievementAnimation(config);
        // Runs whether or not a target was hit, since a count can start an achievement or reach a
        // stage without the popup.
        activateStageObjects();
        countAndShowAchieventProgesss();
    }
}

// Raises to a number instead of adding. Take a counter of 4 with targets 5 and 10: a call with 10
// shows the second stage, a call with 7 reaches the first stage without a popup, and a call with 3
// leaves the 4 in place.
void AchievementsScript::setAchievementCounter(achievementTyp typ, int newAchievementCounter) {
    load();
    bool show = false;
    for (achievementConfig& config : achievements) {
        if (config.typ != typ) continue;
        // Strictly smaller, so passing the same number twice does not show the stage again.
        if (config.achievementCnt < newAchievementCounter) {
            config.achievementCnt = newAchievementCounter;
            for (const achievementStage& stage : config.achievementStages)
                if (newAchievementCounter == stage.achievementTarget) show = true;
            // Follows the assignment of the new count, because the popup works out its stage from
            // the config's counter.
            if (show) showAchievementAnimation(config);
            activateStageObjects();
            countAndShowAchieventProgesss();
        }
        // Also runs for a config that was not raised, which then writes back the number it has.
        config.save();
    }
}

// Scans the whole list without stopping early, so the last matching position wins; this equals the
// highest target as long as the targets rise. With targets 1, 10 and 50 and a count of 12 the
// result is 1. A target of 0 is already met by a fresh counter.
int AchievementsScript::getAchievementStageReached(const achievementConfig& ac) {
    int reached = -1;
    for (std::size_t i = 0; i < ac.achievementStages.size(); ++i)
        if (ac.achievementStages[i].achievementTarget <= ac.achievementCnt)
            reached = static_cast<int>(i);
    return reached;
}

// --- display ------------------------------------------------------------------------------------

void AchievementsScript::countAndShowAchieventProgesss() {
    int started = 0;
    // Counts configs, not types or stages: with 12 configs of which 3 have a counter above zero,
    // the text reads "3/12". Two configs of one type count separately on both sides of the slash.
    for (const achievementConfig& config : achievements)
        if (config.achievementCnt > 0) ++started;
    if (platform::Text* text = achievementProgressText.get())
        text->setText(std::to_string(started) + "/" + std::to_string(achievements.size()));
}

void AchievementsScript::activateStageObjects() {
    for (const achievementConfig& config : achievements) {
        // A result of -1 equals no stage position, so all objects of an achievement without a
        // reached stage are switched off below.
        const int reached = getAchievementStageReached(config);
        for (std::size_t j = 0; j < config.achievementStages.size(); ++j) {
            platform::GameObject* object = config.achievementStages[j].achievementObject.get();
            if (!object) continue;
            // Only the highest reached stage keeps its object active; earlier ones go off again.
            // Stages therefore need objects of their own: if two shared one, the later stage in
            // the loop would decide its state.
            const bool wanted = static_cast<int>(j) == reached;
            // Skips objects already in the wanted state, as this pass covers all achievements
            // after a single counter changes.
            if (object->activeSelf() != wanted) object->setActive(wanted);
        }
    }
}

// A config that has reached no stage (its type shares a call with one that hit a target) has
// nothing to show: the popup stays as it is rather than show another stage's texts.
void AchievementsScript::showAchievementAnimation(const achievementConfig& ac) {
    const int reached = getAchievementStageReached(ac);
    platform::Animator* animator = achievementAnimator.get();
    // Without an animator the whole popup is skipped, including its texts and OnStageShown, so
    // listeners hear nothing. The test for a negative stage also guards the index conversion in
    // the next line.
    if (!animator || reached < 0) return;
    const achievementStage& stage = ac.achievementStages[static_cast<std::size_t>(reached)];
    // Texts and picture are each optional, and they are filled before the trigger so that the
    // animation starts with the new stage's content.
    if (platform::Text* text = anim_descriptionText.get())
        text->setText(TranslationManager::translateIfAvail(stage.description));
    if (platform::Text* text = anim_titleText.get())
        text->setText(TranslationManager::translateIfAvail(stage.title));
    if (platform::Image* image = anim_achievementImage.get()) image->setSprite(stage.sprite);
    animator->setTrigger(triggerOnAchievement);
    // Comes last, when the popup is filled and triggered, so listeners can rely on both.
    OnStageShown.invoke();
}

// --- translation terms --------------------------------------------------------------------------

std::vector<std::string> AchievementsScript::getTranslatableTerms() const {
    std::vector<std::string> terms;
    for (const achievementConfig& config : achievements)
        for (const achievementStage& stage : config.achievementStages) {
            // Collects the raw terms, the same strings the popup later hands to translateIfAvail.
            // Repeated terms are kept as they come.
            terms.push_back(stage.description);
            terms.push_back(stage.title);
        }
    return terms;
}

} // namespace holdout
