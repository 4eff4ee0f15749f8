// Event list invocation and its designer-data form: a list of {"call": "path#Type.operation",
// "arg": value}. The target object is resolved after the build; type and operation are checked
// while reading so content errors point at the binding.
#include "platform/event/EventList.hpp"

#include <memory>

#include "platform/data/TypeRegistry.hpp"
#include "platform/world/GameObject.hpp"

namespace holdout::platform {

// Runs the bindings of a list in order and converts lists from and to JSON. Reading has two
// phases: read checks the entry's texts and adds a binding without a target, then a deferred fixup
// calls resolveBinding, which finds the objects and replaces that binding. compile does the first
// phase once and returns a setter that copies the decoded list and defers the same fixups for each
// build. Both phases refer to a binding by its index, so the list must keep its address and order
// until the fixups have run.
void EventList::invoke() const { invoke(Argument{}); }

void EventList::invoke(const Argument& value) const {
    // A listener may add bindings while we walk; visit only those present now, by index.
    std::size_t count = bindings_.size();
    // With three bindings, a fourth added by the first waits for the next invoke. The second test
    // rereads the size, so a list cleared during a call ends the loop.
    for (std::size_t i = 0; i < count && i < bindings_.size(); ++i) {
        Binding b = bindings_[i]; // a call may clear the list
        b.invoke(value);
    }
}

namespace {

// Fills the slot of `arg` that `kind` names, or reports what was expected and returns false. An
// object path cannot be resolved yet, so `objectSlot` is pointed at the waiting handle instead; it
// stays untouched for the other kinds and for a null object.
bool readArgument(const Json& j, ArgumentKind kind, Argument& arg, LoadContext& ctx,
                  Handle<GameObject>** objectSlot) {
    arg.kind = kind;
    switch (kind) {
    case ArgumentKind::None: return true;
    case ArgumentKind::Bool:
        // The comma reports the problem first and then makes the function return false.
        if (!j.is_boolean()) return ctx.expected("a bool argument", j), false;
        arg.boolValue = j.get<bool>();
        return true;
    case ArgumentKind::Int: {
        // A number written as 2.5 fails the integer test and gets the plain message; 3000000000
        // passes it but does not fit an int, so its message adds the allowed range.
        auto n = j.is_number_integer() ? numberAs<int>(j) : std::nullopt;
        if (!n) return ctx.expected(j.is_number_integer() ? "a whole-number argument " + rangeText<int>()
                                                          : std::string("a whole-number argument"), j), false;
        arg.intValue = *n;
        return true;
    }
    case ArgumentKind::Float: {
        auto n = numberAs<float>(j);
        if (!n) return ctx.expected(j.is_number() ? "a number argument " + rangeText<float>()
                                                  : std::string("a number argument"), j), false;
        arg.floatValue = *n;
        return true;
    }
    case ArgumentKind::String:
        if (!j.is_string()) return ctx.expected("a string argument", j), false;
        arg.stringValue = j.get<std::string>();
        return true;
    case ArgumentKind::Object:
        if (j.is_null()) return true;
        if (!j.is_string()) return ctx.expected("an object path argument", j), false;
        *objectSlot = &arg.objectValue;
        return true;
    case ArgumentKind::Sprite:
        if (j.is_null()) return true;
        if (!j.is_string()) return ctx.expected("a sprite path argument", j), false;
        arg.spriteValue.path = j.get<std::string>();
        return true;
    }
    return false;
}

// Binds the pending binding at `index` to the object at the start of `call` (up to `hash`), with
// the object of its argument at `argPath` when it takes one.
void resolveBinding(EventList& v, std::size_t index, std::string_view call, std::size_t hash,
                    std::string_view argPath, LoadContext& c) {
    const std::string_view path = call.substr(0, hash);
    const Binding& pending = v.bindings().at(index);
    const ComponentType* type = pending.componentType();
    GameObject* target = c.findObject(path);
    if (!target) {
        // The pending binding stays in the list with no target, and Binding::invoke returns
        // quietly for it.
        c.error("binding '" + std::string(call) + "': no object at path '" + std::string(path) + "'");
        return;
    }
    // Only a warning, and the binding is still made: Binding looks the component up when it is
    // invoked, so one added later is found.
    if (!target->getComponent(type->name()))
        c.warning("binding '" + std::string(call) + "': object '" + std::string(path) + "' has no component '" +
                  type->name() + "' yet");
    // Copied because `pending` refers into the list, where set replaces that binding below.
    Argument arg = pending.argument();
    // An empty path means there is no object to find. A path that finds nothing is reported, yet
    // the target is still bound, with a null argument.
    if (!argPath.empty()) {
        GameObject* argObject = c.findObject(argPath);
        if (!argObject) c.error("binding '" + std::string(call) + "': no object at path '" + std::string(argPath) + "'");
        arg.objectValue.reset(argObject);
    }
    v.set(index, Binding(target, type, pending.operation(), std::move(arg), pending.isDynamic()));
}

} // namespace

// An entry that fails a check is reported and skipped while the rest are still read. A value that
// is not an array leaves `v` as it was.
void FieldCodec<EventList>::read(EventList& v, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.expected("a list of bindings", j);
    v.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::PathScope scope(ctx, i);
        const Json& b = j[i];
        if (!b.is_object() || !b.contains("call") || !b["call"].is_string()) {
            ctx.expected("a binding {\"call\": \"/Object#Type.operation\"}", b);
            continue;
        }
        std::string call = b["call"].get<std::string>();
        // Searching for the last '#', and for the dot after it, lets object names contain either
        // character. In "/GameState#GameStateManager.executeGameover" hash is 10 and dot is 27, so
        // the type name is the 16 characters from 11 and the operation starts at 28.
        auto hash = call.rfind('#');
        auto dot = hash == std::string::npos ? std::string::npos : call.find('.', hash);
        if (hash == std::string::npos || dot == std::string::npos) {
            ctx.expected("\"/Object#Type.operation\"", b["call"]);
            continue;
        }
        const std::string_view typeName = std::string_view(call).substr(hash + 1, dot - hash - 1);
        const std::string_view opName = std::string_view(call).substr(dot + 1);
        const ComponentType* type = TypeRegistry::global().find(typeName);
        if (!type) {
            ctx.error("unknown component type '" + std::string(typeName) + "' in binding '" + call + "'");
            continue;
        }
        const Operation* op = type->operation(opName);
        if (!op) {
            ctx.error("component type '" + std::string(typeName) + "' has no bindable operation '" +
                      std::string(opName) + "'");
            continue;
        }
        bool dynamic = false;
        if (auto d = b.find("dynamic"); d != b.end()) {
            LoadContext::PathScope dynamicScope(ctx, "dynamic");
            if (!d->is_boolean()) {
                ctx.expected("true or false", *d);
                continue;
            }
            dynamic = d->get<bool>();
        }
        if (dynamic) {
            ArgumentKind k = op->argument;
            if (k != ArgumentKind::Bool && k != ArgumentKind::Int && k != ArgumentKind::Float &&
                k != ArgumentKind::String) {
                ctx.error("binding '" + call + "' is dynamic, but its operation takes " + argumentKindName(k) +
                          "; dynamic values are bools, numbers or strings");
                continue;
            }
            if (b.contains("arg")) {
                ctx.error("binding '" + call + "' is dynamic and has an \"arg\": the list passes its value");
                continue;
            }
        }
        Argument arg;
        Handle<GameObject>* objectArg = nullptr;
        // A named null gives argJson something to refer to when there is no "arg".
        const Json none;
        const Json& argJson = b.contains("arg") ? b["arg"] : none;
        // The kind is set but the value stays zero, since the list supplies it at each invoke.
        if (dynamic) {
            arg.kind = op->argument;
        } else if (op->argument != ArgumentKind::None && !b.contains("arg")) {
            // An "arg" of null counts as present, which is how an object or sprite argument is
            // left empty.
            ctx.error("binding '" + call + "' needs an \"arg\" (" +
                      argumentKindName(op->argument) + ")");
            continue;
        }
        if (!dynamic) {
            LoadContext::PathScope argScope(ctx, "arg");
            if (!readArgument(argJson, op->argument, arg, ctx, &objectArg)) continue;
        }
        // Taken from the list, not from `i`, because skipped entries leave no binding: if entry 1
        // of three fails, entry 2 gets index 1.
        std::size_t index = v.size();
        // objectArg serves as a flag here; the handle it points to belongs to the local `arg`,
        // which is moved away next.
        std::string argPath = objectArg ? argJson.get<std::string>() : std::string();
        v.add(Binding(nullptr, type, op, std::move(arg), dynamic));
        // The pending binding keeps type, operation and argument; the fixup needs only the texts
        // (the target's path is the start of the call).
        ctx.defer([&v, index, hash, argPath = std::move(argPath), call = std::move(call)](LoadContext& c) {
            // The lambda owns `call` and `argPath`, so the views passed on stay valid during the
            // fixup.
            resolveBinding(v, index, call, hash, argPath, c);
        });
    }
}

