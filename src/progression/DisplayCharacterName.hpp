// The name of the leader's best friend, lover or spouse: the survivor number the secure store
// holds under "hasBestFriend", "hasLover" or "hasSpouse" (counted from 1) picks a name of the
// game's survivor list (SurvivorData), shown when the component wakes. Builds on SurvivorData
// and SecurePlayerPrefs.
#pragma once

#include <span>
#include <string_view>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class GameObject;
class Text;
} // namespace platform

class DisplayCharacterName final : public platform::Component {
public:
    enum class RelationshipTypeEnum : int { BestFriend = 0, Lover = 1, Spouse = 2 };

    // --- designer fields, in declaration order
    platform::Handle<platform::GameObject> survivorDataObject;
    platform::Handle<platform::Text> survivorNameText;
    int numBestFriend = 0, numLover = 0, numSpouse = 0;
    RelationshipTypeEnum relationshipType = RelationshipTypeEnum::BestFriend;

    static void describe(platform::TypeBuilder<DisplayCharacterName>& t);

    // --- lifecycle
    void awake() override;
};

} // namespace holdout

template <>
struct holdout::platform::EnumTraits<holdout::DisplayCharacterName::RelationshipTypeEnum> {
    static std::string_view typeName() { return "DisplayCharacterName.RelationshipTypeEnum"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "BestFriend"}, {1, "Lover"}, {2, "Spouse"}};
        return e;
    }
};
