// The level comparison.
#include "progression/LevelGate.hpp"

#include "platform/data/FieldCodec.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Compares the stored player level with a threshold each time the component is enabled, or on
// request, and invokes one of two event lists.
void LevelGate::describe(platform::TypeBuilder<LevelGate>& t) {
    t.field("level", &LevelGate::level)
        .field("OnLevelReached", &LevelGate::OnLevelReached)
        .field("OnBelowLevel", &LevelGate::OnBelowLevel);
    t.op("CheckLevel", &LevelGate::CheckLevel);
}

void LevelGate::onEnable() {
    CheckLevel();
}

void LevelGate::CheckLevel() {
    // Reaching the level exactly is enough: a threshold of 5 opens at 5.
    if (SecurePlayerPrefs::GetInt("levelUp_actualLevel") >= level)
        OnLevelReached.invoke();
    else
        OnBelowLevel.invoke();
}

} // namespace holdout
