// Animator parameters by name, triggers, and the designer form of a parameter.
#include "platform/anim/Animator.hpp"

namespace holdout::platform {

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller).field("parameters", &Animator::parameters);
    // Designer buttons and event lists can fire and clear triggers by name.
    t.opWith("setTrigger", ArgumentKind::String,
             [](Animator& a, const Argument& arg) { a.setTrigger(arg.stringValue); })
        .opWith("resetTrigger", ArgumentKind::String,
                [](Animator& a, const Argument& arg) { a.resetTrigger(arg.stringValue); });
}

// --- parameters

void Animator::setFloat(std::string_view name, float value) {
    slot(name, ParameterType::Float).floatValue = value;
}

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

void Animator::resetTrigger(std::string_view name) {
    slot(name, ParameterType::Trigger).boolValue = false;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const Parameter* p = typed(name, ParameterType::Trigger);
    return p && p->boolValue;
}

bool Animator::consumeTrigger(std::string_view name) {
    bool wasSet = isTriggerSet(name);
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
        if (p.type != type) p = Parameter{p.name, type};
        return p;
    }
    parameters.push_back(Parameter{std::string(name), type});
    return parameters.back();
}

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
    switch (v.type) {
    case Animator::ParameterType::Float: out["value"] = floatForJson(v.floatValue); break;
    case Animator::ParameterType::Int: out["value"] = v.intValue; break;
    case Animator::ParameterType::Bool:
    case Animator::ParameterType::Trigger: out["value"] = v.boolValue; break;
    }
    return out;
}

} // namespace holdout::platform
