// Erases every saved entry from a designer list (a "reset progress" button): DeleteAll() clears
// the whole preference store, the scrambled entries of SecurePlayerPrefs included, and asks the
// front end to restart the application over the emptied store.
#pragma once

#include "platform/data/TypeBuilder.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class DeletePreferences final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<DeletePreferences>& t);

    // --- bindable operations
    void DeleteAll();
};

} // namespace holdout
