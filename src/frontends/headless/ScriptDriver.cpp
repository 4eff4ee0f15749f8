// Script commands against a running World.
#include "frontends/headless/ScriptDriver.hpp"

#include <algorithm>
#include <charconv>
#include <iostream>

#include "flow/CardStack.hpp"
#include "flow/DrawExplanation.hpp"
#include "frontends/headless/Expectation.hpp"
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

// Carries out a script's commands in order against the World its host holds, letting the host step
// frames where a command needs them. run hands each command to execute, which calls an operation,
// writes to the transcript, feeds input or tests an expectation. A field expectation goes through
// inspect, so it sees the same values an 'inspect' command writes. Failed commands make the result
// of run false but don't stop it; quit_, set by a quit command or a host that steps no more, does.
// Game overs are counted from the World's trace events, and that subscription must end before the
// World goes away.
std::string unquote(const std::string& s) {
    // Two characters at least, so a single quote mark doesn't count as both the opening and the
    // closing one.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        if (auto parsed = platform::parseJson(s)) // a JSON string with escapes
            if (parsed->is_string()) return parsed->get<std::string>();
        // Text in quotes that isn't a valid JSON string, for instance because of a stray
        // backslash, is taken as it stands between the quotes.
        return s.substr(1, s.size() - 2);
    }
    return s;
}

// Converts the script's text to the kind the operation declares. In the failing returns the
// assignment binds tighter than the comma, so `error` is set and false is returned. Whole numbers,
// floats and booleans must fit their form; nothing is rounded or guessed.
bool parseArgument(platform::World& world, const platform::Operation& op, const std::string& text,
                   platform::Argument& arg, std::string& error) {
    arg.kind = op.argument;
    switch (op.argument) {
    // An argument written for an operation that takes none is ignored.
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
        // The text is an object path looked up now, so the object has to exist when the call runs,
        // not when the script is parsed. Quotes aren't removed here, unlike for strings and
        // sprites.
        platform::GameObject* go = world.find(text);
        if (!go) return error = "no object at path '" + text + "'", false;
        arg.objectValue.reset(go);
        return true;
    }
    case ArgumentKind::Sprite: arg.spriteValue.path = unquote(text); return true;
    }
    // Reached only by a kind without a case above.
    return false;
}

Json componentJson(const platform::Component& c) {
    Json out = Json::object();
    out["type"] = std::string(c.typeName());
    out["enabled"] = c.enabled();
    // A component without type information gets an empty object, so "fields" is present for every
    // component and expect can look into it without a test.
    out["fields"] = c.type() ? c.type()->write(c) : Json::object();
    return out;
}

} // namespace

// Failed expectations go to the error stream and explanations to standard output by default. Both
// are pointers tested before use, so null turns that output off; the transcript is written either
// way.
ScriptDriver::ScriptDriver(ScriptHost& host, Transcript& transcript)
    : host_(host), transcript_(transcript), failureOut_(&std::cerr), explainOut_(&std::cout) {}

// The trace callback holds a pointer to this driver, so it has to be gone before the driver is.
ScriptDriver::~ScriptDriver() { unwatch(); }

bool ScriptDriver::call(platform::World& world, const std::string& target, const std::string& argument,
                        bool hasArgument, std::string& error) {
    // For "/Deck#CardStack.deal" the '#' is at 5 and the first dot behind it at 15, which gives
    // the path "/Deck", the type "CardStack" and the operation "deal". Dots in the path are passed
    // over because the search starts at the '#'.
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
    // Checked before the text is converted, so a forgotten argument is reported as missing and by
    // kind, not as an empty text of the wrong form.
    if (op->argument != ArgumentKind::None && !hasArgument)
        return error = "operation '" + opName + "' needs an argument (" +
                       platform::argumentKindName(op->argument) + ")",
               false;
    platform::Argument arg;
    if (!parseArgument(world, *op, argument, arg, error)) return false;
    // Entered only once everything has been resolved, so a call that fails has invoked nothing.
    platform::World::Scope scope(world);
    op->invoke(*c, arg);
    return true;
}

