// The quest book as a list: one row per quest state that the filters let through, built from
// the template of the state (idle, active, finished) under the list's own object (whose layout
// group places them), rebuilt whenever the book changes, with the finished and total counts.
// Builds on Quests and Quest_UIItem.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/data/EnumTraits.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Text.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"
#include "records/Quests.hpp"

namespace holdout {

class Quest_UIItem;

class Quest_UIList final : public platform::Component {
public:
    enum class E_QuestFilterType : int {
        showAll = 0,
        showOpen = 1,
        showActive = 2,
        showCompleted = 3
    };

    struct C_QuestNumberDisplay {
        platform::Handle<platform::Text> completedQuestsText;
        platform::Handle<platform::Text> overallQuestText;
        platform::Handle<platform::Text> combinedTexts; // "finished / total"
        static void describe(platform::Fields<C_QuestNumberDisplay>& f);
    };

    // --- designer fields, in declaration order
    platform::Handle<Quests> quests; // the scene's, taken before the first frame
    platform::TemplateRef UI_OpenTemplate;
    platform::TemplateRef UI_ActiveTemplate;
    platform::TemplateRef UI_CompletedTemplate;
    C_QuestNumberDisplay questNumberDisplay;
    std::vector<E_QuestFilterType> questDisplayFilters; // applied one after the other
    bool callbackSet = false;
    std::vector<platform::Handle<Quest_UIItem>> listElements; // the rows shown

    static void describe(platform::TypeBuilder<Quest_UIList>& t);

    // --- lifecycle
    // Takes the scene's quest book, follows its changes and builds the list once.
    void start() override;
    void onDestroy() override;

    // --- the list
    void ActualizeUIList();

private:
    void OnQuestboockChanged();
    static bool admits(E_QuestFilterType filter, Quests::E_QuestActiveState state);
    void CreateQuestDisplay(const Quests::State& state);
    void actualizeQuestNumberDisplay();

    // Every row object built, also those without a display component, so a rebuild removes
    // them all.
    std::vector<platform::Handle<platform::GameObject>> rowObjects_;
    int subscription_ = 0;
};

} // namespace holdout

template <> struct holdout::platform::EnumTraits<holdout::Quest_UIList::E_QuestFilterType> {
    static std::string_view typeName() { return "Quest_UIList.E_QuestFilterType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {
            {0, "showAll"}, {1, "showOpen"}, {2, "showActive"}, {3, "showCompleted"}};
        return e;
    }
};
