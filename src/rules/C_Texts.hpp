// An optional text target of components that show a text they compute (`EventScript.C_Texts` in
// content): writing `text` reaches the bound text widget and is lost when none is bound. Kept
// apart from EventScript so that components showing texts need nothing of the cards.
#pragma once

#include <string>

#include "platform/data/Fields.hpp"
#include "platform/world/Handle.hpp"

namespace holdout {

namespace platform {
class Text;
}

struct C_Texts {
    platform::Handle<platform::Text> textField;

    void text(const std::string& value) const;
    static void describe(platform::Fields<C_Texts>& f);
};

} // namespace holdout