// With a '#' the result holds that one component; without it, the object with its live components
// and the names of its live children. `out` may be partly filled when a component isn't found, so
// use it only after true.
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
    // Components and children no longer alive can still be in the lists and are left out.
    for (auto& c : go->components())
        if (c->alive()) components.push_back(componentJson(*c));
    out["components"] = std::move(components);
    Json children = Json::array();
    // Names only, not whole objects: the output stays one level deep, and a child is inspected by
    // its own path.
    for (auto& ch : go->children())
        if (ch->alive()) children.push_back(ch->name);
    out["children"] = std::move(children);
    return true;
}

// False means the command failed. Ending the run isn't a failure: that is told through quit_ with
// true returned. The World is asked of the host anew each time, since a restart can replace it.
bool ScriptDriver::execute(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    std::string error;
    // Logs with the script line in front and returns false, so a case can report and leave in one
    // statement.
    auto failed = [&](const std::string& why) {
        platform::World::Scope scope(host_.world());
        log::error("script line " + std::to_string(command.line) + ": " + why);
        return false;
    };
    switch (command.kind) {
    case Kind::Wait:
        // The host refusing a frame ends the whole script, so the remaining frames of this wait
        // are dropped.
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
    case Kind::Restart: {
        // Read before unwatch, which clears watched_.
        const bool watching = watched_ != nullptr;
        unwatch(); // the World goes away
        if (!host_.restartApplication()) return failed("the application could not be started again");
        // Subscribes to the World that is there after the restart. The count of game overs is
        // kept, so one seen before the restart still satisfies a later expectation.
        if (watching) watch();
        return true;
    }
    case Kind::Quit: quit_ = true; return true;
    case Kind::Pointer: pointer(command); return true;
    case Kind::Drag: drag(command, false); return true;
    case Kind::Swipe: drag(command, true); return true;
    case Kind::Touch: {
        using Action = ScriptCommand::Action;
        using Finger = ScriptHost::Finger;
        // The host has its own names for the phases of a finger, so the script's action is
        // translated here.
        const Finger phase = command.action == Action::Down ? Finger::Down
                             : command.action == Action::Up ? Finger::Up
                                                            : Finger::Move;
        touch(phase, {command.x, command.y});
        return true;
    }
    case Kind::Key: key(command); return true;
    case Kind::Screen: host_.world().input().setScreenSize(command.width, command.height); return true;
    case Kind::Wheel: host_.world().input().wheel({command.x, command.y}); return true;
    case Kind::Type: host_.world().input().typeText(command.text); return true;
    case Kind::Expect: return expect(command);
    case Kind::Explain: explain(); return true;
    case Kind::Deal: {
        // CardStack::instance() is asked within the World's scope, here as in expect and explain.
        platform::World::Scope scope(host_.world());
        CardStack* stack = CardStack::instance();
        if (!stack) return failed("deal: the scene has no deck (CardStack)");
        if (!stack->dealNext(platform::TemplateRef(command.text)))
            return failed("deal: '" + command.text + "' is not a card of the deck");
        return true;
    }
    case Kind::Seed: return true; // read by whoever starts the World
    case Kind::WaitChange:
        if (!host_.waitForContentChange(error)) return failed(error);
        // The wait itself reports only success or an error, so a quit requested meanwhile is read
        // from the World.
        if (host_.world().quitRequested()) quit_ = true;
        return true;
    }
    return true;
}

// --- test plans ----------------------------------------------------------------------------

void ScriptDriver::watch() {
    // Drops an earlier subscription first, so there is at most one and a game over isn't counted
    // twice.
    unwatch();
    // Remembers the World subscribed to, because the host may hand out another one by the time of
    // unwatch.
    watched_ = &host_.world();
    watchSink_ = watched_->subscribeTrace([this](const Json& event) {
        // Trace events come in many shapes; those without a text "type" are passed over.
        const auto type = event.find("type");
        if (type == event.end() || !type->is_string()) return;
        if (*type == "gameOver") ++gameOvers_;
    });
}

// Clearing watched_ makes a second call do nothing, which matters because run, a restart and the
// destructor all call this.
void ScriptDriver::unwatch() {
    if (watched_) watched_->unsubscribeTrace(watchSink_);
    watched_ = nullptr;
}

