// Script commands against a running World.
#include "frontends/headless/ScriptDriver.hpp"

#include <charconv>

#include "platform/data/ComponentType.hpp"
#include "platform/data/TypeRegistry.hpp"
#include "platform/input/Input.hpp"
#include "platform/log/Log.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/world/GameObject.hpp"
#include "platform/world/World.hpp"

namespace holdout::headless {

using platform::ArgumentKind;
using platform::Json;

namespace {

std::string unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        if (auto parsed = platform::parseJson(s)) // a JSON string with escapes
            if (parsed->is_string()) return parsed->get<std::string>();
        return s.substr(1, s.size() - 2);
    }
    return s;
}

bool parseArgument(platform::World& world, const platform::Operation& op, const std::string& text,
                   platform::Argument& arg, std::string& error) {
    arg.kind = op.argument;
    switch (op.argument) {
    case ArgumentKind::None: return true;
    case ArgumentKind::Bool:
        if (text == "true" || text == "1") arg.boolValue = true;
        else if (text == "false" || text == "0") arg.boolValue = false;
        else return error = "expected true or false, got '" + text + "'", false;
        return true;
    case ArgumentKind::Int: {
        auto v = platform::NumberFormat::tryParseInt(text);
        if (!v) return error = "expected a whole number, got '" + text + "'", false;
        arg.intValue = *v;
        return true;
    }
    case ArgumentKind::Float: {
        auto v = platform::NumberFormat::tryParseFloat(text);
        if (!v) return error = "expected a number, got '" + text + "'", false;
        arg.floatValue = *v;
        return true;
    }
    case ArgumentKind::String: arg.stringValue = unquote(text); return true;
    case ArgumentKind::Object: {
        platform::GameObject* go = world.find(text);
        if (!go) return error = "no object at path '" + text + "'", false;
        arg.objectValue.reset(go);
        return true;
    }
    case ArgumentKind::Sprite: arg.spriteValue.path = unquote(text); return true;
    }
    return false;
}

Json componentJson(const platform::Component& c) {
    Json out = Json::object();
    out["type"] = std::string(c.typeName());
    out["enabled"] = c.enabled();
    out["fields"] = c.type() ? c.type()->write(c) : Json::object();
    return out;
}

} // namespace

bool ScriptDriver::call(platform::World& world, const std::string& target, const std::string& argument,
                        bool hasArgument, std::string& error) {
    auto hash = target.rfind('#');
    auto dot = hash == std::string::npos ? std::string::npos : target.find('.', hash);
    if (dot == std::string::npos) return error = "expected /Path#Type.operation", false;
    std::string path = target.substr(0, hash);
    std::string typeName = target.substr(hash + 1, dot - hash - 1);
    std::string opName = target.substr(dot + 1);
    platform::GameObject* go = world.find(path);
    if (!go) return error = "no object at path '" + path + "'", false;
    platform::Component* c = go->getComponent(typeName);
    if (!c) return error = "object '" + path + "' has no component '" + typeName + "'", false;
    const platform::Operation* op = c->type() ? c->type()->operation(opName) : nullptr;
    if (!op) return error = "component type '" + typeName + "' has no bindable operation '" + opName + "'", false;
    if (op->argument != ArgumentKind::None && !hasArgument)
        return error = "operation '" + opName + "' needs an argument (" +
                       platform::argumentKindName(op->argument) + ")",
               false;
    platform::Argument arg;
    if (!parseArgument(world, *op, argument, arg, error)) return false;
    platform::World::Scope scope(world);
    op->invoke(*c, arg);
    return true;
}

