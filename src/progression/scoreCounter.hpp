// A persistent integer counter (games played, best score, any designer tally) under its own key
// in the secure store, optionally shown in a text widget.
#pragma once

#include <string>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class Text;
}

class scoreCounter final : public platform::Component {
public:
    // --- designer fields
    int score = 0;
    std::string key = "myScore";
    platform::Handle<platform::Text> scoreValue;
    std::string scoreValuePrefix;
    std::string scoreValueSuffix;
    bool scoreValueUseCommas = false;

    static void describe(platform::TypeBuilder<scoreCounter>& t);

    // --- lifecycle
    void start() override;
    void update() override;

    // --- counting
    void increase(int inc);
    void setScore(int newScore);
    int getScore();
    void setMaxScore(int newScore);

    // --- persistence
    void save();
    int load();
};

} // namespace holdout
