// Compiled values of records and lists: a template's records are set member by member (nested
// records flattened, lists of records element by element), and an instance built from the plan
// holds exactly what reading the same JSON gives, references bound to its own objects and
// messages repeated at every build with their JSON path.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "../prefs/TempFolder.hpp"
#include "../world/Probe.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/math/Color.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

using namespace holdout::platform;
using holdout::test::Probe;

namespace {

enum class Grip : int { loose = 0, firm = 1 };

// Designer records nested three deep, with plain values, lists and references at each level.
struct Slot {
    std::string name = "slot";
    float weight = 1.5f;
    Grip grip = Grip::loose;
    Handle<Probe> holder;
    static void describe(Fields<Slot>& f) {
        f.field("name", &Slot::name)
            .field("weight", &Slot::weight)
            .field("grip", &Slot::grip)
            .field("holder", &Slot::holder);
    }
};

struct Kit {
    std::vector<int> counts = {9};
    Color tint = {1, 1, 1, 1};
    Slot main; // not first: a nested record's members sit at an offset of their own
    std::vector<Slot> spares;
    static void describe(Fields<Kit>& f) {
        f.field("main", &Kit::main)
            .field("spares", &Kit::spares)
            .field("counts", &Kit::counts)
            .field("tint", &Kit::tint);
    }
};

class Outfitter : public Component {
public:
    int level = 3;
    Kit kit;
    std::vector<Kit> more;
    std::string note = "none";
    static void describe(TypeBuilder<Outfitter>& t) {
        t.field("level", &Outfitter::level)
            .field("kit", &Outfitter::kit)
            .field("more", &Outfitter::more)
            .field("note", &Outfitter::note);
    }
};

struct GearProject {
    TempFolder dir;
    std::unique_ptr<World> world;

    explicit GearProject(const std::string& templateText) {
        Probe::registerType();
        if (!TypeRegistry::global().find("Outfitter"))
            TypeRegistry::global().add<Outfitter>("Outfitter");
        std::filesystem::create_directories(dir.file("templates"));
        std::ofstream(dir.file("project.json")) << "{}";
        std::ofstream(dir.file("templates/Gear.json")) << templateText;
        WorldOptions options;
        options.contentDir = dir.path();
        options.consoleLog = false;
        world = std::make_unique<World>(std::move(options));
    }
    // The same description read from its JSON, as a scene object is when it is not compiled.
    GameObject* readVerbatim() {
        std::ifstream in(dir.file("templates/Gear.json"));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return world->instantiate(*parseJson(text), nullptr, "Gear.json");
    }
    std::size_t logged(std::string_view fragment) const {
        const auto& entries = world->log().entries();
        return static_cast<std::size_t>(
            std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
                return e.text.find(fragment) != std::string::npos;
            }));
    }
};

const ComponentType& outfitterType() {
    return *TypeRegistry::global().find("Outfitter");
}

} // namespace

template <> struct holdout::platform::EnumTraits<Grip> {
    static std::string_view typeName() { return "Grip"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "loose"}, {1, "firm"}};
        return e;
    }
};

TEST(CompiledValues, NestedRecordsAndListsBuildAsTheirJsonReads) {
    GearProject p(
        R"({"name": "Gear", "children": [{"name": "Hand", "components": [{"type": "Probe", "label": "hand"}]}],
                  "components": [{"type": "Outfitter",
                    "kit": {"main": {"name": "axe", "grip": "firm", "holder": "./Hand"},
                            "spares": [{"weight": 0.25}, {}, {"name": "rope", "holder": "./Hand#Probe"}],
                            "counts": [1, 2, 3], "tint": "#80FF00"},
                    "more": [{"main": {"weight": 4}}, {"counts": [], "spares": [{"grip": 1}]}],
                    "note": "packed"}]})");
    World::Scope scope(*p.world);
    GameObject* verbatim = p.readVerbatim();
    ASSERT_TRUE(verbatim);
    const Json expected = outfitterType().write(*verbatim->getComponent<Outfitter>());
    for (int build = 0; build < 3; ++build) {
        GameObject* go = p.world->instantiate("Gear", nullptr);
        ASSERT_TRUE(go);
        auto* o = go->getComponent<Outfitter>();
        EXPECT_EQ(outfitterType().write(*o).dump(), expected.dump());
        // Members the JSON leaves out keep the fresh component's values.
        EXPECT_EQ(o->level, 3);
        EXPECT_EQ(o->kit.main.weight, 1.5f);
        EXPECT_EQ(o->more.at(0).counts, std::vector<int>{9});
        EXPECT_EQ(o->more.at(1).spares.at(0).name, "slot");
        // References bind to this instance's objects, at every depth.
        Probe* hand = go->find("Hand")->getComponent<Probe>();
        EXPECT_EQ(o->kit.main.holder.get(), hand);
        EXPECT_EQ(o->kit.spares.at(2).holder.get(), hand);
        EXPECT_EQ(o->kit.spares.at(0).holder.get(), nullptr);
    }
    EXPECT_EQ(p.world->log().count(LogLevel::error) + p.world->log().count(LogLevel::warning), 0u);
}

TEST(CompiledValues, MessagesInsideRecordsComeAtEveryBuildWithTheirPath) {
    GearProject p(R"({"components": [{"type": "Outfitter",
                    "kit": {"spares": [{}, {"name": "rope", "holder": "./Nowhere"}]},
                    "more": [{"main": {"weight": "heavy"}}, {"main": {"colour": "red"}}],
                    "note": "still read"}]})");
    World::Scope scope(*p.world);
    for (std::size_t build = 1; build <= 3; ++build) {
        GameObject* go = p.world->instantiate("Gear", nullptr);
        ASSERT_TRUE(go);
        EXPECT_EQ(p.logged("/components/0/kit/spares/1/holder: no object at path './Nowhere'"),
                  build);
        EXPECT_EQ(p.logged("/components/0/more/0/main/weight: expected a number, got \"heavy\""),
                  build);
        EXPECT_EQ(p.logged("/components/0/more/1/main/colour: unknown field of Slot"), build);
        auto* o = go->getComponent<Outfitter>();
        EXPECT_EQ(o->kit.spares.at(1).name, "rope");
        EXPECT_EQ(o->more.at(0).main.weight, 1.5f);
        EXPECT_EQ(o->note, "still read");
    }
}
