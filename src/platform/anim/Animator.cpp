// Animator parameters by name, triggers, the designer form of a parameter, and the pose: every
// frame the set's parameter tracks and the playing clip are summed per animated object (offsets
// add, factors multiply) and written over the object's designed pose.
#include "platform/anim/Animator.hpp"

#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::platform {

// Keeps named parameters and turns them, together with one playing clip, into the pose of the
// objects below the animator. awake loads the set, binds each track to a target and applies a
// first pose; lateUpdate then advances the clip time, lets triggers start clips and applies the
// pose again. Each pose is built from the base values that bindTargets recorded, not from the
// previous frame, so nothing accumulates. Setters reach a parameter through slot, which creates or
// retypes it, while getters go through typed, which changes nothing.
void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller).field("parameters", &Animator::parameters);
    // Designer buttons and event lists can fire and clear triggers by name.
    t.opWith("setTrigger", ArgumentKind::String,
             [](Animator& a, const Argument& arg) { a.setTrigger(arg.stringValue); })
        .opWith("resetTrigger", ArgumentKind::String,
                [](Animator& a, const Argument& arg) { a.resetTrigger(arg.stringValue); });
}

// --- pose ---------------------------------------------------------------------------------------

void Animator::awake() {
    // Without a controller or a loaded set the animator only holds parameters: set_ stays null and
    // lateUpdate returns at once.
    if (controller.empty()) return;
    set_ = AnimatorController::load(*world(), controller);
    if (!set_) return;
    // Binding has to come before the first applyPose, because it records the designed values that
    // applyPose then overwrites.
    bindTargets();
    if (!set_->onStart.empty()) clip_ = set_->clip(set_->onStart);
    applyPose();
}

void Animator::lateUpdate() {
    if (!set_) return;
    // The time advances before triggers are looked at, so a clip started in this frame is shown
    // from 0 and not from one frame in.
    clipTime_ += world()->time().deltaTime();
    startTriggeredClips();
    applyPose();
}

void Animator::startTriggeredClips() {
    // Only triggers that start a clip are consumed; others stay set for whoever reads them.
    for (const AnimatorController::Clip& c : set_->clips) {
        // A clip is started by the trigger of its own name. If several are set in the same frame,
        // all are consumed and the last clip in the set's order plays; triggering the running clip
        // restarts it.
        if (!consumeTrigger(c.name)) continue;
        clip_ = &c;
        clipTime_ = 0;
    }
}

// Resolves every track once, so that a frame needs no path lookups. parameterTargets_ runs
// parallel to the set's parameter tracks, and clipTargets_[c][i] belongs to track i of clip c;
// applyPose depends on that matching order.
void Animator::bindTargets() {
    using Property = AnimatorController::Property;
    targets_.clear();
    parameterTargets_.clear();
    clipTargets_.clear();
    std::size_t tracks = set_->parameterTracks.size();
    for (const auto& c : set_->clips) tracks += c.tracks.size();
    targets_.reserve(tracks); // at most one target a track
    parameterTargets_.reserve(set_->parameterTracks.size());
    clipTargets_.reserve(set_->clips.size());
    for (const auto& track : set_->parameterTracks) parameterTargets_.push_back(targetIndex(track.path, track.property));
    for (const auto& c : set_->clips) {
        auto& indices = clipTargets_.emplace_back();
        indices.reserve(c.tracks.size());
        for (const auto& track : c.tracks) indices.push_back(targetIndex(track.path, track.property));
    }
    // This pass runs after all tracks are registered, because only then are the animates flags
    // complete, and the Alpha flag decides whether the object needs a CanvasGroup.
    for (Target& t : targets_) {
        GameObject* o = t.object.get();
        if (!o) continue;
        t.baseRotation = o->transform.rotation.z;
        t.baseScaleX = o->transform.scale.x;
        t.baseScaleY = o->transform.scale.y;
        // An object without a RectTransform keeps t.rect unset, and applyPose then skips its
        // position tracks.
        if (auto* rt = o->getComponent<RectTransform>()) {
            t.rect.reset(rt);
            t.basePosition = rt->anchoredPosition;
        }
        if (t.animates[static_cast<int>(Property::Alpha)]) {
            auto* group = o->getComponent<CanvasGroup>();
            if (!group) group = o->addComponent<CanvasGroup>();
            t.group.reset(group);
            t.baseAlpha = group->alpha;
        }
    }
}

