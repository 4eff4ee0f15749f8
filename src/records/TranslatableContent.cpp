// Registration of components with designer texts at the scene's translation manager.
#include "records/TranslatableContent.hpp"

#include "records/TranslationManager.hpp"

namespace holdout {

void TranslatableContent::describe(platform::TypeBuilder<TranslatableContent>&) {}

void TranslatableContent::start() {
    if (auto* manager = TranslationManager::instance())
        manager->registerTranslateableContentScript(this);
}

} // namespace holdout
