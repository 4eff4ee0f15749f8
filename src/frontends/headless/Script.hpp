// Scripted input for the headless runner (and the window's scripted screenshots): one command a
// line, '#' starts a comment.
//   wait N                      run N frames
//   wait change                 run frames until an edit of the content files is answered
//                               (holdout play --watch: reloaded, or refused for its errors)
//   call /Path#Type.op [arg]    invoke a bindable operation now
//   inspect /Path[#Type]        write an object's or component's fields to the transcript
//   mark TEXT                   write a marker line to the transcript
//   restart                     quit the application and start it again over the same store
//   quit                        end the run
//   pointer down|move|up X Y    press, move or release the primary pointer (pixels, y upward)
//   drag X1 Y1 X2 Y2 N          press at X1 Y1 and run a frame, run N frames moving in equal
//                               steps to X2 Y2, release there and run a frame (N + 2 frames)
//   touch down|move|up X Y      a finger goes down, moves or lifts (pixels, y upward), through
//                               the front end's touch path (headless: the primary pointer)
//   swipe X1 Y1 X2 Y2 N         drag with a finger: N + 2 frames as drag
//   key down|up NAME            press or release a key by name ("LeftArrow", "Space", "A")
//   key press NAME              press a key, run one frame, release it
//   screen W H                  set the screen size in pixels
//   expect /Path#Type.field OP VALUE   a field compared (==, !=, <, <=, >, >=, contains)
//   expect card NAME            the shown card is NAME
//   expect gameOver             a game over since the script started or the last such line
//   explain                     why each card of the deck is or is not a candidate now
//   deal TEMPLATE               the deck's next draw makes this card of the deck, whatever
//                               the draw would have picked (once; counted and traced as a draw)
//   seed N                      (first command only) the seed the run starts its World with
// Input commands other than drag, swipe and key press run no frame; the next frame sees them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace holdout::headless {

struct ScriptCommand {
    enum class Kind {
        Wait, Call, Inspect, Mark, Restart, Quit, Pointer, Drag, Key, Screen, Wheel, Type,
        Expect, Explain, Seed, WaitChange, Deal, Touch, Swipe
    };
    enum class Expect { Field, Card, GameOver };
    enum class Action { Down, Move, Up, Press };
    Kind kind = Kind::Wait;
    int line = 0;
    int frames = 0;      // Wait; Drag, Swipe: the frames of the move
    std::string target;  // Call, Inspect: "/Path#Type.op" or "/Path[#Type]"
    std::string text;    // Call: the argument text; Mark: the marker; Key: the key name; Type: the
                         // text; Deal: the card's template
    bool hasArgument = false;
    Action action = Action::Down;  // Pointer, Touch: Down, Move, Up; Key: Down, Up, Press
    float x = 0, y = 0;            // Pointer, Touch: the position; Drag, Swipe: the start; Wheel: the steps
    float toX = 0, toY = 0;        // Drag, Swipe: the end
    int width = 0, height = 0;     // Screen
    Expect expect = Expect::Field; // Expect: what is tested; `target` the field, `text` the value
    std::string op;                // Expect Field: "==", "!=", "<", "<=", ">", ">=", "contains"
    std::string source;            // Expect: the line as written
    std::uint64_t seed = 0;        // Seed
};

class Script {
public:
    // Parses a script; false with `error` ("line N: ...") on the first bad line.
    static bool parse(std::string_view text, Script& out, std::string& error);
    static bool load(const std::string& path, Script& out, std::string& error);

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // The file it was loaded from ("" when parsed from text).
    const std::string& path() const { return path_; }
    // The seed its first command sets, if it sets one.
    std::optional<std::uint64_t> seed() const;
    void add(ScriptCommand command) { commands_.push_back(std::move(command)); }

private:
    std::vector<ScriptCommand> commands_;
    std::string path_;
};

} // namespace holdout::headless