// Records a failed expectation three ways: in the list, on the failure stream and in the
// transcript. The stream line reads like "plan.txt:12: expect card King: expected card King,
// actual no card shown", with "script" in place of the path when the script has none.
void ScriptDriver::fail(const ScriptCommand& command, const std::string& expected,
                        const std::string& actual) {
    failures_.push_back({command.line, command.source, expected, actual});
    const std::string where = (scriptPath_.empty() ? std::string("script") : scriptPath_) + ":" +
                              std::to_string(command.line);
    if (failureOut_)
        *failureOut_ << where << ": expect " << command.source << ": expected " << expected
                     << ", actual " << actual << "\n";
    transcript_.write(Json{{"type", "expectFailed"},
                           {"script", scriptPath_},
                           {"line", command.line},
                           {"expect", command.source},
                           {"expected", expected},
                           {"actual", actual}});
}

// A failed expectation is reported and counted; the script goes on.
bool ScriptDriver::expect(const ScriptCommand& command) {
    using Expect = ScriptCommand::Expect;
    switch (command.expect) {
    case Expect::Card: {
        platform::World::Scope scope(host_.world());
        const CardStack* stack = CardStack::instance();
        // An empty name stands for both no deck and no card shown. A parsed expectation has a
        // name, so neither can match; the message below tells the two apart.
        const std::string shown = stack ? stack->shownCardName() : std::string();
        if (shown != command.text) {
            fail(command, "card " + command.text,
                 !stack          ? "no deck (CardStack) in the scene"
                 : shown.empty() ? "no card shown"
                                 : "card " + shown);
            return false;
        }
        return true;
    }
    case Expect::GameOver:
        if (gameOvers_ == 0) {
            fail(command, "a game over",
                 "no game over since " + std::string(sawGameOverExpect_
                                                         ? "the last 'expect gameOver'"
                                                         : "the script started"));
            // Changes only the wording of later failures, which then count from the last such line
            // instead of the start of the script.
            sawGameOverExpect_ = true;
            return false;
        }
        // One line uses up all game overs seen so far: after three of them, the first 'expect
        // gameOver' holds and a second one right behind it fails.
        gameOvers_ = 0;
        sawGameOverExpect_ = true;
        return true;
    case Expect::Field:
        break;
    }
    // "/Path#Type.field.sub": the component's fields as the inspector writes them.
    const std::string& target = command.target;
    // For "/Deck#CardStack.card.name" the first dot behind the '#' ends the component, so inspect
    // gets "/Deck#CardStack" and the field path is "card.name", dots included.
    const auto hash = target.rfind('#');
    const auto dot = target.find('.', hash);
    const std::string component = target.substr(0, dot);
    const std::string fieldPath = target.substr(dot + 1);
    const std::string expected = command.op + " " + command.text;
    Json inspected;
    std::string error;
    // A missing object or component fails the expectation like a wrong value would, instead of
    // being logged as a script error.
    if (!inspect(host_.world(), component, inspected, error)) {
        fail(command, expected, "missing: " + error);
        return false;
    }
    const Json* value = Expectation::field(inspected["component"]["fields"], fieldPath);
    if (!value) {
        fail(command, expected,
             "missing: component '" + target.substr(hash + 1, dot - hash - 1) + "' has no field '" +
                 fieldPath + "'");
        return false;
    }
    std::string why;
    if (!Expectation::holds(*value, command.op, command.text, why)) {
        // Texts are shown without JSON quotes and numbers in the general format, close to how a
        // script writes them; lists, objects and booleans appear as compact JSON.
        std::string actual = value->is_string() ? value->get<std::string>()
                             : value->is_number()
                                 ? platform::NumberFormat::generalDouble(value->get<double>())
                                 : platform::compactJson(*value);
        fail(command, expected, why.empty() ? actual : actual + " (" + why + ")");
        return false;
    }
    return true;
}

