// The declared content file kinds: the project file and the asset folders the game reads.
#include "tools/ContentKinds.hpp"

#include "flow/DovelCardStyle.hpp"
#include "flow/DovelCardStyleList.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/data/FieldCodec.hpp"
#include "platform/data/Project.hpp"
#include "records/HistoryEvent.hpp"
#include "records/InventoryItem.hpp"
#include "records/QuestDefinition.hpp"

namespace holdout::tools {

namespace {
// Builds the table of content kinds, giving each a name, a place on disk and the declared fields
// of its type. A record type supplies its own entry through its assetKind constant, which serves
// as both name and folder: "items" gives "assets/items". The project and animations entries are
// spelled out in the table instead.
template <class T> ContentKinds::Kind assetKind() {
    const std::string kind(T::assetKind);
    return {kind, "assets/" + kind, "", &platform::fieldsOf<T>()};
}
} // namespace

const std::vector<ContentKinds::Kind>& ContentKinds::all() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const std::vector<Kind> kinds = {
        {"project", "", "project.json", &platform::fieldsOf<platform::Project>()},
        {"animations", "assets/animations", "",
         &platform::fieldsOf<platform::AnimatorController>()},
        assetKind<DovelCardStyle>(),
        assetKind<DovelCardStyleList>(),
        assetKind<HistoryEvent>(),
        assetKind<InventoryItem>(),
        assetKind<QuestDefinition>(),
    };
    return kinds;
}

} // namespace holdout::tools
