// Input state transitions and the names of the key set.
#include "platform/input/Input.hpp"

namespace holdout::platform {

// Turns press, repeat and release events into one-frame flags plus a lasting held state. The
// feeding calls run before a frame, the queries read the results during it, and endFrame drops the
// flags while held keys and the pointer position carry over. Keys are stored by name, so queries
// by KeyCode go through keyName and match names from the table at the end.
std::string_view Input::keyName(KeyCode k) {
    return k == KeyCode::None ? std::string_view() : enumName(k);
}

void Input::pointerPress(Vector2 position) {
    pointer_ = position;
    // A second press without a release only moves the pointer. A press and release within one
    // frame leave both flags set, so a quick tap is still seen.
    if (!pointerHeld_) pointerDown_ = true;
    pointerHeld_ = true;
}

void Input::pointerRelease(Vector2 position) {
    pointer_ = position;
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
}

void Input::keyPress(const std::string& name) {
    // Only a newly held key goes down here; a press of a key already held changes nothing.
    if (held_.insert(name).second) down_.insert(name);
}

void Input::keyRepeat(const std::string& name) {
    if (held_.count(name)) down_.insert(name);
}

void Input::keyRelease(const std::string& name) {
    if (held_.erase(name) > 0) up_.insert(name);
}

void Input::endFrame() {
    pointerDown_ = pointerUp_ = false;
    down_.clear();
    up_.clear();
    wheel_ = {};
    typed_.clear();
}

} // namespace holdout::platform

std::span<const holdout::platform::EnumEntry>
holdout::platform::EnumTraits<holdout::platform::KeyCode>::entries() {
    // Static storage keeps the returned span valid. The numbers must match KeyCode: 275 is
    // RightArrow and 276 LeftArrow.
    static constexpr EnumEntry e[] = {
        {0, "None"},       {8, "Backspace"},  {9, "Tab"},         {13, "Return"},
        {27, "Escape"},    {32, "Space"},     {48, "Alpha0"},     {49, "Alpha1"},
        {50, "Alpha2"},    {51, "Alpha3"},    {52, "Alpha4"},     {53, "Alpha5"},
        {54, "Alpha6"},    {55, "Alpha7"},    {56, "Alpha8"},     {57, "Alpha9"},
        {97, "A"},         {98, "B"},         {99, "C"},          {100, "D"},
        {101, "E"},        {102, "F"},        {103, "G"},         {104, "H"},
        {105, "I"},        {106, "J"},        {107, "K"},         {108, "L"},
        {109, "M"},        {110, "N"},        {111, "O"},         {112, "P"},
        {113, "Q"},        {114, "R"},        {115, "S"},         {116, "T"},
        {117, "U"},        {118, "V"},        {119, "W"},         {120, "X"},
        {121, "Y"},        {122, "Z"},        {127, "Delete"},    {273, "UpArrow"},
        {274, "DownArrow"}, {275, "RightArrow"}, {276, "LeftArrow"},
        {282, "F1"},       {283, "F2"},       {284, "F3"},        {285, "F4"},
        {286, "F5"},       {287, "F6"},       {288, "F7"},        {289, "F8"},
        {290, "F9"},       {291, "F10"},      {292, "F11"},       {293, "F12"},
        {303, "RightShift"}, {304, "LeftShift"},
    };
    return e;
}
