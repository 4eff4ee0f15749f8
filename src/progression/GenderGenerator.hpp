// The leader's gender as a translated word and a picture: the gender value (rounded, limited to
// the list) picks an entry of `genders`. The picture is hidden until a gender is shown. One per
// scene; builds on valueManager, TranslationManager and TranslatableContent.
#pragma once

#include <string>
#include <vector>

#include "platform/data/FieldCodec.hpp"
#include "platform/data/Sprite.hpp"
#include "platform/math/Color.hpp"
#include "platform/task/Task.hpp"
#include "platform/world/Handle.hpp"
#include "records/TranslatableContent.hpp"
#include "rules/ValueScript.hpp"
#include "rules/valueDefinitions.hpp"

namespace holdout {

namespace platform {
class Image;
class Text;
} // namespace platform

class GenderGenerator final : public TranslatableContent {
public:
    // One gender: its word (a term) and its picture.
    struct gendStringList {
        std::string gender;
        platform::Sprite picto;
        static void describe(platform::Fields<gendStringList>& f);
    };

    // --- designer fields, in declaration order
    valueDefinitions::values valueType = valueDefinitions::values::gender;
    platform::Handle<ValueScript> vs;
    std::vector<gendStringList> genders; // indexed by the gender number
    platform::Handle<platform::Text> outText;
    platform::Handle<platform::Image> outImg;
    platform::Color originalSpriteColor;
    bool colorCopied = false;

    static GenderGenerator* instance();
    static void describe(platform::TypeBuilder<GenderGenerator>& t);

    // --- lifecycle
    void awake() override;
    // Clears the outputs; a frame later, when the values have registered, shows the gender.
    void start() override;

    // --- bindable operations
    void actualizeUI();

    // --- queries: "" and no sprite until the gender value is found
    std::string getGenderText() const;
    platform::Sprite getGenderSprite() const;

    // --- translation terms: the gender words
    std::vector<std::string> getTranslatableTerms() const override;

private:
    void clearUI();
    platform::Task frameDelay();
    const gendStringList* chosen() const;
};

} // namespace holdout
