// The typing task. The count of characters shown follows the time since typing (re)started;
// the text is read at every step, so a text stored while typing goes on from where typing is,
// and one stored after the end shows once typing is restarted or finished. Characters are
// UTF-8 code points, so a cut never splits one.
#include "services/DovelTypewriter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/data/FieldCodec.hpp"
#include "platform/world/World.hpp"

namespace holdout {

namespace {

bool continuesCodePoint(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

int codePoints(const std::string& text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !continuesCodePoint(c); }));
}

// The first `count` code points of `text`.
std::string firstCodePoints(const std::string& text, int count) {
    std::size_t end = 0;
    for (int seen = 0; end < text.size(); ++end)
        if (!continuesCodePoint(text[end]) && seen++ == count) break;
    return text.substr(0, end);
}

} // namespace

void DovelTypewriter::describe(platform::TypeBuilder<DovelTypewriter>& t) {
    t.inherit<platform::Text>("Text");
    t.field("typesPerSecond", &DovelTypewriter::typesPerSecond)
        .field("startDelay", &DovelTypewriter::startDelay)
        .field("targetText", &DovelTypewriter::targetText)
        .field("OnTypeCharacter", &DovelTypewriter::OnTypeCharacter)
        .field("OnTypeFinished", &DovelTypewriter::OnTypeFinished);
    t.op("RestartTypewriting", &DovelTypewriter::RestartTypewriting)
        .op("FinishTypewriting", &DovelTypewriter::FinishTypewriting);
}

void DovelTypewriter::start() {
    startTask(typeText());
    if (!text.empty()) RestartTypewriting();
}

void DovelTypewriter::RestartTypewriting() {
    targetText.text("");
    typeCounter = 0;
    typeStartTime = now();
    typeWritingFinished = false;
}

void DovelTypewriter::FinishTypewriting() {
    if (typeWritingFinished) return;
    typeCounter = codePoints(text);
    typeWritingFinished = true;
    _writtenText = text;
    actualizeTextfield();
    OnTypeFinished.invoke();
}

platform::Task DovelTypewriter::typeText() {
    targetText.text("");
    typeCounter = 0;
    typeWritingFinished = false;
    int remembered = 0;
    co_await platform::seconds(startDelay);
    typeStartTime = now();
    for (;;) {
        typeCounter = static_cast<int>(std::fabs(now() - typeStartTime) * typesPerSecond);
        if (typeCounter != remembered && !typeWritingFinished) {
            const int length = codePoints(text);
            typeCounter = std::min(typeCounter, length);
            _writtenText = firstCodePoints(text, typeCounter);
            actualizeTextfield();
            OnTypeCharacter.invoke();
            typeWritingFinished = typeCounter >= length;
            if (typeWritingFinished) OnTypeFinished.invoke();
            co_await platform::nextFrame();
            remembered = typeCounter;
        }
        co_await platform::nextFrame();
    }
}

void DovelTypewriter::actualizeTextfield() {
    targetText.text(_writtenText);
}

float DovelTypewriter::now() const {
    return world()->time().time();
}

} // namespace holdout