// Returns an empty setter when the trial read gives a message.
Setter<EventList> FieldCodec<EventList>::compile(const EventList& sample, const Json& j, LoadContext& ctx) {
    // Type, operation and argument are read once; each build copies the pending bindings and
    // binds their targets, whose texts stay in the (compiled, lasting) JSON.
    LoadContext scratch(ctx.file(), ctx.world());
    scratch.setLogging(false);
    EventList decoded = sample;
    read(decoded, j, scratch);
    // A reported entry may have been skipped, and then positions in `j` and in the decoded list
    // would no longer agree.
    if (scratch.errorCount() || scratch.warningCount()) return {};
    struct Pending {
        std::size_t index;
        std::string_view call;
        std::size_t hash;
        std::string_view argPath;
    };
    auto pending = std::make_shared<std::vector<Pending>>();
    for (std::size_t i = 0; i < j.size(); ++i) { // without messages every entry became a binding
        const Json& b = j[i];
        // Taken by reference because Pending keeps a view of this text; a local copy would leave
        // it dangling.
        const std::string& call = b["call"].get_ref<const std::string&>();
        std::string_view argPath;
        const Binding& binding = decoded.bindings().at(i);
        // The trial read has ensured that "arg" exists for a fixed object argument, which the
        // const lookup relies on. A null one leaves argPath empty.
        if (!binding.isDynamic() && binding.operation()->argument == ArgumentKind::Object && b["arg"].is_string())
            argPath = b["arg"].get_ref<const std::string&>();
        pending->push_back({i, call, call.rfind('#'), argPath});
    }
    return [decoded = std::move(decoded), pending = std::shared_ptr<const std::vector<Pending>>(pending)](
               EventList& v, LoadContext& c) {
        // Replaces the whole list, so the recorded indices fit whatever `v` held before.
        v = decoded;
        for (const Pending& p : *pending) {
            LoadContext::PathScope scope(c, p.index);
            // `at` points into the vector that the setter's copies share, so one of them must live
            // until the fixups have run.
            c.defer([&v, at = &p](LoadContext& cc) { resolveBinding(v, at->index, at->call, at->hash, at->argPath, cc); });
        }
    };
}

Json FieldCodec<EventList>::write(const EventList& v) {
    Json out = Json::array();
    for (auto& b : v.bindings()) {
        Json binding = Json{{"call", b.describe()}};
        const Argument& a = b.argument();
        // A dynamic entry is written without "arg", since read refuses the two together.
        if (b.isDynamic()) {
            binding["dynamic"] = true;
            out.push_back(std::move(binding));
            continue;
        }
        switch (a.kind) {
        case ArgumentKind::None: break;
        case ArgumentKind::Bool: binding["arg"] = a.boolValue; break;
        case ArgumentKind::Int: binding["arg"] = a.intValue; break;
        case ArgumentKind::Float: binding["arg"] = floatForJson(a.floatValue); break;
        case ArgumentKind::String: binding["arg"] = a.stringValue; break;
        // A missing object becomes null, which readArgument accepts as an empty object argument.
        case ArgumentKind::Object: binding["arg"] = a.objectValue ? Json(a.objectValue->path()) : Json(nullptr); break;
        case ArgumentKind::Sprite: binding["arg"] = a.spriteValue.path; break;
        }
        out.push_back(std::move(binding));
    }
    return out;
}

} // namespace holdout::platform
