// The quest book: for every quest the game ships, whether it is idle, active or finished. At
// wake-up it collects the catalog of quest assets and loads its saved record ("Quests" in the
// secure store); a few quests at a time are active, drawn at random among those whose activation
// conditions hold, and each is finished by its fulfilment conditions (tested whenever the deck
// destroys a card) or by a card answer that names it. Finishing fires the designers' quest
// events, applies the quest's reward result and pops up a panel. Every change tells the views
// (OnQuestbookChangeAction, OnQuestbookChange) and saves at once. One per scene.
// Builds on the quest assets (QuestDefinition), the deck's OnCardDestroy, SecurePlayerPrefs and
// the quest views (Quest_UIItem); card results reach it through Quests::instance().
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/AssetRef.hpp"
#include "platform/data/EnumTraits.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/TemplateRef.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/event/Notifier.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Handle.hpp"
#include "records/TranslatableContent.hpp"

namespace holdout {

class CardStack;
class QuestDefinition;
class Quest_UIItem;

class Quests final : public TranslatableContent {
public:
    enum class E_QuestActiveState : int { none = 0, active = 1, finished = 2 };
    enum class E_QuestEventType : int { finished = 0, aborted = 1 };
    enum class E_QuestChangeAction : int { fullfill_if_active = 0 };

    // One quest in the book. States are shared: the active list holds the same states as the
    // book, and a view keeps the state it shows.
    struct C_QuestState {
        std::string questKey;
        platform::AssetRef<QuestDefinition> quest; // linked from questKey at load
        E_QuestActiveState activeState = E_QuestActiveState::none;
        bool loadedFromCatalog = true; // false: questKey matched no catalog quest at load

        void Reset() { activeState = E_QuestActiveState::none; }
        static void describe(platform::Fields<C_QuestState>& f);
    };
    using State = std::shared_ptr<C_QuestState>;

    // The saved record. The counters are refreshed at the end of every change notification; the
    // active list is rebuilt from the states at load.
    struct C_Quests {
        int nrOfQuests = 0;
        int nrOfActiveQuests = 0;
        int nrOfFinishedQuests = 0;
        std::vector<State> quests;       // in the order the quests entered the book
        std::vector<State> activeQuests; // in activation order
        static void describe(platform::Fields<C_Quests>& f);
    };

    // --- designer configuration
    struct C_QuestEvent {
        E_QuestEventType eventType = E_QuestEventType::finished;
        platform::AssetRef<QuestDefinition> quest;
        platform::EventList OnEvent;
        static void describe(platform::Fields<C_QuestEvent>& f);
    };
    // The panel shown when a quest is finished; the spawned panel is its own (it closes itself).
    struct C_QuestFullfillPopup {
        platform::TemplateRef popupTemplate;
        platform::Handle<platform::GameObject> popupParent;
        State selectedElement;                                         // not used by the quest book
        platform::Handle<Quest_UIItem> uiItem;                         // not used by the quest book
        platform::Handle<platform::GameObject> spawnedQuestPopupPanel; // not used either
        static void describe(platform::Fields<C_QuestFullfillPopup>& f);
    };
    // The quest change a card answer carries in its extra changes.
    struct C_QuestChange {
        E_QuestChangeAction questAction = E_QuestChangeAction::fullfill_if_active;
        platform::AssetRef<QuestDefinition> quest;
        static void describe(platform::Fields<C_QuestChange>& f);
    };

    // --- designer fields, in declaration order
    bool verboseDebug = false;
    platform::Notifier<> OnQuestbookChangeAction; // views; code only
    bool loaded = false;
    int maxNrOfActiveQuests = 3;
    bool autoRefillActiveQuests = false;
    C_QuestFullfillPopup questFullfillmentPopup;
    std::vector<C_QuestEvent> QuestEvents;
    std::vector<platform::AssetRef<QuestDefinition>> catalog;
    C_Quests questBook;
    platform::EventList OnQuestbookChange;

    // Code only: a quest's state changed (its key, the old and the new state), told before the
    // events and results the change brings. Simulations count activations and finishes here.
    platform::Notifier<const std::string&, E_QuestActiveState, E_QuestActiveState>
        OnQuestStateChangeAction;

