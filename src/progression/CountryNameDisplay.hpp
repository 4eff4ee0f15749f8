// The leader's name and country shown once more elsewhere in a scene (a banner, a screen): two
// frames after it starts, or whenever showTexts is called, it copies what the scene's
// CountryNameGenerator makes of the current values. Builds on CountryNameGenerator.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class Text;
}

class CountryNameDisplay final : public platform::Component {
public:
    // --- designer fields, each optional
    platform::Handle<platform::Text> nameText;
    platform::Handle<platform::Text> countryText;
    platform::Handle<platform::Text> countryNameText;

    static void describe(platform::TypeBuilder<CountryNameDisplay>& t);

    // --- lifecycle
    void start() override;

    // --- bindable operations
    // Writes the three texts now (a new reign draws its leader after this display started, so
    // a scene that shows it from the start refreshes it then).
    void showTexts();

private:
    platform::Task twoFrames();
};

} // namespace holdout
