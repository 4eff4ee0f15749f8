// The game dictionary's ordered map, its text forms, the entry operations and the saved record
// in the secure store. Every change is traced ("dictionary", "dictionaryClear") and saved at once.
#include "records/GameDictionary.hpp"

#include "platform/log/Log.hpp"
#include "platform/record/Record.hpp"
#include "platform/world/World.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

namespace {
std::string pairText(std::string_view key, std::string_view value) {
    std::string out;
    // The 3 extra characters are the two braces and the comma: key "name" and value "Ann" give
    // "{name,Ann}", 4 + 3 + 3 = 10 characters.
    out.reserve(key.size() + value.size() + 3);
    out += '{';
    out += key;
    out += ',';
    out += value;
    out += '}';
    return out;
}
// The pairs of a damaged record that are whole: objects with a text Key (and a text Value,
// or none).
std::vector<GameDictionary::C_keyValuePair> readablePairs(std::string_view text) {
    std::vector<GameDictionary::C_keyValuePair> pairs;
    auto json = platform::parseJson(text);
    // Text that does not parse, or has no "pairs" array, yields no pairs at all; the order of
    // these tests matters, as each one makes the next access valid.
    if (!json || !json->is_object() || !json->contains("pairs") || !(*json)["pairs"].is_array())
        return pairs;
    for (const auto& pair : (*json)["pairs"]) {
        if (!pair.is_object() || !pair.contains("Key") || !pair["Key"].is_string()) continue;
        const auto value = pair.find("Value");
        // A missing Value is accepted and becomes "", while a Value of another type, null
        // included, drops the pair. From {"Key":"a","Value":"b"}, {"Key":5} and {"Key":"c"} the
        // result is a with "b" and c with "".
        if (value != pair.end() && !value->is_string()) continue;
        pairs.push_back({pair["Key"].get<std::string>(),
                         value == pair.end() ? std::string() : value->get<std::string>()});
    }
    return pairs;
}

} // namespace

// --- ordered map ----------------------------------------------------------------------------

void GameDictionary::OrderedMap::set(std::string_view key, std::string_view value) {
    // indexOf_ holds each key's position in entries_. Positions stay valid because entries are
    // only appended or cleared together. Setting a, b and then a again changes the value at
    // position 0 and leaves the order a, b.
    if (auto it = indexOf_.find(key); it != indexOf_.end()) {
        entries_[it->second].second = value;
        return;
    }
    // The size before the append is the position the new entry will get, so this line must come
    // before emplace_back.
    indexOf_.emplace(std::string(key), entries_.size());
    entries_.emplace_back(std::string(key), std::string(value));
}

// The pointer refers into entries_, so it must not be kept across a later set or clear: an append
// can move the entries and an overwrite changes the text behind it.
const std::string* GameDictionary::OrderedMap::find(std::string_view key) const {
    auto it = indexOf_.find(key);
    return it == indexOf_.end() ? nullptr : &entries_[it->second].second;
}

void GameDictionary::OrderedMap::clear() {
    // Both containers must be emptied together; a position left in indexOf_ would point past the
    // end of entries_.
    entries_.clear();
    indexOf_.clear();
}

// --- records --------------------------------------------------------------------------------

std::string GameDictionary::C_DictWrapper::ToString() const {
    std::string out;
    for (const auto& [key, value] : dictionary)
        out += pairText(key, value);
    return out;
}

GameDictionary::C_KeyValueArray&
GameDictionary::C_KeyValueArray::ToKeyValuePairs(const OrderedMap& map) {
    // Emptied first so that a record used twice does not carry over the pairs of the earlier map.
    pairs.clear();
    pairs.reserve(map.size());
    for (const auto& [key, value] : map)
        pairs.push_back({key, value});
    return *this;
}

GameDictionary::OrderedMap GameDictionary::C_KeyValueArray::ToDictionary() const {
    OrderedMap map;
    for (const auto& pair : pairs)
        map.set(pair.Key, pair.Value);
    return map;
}

std::string GameDictionary::C_KeyValueArray::ToString() const {
    std::string out;
    for (const auto& pair : pairs)
        out += pairText(pair.Key, pair.Value);
    return out;
}

void GameDictionary::describe(platform::TypeBuilder<GameDictionary>& t) {
    t.op("Clear", &GameDictionary::Clear);
}

// --- entries --------------------------------------------------------------------------------

GameDictionary::State* GameDictionary::state() {
    platform::World* world = platform::World::current();
    return world ? &world->state<State>() : nullptr;
}