// Returns the index of the one target for a path, adding it on first use, so tracks from different
// clips and parameters meet on the same object. Tracks on "A", "A" and "B" get indices 0, 0 and 1.
// An empty path means the animator's own object. A missing object still gets an entry, which keeps
// the track indices valid.
std::size_t Animator::targetIndex(std::string_view path, AnimatorController::Property property) {
    std::size_t i = 0;
    while (i < targets_.size() && targets_[i].path != path) ++i;
    if (i == targets_.size()) {
        Target& t = targets_.emplace_back();
        t.path = path;
        // One set serves objects with and without optional parts (a card without up / down
        // answers): a track whose object is absent animates nothing.
        t.object.reset(path.empty() ? gameObject() : gameObject()->find(path));
    }
    targets_[i].animates[static_cast<int>(property)] = true;
    return i;
}

// Neither the sum nor the product depends on which track comes first: factors 0.5 and 1.2 together
// scale the slot by 0.6, offsets 10 and -4 shift it by 6.
void Animator::contribute(Target& t, AnimatorController::Property p, float v) {
    float& slot = t.value[static_cast<int>(p)];
    slot = AnimatorController::isFactor(p) ? slot * v : slot + v;
}

void Animator::applyPose() {
    using Property = AnimatorController::Property;
    if (!set_) return;
    // All five slots start from neutral in every call; otherwise the last frame's contributions
    // would be added again.
    for (Target& t : targets_)
        for (int p = 0; p < 5; ++p) t.value[p] = AnimatorController::neutral(static_cast<Property>(p));
    for (std::size_t i = 0; i < set_->parameterTracks.size(); ++i) {
        const auto& track = set_->parameterTracks[i];
        contribute(targets_[parameterTargets_[i]], track.property, track.curve.evaluate(trackInput(track.parameter)));
    }
    if (clip_) {
        // clip_ points into set_->clips, so its distance from the start of that vector is the
        // clip's index in clipTargets_.
        std::size_t c = static_cast<std::size_t>(clip_ - set_->clips.data());
        // A finished clip stays current and holds its end pose until another one starts: with
        // length 0.5 and clipTime_ 0.8 its curves are read at 0.5.
        float at = std::min(clipTime_, clip_->length);
        for (std::size_t i = 0; i < clip_->tracks.size(); ++i) {
            const auto& track = clip_->tracks[i];
            contribute(targets_[clipTargets_[c][i]], track.property, track.curve.evaluate(at));
        }
    }
    for (Target& t : targets_) {
        GameObject* o = t.object.get();
        if (!o) continue;
        // The flags cover the tracks of all clips, not just the playing one. A property whose clip
        // is not playing is thus still written, from its neutral value, while one that no track
        // names is left to other code.
        auto animates = [&](Property p) { return t.animates[static_cast<int>(p)]; };
        auto value = [&](Property p) { return t.value[static_cast<int>(p)]; };
        // Both axes are written when either is animated, so the other one is set from its recorded
        // base as well.
        if (RectTransform* rt = t.rect.get(); rt && (animates(Property::PositionX) || animates(Property::PositionY)))
            rt->anchoredPosition = {t.basePosition.x + value(Property::PositionX),
                                    t.basePosition.y + value(Property::PositionY)};
        if (animates(Property::Rotation)) o->transform.rotation.z = t.baseRotation + value(Property::Rotation);
        if (animates(Property::Scale)) {
            o->transform.scale.x = t.baseScaleX * value(Property::Scale);
            o->transform.scale.y = t.baseScaleY * value(Property::Scale);
        }
        if (CanvasGroup* g = t.group.get()) g->setAlpha(t.baseAlpha * value(Property::Alpha));
    }
}

// --- parameters

void Animator::setFloat(std::string_view name, float value) {
    slot(name, ParameterType::Float).floatValue = value;
}

// A parameter track follows a parameter of any type as a number: a bool is 0 or 1 (a mark shown
// while it is set), an integer its value (a picture that steps with it).
float Animator::trackInput(std::string_view name) const {
    const Parameter* p = parameter(name);
    // A missing parameter feeds 0 into the curve, so the track still contributes its value at 0. A
    // trigger does the same, set or not.
    if (!p) return 0.0f;
    switch (p->type) {
    case ParameterType::Float: return p->floatValue;
    case ParameterType::Int: return static_cast<float>(p->intValue);
    case ParameterType::Bool: return p->boolValue ? 1.0f : 0.0f;
    default: return 0.0f;
    }
}

