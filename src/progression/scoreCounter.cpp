// Counter persistence and display.
#include "progression/scoreCounter.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/text/NumberFormat.hpp"
#include "platform/ui/Text.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

void scoreCounter::describe(platform::TypeBuilder<scoreCounter>& t) {
    t.field("score", &scoreCounter::score)
        .field("key", &scoreCounter::key)
        .field("scoreValue", &scoreCounter::scoreValue)
        .field("scoreValuePrefix", &scoreCounter::scoreValuePrefix)
        .field("scoreValueSuffix", &scoreCounter::scoreValueSuffix)
        .field("scoreValueUseCommas", &scoreCounter::scoreValueUseCommas);
    t.op("increase", &scoreCounter::increase)
        .op("setScore", &scoreCounter::setScore)
        .op("setMaxScore", &scoreCounter::setMaxScore);
}

// The stored value replaces whatever score held, so a value set in the designer field is not what
// the counter begins with.
void scoreCounter::start() { load(); }

// Shows the score field as it stands in memory, without reading the store. With prefix "Best: ",
// score 1200, suffix " pts" and no commas, the widget gets "Best: 1200 pts".
void scoreCounter::update() {
    auto* text = scoreValue.get();
    if (!text) return;
    // A double holds any 32-bit int exactly, so the cast loses no digits.
    std::string number = scoreValueUseCommas ? platform::NumberFormat::format(static_cast<double>(score), "n0")
                                             : std::to_string(score);
    text->setText(scoreValuePrefix + number + scoreValueSuffix);
}

int scoreCounter::load() {
    score = SecurePlayerPrefs::GetInt(key);
    return score;
}

void scoreCounter::save() { SecurePlayerPrefs::SetInt(key, score); }

void scoreCounter::increase(int inc) {
    // Reading first makes inc count from the stored value and not from an older copy in score:
    // stored 3 and inc 2 saves 5. A negative inc lowers the tally.
    load();
    score += inc;
    save();
}

// Does not load first, because the old value is replaced whatever it was.
void scoreCounter::setScore(int newScore) {
    score = newScore;
    save();
}

int scoreCounter::getScore() {
    load();
    return score;
}

void scoreCounter::setMaxScore(int newScore) {
    load();
    // The score only rises here: with 40 stored, 35 leaves 40 and 50 becomes the new value. The
    // save below runs in both cases.
    if (score < newScore) score = newScore;
    save();
}

} // namespace holdout
