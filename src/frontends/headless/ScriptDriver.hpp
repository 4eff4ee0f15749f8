// Runs a Script against a ScriptHost: waits, operation calls by "/Path#Type.op arg", inspections
// written to the transcript, markers, restarts and quit, and pointer, key and screen input fed
// into the World's Input.
#pragma once

#include <string>

#include "frontends/headless/Script.hpp"
#include "frontends/headless/ScriptHost.hpp"
#include "frontends/headless/Transcript.hpp"
#include "platform/data/Json.hpp"

namespace holdout::headless {

class ScriptDriver {
public:
    ScriptDriver(ScriptHost& host, Transcript& transcript) : host_(host), transcript_(transcript) {}

    // Runs every command; false when a command failed (the reason is logged) or the host quit.
    bool run(const Script& script);
    bool execute(const ScriptCommand& command);
    bool quitRequested() const { return quit_; }

    // --- building blocks, also used by tools
    // Invokes a bindable operation; false with `error` when the target or argument is wrong.
    static bool call(platform::World& world, const std::string& target, const std::string& argument,
                     bool hasArgument, std::string& error);
    // The fields of an object (all its components) or of one component, as JSON.
    static bool inspect(platform::World& world, const std::string& target, platform::Json& out,
                        std::string& error);

private:
    void pointer(const ScriptCommand& command);
    void drag(const ScriptCommand& command);
    void key(const ScriptCommand& command);
    // Runs one frame; false when the application has quit (the run ends).
    bool step();

    ScriptHost& host_;
    Transcript& transcript_;
    bool quit_ = false;
};

} // namespace holdout::headless
