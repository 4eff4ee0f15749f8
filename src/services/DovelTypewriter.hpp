// A text widget that types its text out: whoever writes `text` only stores it, and a frame task
// writes the text character by character (UTF-8 code points) into another text widget at a
// fixed rate after a start delay. Designer lists hear every typing step (a typing sound binds
// there) and the end of typing. The widget itself draws nothing. Builds on the Text widget, the
// optional text target (C_Texts) and frame tasks on game time.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/task/Task.hpp"
#include "platform/ui/Text.hpp"
#include "rules/C_Texts.hpp"

namespace holdout {

class DovelTypewriter final : public platform::Text {
public:
    // --- designer fields, in declaration order (the full text is the inherited `text`)
    float typesPerSecond = 25;
    float startDelay = 1;
    C_Texts targetText;
    platform::EventList OnTypeCharacter;
    platform::EventList OnTypeFinished;

    static void describe(platform::TypeBuilder<DovelTypewriter>& t);

    // --- lifecycle
    void start() override;

    // --- bindable operations
    // Types the text again from its first character, without a new start delay.
    void RestartTypewriting();
    // Shows the whole text at once and announces the end (nothing when typing has finished).
    void FinishTypewriting();

    // --- queries
    const std::string& writtenText() const { return _writtenText; }
    int typedCount() const { return typeCounter; }
    bool finished() const { return typeWritingFinished; }

    // --- drawing
    bool drawsOwnText() const override { return false; }

private:
    platform::Task typeText();
    void actualizeTextfield();
    float now() const;

    float typeStartTime = 0;
    std::string _writtenText;
    int typeCounter = 0;
    bool typeWritingFinished = false;
};

} // namespace holdout
