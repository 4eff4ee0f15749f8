// make-deck: writes a copy of a content folder whose deck holds N generated cards, for the
// benchmarks and for timing start-up and simulation on large decks. Every card extends the base
// card, has three range conditions on the camp's values, a weight, draw limits and two answers
// that change four values each, like the cards designers write. Deterministic: the same N gives
// the same folder. Usage: make-deck N CONTENT_DIR OUT_DIR
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp> // reads the commented scene file, writes the generated files

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr int groupSize = 100;
constexpr const char* values[] = {"soldiers", "followers", "elders", "resources"};
// Texts of the default game's cards, reused so every generated card shows real words.
constexpr const char* stories[] = {"raiders", "famine", "fever",  "trader",
                                   "rats",    "rain",   "school", "well"};
constexpr const char* portraits[] = {"bandit", "rat",  "medic", "trader",
                                     "crow",   "rain", "child", "water"};

std::string cardName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "deck_%05d", n);
    return name;
}

bool readFile(const fs::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

bool writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

// A small change of one value, its sign alternating between answers and cards so reigns last.
Json change(const char* value, int amount) {
    return Json{{"modificationType", "add"}, {"modifier", value}, {"valueAdd", amount}};
}

Json card(int n) {
    const std::string story = stories[n % std::size(stories)];
    Json conditions = Json::array();
    for (int k = 0; k < 3; ++k) {
        // Wide ranges with varied edges: most cards are candidates in a balanced camp, and a
        // camp near a limit narrows the choice, as a designed deck does.
        int low = (n * 7 + k * 11) % 25;
        int high = 75 + (n * 13 + k * 5) % 26;
        conditions.push_back(Json{{"type", "standard"},
                                  {"value", values[(n + k) % 4]},
                                  {"valueMin", low},
                                  {"valueMax", high}});
    }
    auto answer = [n](int side) {
        Json changes = Json::array();
        for (int k = 0; k < 4; ++k) {
            int amount = 2 + (n * 3 + k * 5 + side * 7) % 9;
            if ((n + k + side) % 2) amount = -amount;
            changes.push_back(change(values[k], amount));
        }
        return Json{{"resultType", "simple"}, {"modifiers", Json{{"valueChanges", changes}}}};
    };
    Json script{
        {"type", "EventScript"},
        {"textFields", Json{{"titleText", Json{{"textContent", story + "_title"}}},
                            {"questionText", Json{{"textContent", story + "_question"}}},
                            {"answerLeft", Json{{"textContent", story + "_answer_left"}}},
                            {"answerRight", Json{{"textContent", story + "_answer_right"}}}}},
        {"cardPropability", 1 + n % 3},
        {"maxDraws", 2 + n % 3},
        {"redrawBlockCnt", n % 4 == 0 ? 6 : 0},
        {"conditions", conditions},
        {"Results", Json{{"resultLeft", answer(0)}, {"resultRight", answer(1)}}}};
    Json portrait{
        {"name", "Portrait"},
        {"components",
         Json::array({Json{{"type", "Image"},
                           {"sprite", std::string("art/cards/") +
                                          portraits[n % std::size(portraits)] + ".png"}}})}};
    return Json{{"extends", "BaseCard"},
                {"name", cardName(n)},
                {"components", Json::array({script})},
                {"children", Json::array({portrait})}};
}

// Finds the CardStack component of the scene, depth first.
Json* findCardStack(Json& object) {
    if (auto it = object.find("components"); it != object.end() && it->is_array())
        for (Json& component : *it)
            if (component.value("type", "") == "CardStack") return &component;
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (Json& child : *it)
            if (Json* found = findCardStack(child)) return found;
    return nullptr;
}

int fail(const std::string& message) {
    std::cerr << "make-deck: " << message << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: make-deck N CONTENT_DIR OUT_DIR");
    int cards = 0;
    std::string_view count = argv[1];
    if (std::from_chars(count.data(), count.data() + count.size(), cards).ec != std::errc() ||
        cards < 1 || cards > 1000000)
        return fail("N must be a whole number from 1 to 1000000");
    const fs::path content = argv[2], out = argv[3];

    std::error_code ec;
    fs::remove_all(out, ec);
    fs::create_directories(out.parent_path().empty() ? fs::path(".") : out.parent_path(), ec);
    fs::copy(content, out, fs::copy_options::recursive, ec);
    if (ec)
        return fail("cannot copy " + content.string() + " to " + out.string() + ": " +
                    ec.message());

    const fs::path scenePath = out / "scenes" / "Game.json";
    std::string sceneText;
    if (!readFile(scenePath, sceneText)) return fail("cannot read " + scenePath.string());
    Json scene = Json::parse(sceneText, nullptr, false, true);
    if (scene.is_discarded() || !scene.contains("objects"))
        return fail(scenePath.string() + " is not a scene");
    Json* stack = nullptr;
    for (Json& object : scene["objects"])
        if ((stack = findCardStack(object))) break;
    if (!stack) return fail(scenePath.string() + " has no CardStack");

    Json groups = Json::array();
    for (int first = 0; first < cards; first += groupSize) {
        Json names = Json::array();
        for (int n = first; n < cards && n < first + groupSize; ++n) {
            names.push_back(cardName(n));
            if (!writeFile(out / "templates" / (cardName(n) + ".json"), card(n).dump(1)))
                return fail("cannot write the card " + cardName(n));
        }
        Json group{{"groupName", "generated " + std::to_string(first / groupSize)},
                   {"groupCards", names}};
        // Every fourth group only while the stores are not full, so group conditions are tested
        // too.
        if ((first / groupSize) % 4 == 3)
            group["subStackCondition"] = Json::array({Json{
                {"type", "standard"}, {"value", "resources"}, {"valueMin", 0}, {"valueMax", 90}}});
        groups.push_back(std::move(group));
    }
    // The fallback card stays in the deck, so drawing it is counted like any other card.
    const std::string fallback = stack->value("fallBackCard", "");
    if (!fallback.empty())
        groups.push_back(Json{{"groupName", "fallback"}, {"groupCards", Json::array({fallback})}});
    (*stack)["allCards"] = std::move(groups);
    if (!writeFile(scenePath, scene.dump(1))) return fail("cannot write " + scenePath.string());
    std::cout << "make-deck: " << cards << " cards in " << out.string() << "\n";
    return 0;
}
