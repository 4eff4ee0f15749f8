// The game dictionary: story state in words (a name the player typed, a choice remembered by a
// word), a map from text keys to text values that keeps the order in which keys were first
// added. One per running game (World::state), loaded from the secure store on first use and
// saved there under "GameDictionary" after every change. Card answers write it, conditions
// compare it and placeholders print it. Placeable as a component so event lists can Clear it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class GameDictionary final : public platform::Component {
public:
    enum class E_DictionaryAction : int { set = 0 };
    enum class E_GameDictionaryConditionTypes : int { equals = 0, contains = 1 };

    // Text keys to text values in the order keys were first added; setting a key again keeps its
    // place. Single keys are never removed.
    class OrderedMap {
    public:
        using Entry = std::pair<std::string, std::string>;

        // Overwrites the value of an existing key, else appends the pair.
        void set(std::string_view key, std::string_view value);
        // The value of `key`, or nullptr.
        const std::string* find(std::string_view key) const;
        bool contains(std::string_view key) const { return find(key) != nullptr; }
        void clear();
        std::size_t size() const { return entries_.size(); }
        bool empty() const { return entries_.empty(); }
        std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
        std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    private:
        struct KeyHash {
            using is_transparent = void;
            std::size_t operator()(std::string_view k) const {
                return std::hash<std::string_view>{}(k);
            }
        };
        std::vector<Entry> entries_;
        std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> indexOf_;
    };

    // --- records
    // The live map.
    struct C_DictWrapper {
        OrderedMap dictionary;

        C_DictWrapper() = default;
        explicit C_DictWrapper(const OrderedMap& map) : dictionary(map) {}
        // "{key,value}" for every pair in order, nothing between pairs; "" when empty.
        std::string ToString() const;
    };
    struct C_keyValuePair {
        std::string Key;
        std::string Value;
        static void describe(platform::Fields<C_keyValuePair>& f) {
            f.field("Key", &C_keyValuePair::Key).field("Value", &C_keyValuePair::Value);
        }
    };
    // The saved form: only `pairs` is written.
    struct C_KeyValueArray {
        std::vector<C_keyValuePair> pairs;
        OrderedMap dictionary; // not saved

        // pairs := the map's pairs in the map's order; returns this record.
        C_KeyValueArray& ToKeyValuePairs(const OrderedMap& map);
        // A new map from the pairs in list order (a key listed twice keeps its first place and
        // its last value, as setting it twice would).
        OrderedMap ToDictionary() const;
        std::string ToString() const;
        static void describe(platform::Fields<C_KeyValueArray>& f) {
            f.field("pairs", &C_KeyValueArray::pairs);
        }
    };
    // Sets the text of one key (the dictionary change of card answers).
    struct C_DictionaryChange {
        E_DictionaryAction dictionaryAction = E_DictionaryAction::set;
        std::string key;
        std::string value;

        static void describe(platform::Fields<C_DictionaryChange>& f) {
            f.field("dictionaryAction", &C_DictionaryChange::dictionaryAction)
                .field("key", &C_DictionaryChange::key)
                .field("value", &C_DictionaryChange::value);
        }
    };
    struct C_GameDictionaryCondition {
        E_GameDictionaryConditionTypes conditionType = E_GameDictionaryConditionTypes::equals;
        std::string key;
        std::string comparer;

        static void describe(platform::Fields<C_GameDictionaryCondition>& f) {
            f.field("conditionType", &C_GameDictionaryCondition::conditionType)
                .field("key", &C_GameDictionaryCondition::key)
                .field("comparer", &C_GameDictionaryCondition::comparer);
        }
    };

    // The dictionary of one running game (World::state<State>()).
    struct State {
        bool isLoaded = false;
        std::optional<C_DictWrapper> dictionaryWrapper; // none until the first load
    };

    static constexpr std::string_view jsonKey = "GameDictionary";

    static void describe(platform::TypeBuilder<GameDictionary>& t);

    // --- entries (each loads first when necessary; a change is saved at once)
    static void SetEntry(std::string_view key, std::string_view value);
    // The value, or "" when the key is absent.
    static std::string GetValue(std::string_view key);
    // The value without a copy, or nullptr when the key is absent.
    static const std::string* findValue(std::string_view key);
    static bool ContainsKey(std::string_view key);
    // Exact, case-sensitive; an absent key reads as "".
    static bool EqualsValue(std::string_view key, std::string_view comparer);
    static bool ConditionMet(const C_GameDictionaryCondition& condition);
    static void executeDictionaryResult(const C_DictionaryChange& change);
    static void StaticClear();

    // --- bindable operations
    void Clear() { StaticClear(); }

    // --- persistence (the secure store's "GameDictionary")
    static void load();
    static void loadIfnecessary();
    static void save();
    // The live map of the running game, loaded first when necessary.
    static const OrderedMap& entries();

private:
    // The running game's dictionary state; nullptr outside a World.
    static State* state();
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::GameDictionary::E_DictionaryAction> {
    static std::string_view typeName() { return "GameDictionary.E_DictionaryAction"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "set"}};
        return e;
    }
};

template <>
struct holdout::platform::EnumTraits<holdout::GameDictionary::E_GameDictionaryConditionTypes> {
    static std::string_view typeName() { return "GameDictionary.E_GameDictionaryConditionTypes"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "equals"}, {1, "contains"}};
        return e;
    }
};
