// The compiled form of an object description (a template or a scene object): the JSON walked
// once into the object's settings, its components' types and per-component (field, value)
// steps, so that building another instance neither scans keys nor looks types up again, and
// values that refer to nothing are decoded only once. SceneBuilder builds from it; descriptions
// with anything to report are kept verbatim, so every build reports them as the JSON builder does.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Fields.hpp"
#include "platform/data/Json.hpp"

namespace holdout::platform {

class Component;
class ComponentType;
class World;

class ObjectPlan {
public:
    // One key of a component description: either its compiled setter, or the field and its JSON
    // to read at each build (values with something to report, members that cannot be copied).
    struct FieldStep {
        std::string_view key;
        const Field* field = nullptr;
        const Json* value = nullptr;
        Setter<Component> set;
    };
    struct ComponentPlan {
        const ComponentType* type = nullptr;
        std::optional<bool> enabled;
        std::vector<FieldStep> fields;
    };

    // --- compiling
    // Compiles `data`, which must outlive the plan, against `world`'s content and types. When
    // `data` is a template, `templateName` names it: its instances may not contain it again.
    // Parts nested too deep or holding such a cycle stay verbatim, for the builder to report.
    static std::unique_ptr<ObjectPlan> compile(World& world, const Json& data,
                                               std::string_view templateName = {});

    // --- what a build reads
    const Json& data() const { return *data_; }
    // Built from its JSON as written (SceneBuilder::buildObject on data()).
    bool verbatim() const { return verbatim_; }
    // A template instance: the template's name (a step of the JSON path) and its merged form.
    const ObjectPlan* instance() const { return instance_.get(); }
    std::string_view templateName() const { return templateName_; }

    const std::string& name() const { return name_; }
    const std::optional<bool>& active() const { return active_; }
    const std::optional<std::string>& tag() const { return tag_; }
    bool hasTransform() const { return hasTransform_; }
    bool persistent() const { return persistent_; }
    bool hasComponents() const { return hasComponents_; }
    const std::vector<ComponentPlan>& components() const { return components_; }
    bool hasChildren() const { return hasChildren_; }
    const std::vector<std::unique_ptr<ObjectPlan>>& children() const { return children_; }

private:
    // The templates being expanded, outermost first, and the level of objects being compiled.
    struct Nesting {
        std::vector<std::string_view> templates;
        std::size_t depth = 0;
    };
    static std::unique_ptr<ObjectPlan> compile(World& world, const Json& data, Nesting& nesting,
                                               bool newLevel);
    bool compileObject(World& world, Nesting& nesting);
    bool compileComponents(World& world, const Json& list);
    bool compileComponent(World& world, const Json& description, ComponentPlan& plan);

    const Json* data_ = nullptr;
    bool verbatim_ = false;
    std::string templateName_;
    Json merged_; // the template with this description's overrides, owned for its instance plan
    std::unique_ptr<ObjectPlan> instance_;

    std::string name_ = "GameObject";
    std::optional<bool> active_;
    std::optional<std::string> tag_;
    bool hasTransform_ = false;
    bool persistent_ = false;
    bool hasComponents_ = false;
    std::vector<ComponentPlan> components_;
    bool hasChildren_ = false;
    std::vector<std::unique_ptr<ObjectPlan>> children_;
};

} // namespace holdout::platform
