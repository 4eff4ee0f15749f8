// The reference generated from field declarations, on a registry of its own: each field's type
// links to the record or enumeration it names, lists say what they hold, records reached from
// several places are described once, a shared state names the record it is written as, two records of one name get apart anchors, operations
// show their argument, and content file kinds point at their record.
#include <gtest/gtest.h>

#include <memory>
#include <span>

#include "platform/data/FieldCodec.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/world/Component.hpp"
#include "tools/ReferenceWriter.hpp"

namespace refdoc {
enum class Mode { steady, blinking };

namespace morning {
struct Slot {
    int hour = 0;
    static void describe(holdout::platform::Fields<Slot>& f) { f.field("hour", &Slot::hour); }
};
} // namespace morning
namespace evening {
struct Slot {
    float dusk = 0;
    static void describe(holdout::platform::Fields<Slot>& f) { f.field("dusk", &Slot::dusk); }
};
} // namespace evening

// A state shared by reference, written as its record (or null), like the views' shown states.
using SharedSlot = std::shared_ptr<morning::Slot>;
} // namespace refdoc

template <> struct holdout::platform::FieldCodec<refdoc::SharedSlot> {
    using RecordShape = refdoc::morning::Slot;
    static std::string typeName() { return "record"; }
    static void read(refdoc::SharedSlot& v, const Json& j, LoadContext& ctx) {
        v = std::make_shared<refdoc::morning::Slot>();
        fieldsOf<refdoc::morning::Slot>().readObject(*v, j, ctx);
    }
    static Json write(const refdoc::SharedSlot& v) {
        return v ? fieldsOf<refdoc::morning::Slot>().writeObject(*v) : Json(nullptr);
    }
};

namespace refdoc {
struct Lamp : holdout::platform::Component {
    int brightness = 0;
    Mode mode = Mode::steady;
    std::vector<morning::Slot> early;
    morning::Slot first;
    std::vector<evening::Slot> late;
    SharedSlot shown;
    void switchOn() {}
    void dim(float) {}
    static void describe(holdout::platform::TypeBuilder<Lamp>& t) {
        t.field("brightness", &Lamp::brightness).field("mode", &Lamp::mode);
        t.field("early", &Lamp::early).field("first", &Lamp::first).field("late", &Lamp::late);
        t.field("shown", &Lamp::shown);
        t.op("switchOn", &Lamp::switchOn).op("dim", &Lamp::dim);
    }
};

struct Settings {
    Mode mode = Mode::steady;
    static void describe(holdout::platform::Fields<Settings>& f) {
        f.field("mode", &Settings::mode);
    }
};
} // namespace refdoc

template <> struct holdout::platform::EnumTraits<refdoc::Mode> {
    static std::string_view typeName() { return "Lamp.Mode"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "steady"}, {1, "blinking"}};
        return e;
    }
};

namespace {

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(ReferenceWriter, DescribesFieldsRecordsEnumerationsAndOperationsWithLinks) {
    holdout::platform::TypeRegistry registry;
    registry.add<refdoc::Lamp>("Lamp");
    const std::vector<holdout::tools::ContentKinds::Kind> kinds = {
        {"settings", "", "settings.json", &holdout::platform::fieldsOf<refdoc::Settings>()}};
    const std::string md = holdout::tools::ReferenceWriter(registry, kinds).markdown();

    for (const char* expected : {
             "<a id=\"component-Lamp\"></a>\n\n### Lamp\n",
             "| `brightness` | int |",
             "| `mode` | [Lamp.Mode](#enum-Lamp-Mode) |",
             "| `early` | list of [Slot](#record-Slot) |",
             "| `first` | [Slot](#record-Slot) |",
             "| `late` | list of [Slot (2)](#record-Slot--2-) |",
             "| `shown` | [Slot](#record-Slot) or null |",
             "Bindable operations: `switchOn`, `dim(float)`.",
             "<a id=\"record-Slot--2-\"></a>\n\n### Slot (2)\n\n| Field | Type |\n| --- | --- |\n"
             "| `dusk` | float |",
             "### Lamp.Mode\n\n`steady`, `blinking`\n",
             "- `settings.json`: [Settings](#record-Settings).",
         })
        EXPECT_NE(md.find(expected), std::string::npos) << expected << "\n--- in:\n" << md;
    EXPECT_EQ(count(md, "### Slot\n"), 1u) << "a record reached twice is described once";
    EXPECT_EQ(count(md, "### Lamp.Mode"), 1u) << "an enumeration used twice is listed once";
    EXPECT_EQ(md.back(), '\n');
    EXPECT_FALSE(md.ends_with("\n\n"));
}

} // namespace
