// Scripted input for the headless runner (and the window's scripted screenshots): one command a
// line, '#' starts a comment.
//   wait N                      run N frames
//   call /Path#Type.op [arg]    invoke a bindable operation now
//   inspect /Path[#Type]        write an object's or component's fields to the transcript
//   mark TEXT                   write a marker line to the transcript
//   restart                     quit the application and start it again over the same store
//   quit                        end the run
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace holdout::headless {

struct ScriptCommand {
    enum class Kind { Wait, Call, Inspect, Mark, Restart, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    int frames = 0;      // Wait
    std::string target;  // Call, Inspect: "/Path#Type.op" or "/Path[#Type]"
    std::string text;    // Call: the argument text; Mark: the marker
    bool hasArgument = false;
};

class Script {
public:
    // Parses a script; false with `error` ("line N: ...") on the first bad line.
    static bool parse(std::string_view text, Script& out, std::string& error);
    static bool load(const std::string& path, Script& out, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    void add(ScriptCommand command) { commands_.push_back(std::move(command)); }

private:
    std::vector<ScriptCommand> commands_;
};

} // namespace holdout::headless
