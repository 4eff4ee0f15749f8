// Achievement checks: the stages of each configured achievement in order of target, and the
// achievement types that some binding raises (an addAchievement handle of the type, or the
// AchievementsScript's own addAchievement with the type as its argument).
#include "tools/AchievementCheck.hpp"

#include <set>

#include "platform/event/EventList.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/Scene.hpp"
#include "platform/world/World.hpp"
#include "progression/AchievementsScript.hpp"
#include "progression/addAchievement.hpp"
#include "tools/FieldWalk.hpp"

namespace holdout::tools {
namespace {

using platform::Component;
using platform::GameObject;
using platform::LogLevel;
using Typ = AchievementsScript::achievementTyp;

// Goes depth first: an object's own components, then those of each child's subtree. It appends to
// `out` without clearing it, so one vector can gather several roots. The pointers are borrowed
// from the game objects and last no longer than their components.
void collect(GameObject& go, std::vector<Component*>& out) {
    for (const auto& c : go.components())
        out.push_back(c.get());
    for (const auto& child : go.children())
        collect(*child, out);
}

// The achievement types the bindings of `component`'s event lists raise, added to `raised`.
void raisedBy(Component& component, std::set<int>& raised) {
    // The walk hands over each event list found in the component's fields. The field path that
    // comes with it is not needed here.
    FieldWalk::each<platform::EventList>(
        component, [&](platform::EventList& list, const std::string&) {
            for (const platform::Binding& b : list.bindings()) {
                // A callback binding, or one without an operation, has no name to compare.
                // Skipping it here also keeps the read of operation()->name below from going
                // through null.
                if (b.isCallback() || !b.operation()) continue;
                Component* target = b.targetComponent();
                if (!target) continue;
                const std::string& op = b.operation()->name;
                // The type comes from a different place in each form. An addAchievement handle
                // holds it in its own field, so the binding's argument is ignored; the script is
                // told it by the argument, which counts only when it is an int.
                if (auto* handle = GameObject::as<addAchievement>(*target)) {
                    if (op == "add_Achievement" || op == "set_AchievementCounter")
                        raised.insert(static_cast<int>(handle->achievement));
                } else if (GameObject::as<AchievementsScript>(*target) && op == "addAchievement" &&
                           b.argument().kind == platform::ArgumentKind::Int) {
                    raised.insert(b.argument().intValue);
                }
            }
        });
}

} // namespace

// The world is kept by reference and must outlive the check; the two callbacks are moved in.
AchievementCheck::AchievementCheck(platform::World& world, Where where, Report report)
    : world_(world), where_(std::move(where)), report_(std::move(report)) {}

std::vector<Component*> AchievementCheck::sceneComponents() const {
    std::vector<Component*> out;
    // Without an active scene the list stays empty, and run() then ends with 0 findings.
    if (platform::Scene* scene = world_.activeScene())
        for (const auto& root : scene->roots())
            collect(*root, out);
    return out;
}

std::vector<Component*> AchievementCheck::templateComponents() const {
    std::vector<Component*> out;
    // A template name that yields no prototype is passed over silently.
    for (const std::string& name : world_.assets().templateNames())
        if (GameObject* prototype = world_.prototype(name)) collect(*prototype, out);
    return out;
}

std::size_t AchievementCheck::run() {
    std::vector<AchievementsScript*> scripts;
    const std::vector<Component*> scene = sceneComponents();
    for (Component* c : scene)
        if (auto* script = GameObject::as<AchievementsScript>(*c)) scripts.push_back(script);
    // With no script there is nothing to compare, so the templates' prototypes are not asked for
    // at all.
    if (scripts.empty()) return 0;

    // The set must be complete before the first script is examined, because a binding on any
    // component, in the scene or in a template, can raise a type configured anywhere. Being a set,
    // it takes the same type from many bindings once.
    std::set<int> raised;
    for (Component* c : scene)
        raisedBy(*c, raised);
    for (Component* c : templateComponents())
        raisedBy(*c, raised);

    std::size_t findings = 0;
    for (AchievementsScript* script : scripts) {
        // "<file>: <component path>: " takes the field's path below the component; without a
        // component path (the scene file does not write it) the message names the achievement.
        const std::string component = where_(*script);
        // Both tests are needed. "a.json: /objects/3: " passes, and at("/x") style joining below
        // gives "a.json: /objects/3/achievements/0/typ: " for the field "achievements/0/typ". A
        // bare "a.json: " ends the same way but has no ": /", so it is used unchanged.
        const bool located =
            component.ends_with(": ") && component.find(": /") != std::string::npos;
        auto at = [&](const std::string& field) {
            // Cuts the closing ": " so that the field path can be joined on; located guarantees
            // those two characters are there.
            return located ? component.substr(0, component.size() - 2) + "/" + field + ": "
                           : component;
        };
        for (std::size_t i = 0; i < script->achievements.size(); ++i) {
            const AchievementsScript::achievementConfig& config = script->achievements[i];
            const std::string name(AchievementsScript::nameOf(config.typ));
            const std::string path = "achievements/" + std::to_string(i);
            const auto& stages = config.achievementStages;
            // Starts at the second stage, so a list of no or one stage gives no finding.
            for (std::size_t j = 1; j < stages.size(); ++j) {
                // Equal targets count as not rising, and each stage is compared only with its
                // direct predecessor. Targets 10, 10, 5, 20 give two findings, at stages 1 and 2;
                // stage 3 passes because 20 is above 5.
                if (stages[j].achievementTarget > stages[j - 1].achievementTarget) continue;
                report_(
                    LogLevel::error,
                    at(path + "/achievementStages/" + std::to_string(j) + "/achievementTarget") +
                        "achievement '" + name + "': the target " +
                        std::to_string(stages[j].achievementTarget) +
                        " is not above the target of the stage before (" +
                        std::to_string(stages[j - 1].achievementTarget) +
                        "); only the highest stage reached is shown, so give the stages rising "
                        "targets");
                ++findings;
            }
            // Asked once per configured achievement, apart from its stages, so one entry can give
            // both stage errors and this warning.
            if (!raised.count(static_cast<int>(config.typ))) {
                report_(LogLevel::warning,
                        at(path + "/typ") + "achievement '" + name +
                            "' is raised by no event list of the scene or its templates, so it is "
                            "never reached; bind \"<object>#addAchievement.add_Achievement\" on an "
                            "addAchievement of '" +
                            name + "' to the event that should count it");
                ++findings;
            }
        }
    }
    return findings;
}

} // namespace holdout::tools
