// The style list: lookup by name and the completeness report. An entry whose style name matched
// no asset holds no style; it is neither found nor reported here, since reading the list already
// reported the name as a content error.
#include "flow/DovelCardStyleList.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

void DovelCardStyleList::C_CardStyleNamePair::describe(platform::Fields<C_CardStyleNamePair>& f) {
    f.field("style", &C_CardStyleNamePair::style);
}

void DovelCardStyleList::describe(platform::Fields<DovelCardStyleList>& f) {
    f.field("cardStyles", &DovelCardStyleList::cardStyles);
}

DovelCardStyle* DovelCardStyleList::GetStyle(const std::string& style) const {
    for (const C_CardStyleNamePair& pair : cardStyles)
        if (pair.style && pair.style->name() == style) return pair.style.get();
    return nullptr;
}

bool DovelCardStyleList::GetOverwriteStyle(const std::string&) const {
    return true;
}

std::string DovelCardStyleList::GetCardStyleDefinitionErrors() const {
    std::string errors;
    for (std::size_t i = 0; i < cardStyles.size(); ++i) {
        const DovelCardStyle* style = cardStyles[i].style.get();
        if (!style) continue;
        const std::string element = "Element " + std::to_string(i) + " ('" + style->name() + "')";
        if (!style->cardTemplate) errors += element + " is missing a missing a prefab.\n";
        if (!style->icon) errors += element + " is missing a missing an icon.\n";
    }
    return errors;
}

} // namespace holdout
