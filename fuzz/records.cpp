// Fuzz target: the records the game stores. Up to six texts split at NUL bytes: stored "drawCnt",
// "blockCnt", "Cind" (a missing one takes the first), plain "soldiers" and games-played counter
// texts for the scrambled store, and a "GameState" number. Each record type reads back what it
// writes; the fixture reign starts over that store, restores its card and draws one, and what
// the deck writes back must be readable and shaped like the deck.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzWorld.hpp"
#include "flow/CardStack.hpp"
#include "platform/data/Project.hpp"
#include "platform/prefs/PreferenceStore.hpp"
#include "platform/record/Record.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/text/Utf.hpp"
#include "platform/world/World.hpp"
#include "records/GameDictionary.hpp"
#include "records/Inventory_ChangeItem.hpp"
#include "rules/EventScript.hpp"
#include "services/SecurePlayerPrefs.hpp"

using holdout::fuzz::fail;
using holdout::fuzz::FuzzWorld;
using namespace holdout;
using platform::Record;

namespace {

std::vector<std::string_view> splitAtNul(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        auto nul = text.find('\0');
        parts.push_back(text.substr(0, nul));
        if (nul == std::string_view::npos) return parts;
        text.remove_prefix(nul + 1);
    }
}

// A record read from `text` is written and read back to the same record.
template <class T> void readBack(std::string_view text, const char* name) {
    T record{};
    if (!Record::fromJson(record, text)) return;
    std::string written = Record::toJson(record);
    T again{};
    std::string error;
    if (!Record::fromJson(again, written, &error))
        fail(std::string(name) + ": the record's own text does not read back (" + error +
             "): " + written);
    if (Record::toJson(again) != written)
        fail(std::string(name) + ": the record changed on reading back: " + written + " became " +
             Record::toJson(again));
}

// The text as the store keeps it: UTF-16, invalid UTF-8 repaired.
std::string asStored(std::string_view text) {
    return platform::Utf::toUtf8(platform::Utf::toUtf16(text));
}

// What the deck stored after the run, when it is not the text it was given.
void checkRewrittenTable(platform::PreferenceStore& store, const char* key,
                         std::string_view given) {
    std::string stored = store.getStringUtf8(key);
    if (stored.empty() || stored == asStored(given)) return;
    CardStack::drawCnts table;
    std::string error;
    if (!Record::fromJson(table, stored, &error))
        fail(std::string("the deck wrote a '") + key + "' it cannot read (" + error +
             "): " + stored);
    // The fixture deck: three cards, then one.
    if (table.cnt.size() != 2 || table.cnt[0].drawCnt.size() != 3 ||
        table.cnt[1].drawCnt.size() != 1)
        fail(std::string("the deck wrote a '") + key + "' not shaped like the deck: " + stored);
}

// One World serves every input (a World's first scene load reads and compiles the content,
// which costs ten times the rest of a run): each run empties the scene, so the last run's
// objects store what they store at their end, then fills the store afresh and reseeds the
// random source, so a run depends on its input alone. Never destroyed: its end would run game
// code after this thread's state is gone.
FuzzWorld& reignWorld() {
    static FuzzWorld& run = *new FuzzWorld();
    return run;
}

void startReign(const std::vector<std::string_view>& parts) {
    auto part = [&parts](std::size_t i) { return i < parts.size() ? parts[i] : parts.front(); };
    FuzzWorld& run = reignWorld();
    platform::World& world = run.world();
    {
        platform::World::Scope scope(world);
        if (!world.loadScene("Empty")) fail("the fixture scene 'Empty' does not load");
        platform::PreferenceStore& store = world.prefs();
        store.deleteAll();
        // A reign runs (the shown card is restored) unless the sixth text stores another state.
        store.setInt("GameState",
                     parts.size() > 5 ? platform::NumberFormat::parseInt(parts[5]) : 1);
        store.setStringUtf8("drawCnt", part(0));
        store.setStringUtf8("blockCnt", part(1));
        store.setStringUtf8("Cind", part(2));
        if (parts.size() > 3) SecurePlayerPrefs::SetString("soldiers", parts[3]);
        if (parts.size() > 4) SecurePlayerPrefs::SetString("gamesPlayedCounter", parts[4]);
        world.random().setSeed(7);
        world.log().clear();
        if (!world.loadScene("Reign")) fail("the fixture scene 'Reign' does not load");
    }
    run.frames(3); // start-up: tables and the shown card restored, a reign begun or continued
    if (CardStack* stack = world.instance<CardStack>()) {
        platform::World::Scope scope(world);
        stack->newCard();
    }
    run.frames(2);
    checkRewrittenTable(world.prefs(), "drawCnt", part(0));
    checkRewrittenTable(world.prefs(), "blockCnt", part(1));
    std::string cind = world.prefs().getStringUtf8("Cind");
    CardStack::cardIndex index;
    std::string error;
    if (!cind.empty() && cind != asStored(part(2)) && !Record::fromJson(index, cind, &error))
        fail("the deck wrote a 'Cind' it cannot read (" + error + "): " + cind);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts = splitAtNul(text);
    readBack<CardStack::drawCnts>(parts.front(), "drawCnts");
    readBack<CardStack::blockCount>(parts.front(), "blockCount");
    readBack<CardStack::cardIndex>(parts.front(), "cardIndex");
    readBack<CardStack::cardCategory>(parts.front(), "cardCategory");
    readBack<EventScript::condition>(parts.front(), "condition");
    readBack<Inventory_ChangeItem::itemModifier>(parts.front(), "itemModifier");
    readBack<GameDictionary::C_DictionaryChange>(parts.front(), "C_DictionaryChange");
    readBack<platform::Project>(parts.front(), "Project");
    startReign(parts);
    return 0;
}