bool ScriptDriver::inspect(platform::World& world, const std::string& target, Json& out,
                           std::string& error) {
    auto hash = target.rfind('#');
    std::string path = hash == std::string::npos ? target : target.substr(0, hash);
    platform::GameObject* go = world.find(path);
    if (!go) return error = "no object at path '" + path + "'", false;
    out = Json::object();
    out["type"] = "inspect";
    out["path"] = target;
    if (hash != std::string::npos) {
        std::string typeName = target.substr(hash + 1);
        platform::Component* c = go->getComponent(typeName);
        if (!c) return error = "object '" + path + "' has no component '" + typeName + "'", false;
        out["component"] = componentJson(*c);
        return true;
    }
    out["name"] = go->name;
    out["activeSelf"] = go->activeSelf();
    out["activeInHierarchy"] = go->activeInHierarchy();
    Json components = Json::array();
    for (auto& c : go->components())
        if (c->alive()) components.push_back(componentJson(*c));
    out["components"] = std::move(components);
    Json children = Json::array();
    for (auto& ch : go->children())
        if (ch->alive()) children.push_back(ch->name);
    out["children"] = std::move(children);
    return true;
}

bool ScriptDriver::execute(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    std::string error;
    auto failed = [&](const std::string& why) {
        platform::World::Scope scope(host_.world());
        log::error("script line " + std::to_string(command.line) + ": " + why);
        return false;
    };
    switch (command.kind) {
    case Kind::Wait:
        for (int i = 0; i < command.frames; ++i)
            if (!host_.stepFrame()) {
                quit_ = true;
                return true;
            }
        return true;
    case Kind::Call:
        if (!call(host_.world(), command.target, command.text, command.hasArgument, error)) return failed(error);
        return true;
    case Kind::Inspect: {
        Json out;
        if (!inspect(host_.world(), command.target, out, error)) return failed(error);
        transcript_.write(std::move(out));
        return true;
    }
    case Kind::Mark: transcript_.write(Json{{"type", "mark"}, {"text", command.text}}); return true;
    case Kind::Restart:
        if (!host_.restartApplication()) return failed("the application could not be started again");
        return true;
    case Kind::Quit: quit_ = true; return true;
    case Kind::Pointer: pointer(command); return true;
    case Kind::Drag: drag(command); return true;
    case Kind::Key: key(command); return true;
    case Kind::Screen: host_.world().input().setScreenSize(command.width, command.height); return true;
    case Kind::Wheel: host_.world().input().wheel({command.x, command.y}); return true;
    case Kind::Type: host_.world().input().typeText(command.text); return true;
    }
    return true;
}

// --- input ---------------------------------------------------------------------------------

void ScriptDriver::pointer(const ScriptCommand& command) {
    using Action = ScriptCommand::Action;
    platform::Input& input = host_.world().input();
    platform::Vector2 at{command.x, command.y};
    switch (command.action) {
    case Action::Down: input.pointerPress(at); break;
    case Action::Move: input.pointerMove(at); break;
    case Action::Up: input.pointerRelease(at); break;
    case Action::Press: break;
    }
}

// The press gets a frame of its own, so the recogniser takes the start before the pointer
// moves, and the last move is seen held before the release frame tests it.
void ScriptDriver::drag(const ScriptCommand& command) {
    platform::Vector2 from{command.x, command.y}, to{command.toX, command.toY};
    host_.world().input().pointerPress(from);
    if (!step()) return;
    for (int k = 1; k <= command.frames; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(command.frames);
        host_.world().input().pointerMove(k == command.frames ? to : from + (to - from) * t);
        if (!step()) return;
    }
    host_.world().input().pointerRelease(to);
    step();
}

void ScriptDriver::key(const ScriptCommand& command) {
    using Action = ScriptCommand::Action;
    switch (command.action) {
    case Action::Down: host_.world().input().keyPress(command.text); break;
    case Action::Up: host_.world().input().keyRelease(command.text); break;
    case Action::Press:
        host_.world().input().keyPress(command.text);
        if (step()) host_.world().input().keyRelease(command.text);
        break;
    case Action::Move: break;
    }
}

bool ScriptDriver::step() {
    if (host_.stepFrame()) return true;
    quit_ = true;
    return false;
}

bool ScriptDriver::run(const Script& script) {
    bool ok = true;
    for (auto& command : script.commands()) {
        if (!execute(command)) ok = false;
        if (quit_) break;
    }
    return ok;
}

} // namespace holdout::headless