void ScriptDriver::explain() {
    platform::World& world = host_.world();
    platform::World::Scope scope(world);
    CardStack* stack = CardStack::instance();
    if (!stack) {
        // Only logged: execute still returns true, so the result of run isn't affected.
        log::error("explain: the scene has no deck (CardStack)");
        return;
    }
    Json explanation = DrawExplanation::of(*stack);
    // Printed before the explanation is moved into the transcript, which would leave nothing to
    // print.
    if (explainOut_) *explainOut_ << DrawExplanation::text(explanation) << std::flush;
    transcript_.write(std::move(explanation));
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
    // Not produced by the parser for pointer commands; it is a key action.
    case Action::Press: break;
    }
}

// The press gets a frame of its own, so the recogniser takes the start before the pointer
// moves, and the last move is seen held before the release frame tests it.
void ScriptDriver::drag(const ScriptCommand& command, bool finger) {
    using Finger = ScriptHost::Finger;
    // Lets mouse drags and finger swipes share the steps below and differ only in where each event
    // goes. The input is fetched per event, not held across frames.
    auto feed = [&](Finger phase, platform::Vector2 at) {
        if (finger) return touch(phase, at);
        platform::Input& input = host_.world().input();
        if (phase == Finger::Down) input.pointerPress(at);
        else if (phase == Finger::Move) input.pointerMove(at);
        else input.pointerRelease(at);
    };
    platform::Vector2 from{command.x, command.y}, to{command.toX, command.toY};
    feed(Finger::Down, from);
    // When the host stops here or during the move, the pointer is never released; step has set
    // quit_, so no further command runs.
    if (!step()) return;
    for (int k = 1; k <= command.frames; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(command.frames);
        // From x 100 to 200 in 4 frames the pointer is at 125, 150 and 175, then at 200. The last
        // step uses the end point itself, so rounding can't leave it slightly off.
        feed(Finger::Move, k == command.frames ? to : from + (to - from) * t);
        if (!step()) return;
    }
    // Released where the last move ended, so the release adds no movement. The frame after it lets
    // the World see the release before the next command.
    feed(Finger::Up, to);
    step();
}

// A front end with a touch screen takes the finger on its own path; headless, the finger is the
// primary pointer, as the platform's input has it.
void ScriptDriver::touch(ScriptHost::Finger phase, platform::Vector2 at) {
    // True means the host has taken the finger itself; feeding the pointer as well would deliver
    // the same touch twice.
    if (host_.touch(phase, at.x, at.y)) return;
    platform::Input& input = host_.world().input();
    switch (phase) {
    case ScriptHost::Finger::Down: input.pointerPress(at); break;
    case ScriptHost::Finger::Move: input.pointerMove(at); break;
    case ScriptHost::Finger::Up: input.pointerRelease(at); break;
    }
}

void ScriptDriver::key(const ScriptCommand& command) {
    using Action = ScriptCommand::Action;
    switch (command.action) {
    case Action::Down: host_.world().input().keyPress(command.text); break;
    case Action::Up: host_.world().input().keyRelease(command.text); break;
    case Action::Press:
        host_.world().input().keyPress(command.text);
        // The frame in between lets the World see the key held; without it press and release would
        // reach the same frame. The release is seen by the next frame, which this command doesn't
        // run.
        if (step()) host_.world().input().keyRelease(command.text);
        break;
    case Action::Move: break;
    }
}

// Turns the host's refusal into quit_ for the commands that step single frames, and its result
// tells them whether to go on.
bool ScriptDriver::step() {
    if (host_.stepFrame()) return true;
    quit_ = true;
    return false;
}

bool ScriptDriver::run(const Script& script) {
    // Kept for fail, which names the script in its messages.
    scriptPath_ = script.path();
    // Only a plan that tests game overs follows the World's events.
    const bool follow =
        std::any_of(script.commands().begin(), script.commands().end(), [](const ScriptCommand& c) {
            return c.kind == ScriptCommand::Kind::Expect &&
                   c.expect == ScriptCommand::Expect::GameOver;
        });
    if (follow) watch();
    bool ok = true;
    // A failed command doesn't end the loop, so one run reports every failure up to the end or a
    // quit.
    for (auto& command : script.commands()) {
        if (!execute(command)) ok = false;
        // Tested after each command, so the one that ended the run still counts towards the
        // result.
        if (quit_) break;
    }
    // Ends the subscription with the run, since the World may be gone before this driver is.
    unwatch();
    return ok;
}

} // namespace holdout::headless
