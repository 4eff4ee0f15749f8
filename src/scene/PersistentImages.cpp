// The stored picture choice: read before the first frame, limited to the list, shown and
// written back through SecurePlayerPrefs; the designer's step switch shows without storing.
#include "scene/PersistentImages.hpp"

#include <algorithm>
#include <string>

#include "platform/data/FieldCodec.hpp"
#include "platform/log/Log.hpp"
#include "platform/world/GameObject.hpp"
#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Keeps one index into a list of sprites in step with an image widget and a stored preference.
// start reads the index and passes it through SetSpriteIndex, which limits, shows and stores it;
// update can step it, and onDestroy stores it a last time. showPicture indexes the list without a
// range check, so code that changes spriteIndex has to keep it inside sprites.
void PersistentImages::describe(platform::TypeBuilder<PersistentImages>& t) {
    t.field("saveKey", &PersistentImages::saveKey)
        .field("spriteIndex", &PersistentImages::spriteIndex)
        .field("sprites", &PersistentImages::sprites)
        .field("mImage", &PersistentImages::mImage)
        .field("testNextImage", &PersistentImages::testNextImage);
    t.op("SetSpriteIndex", &PersistentImages::SetSpriteIndex);
}

void PersistentImages::awake() {
    // Replaces whatever the field held before; showPicture tests the handle before using it.
    mImage.reset(gameObject()->getComponent<platform::Image>());
}

void PersistentImages::start() {
    // Without a stored value the choice starts at 0, whatever the designer set in spriteIndex.
    spriteIndex = SecurePlayerPrefs::HasKey(saveKey) ? SecurePlayerPrefs::GetInt(saveKey) : 0;
    SetSpriteIndex(spriteIndex);
    showPicture();
}

void PersistentImages::update() {
    if (!testNextImage) return;
    const int count = static_cast<int>(sprites.size());
    // Wraps at the end: with three sprites 1 becomes 2 and 2 becomes 0. An empty list gives 0.
    spriteIndex = spriteIndex + 1 >= count ? 0 : spriteIndex + 1;
    showPicture();
    testNextImage = false;
}

void PersistentImages::onDestroy() {
    // A step made through testNextImage reaches the store here, unless SetSpriteIndex ran after
    // it.
    SecurePlayerPrefs::SetInt(saveKey, spriteIndex);
}

void PersistentImages::SetSpriteIndex(int index) {
    const int count = static_cast<int>(sprites.size());
    if (index < 0 || index >= count)
        log::warning("Dovel warning (PersistentImages): There is no element " +
                     std::to_string(index) + " in the sprite list at '" + gameObject()->name +
                     "'. Possible values range from 0 to " + std::to_string(count - 1) +
                     ". Index is limited to allowed values.");
    // With three sprites, 7 becomes 2 and -4 becomes 0. The empty list needs its own case, because
    // std::clamp requires a lower bound no greater than the upper, and count - 1 would be -1.
    spriteIndex = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    showPicture();
    SecurePlayerPrefs::SetInt(saveKey, spriteIndex);
}

void PersistentImages::showPicture() {
    if (sprites.empty()) {
        log::warning("Dovel warning (PersistentImages): The list of sprites at '" +
                     gameObject()->name + "' has no elements to select from.");
        return;
    }
    if (platform::Image* image = mImage.get())
        image->setSprite(sprites[static_cast<std::size_t>(spriteIndex)]);
}

} // namespace holdout
