// Base of every component that owns designer texts: it lists them as translation terms for the
// term list export, and registers itself with the scene's TranslationManager before its first
// frame. Records with texts offer the same list as GetTranslatableContent; their owners add it.
#pragma once

#include <string>
#include <vector>

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class TranslatableContent : public platform::Component {
public:
    static void describe(platform::TypeBuilder<TranslatableContent>& t);

    // --- lifecycle
    // Registers with the scene's TranslationManager (none in the scene: nothing to register
    // with). A derived class that overrides start() must call TranslatableContent::start().
    void start() override;

    // --- translation terms
    // The component's designer texts, in any order; repetitions and empty strings are allowed.
    virtual std::vector<std::string> getTranslatableTerms() const = 0;
};

} // namespace holdout