const GameDictionary::OrderedMap& GameDictionary::entries() {
    // Gives callers a valid reference to an empty map when there is no World, so lookups simply
    // find nothing.
    static const OrderedMap none;
    loadIfnecessary();
    State* s = state();
    return s && s->dictionaryWrapper ? s->dictionaryWrapper->dictionary : none;
}

void GameDictionary::SetEntry(std::string_view key, std::string_view value) {
    // Loading comes first because save writes the whole map: entries already stored must be in it,
    // or they would be lost with the first change.
    loadIfnecessary();
    State* s = state();
    if (!s || !s->dictionaryWrapper) return;
    s->dictionaryWrapper->dictionary.set(key, value);
    // Needs no null check, because state() returned a state and does so only when a World is
    // current.
    platform::World* world = platform::World::current();
    if (world->tracing())
        world->trace("dictionary", platform::Json{{"key", key}, {"value", value}});
    save();
}

// The returned pointer leads into the live map and is good only until the next change; GetValue
// returns a copy for callers that need to keep the text.
const std::string* GameDictionary::findValue(std::string_view key) {
    return entries().find(key);
}

std::string GameDictionary::GetValue(std::string_view key) {
    const std::string* value = findValue(key);
    return value ? *value : std::string();
}

bool GameDictionary::ContainsKey(std::string_view key) {
    return findValue(key) != nullptr;
}

bool GameDictionary::EqualsValue(std::string_view key, std::string_view comparer) {
    const std::string* value = findValue(key);
    // An absent key equals only an empty comparer, so a condition "equals" with no comparer is met
    // both by a key never set and by one set to "".
    return value ? *value == comparer : comparer.empty();
}

bool GameDictionary::ConditionMet(const C_GameDictionaryCondition& condition) {
    switch (condition.conditionType) {
    case E_GameDictionaryConditionTypes::equals:
        return EqualsValue(condition.key, condition.comparer);
    // Asks only whether the key was ever set since the last clear; a key whose text is "" counts
    // as present.
    case E_GameDictionaryConditionTypes::contains:
        return ContainsKey(condition.key);
    }
    return false;
}

void GameDictionary::executeDictionaryResult(const C_DictionaryChange& change) {
    switch (change.dictionaryAction) {
    case E_DictionaryAction::set:
        SetEntry(change.key, change.value);
        return;
    }
    // Reached only for a number outside the enum's known actions, since the set case returns.
    log::warning("The game dictionary action '" + platform::enumText(change.dictionaryAction) +
                 "' is unknown and can not be executed.");
}

void GameDictionary::StaticClear() {
    // Needed even though the map is about to be emptied: save refuses to write until a load has
    // marked the state as loaded.
    loadIfnecessary();
    State* s = state();
    if (!s || !s->dictionaryWrapper) return;
    s->dictionaryWrapper->dictionary.clear();
    platform::World* world = platform::World::current();
    if (world->tracing()) world->trace("dictionaryClear");
    save();
}

// --- persistence ----------------------------------------------------------------------------

void GameDictionary::load() {
    State* s = state();
    if (!s) return;
    std::string text = SecurePlayerPrefs::GetString(jsonKey);
    if (text.empty()) {
        // An empty map still counts as loaded: with the wrapper filled, loadIfnecessary does not
        // go to the store again.
        s->dictionaryWrapper.emplace();
    } else {
        C_KeyValueArray stored;
        std::string error;
        if (!platform::Record::fromJson(stored, text, &error)) {
            log::warning("GameDictionary: the stored '" + std::string(jsonKey) +
                         "' could not be read (" + error + "); its readable pairs are kept.");
            // Replaces the pairs as a whole, so anything the failed read may have put into stored
            // is discarded. The salvaged map reaches the store with the next save, not here.
            stored.pairs = readablePairs(text);
        }
        s->dictionaryWrapper.emplace(stored.ToDictionary());
    }
    // Set last, once the wrapper is filled; save checks both.
    s->isLoaded = true;
}

void GameDictionary::loadIfnecessary() {
    State* s = state();
    // Tests the wrapper and not isLoaded, so the store is read once per state however often the
    // entry operations call this. Calling load directly reads again and replaces the live map.
    if (s && !s->dictionaryWrapper) load();
}

void GameDictionary::save() {
    State* s = state();
    if (!s || !s->isLoaded || !s->dictionaryWrapper) {
        log::error("Game dictionary can not be altered bevore it is loaded. Your change is lost.");
        return;
    }
    // The record must be a named local because ToKeyValuePairs returns a reference to it, which
    // toJson then reads. The full list of pairs is written each time, in map order.
    C_KeyValueArray record;
    SecurePlayerPrefs::SetString(jsonKey, platform::Record::toJson(record.ToKeyValuePairs(
                                              s->dictionaryWrapper->dictionary)));
}

} // namespace holdout