// Reading never creates a parameter; a missing one, or one of another type, gives 0.
float Animator::getFloat(std::string_view name) const {
    const Parameter* p = typed(name, ParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    slot(name, ParameterType::Int).intValue = value;
}

int Animator::getInteger(std::string_view name) const {
    const Parameter* p = typed(name, ParameterType::Int);
    return p ? p->intValue : 0;
}

void Animator::setBool(std::string_view name, bool value) {
    slot(name, ParameterType::Bool).boolValue = value;
}

bool Animator::getBool(std::string_view name) const {
    const Parameter* p = typed(name, ParameterType::Bool);
    return p && p->boolValue;
}

// --- triggers

void Animator::setTrigger(std::string_view name) { slot(name, ParameterType::Trigger).boolValue = true; }

// Clearing goes through slot as well, so a name not yet known is added as an unset trigger.
void Animator::resetTrigger(std::string_view name) {
    slot(name, ParameterType::Trigger).boolValue = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Parameter* p = typed(name, ParameterType::Trigger);
    return p && p->boolValue;
}

bool Animator::consumeTrigger(std::string_view name) {
    bool wasSet = isTriggerSet(name);
    // slot is called only once the trigger is known to be set. Polling clip names each frame
    // therefore neither adds parameters nor retypes one that shares a clip's name.
    if (wasSet) slot(name, ParameterType::Trigger).boolValue = false;
    return wasSet;
}

// --- queries

const Animator::Parameter* Animator::parameter(std::string_view name) const {
    for (const Parameter& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

// Set every frame by card motion: an existing parameter is found without allocating.
Animator::Parameter& Animator::slot(std::string_view name, ParameterType type) {
    for (Parameter& p : parameters) {
        if (p.name != name) continue;
        // A change of type starts from a fresh parameter that keeps only the name, so no value of
        // the old type survives.
        if (p.type != type) p = Parameter{p.name, type};
        return p;
    }
    // Growing the list can move its elements, so pointers from parameter() and references from
    // slot must not be kept across a setter call.
    parameters.push_back(Parameter{std::string(name), type});
    return parameters.back();
}

// Bool and Trigger share boolValue; the type check is what keeps getBool from reporting a trigger.
const Animator::Parameter* Animator::typed(std::string_view name, ParameterType type) const {
    const Parameter* p = parameter(name);
    return p && p->type == type ? p : nullptr;
}

// --- designer form

void FieldCodec<Animator::Parameter>::read(Animator::Parameter& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) return ctx.expected("a parameter {\"name\", \"type\", \"value\"}", j);
    if (auto it = j.find("name"); it != j.end()) {
        LoadContext::PathScope scope(ctx, "name");
        FieldCodec<std::string>::read(v.name, *it, ctx);
    }
    // The type is read ahead of the loop because it decides which field "value" fills. When it is
    // absent, the type already in v applies.
    if (auto it = j.find("type"); it != j.end()) {
        LoadContext::PathScope scope(ctx, "type");
        FieldCodec<Animator::ParameterType>::read(v.type, *it, ctx);
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::PathScope scope(ctx, it.key());
        if (it.key() == "name" || it.key() == "type") continue;
        if (it.key() != "value") {
            ctx.warning("unknown field '" + it.key() + "'");
            continue;
        }
        switch (v.type) {
        case Animator::ParameterType::Float: FieldCodec<float>::read(v.floatValue, *it, ctx); break;
        case Animator::ParameterType::Int: FieldCodec<int>::read(v.intValue, *it, ctx); break;
        case Animator::ParameterType::Bool:
        case Animator::ParameterType::Trigger: FieldCodec<bool>::read(v.boolValue, *it, ctx); break;
        }
    }
}

Json FieldCodec<Animator::Parameter>::write(const Animator::Parameter& v) {
    Json out{{"name", v.name}, {"type", static_cast<int>(v.type)}};
    // Only the field that belongs to the type is written, matching the choice made in read.
    switch (v.type) {
    case Animator::ParameterType::Float: out["value"] = floatForJson(v.floatValue); break;
    case Animator::ParameterType::Int: out["value"] = v.intValue; break;
    case Animator::ParameterType::Bool:
    case Animator::ParameterType::Trigger: out["value"] = v.boolValue; break;
    }
    return out;
}

} // namespace holdout::platform
