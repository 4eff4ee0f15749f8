// A picture choice that survives restarts: the image on the same object shows entry spriteIndex
// of sprites, and the index is kept in the scrambled store under saveKey (a camp banner the player
// picked). SetSpriteIndex limits a wrong index to the list with a warning; testNextImage is a
// designer's switch that steps to the next picture once.
#pragma once

#include <string>
#include <vector>

#include "platform/data/Sprite.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/ui/Image.hpp"
#include "platform/world/Component.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

class PersistentImages final : public platform::Component {
public:
    // --- designer fields, in declaration order
    std::string saveKey = "PersistentSpriteIndex";
    int spriteIndex = 0;
    std::vector<platform::Sprite> sprites;
    platform::Handle<platform::Image> mImage; // the image on the same object, taken when it wakes
    bool testNextImage = false;

    static void describe(platform::TypeBuilder<PersistentImages>& t);

    // --- lifecycle
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // --- bindable operations
    void SetSpriteIndex(int index);

private:
    void showPicture();
};

} // namespace holdout
