// Runs a Script against a ScriptHost: waits, operation calls by "/Path#Type.op arg", inspections
// written to the transcript, markers, restarts and quit, pointer, touch, key and screen input fed into
// the World's Input, the expectations of a test plan (a failed one is reported and the run goes
// on), explanations of the deck's draw and dealt cards (the deck's next draw named).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "frontends/headless/Script.hpp"
#include "frontends/headless/ScriptHost.hpp"
#include "frontends/headless/Transcript.hpp"
#include "platform/data/Json.hpp"
#include "platform/math/Vector2.hpp"

namespace holdout::headless {

// An expectation of a script that did not hold.
struct ExpectFailure {
    int line = 0;
    std::string expectation; // the line after "expect"
    std::string expected, actual;
};

class ScriptDriver {
public:
    ScriptDriver(ScriptHost& host, Transcript& transcript);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Where a failed expectation is told ("FILE:LINE: expect ...: expected ..., actual ...";
    // standard error unless set, nullptr for none) and where an explanation is written for a
    // reader (standard output unless set, nullptr for none).
    void setFailureStream(std::ostream* out) { failureOut_ = out; }
    void setExplainStream(std::ostream* out) { explainOut_ = out; }
    // The expectations that failed so far.
    const std::vector<ExpectFailure>& failures() const { return failures_; }
    // Writes why each card of the shown deck is or is not a candidate now.
    void explain();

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
    // A drag by the pointer (the mouse) or, with `finger`, by a finger on the touch path.
    void drag(const ScriptCommand& command, bool finger);
    void touch(ScriptHost::Finger phase, platform::Vector2 at);
    void key(const ScriptCommand& command);
    // Runs one frame; false when the application has quit (the run ends).
    bool step();
    bool expect(const ScriptCommand& command);
    void fail(const ScriptCommand& command, const std::string& expected, const std::string& actual);
    // Follows the World's game overs, which `expect gameOver` tests; again after a restart,
    // which makes a new World.
    void watch();
    void unwatch();

    ScriptHost& host_;
    Transcript& transcript_;
    bool quit_ = false;
    std::string scriptPath_;
    std::ostream* failureOut_;
    std::ostream* explainOut_;
    std::vector<ExpectFailure> failures_;
    platform::World* watched_ = nullptr;
    int watchSink_ = 0;
    int gameOvers_ = 0;
    bool sawGameOverExpect_ = false;
};

} // namespace holdout::headless