    static Quests* instance();
    static void describe(platform::TypeBuilder<Quests>& t);

    // --- lifecycle
    // Publishes the instance, loads the catalog and the book (new quests enter it idle).
    void awake() override;
    // Follows the deck's destroyed cards; a frame later the automatic refill and the first
    // notice to the views.
    void start() override;
    void onDestroy() override;

    // --- changes (each notifies and saves)
    void computeQuestChange(const C_QuestChange& change);
    // Finishes the quest if it is active; then the automatic refill (not for no quest).
    void fullfill_quest_if_active(QuestDefinition* quest);
    void FillActiveQuests();
    void SetRandomQuestActive();
    // One random candidate activated (below the maximum); the number of candidates left.
    int SetRandomQuestActiveGetCandidateCount();
    void ReselectActiveQuests();
    void AbortActiveQuests();
    void FullfillActiveQuests();
    void ResetQuestbook();
    void DeleteQuestbook();
    // The active quests whose fulfilment conditions hold are finished, the latest first.
    void checkIfActiveQuestIsFullfilledByCondition();

    // --- queries
    int GetNrOfActiveQuests() const;
    int GetNrOfAvailableQuests() const;
    int GetNrOfFinishedQuests() const;
    bool IsQuestInQuestbook(const QuestDefinition* quest) const;
    State GetQuestStateByKey(const std::string& key) const;
    QuestDefinition* GetQuestFromCatalogByKey(const std::string& key) const;
    // Whether the views have had the first notice of the loaded book (a frame after start-up):
    // a view that starts later has missed it.
    bool viewsNotified() const { return viewsNotified_; }

    // --- translation terms: title, description and reward text of every catalog quest
    std::vector<std::string> getTranslatableTerms() const override;

    // --- persistence
    void loadCatalog();
    void load();
    void save();

private:
    static constexpr const char* jsonKey = "Quests";

    void setState(C_QuestState& state, E_QuestActiveState next);
    // Sets `state` finished with its event, reward and popup (the popup before or after the
    // state leaves the active list, as each caller's order has it).
    void finish(const State& state, bool popupBeforeRemoval);
    bool isActive(const State& state) const;
    void removeActive(const State& state);
    void GenerateQuestEvent(const QuestDefinition& quest, E_QuestEventType type);
    void createQuestFinishedPopup(const State& state);
    void questsChanged(bool fireUserEvents);
    void actualizeQuestBookInfo();
    void TryAutomaticRefill();
    platform::Task delayedActualize();
    void verbose(const std::string& text) const;

    platform::Handle<CardStack> subscribedStack_;
    int subscription_ = 0;
    bool viewsNotified_ = false;
};

} // namespace holdout

// A state field: read into a fresh state at every read and every build, so no two quest books
// or views ever share a state by way of their designer data.
template <> struct holdout::platform::FieldCodec<holdout::Quests::State> {
    using RecordShape = holdout::Quests::C_QuestState; // as written, or null
    static std::string typeName() { return "record"; }
    static void read(holdout::Quests::State& v, const Json& j, LoadContext& ctx);
    static Json write(const holdout::Quests::State& v);
    static Setter<holdout::Quests::State> compile(const holdout::Quests::State& sample,
                                                  const Json& j, LoadContext& ctx);
};

template <> struct holdout::platform::EnumTraits<holdout::Quests::E_QuestActiveState> {
    static std::string_view typeName() { return "Quests.E_QuestActiveState"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "none"}, {1, "active"}, {2, "finished"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::Quests::E_QuestEventType> {
    static std::string_view typeName() { return "Quests.E_QuestEventType"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "finished"}, {1, "aborted"}};
        return e;
    }
};

template <> struct holdout::platform::EnumTraits<holdout::Quests::E_QuestChangeAction> {
    static std::string_view typeName() { return "Quests.E_QuestChangeAction"; }
    static std::span<const EnumEntry> entries() {
        static constexpr EnumEntry e[] = {{0, "fullfill_if_active"}};
        return e;
    }
};
