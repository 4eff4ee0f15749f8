// Field lists: reading and writing whole objects, and compiling values. Everything here works on
// addresses and the operations of each value's type, so it is written once for every field type.
#include "platform/data/Fields.hpp"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h> // demangled type names of records, for messages
#include <memory>
#include <utility>

#include "platform/data/NearestNames.hpp"

namespace holdout::platform {
namespace {

// The kinds of compiled values besides a decoded copy (ValueOps::holding): a record set member by
// member (nested records without references flattened into it), a list set element by element,
// and a value read from its JSON at each build.
struct Part {
    std::string_view key;
    ValueSetter set;
};

struct Parts {
    std::vector<Part> parts;
};

struct Items {
    const ValueOps* list;
    std::vector<ValueSetter> items;
};

struct Reading {
    const ValueOps* ops;
    const Json* json;
};

void applyParts(const void* state, void* target, LoadContext& ctx) {
    for (const Part& part : static_cast<const Parts*>(state)->parts) {
        if (!part.set.reports()) {
            part.set(target, ctx);
            continue;
        }
        LoadContext::PathScope scope(ctx, part.key);
        part.set(target, ctx);
    }
}

void applyItems(const void* state, void* target, LoadContext& ctx) {
    const Items& s = *static_cast<const Items*>(state);
    s.list->resize(target, s.items.size());
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        void* element = s.list->at(target, i);
        if (!s.items[i].reports()) {
            s.items[i](element, ctx);
            continue;
        }
        LoadContext::PathScope scope(ctx, i);
        s.items[i](element, ctx);
    }
}

void applyReading(const void* state, void* target, LoadContext& ctx) {
    const Reading& s = *static_cast<const Reading*>(state);
    s.ops->read(target, *s.json, ctx);
}

} // namespace

void FieldList::add(std::string_view name, std::string (*typeName)(), const ValueOps& ops,
                    void* (*address)(void* owner, const PointerBytes& member),
                    const PointerBytes& member) {
    list_.push_back({std::string(name), typeName(), &ops, address, member});
}

const Field* FieldList::find(std::string_view name) const {
    for (auto& f : list_)
        if (f.name == name) return &f;
    return nullptr;
}

void FieldList::reportUnknown(std::string_view key, LoadContext& ctx) const {
    std::vector<std::string_view> names;
    names.reserve(list_.size());
    for (const Field& f : list_)
        names.push_back(f.name);
    std::string message =
        "unknown field of " + (ownerName_.empty() ? std::string("this record") : ownerName_);
    if (std::string hint = NearestNames::didYouMean(key, names, 2); !hint.empty())
        message += "; " + hint;
    if (ctx.toleratesUnknownFields())
        ctx.warning(message);
    else
        ctx.error(message);
}

std::string recordTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

// --- owners by address

void FieldList::readObjectAt(void* owner, const Json& j, LoadContext& ctx,
                             std::initializer_list<std::string_view> ignored) const {
    if (!j.is_object()) {
        ctx.expected("an object", j);
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(ignored.begin(), ignored.end(), key) != ignored.end() ||
            LoadContext::editorKey(key))
            continue;
        const Field* f = find(key);
        LoadContext::PathScope scope(ctx, key);
        if (!f) {
            reportUnknown(key, ctx);
            continue;
        }
        f->ops->read(f->in(owner), it.value(), ctx);
    }
}

Json FieldList::writeObjectAt(const void* owner) const {
    Json out = Json::object();
    for (auto& f : list_)
        out[f.name] = f.ops->write(f.in(owner));
    return out;
}

// --- compiled values

ValueSetter FieldList::compileField(const Field& field, const void* sample, const Json& j,
                                    LoadContext& ctx) {
    // A member sits at the same offset from the owner's address in every owner of the type the
    // field was declared for, so its setter applies there directly.
    const void* member = field.in(sample);
    ValueSetter set = compileValue(*field.ops, member, j, ctx);
    set.shift(static_cast<const char*>(member) - static_cast<const char*>(sample));
    return set;
}

ValueSetter FieldList::compileValue(const ValueOps& ops, const void* sample, const Json& j,
                                    LoadContext& ctx) {
    if (ops.compile) return ops.compile(sample, j, ctx);
    if (ops.fields) return compileRecord(ops.fields(), sample, j, ctx);
    if (ops.element && !ops.copy) return compileItems(ops, j, ctx);
    if (!ops.copy) return {};
    void* value = ops.copy(sample);
    bool decoded, refers;
    {
        LoadContext scratch(ctx.file(), ctx.world());
        scratch.setLogging(false);
        ops.read(value, j, scratch);
        decoded = !scratch.errorCount() && !scratch.warningCount();
        refers = scratch.deferredCount() != 0;
    } // the scratch's references into `value` go unresolved with it
    if (decoded && !refers) return ops.holding(value);
    ops.destroy(value);
    if (!decoded) return {};
    // It refers to objects, which each build binds anew: a list element by element, anything
    // else read from its JSON.
    if (ops.element) return compileItems(ops, j, ctx);
    return ValueSetter::owning(new Reading{&ops, &j}, &applyReading, true);
}

ValueSetter FieldList::compileRecord(const FieldList& fields, const void* sample, const Json& j,
                                     LoadContext& ctx) {
    if (!j.is_object()) return {};
    Parts parts;
    bool reports = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Field* f = fields.find(it.key());
        ValueSetter part = f ? compileField(*f, sample, it.value(), ctx) : ValueSetter();
        if (!part) return {}; // an unknown key or a value with something to report
        if (part.appliesWith(&applyParts) && !part.reports()) {
            // A nested record that only copies: its members are set from here, no path needed.
            for (Part& inner : part.state<Parts>().parts) {
                inner.set.shift(part.offset());
                parts.parts.push_back(std::move(inner));
            }
            continue;
        }
        reports = reports || part.reports();
        parts.parts.push_back({it.key(), std::move(part)});
    }
    return ValueSetter::owning(new Parts(std::move(parts)), &applyParts, reports);
}

ValueSetter FieldList::compileItems(const ValueOps& list, const Json& j, LoadContext& ctx) {
    const ValueOps& element = *list.element;
    if (!j.is_array() || !element.create) return {};
    void* fresh = element.create(); // a read makes each element anew
    Items items{&list, {}};
    bool reports = false;
    for (const Json& item : j) {
        ValueSetter set = compileValue(element, fresh, item, ctx);
        if (!set) break;
        reports = reports || set.reports();
        items.items.push_back(std::move(set));
    }
    element.destroy(fresh);
    if (items.items.size() != j.size()) return {};
    return ValueSetter::owning(new Items(std::move(items)), &applyItems, reports);
}

} // namespace holdout::platform
