// The optional text target: its one field and the write that reaches a bound widget.
#include "rules/C_Texts.hpp"

#include "platform/data/FieldCodec.hpp"
#include "platform/ui/Text.hpp"

namespace holdout {

void C_Texts::describe(platform::Fields<C_Texts>& f) {
    f.field("textField", &C_Texts::textField);
}

void C_Texts::text(const std::string& value) const {
    if (platform::Text* widget = textField.get()) widget->text = value;
}

} // namespace holdout
